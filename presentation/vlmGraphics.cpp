/*
 * Turns the game's events into sprites and stamped pixels on the display. Most events end in
 * DrawPile, which takes a pile's cards off, lays the pile out, stamps its marker and shows the
 * cards again bottom first. Animated moves pass through a queue: Animate marks the cards as
 * airborne, Launch starts one flight at a time, and Land removes the marks and draws the piles.
 * Show skips an airborne card, so other drawing can go on around a flight. Selection and shade are
 * kept here, beside the cards and piles, and applied whenever a picture is made.
 */
#include "presentation/vlmGraphics.h"

#include "presentation/vlmCardPictures.h"

#include <algorithm>
#include <vector>

namespace {

// The deck keeps one drawing-cache entry per card; ours holds the sprite.
struct vlmCardSprite final : vlmCardImage {
    vlmSprite sprite;
};

} // namespace

vlmGraphicsOptions vlmGraphicsOptions::From(const vlmPlayerOptions& player) {
    vlmGraphicsOptions o;
    o.animation = player.animation;
    o.dealAnimation = player.dealanimation;
    o.undoAnimation = player.undoanimation;
    o.keyboard = player.keyboard;
    o.shading = player.shading;
    // Only the low 24 bits are kept, so 0x01808080 becomes 0x808080.
    o.shadeColour = static_cast<std::uint32_t>(player.shadecolor) & 0xFFFFFF;
    return o;
}

vlmGraphics::vlmGraphics(clDisplay& display, vlmSolitaireGame& game, vlmAnimationTimer* timer)
    : display_(display), game_(game) {
    // Without a timer animation_ stays null, and Animate then lands its cards at once.
    if (timer) animation_ = std::make_unique<vlmAnimation>(display_.Sprites(), *timer);
    for (vlmPile* pile : game_.AllPiles()) pile->SetArranger(&arranger_);
    game_.SetEvents(this);
}

// The game is unhooked first, so that no event or layout call reaches this object while it is
// taken apart. Waiting flights are dropped without landing.
vlmGraphics::~vlmGraphics() {
    game_.SetEvents(nullptr);
    for (vlmPile* pile : game_.AllPiles()) pile->SetArranger(nullptr);
    animation_.reset(); // cancels the timer without drawing
    display_.Sprites().Hide(drag_);
}

bool vlmGraphics::LoadKeyBitmap(const std::string& ifacePath, clFailure* failure) {
    return keys_.Load(ifacePath, failure);
}

// ------------------------------------------------------------------ sprites

vlmSprite* vlmGraphics::SpriteFor(const vlmCard& card) {
    // The sprite is made on first use and kept in the deck's cache entry. The result is null when
    // the card has no entry or the entry holds another kind of image.
    vlmCardCacheEntry* entry = game_.Table().Deck().CacheOf(&card);
    if (!entry) return nullptr;
    if (entry->IsEmpty()) entry->image = std::make_unique<vlmCardSprite>();
    auto* holder = dynamic_cast<vlmCardSprite*>(entry->image.get());
    return holder ? &holder->sprite : nullptr;
}

const vlmSprite* vlmGraphics::SpriteOf(const vlmCard& card) const {
    // The cast is only there to reach CacheOf; nothing is created here, so asking about a card
    // that was never shown leaves its entry empty.
    const vlmCardCacheEntry* entry = const_cast<vlmDeck&>(game_.Table().Deck()).CacheOf(&card);
    if (!entry || entry->IsEmpty()) return nullptr;
    const auto* holder = dynamic_cast<const vlmCardSprite*>(entry->image.get());
    return holder ? &holder->sprite : nullptr;
}

bool vlmGraphics::Labelled(const vlmPile& pile) const {
    return options_.keyboard && keys_.Loaded() && pile.shortcutKey != 0;
}

void vlmGraphics::Show(const vlmCard& card, const vlmPile* pile, bool top) {
    // A card on its way is drawn by its flight, and where it lands.
    if (IsAirborne(card)) return;
    vlmSprite* sprite = SpriteFor(card);
    if (!sprite) return;
    vlmLoadedCards& cards = display_.Cards();
    const clImage* base = vlmCardPicture(cards, display_.BackIndex(), card);
    if (!base) return;
    // A selected card that lies face down keeps its plain back.
    const bool inverted = !card.faceDown && selected_.count(&card) > 0;
    const auto shade = pile && top ? shaded_.find(pile) : shaded_.end();
    const bool tinted = shade != shaded_.end();
    const bool labelled = pile && top && Labelled(*pile);
    if (!inverted && !tinted && !labelled) {
        sprite->SetPicture(base);
    } else {
        // The changes go onto a separate copy, because the loaded picture serves later drawings
        // too. Inverting comes first, then the tint, then the label, so the label itself is
        // neither inverted nor tinted.
        clImage own = inverted ? vlmInverted(*base) : base->Clone();
        if (tinted) vlmTintInPlace(own, shade->second.colour, shade->second.alpha);
        if (labelled) keys_.Stamp(own, pile->shortcutKey, pile->shortcutPrefix);
        sprite->SetPicture(std::move(own));
    }
    const clRect at = CardRect(card);
    display_.Sprites().Show(*sprite, at.x, at.y);
}

void vlmGraphics::ShowCard(const vlmCard& card) {
    std::int32_t position = 0;
    const vlmPile* pile = game_.PileHolding(&card, &position);
    // Without a pile the position means nothing, and the card is drawn without shade or label, as
    // both need a pile and its top card.
    Show(card, pile, pile && position == pile->TopIndex());
}

void vlmGraphics::HideCard(const vlmCard& card) {
    // SpriteOf has already found the sprite here, so SpriteFor returns the same one and cannot be
    // null.
    if (const vlmSprite* sprite = SpriteOf(card); sprite && sprite->Shown())
        display_.Sprites().Hide(*SpriteFor(card));
}

void vlmGraphics::RefreshCard(const vlmCard& card) {
    const vlmSprite* sprite = SpriteOf(card);
    if (sprite && sprite->Shown()) ShowCard(card);
}

void vlmGraphics::HideGroup(std::span<vlmCard* const> cards) {
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (*it) HideCard(**it);
}

void vlmGraphics::ShowGroup(std::span<vlmCard* const> cards) {
    for (const vlmCard* card : cards)
        if (card) ShowCard(*card);
}

// ------------------------------------------------------------------ piles

void vlmGraphics::StampMarker(const vlmPile& pile) {
    const clRect place = PileRect(pile);
    // The background is put back first, so tints do not build up over repeated stamps. A pile
    // without a marker picture is left with the bare background.
    display_.RestoreBackground(place);
    const clImage* marker = vlmMarkerPicture(display_.Cards(), pile.emptySymbol);
    if (!marker) return;
    const auto shade = shaded_.find(&pile);
    const bool labelled = pile.anchorActive && Labelled(pile);
    const bool plain = !vlmMarkerDarkened(pile.emptySymbol) && shade == shaded_.end() && !labelled;
    clImage own;
    if (!plain) {
        own = marker->Clone();
        if (vlmMarkerDarkened(pile.emptySymbol))
            vlmTintInPlace(own, 0x000000, vlmMarker::kNoMoveAlpha);
        // On a pile that holds cards the shade belongs to the top card, so the marker beneath is
        // not tinted.
        if (shade != shaded_.end() && pile.Count() == 0)
            vlmTintInPlace(own, shade->second.colour, shade->second.alpha);
        if (labelled) keys_.Stamp(own, pile.shortcutKey, pile.shortcutPrefix);
    }
    // Markers lie under every card, so the sprites over the place come off
    // while it is stamped.
    const clImage& picture = plain ? *marker : own;
    display_.Sprites().RepaintUnder(place,
                                    [&] { display_.Surface().Blend(picture, place.x, place.y); });
}

void vlmGraphics::DrawPile(const vlmPile& pile) {
    const std::int32_t n = pile.Count();
    // All the cards come off before the layout moves them and the marker is stamped. Showing them
    // again from index 0 rebuilds the overlap, and only card n - 1 counts as the top one that may
    // carry a shade or label.
    for (std::int32_t i = n - 1; i >= 0; --i) HideCard(*pile.At(i));
    vlmLayOutPile(const_cast<vlmPile&>(pile));
    StampMarker(pile);
    for (std::int32_t i = 0; i < n; ++i) Show(*pile.At(i), &pile, i == n - 1);
}

void vlmGraphics::RedrawTable() {
    display_.ClearTable();
    for (const vlmPile* pile : game_.AllPiles()) DrawPile(*pile);
}

void vlmGraphics::Shade(const vlmPile& pile, std::uint32_t colour, std::uint8_t alpha) {
    // Stored before drawing, because Show and StampMarker look the shade up in this map.
    shaded_[&pile] = {colour, alpha};
    if (const vlmCard* top = pile.Top())
        Show(*top, &pile, true);
    else
        StampMarker(pile);
}

void vlmGraphics::ForgetShade(const vlmPile* pile) {
    if (pile) shaded_.erase(pile);
}

void vlmGraphics::StampVictoryCard() {
    const clRect& area = display_.Layout().TableArea();
    const vlmCardSize card = display_.Layout().CardSize();
    // Gives a number from 0 to n - 1, or 0 when n is not positive. With an area 800 wide and a
    // card 71 wide, `left` runs from 0 to 728; an area narrower than the card gives 0.
    auto below = [&](int n) {
        return n > 0 ? static_cast<int>(victoryRandom_() % static_cast<unsigned>(n)) : 0;
    };
    const clImage* picture = below(kVictoryBackOdds) == 0
                                 ? display_.Cards().backs.Image(display_.BackIndex())
                                 : display_.Cards().faces.Image(below(kVictoryFaces));
    const int left = below(area.width - card.width);
    const int top = below(area.height - card.height);
    if (picture)
        display_.Stamp(*picture, display_.Layout().ScrollX() + left,
                       display_.Layout().ScrollY() + top);
}

void vlmGraphics::Suspend() {
    // Flights end while the display still draws, so none is left to land during the suspension.
    FinishAnimation();
    display_.Suspend();
}

void vlmGraphics::Resume() {
    // A call without a matching Suspend must not cost a full redraw.
    if (!display_.Suspended()) return;
    display_.Resume();
    RedrawTable();
}

// ------------------------------------------------------------------ drag and animation

clImage vlmGraphics::ComposeGroup(std::span<vlmCard* const> cards) {
    const vlmCardSize size = display_.Layout().CardSize();
    // With cards 100 high, three cards are drawn at 0, 20 and 40 in an image 140 high. An empty
    // group gives an empty image, and a null card leaves its step unfilled.
    const int step = size.height / 5;
    const int n = static_cast<int>(cards.size());
    clImage out;
    if (n == 0 || !out.Create(size.width, size.height + (n - 1) * step)) return out;
    vlmLoadedCards& sets = display_.Cards();
    for (int i = 0; i < n; ++i) {
        const vlmCard* card = cards[static_cast<size_t>(i)];
        if (!card) continue;
        const clImage* picture =
            card->faceDown ? sets.backs.Image(display_.BackIndex()) : sets.faces.Image(card->face);
        if (picture) out.Blend(*picture, 0, i * step);
    }
    return out;
}

vlmPixelPoint vlmGraphics::DragCorner(int x, int y) const {
    const vlmCardSize size = display_.Layout().CardSize();
    // For a 71 by 96 card and the pointer at (100, 50), integer division puts the corner at (65,
    // 41).
    return {x - size.width / 2, y - size.height / 10};
}

void vlmGraphics::BeginDrag(std::span<vlmCard* const> cards, int x, int y) {
    // Flights must land before the cards are lifted; a later landing would draw their pile, and
    // with it the lifted cards, under the drag image.
    FinishAnimation();
    HideGroup(cards);
    drag_.SetPicture(ComposeGroup(cards));
    const vlmPixelPoint at = DragCorner(x, y);
    display_.Sprites().Show(drag_, at.x, at.y);
}

void vlmGraphics::DragTo(int x, int y) {
    if (!drag_.Shown()) return;
    const vlmPixelPoint at = DragCorner(x, y);
    display_.Sprites().Show(drag_, at.x, at.y);
}

void vlmGraphics::EndDrag() {
    display_.Sprites().Hide(drag_);
}

void vlmGraphics::Animate(std::span<vlmCard* const> cards, vlmPixelPoint start, int delay,
                          int steps) {
    if (cards.empty() || !cards.front()) return;
    // The flight may wait in the queue long after the caller's span is gone, so it keeps its own
    // list of cards.
    std::vector<vlmCard*> group(cards.begin(), cards.end());
    HideGroup(cards);
    if (!animation_ || display_.Suspended()) {
        Land(group);
        return;
    }
    const clRect end = CardRect(*cards.front());
    for (const vlmCard* card : group) {
        // A card can be in several flights. If it is sent to one pile and then on to another, the
        // count is 2, the first landing leaves 1, and the card stays undrawn until the second.
        // `end` is overwritten, so it names the last destination.
        Airborne& air = airborne_[card];
        ++air.flights;
        air.end = {end.x, end.y};
    }
    Flight flight;
    flight.picture = ComposeGroup(cards);
    flight.cards = std::move(group);
    flight.start = start;
    flight.end = {end.x, end.y};
    flight.delay = delay;
    flight.steps = steps;
    waiting_.push_back(std::move(flight));
    Launch();
}

void vlmGraphics::Launch() {
    // finishing_ keeps a landing from starting the next flight while FinishAnimation empties the
    // queue.
    if (finishing_ || !animation_ || animation_->Running() || waiting_.empty()) return;
    Flight flight = std::move(waiting_.front());
    waiting_.pop_front();
    animation_->Start(std::move(flight.picture), flight.start, flight.end, flight.delay,
                      flight.steps, [this, cards = std::move(flight.cards)] {
                          // Landing comes first, so the cards lie on their pile before the next
                          // flight starts.
                          Land(cards);
                          Launch();
                      });
}

void vlmGraphics::Land(const std::vector<vlmCard*>& cards) {
    for (const vlmCard* card : cards) {
        // Cards that Animate landed directly have no entry here, which is harmless.
        const auto air = airborne_.find(card);
        if (air != airborne_.end() && --air->second.flights <= 0) airborne_.erase(air);
    }
    // The piles may hold more by now; each is drawn whole so the order
    // holds. A card that has left the table since stays hidden.
    std::vector<const vlmPile*> drawn;
    for (const vlmCard* card : cards) {
        const vlmPile* pile = game_.PileHolding(card);
        if (!pile || std::find(drawn.begin(), drawn.end(), pile) != drawn.end()) continue;
        drawn.push_back(pile);
        DrawPile(*pile);
    }
}

void vlmGraphics::FinishAnimation() {
    if (!animation_) return;
    // The flight in the air ends first, then the waiting ones land in the order they were asked
    // for, which brings each card's flight count down in step.
    finishing_ = true;
    animation_->Finish();
    while (!waiting_.empty()) {
        const Flight flight = std::move(waiting_.front());
        waiting_.pop_front();
        Land(flight.cards);
    }
    finishing_ = false;
}

bool vlmGraphics::WantsAnimation(vlmMoveReason reason) const {
    if (!animation_ || !options_.animation) return false;
    switch (reason) {
    case vlmMoveReason::deal:
        return options_.dealAnimation;
    case vlmMoveReason::undo:
        return options_.undoAnimation;
    case vlmMoveReason::play:
        return true;
    case vlmMoveReason::replay:
        // Replayed moves fly only while a PlayerMoves object is alive.
        return playerMoves_ > 0;
    default:
        return false;
    }
}

// ------------------------------------------------------------------ events

void vlmGraphics::CardsMoved(const vlmPile* from, const vlmPile& to, int count,
                             vlmMoveReason reason) {
    // Flights already asked for keep going: the piles below are drawn
    // without their cards until those land.
    ForgetShade(from);
    // Both shades go before any drawing, since the move changes which card is on top.
    ForgetShade(&to);
    // The moved cards are the last `count` of the target: with 5 cards and a count of 2 they are
    // indices 3 and 4. A count above the pile's size takes the whole pile.
    const std::int32_t first = std::max(to.Count() - count, 0);
    std::vector<vlmCard*> moved;
    for (std::int32_t i = first; i < to.Count(); ++i) moved.push_back(to.At(i));
    // The deal's source waits below the table and is never drawn.
    if (from == &game_.Table().Work()) from = nullptr;
    if (&to == &game_.Table().Work()) {
        HideGroup(moved);
        return;
    }
    // Nothing to fly, but both piles are still drawn afresh.
    if (moved.empty()) {
        if (from) DrawPile(*from);
        DrawPile(to);
        return;
    }

    // The flight starts where the bottom card was last drawn, or where a
    // flight still to come puts it down.
    vlmPixelPoint start;
    const vlmSprite* sprite = SpriteOf(*moved.front());
    if (const auto air = airborne_.find(moved.front()); air != airborne_.end()) {
        start = air->second.end;
    } else if (sprite && sprite->Shown()) {
        start = {sprite->X(), sprite->Y()};
    } else {
        // A dealt card that was never shown starts from the work pile's place, because `from` was
        // set to null above.
        const vlmPile& source = from ? *from : game_.Table().Work();
        const clRect place = PileRect(source);
        start = {place.x, place.y};
    }
    const bool animate = WantsAnimation(reason);
    // Hidden only after the start is known, as that depends on the sprite still being shown.
    if (animate) HideGroup(moved);
    if (from) DrawPile(*from);
    // The moving cards fly; the pile's others are drawn now.
    if (animate) Animate(moved, start, kMoveDelay, kMoveSteps);
    // Must follow Animate, which marks the moved cards as airborne; otherwise they would appear
    // here before their flight ends.
    DrawPile(to);
}

void vlmGraphics::PileChanged(const vlmPile& pile) {
    ForgetShade(&pile);
    // Cards that have left the piles are not reached by DrawPile, so their sprites are removed
    // separately.
    HideCardsOutOfPlay();
    DrawPile(pile);
}

void vlmGraphics::HideCardsOutOfPlay() {
    const vlmTable& table = game_.Table();
    // One flag per serial number, set for each card found in a pile. Whatever stays unset is
    // hidden, and serials outside the range are passed over.
    std::vector<bool> held(static_cast<std::size_t>(table.TotalCards()), false);
    for (const vlmPile* pile : game_.AllPiles())
        for (std::int32_t i = 0; i < pile->Count(); ++i) {
            const std::int32_t serial = pile->At(i)->serial;
            if (serial >= 0 && serial < table.TotalCards())
                held[static_cast<std::size_t>(serial)] = true;
        }
    for (std::int32_t serial = 0; serial < table.TotalCards(); ++serial)
        if (!held[static_cast<std::size_t>(serial)])
            if (const vlmCard* card = table.CardBySerial(serial)) HideCard(*card);
}

void vlmGraphics::TableChanged() {
    // Flights are landed before the shades are dropped and everything is drawn, so no card is
    // skipped as airborne.
    FinishAnimation();
    shaded_.clear();
    RedrawTable();
}

void vlmGraphics::Highlight(const vlmCard& card, bool on) {
    if (on)
        selected_.insert(&card);
    else
        selected_.erase(&card);
    // The new state is recorded first, because the redraw reads it; a card not on show just keeps
    // it for later.
    RefreshCard(card);
}

void vlmGraphics::PileCompleted(const vlmPile& pile) {
    if (options_.shading) Shade(pile, options_.shadeColour, kShadeAlpha);
}
