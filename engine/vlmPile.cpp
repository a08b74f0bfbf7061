/*
 * Sets the face and blocked state of a pile's cards and counts its redeals. Place and DealCard add
 * cards, have the pile laid out and then run ApplyFaceRule, which includes the blocked window and
 * ends with the top-card exceptions; SplitAt runs the window alone. The redeal methods share
 * redealLimit, redealsUsed, emptySymbol and anchorActive, so the marker of an empty pile follows
 * the redeal count.
 */
#include "engine/vlmPile.h"

#include "engine/vlmDeck.h"
#include "engine/vlmFailure.h"

namespace {

// Face of position i of n under a face pattern 1..18; the top-card exceptions
// of "top" and "topdown" are applied afterwards by the caller.
bool FaceDownByPattern(std::int32_t pattern, std::int32_t i) {
    switch (pattern) {
    case vlmFacePattern::up:
    case vlmFacePattern::topDown:
        return false;
    case vlmFacePattern::down:
    case vlmFacePattern::top:
        return true;
    case vlmFacePattern::even:
        return i % 2 != 0;
    case vlmFacePattern::odd:
        return i % 2 == 0;
    default:
        // Pattern "three" puts positions 0 to 2 face down and the rest face up.
        return i < pattern - vlmFacePattern::one + 1; // "one".."twelve"
    }
}

// Take searches one physical deck per pass, so deck 0 is dealt before deck 1.
constexpr std::int32_t kTakePasses = 4;

} // namespace

vlmPile::vlmPile(std::uint32_t capacity) : vlmPile(vlmPileType::none, capacity) {}

vlmPile::vlmPile(std::int32_t pileType, std::uint32_t capacity) : pileType_(pileType) {
    if (!Initialize(capacity)) throw vlmFailure("vlmGroup::Initialize");
}

bool vlmPile::GetLocation(vlmCardLocation& location, std::int32_t& topSerial) const {
    // Filled even when the pile is empty, with card index 0; topSerial is then left untouched.
    location = {pileType_, typeIndex, Count() > 0 ? Count() - 1 : 0};
    const vlmCard* top = Top();
    if (!top) return false;
    topSerial = top->serial;
    return true;
}

void vlmPile::Arrange() {
    arranged = false;
    if (arranger_) arranger_->Arrange(*this);
}

bool vlmPile::Place(vlmGroup& group) {
    const bool moved = group.MoveTo(*this, 0);
    Arrange();
    ApplyFaceRule();
    return moved;
}

void vlmPile::DealCard(vlmDeck& deck, std::int32_t i, bool faceUp, bool available) {
    vlmCard* card = deck.CardAt(i);
    if (!card || !Push(card)) return;
    Arrange();
    ApplyFaceRule();
    // Set last, because the face rule has just written its own values to this card.
    card->faceDown = !faceUp;
    card->blocked = !available;
}

bool vlmPile::SplitAt(vlmGroup& group, std::int32_t i) {
    if (!MoveTo(group, i)) return false;
    Arrange();
    ApplyBlockedWindow();
    return true;
}

void vlmPile::ApplyFaceRule() {
    const std::int32_t n = Count();
    const bool patterned = faceRule >= vlmFacePattern::up && faceRule <= vlmFacePattern::topDown;
    if (patterned)
        for (std::int32_t i = 0; i < n; ++i) At(i)->faceDown = FaceDownByPattern(faceRule, i);
    ApplyBlockedWindow();
    // The exceptions come after the window, which would otherwise block a "top" card again when
    // moveMin exceeds 1.
    if (vlmCard* top = Top()) {
        if (faceRule == vlmFacePattern::top)
            top->faceDown = top->blocked = false;
        else if (faceRule == vlmFacePattern::topDown)
            top->faceDown = top->blocked = true;
    }
}

void vlmPile::ApplyBlockedWindow() {
    const std::int32_t n = Count();
    // With 7 cards, moveMax 3 and moveMin 2, lo is 4 and hi is 6: only cards 4 and 5 stay
    // unblocked.
    const std::int32_t lo = moveMax != 0 && moveMax < n ? n - moveMax : 0;
    // A MOVE minimum blocks only the top min - 1 cards: a run of exactly the
    // minimum must stay movable.
    const std::int32_t hi = moveMin > 1 && moveMin - 1 < n ? n - (moveMin - 1) : n;
    for (std::int32_t i = 0; i < n; ++i) At(i)->blocked = i < lo || i >= hi;
}

vlmCard* vlmPile::Take(std::int32_t rank, std::int32_t suitSelector, bool ignoreDecks) {
    if (rank < vlmRank::ace || rank > vlmRank::any || Count() == 0) return nullptr;
    // No filter at all takes the bottom card, whatever its deck.
    if (rank == vlmRank::any && suitSelector == vlmSuitSelector::any) return RemoveAt(0);
    for (std::int32_t pass = 0; pass < kTakePasses; ++pass) {
        for (std::int32_t i = 0; i < Count(); ++i) {
            const vlmCard& card = *At(i);
            if (rank != vlmRank::any && card.Rank() != rank) continue;
            if (!card.MatchesSuitSelector(suitSelector)) continue;
            // Without ignoreDecks, pass 1 accepts deckIndex 1 alone; with it, the first pass
            // covers every deck and later ones find nothing.
            if (ignoreDecks ? pass != 0 : card.deckIndex != pass) continue;
            return RemoveAt(i);
        }
    }
    return nullptr;
}

void vlmPile::ChooseRedealSymbol() {
    if (emptySymbol == vlmEmptySymbol::none) return;
    // Looks at the limit alone, so both callers set redealsUsed to 0 first.
    const bool canRedeal = redealLimit != 0;
    emptySymbol = canRedeal ? vlmEmptySymbol::redeal : vlmEmptySymbol::noDeal;
    anchorActive = canRedeal;
}

void vlmPile::SetRedealLimit(std::int32_t n) {
    redealLimit = n;
    // A pile without a marker takes the new limit but keeps its redealsUsed.
    if (emptySymbol == vlmEmptySymbol::none) return;
    redealsUsed = 0;
    ChooseRedealSymbol();
}

void vlmPile::ResetRedeals() {
    redealsUsed = 0;
    ChooseRedealSymbol();
}

std::int32_t vlmPile::CountRedeal() {
    if (redealLimit < 0) return redealLimit;
    ++redealsUsed;
    // Limit 2 switches the marker at the second redeal; with limit 0 it was switched when the
    // limit was set.
    if (redealsUsed == redealLimit && emptySymbol != vlmEmptySymbol::none) {
        emptySymbol = vlmEmptySymbol::noDeal;
        anchorActive = false;
    }
    return redealLimit;
}

std::int32_t vlmPile::RedealsLeft() const {
    return redealLimit < 0 ? redealLimit : redealLimit - redealsUsed;
}

bool vlmPile::CanRedeal() const {
    return redealLimit < 0 || redealsUsed < redealLimit;
}
