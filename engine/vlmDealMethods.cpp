// The deal methods, one function per DEAL method code, found through a table.
// Most are the general ways of going through the piles; the others are the
// deals of particular games, each built from the common steps of vlmDealer.
#include "engine/vlmDealer.h"
#include "engine/vlmRuleTable.h"

#include <algorithm>
#include <iterator>

namespace {

using Range = vlmDealer::Range;

// Turns a deal method code into a function that carries out the whole deal on a vlmDealer. Most
// functions call Prepare, apply one rule to each run of piles and call Finish. The game deals vary
// this in three ways: they change start counts or faces between stages, rearrange the source
// before it is dealt, or rework the table after a complete default deal. What they share is the
// state on the piles and the dealer's source, so a step that reads start counts or source cards
// has to come after the step that sets them. The table at the end links codes to functions.
constexpr std::int32_t kTableau = vlmPileType::tableau;
constexpr std::int32_t kFoundation = vlmPileType::foundation;

// The suit selector that names exactly `suit` (1 clubs .. 4 spades).
std::int32_t SelectorOfSuit(std::int32_t suit) {
    switch (suit) {
    case vlmSuit::clubs:
        return vlmSuitSelector::clubs;
    case vlmSuit::diamonds:
        return vlmSuitSelector::diamonds;
    case vlmSuit::hearts:
        return vlmSuitSelector::hearts;
    case vlmSuit::spades:
        return vlmSuitSelector::spades;
    default:
        return vlmSuitSelector::any;
    }
}

// Moves the top card of `from` onto `to` as it lies.
bool MoveAsItLies(vlmDealer& d, vlmPile& from, vlmPile& to) {
    // The result is false when the source pile is empty or the target takes no card, which is what
    // ends the loops built on it.
    const vlmCard* top = from.Top();
    return top && d.DealFrom(from, to, !top->faceDown);
}

vlmPile* FirstEmpty(const Range& piles) {
    for (vlmPile* p : piles)
        if (p->Count() == 0) return p;
    return nullptr;
}

// Runs hold piles of one type, so the first pile speaks for all.
bool IsTableauRun(const Range& run) {
    return !run.empty() && run.front()->PileType() == kTableau;
}

// Deals around the tableau from pile `first`, one card at a time, until the
// source is empty or no pile takes a card; `afterCard` runs after each card.
template <class After>
void DealAround(vlmDealer& d, const Range& tableau, std::size_t first, After afterCard) {
    // Start counts do not limit the piles here; they only shape the faces. Dealing stops after k
    // refusals in a row, which means one full round without a taker.
    const std::size_t k = tableau.size();
    if (k == 0) return;
    std::size_t stalled = 0;
    // The remainder keeps the start inside the list: beginning at pile 1 with a single pile falls
    // back to pile 0.
    for (std::size_t i = first % k; !d.SourceEmpty() && stalled < k; i = (i + 1) % k) {
        vlmPile& p = *tableau[i];
        if (!d.DealOne(p, d.FaceUpNext(p))) {
            ++stalled;
            continue;
        }
        stalled = 0;
        afterCard(p);
    }
}

// ------------------------------------------------------------------ general methods

void Default(vlmDealer& d) {
    d.DefaultDeal();
}

void Broad(vlmDealer& d) {
    // All piles form one range, so every row runs across stock, tableau and the other types
    // together.
    d.Prepare();
    d.Broad(d.All());
    d.Finish();
}

void Deep(vlmDealer& d) {
    d.Prepare();
    // A range of one pile is filled to its start count before the next pile gets anything.
    for (vlmPile* p : d.All()) d.Broad({p});
    d.Finish();
}

void Reverse(vlmDealer& d) {
    d.Prepare();
    // Both levels are turned round: the last run comes first, and within each run the last pile
    // does.
    auto runs = d.Runs();
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) d.ReverseBroad(*it);
    d.Finish();
}

void Grow(vlmDealer& d) {
    d.Prepare();
    for (const Range& run : d.Runs()) d.Grow(run);
    d.Finish();
}

void Base(vlmDealer& d) {
    d.Prepare();
    const Range foundations = d.OfType(kFoundation);
    // Asked after Prepare but before dealing. If no foundation has a base of its own, the next
    // card to be dealt sets one rank for all of them.
    const bool anyBase = std::any_of(foundations.begin(), foundations.end(),
                                     [](const vlmPile* f) { return f->base != vlmRank::none; });
    if (const vlmCard* top = d.Source().Top(); !anyBase && top && top->HasRank()) {
        for (vlmPile* f : foundations) {
            f->SetBase(top->Rank());
            f->baseDealt = true;
        }
    }
    for (const Range& run : d.Runs()) d.BaseFill(run);
    // Foundations still empty take the next cards as they come. Each round fills one of them or
    // ends the loop.
    while (vlmPile* empty = FirstEmpty(foundations)) {
        if (!d.DealOne(*empty, true)) break;
    }
    d.Finish();
}

void MatchAll(vlmDealer& d) {
    // Piles that ask for a rank or suit first collect up to their whole start count in matching
    // cards; the broad deal fills what is left.
    vlmDealer::PrepareOptions options;
    options.matchAll = true;
    d.Prepare(options);
    d.RunsBroad();
    d.Finish();
}

void DownFirst(vlmDealer& d) {
    d.Prepare();
    // Every run gets its face-down cards, levelled to the tallest pile, before the second round
    // deals what is still owed.
    for (const Range& run : d.Runs()) d.DownFirst(run, true);
    d.RunsBroad();
    d.Finish();
}

// With EmptyOnly a tableau card may only start a foundation; without it, cards may also be built
// on foundations in progress.
template <bool EmptyOnly> void AutoBase(vlmDealer& d) {
    d.Prepare();
    for (const Range& run : d.Runs()) d.AutoBase(run, EmptyOnly);
    d.Finish();
}

void AutoFill(vlmDealer& d) {
    d.Prepare();
    for (const Range& run : d.Runs()) d.AutoFill(run);
    d.Finish();
}

void AutoRow(vlmDealer& d) {
    d.Prepare();
    for (const Range& run : d.Runs()) d.AutoRow(run);
    d.Finish();
}

void AutoRowFill(vlmDealer& d) {
    d.Prepare();
    for (const Range& run : d.Runs()) d.AutoRowFill(run);
    d.Finish();
}

// Stocks are dealt like any other pile, from the work pile.
void Dummy(vlmDealer& d) {
    // Loading the work pile frees the stock to be dealt to. Its count is not filled in, so a stock
    // without a start count receives nothing.
    vlmDealer::PrepareOptions options;
    options.workSource = true;
    options.fillStockCount = false;
    d.Prepare(options);
    for (vlmPile* stock : d.OfType(vlmPileType::stock)) stock->ResetRedeals();
    d.RunsBroad();
    d.Finish();
}

void RevealTop(vlmDealer& d) {
    d.DefaultDeal();
    // Done after the deal, so it overrides whatever the face rule and blocked window decided for
    // the top cards.
    for (vlmPile* p : d.OfType(kTableau)) {
        if (vlmCard* top = p->Top()) top->faceDown = top->blocked = false;
    }
}

template <bool DeckZeroAsBlock> void ReorderedByDeck(vlmDealer& d) {
    // The source is reordered after Prepare, when it is loaded and the first cards have already
    // been drawn from it.
    d.Prepare();
    d.ReorderByDeck(DeckZeroAsBlock);
    d.RunsBroad();
    d.Finish();
}

void Nestor(vlmDealer& d) {
    d.Prepare();
    for (const Range& run : d.Runs()) d.Nestor(run);
    d.Finish();
}

// ------------------------------------------------------------------ game deals

void Yukon(vlmDealer& d) {
    // Runs the steps of Prepare one by one, then deals the tableau in two stages: a lower part
    // with only its last card face up, then the remaining cards all face up.
    d.ResetBookkeeping();
    d.SumStartCounts();
    d.FillStartCounts(true);
    d.LoadSource(false);
    d.TakeOutOfPlay();
    d.PlaceFirstCards(false);
    const Range tableau = d.OfType(kTableau);
    const std::size_t k = tableau.size();
    std::vector<std::int32_t> saved;
    for (std::size_t i = 0; i < k; ++i) {
        vlmPile& p = *tableau[i];
        saved.push_back(p.startCount);
        // The number of cards kept back for the face-up stage, chosen by the number of piles. With
        // 7 piles the first keeps back none and the others 4: a pile of 6 gets one card down and
        // one up, then four more up, which makes five showing.
        std::int32_t lower = i == 0 ? 0 : 4;
        if (k == 10)
            lower = i == 0 ? 4 : 5;
        else if (k == 13)
            lower = 5;
        else if (k == 16)
            lower = i == 0 ? 0 : (i <= 12 ? 5 : 4);
        p.startFace = vlmFacePattern::top;
        // The real count is saved just above. A result below zero does no harm, because a pile
        // already at or over its limit is passed by.
        p.startCount -= lower;
    }
    const Range all = d.All();
    for (const Range& run : d.Runs()) {
        d.Broad(run);
        // The second stage follows directly on the run that contains the first tableau pile; other
        // runs are dealt normally.
        if (k == 0 || std::find(run.begin(), run.end(), tableau.front()) == run.end()) continue;
        for (std::size_t i = 0; i < k; ++i) {
            tableau[i]->startFace = vlmFacePattern::up;
            tableau[i]->startCount = saved[i];
        }
        // Takes k piles in table order from the first tableau pile on, cut off at the end of the
        // list.
        const auto at = std::find(all.begin(), all.end(), tableau.front());
        const auto end = all.end() - at > static_cast<std::ptrdiff_t>(k)
                             ? at + static_cast<std::ptrdiff_t>(k)
                             : all.end();
        d.Broad(Range(at, end));
    }
    // Cards still in the source go round the tableau past the start counts, beginning with the
    // second pile.
    DealAround(d, tableau, 1, [](vlmPile&) {});
    d.Finish(false);
}

void Alliance(vlmDealer& d) {
    // One tableau run gets its lower cards face down and its last five face up; the rest is an
    // ordinary broad deal from a source sorted by deck.
    d.Prepare();
    d.ReorderByDeck(false);
    const auto runs = d.Runs();
    bool special = true;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Range& run = runs[i];
        // Only the first tableau run is treated specially, and only if another run follows it.
        if (!special || !IsTableauRun(run) || i + 1 == runs.size()) {
            d.Broad(run);
            continue;
        }
        special = false;
        for (vlmPile* p : run) {
            p->startFace = vlmFacePattern::down;
            // With a start count of 8, three cards go down across the run first. Adding the 5 back
            // and dealing again then puts five face-up cards on each pile.
            p->startCount = std::max(0, p->startCount - 5);
        }
        d.Broad(run);
        for (vlmPile* p : run) {
            p->startFace = vlmFacePattern::up;
            p->startCount += 5;
        }
        d.Broad(run);
    }
    d.Finish();
}

void AnnoDomini(vlmDealer& d) {
    // The bases are set after the deal so that they replace anything Finish worked out.
    d.DefaultDeal();
    const Range foundations = d.OfType(kFoundation);
    if (foundations.size() < 4) return;
    const std::int32_t year = d.table().CalendarYear();
    // Each digit gives a base one higher, with 0 counting as ten. The year 1905 gives 2, 10, 11
    // and 6 for the first four foundations.
    const std::int32_t digits[4] = {year / 1000 % 10, year / 100 % 10, year / 10 % 10, year % 10};
    for (int i = 0; i < 4; ++i)
        foundations[static_cast<std::size_t>(i)]->SetBase((digits[i] == 0 ? 10 : digits[i]) + 1);
}

void Archway(vlmDealer& d) {
    d.Prepare();
    d.RunsBroad();
    const Range reserves = d.OfType(vlmPileType::reserve);
    // What the normal deal leaves over goes to the first reserve whose base equals the card's rank
    // and which has room. The first card without such a reserve ends the loop.
    while (const vlmCard* top = d.Source().Top()) {
        auto r = std::find_if(reserves.begin(), reserves.end(), [&](const vlmPile* p) {
            return p->base == top->Rank() && p->HasRoomFor(1);
        });
        if (r == reserves.end() || !d.DealOne(**r, true)) break;
    }
    for (vlmPile* r : reserves) r->suitRestriction = vlmSuitSelector::none;
    d.Finish();
}

void BakersDozen(vlmDealer& d) {
    // After an ordinary deal, kings are brought to the bottom of their piles and the other cards
    // keep their order.
    d.DefaultDeal();
    for (vlmPile* p : d.OfType(kTableau)) {
        bool kingAbove = false;
        // Starts at place 1 because a king at the very bottom is already where it should be.
        for (std::int32_t i = 1; i < p->Count(); ++i) kingAbove = kingAbove || p->At(i)->IsKing();
        if (!kingAbove) continue;
        std::vector<vlmCard*> kings;
        std::vector<vlmCard*> others;
        // Kings are collected from the top down, so several of them change order among themselves.
        // From the bottom up, 5, king of hearts, 9, king of spades becomes king of spades, king of
        // hearts, 5, 9.
        for (std::int32_t i = p->TopIndex(); i >= 0; --i)
            if (p->At(i)->IsKing()) kings.push_back(p->At(i));
        for (std::int32_t i = 0; i < p->Count(); ++i)
            if (!p->At(i)->IsKing()) others.push_back(p->At(i));
        p->RemoveAll();
        for (vlmCard* card : kings) p->Push(card);
        for (vlmCard* card : others) p->Push(card);
        p->Arrange();
        p->ApplyBlockedWindow();
    }
}

void Brisbane(vlmDealer& d) {
    // The start counts are replaced only after Prepare, which has to fill them in from the real
    // definition; the saved values are thus the filled ones.
    d.Prepare();
    const Range tableau = d.OfType(kTableau);
    std::vector<std::int32_t> saved;
    for (std::size_t i = 0; i < tableau.size(); ++i) {
        saved.push_back(tableau[i]->startCount);
        // First a triangle of 1, 2, 3 and so on, then the rest up to the real counts. Seven piles
        // take 28 cards in the first stage. Faces follow the temporary counts, so with `top` the
        // last card of each triangle pile is face up.
        tableau[i]->startCount = static_cast<std::int32_t>(i) + 1;
    }
    d.RunsBroad();
    for (std::size_t i = 0; i < tableau.size(); ++i) tableau[i]->startCount = saved[i];
    d.RunsBroad();
    d.Finish();
}

void Citadel(vlmDealer& d) {
    const Range tableau = d.OfType(kTableau);
    if (tableau.empty()) return d.DefaultDeal();
    d.Prepare();
    // Deals out the whole source. After every card the entire tableau is gone through once, and
    // each pile may send up one card.
    DealAround(d, tableau, 0, [&](vlmPile&) {
        for (vlmPile* p : tableau) {
            if (p->Count() == 0) continue;
            d.TryFoundations(*p, false, true);
            p->ApplyBlockedWindow();
        }
    });
    d.Finish();
}

void CloverLeaf(vlmDealer& d) {
    // The deck is inspected before the deal, because the start ranks and suits chosen here are
    // read by Prepare when it draws the first cards.
    vlmDeck& deck = d.table().Deck();
    const vlmCard* found = nullptr;
    // Searches from the end of the deck, the part that would be dealt last, and stops short of
    // card 0.
    for (std::int32_t i = deck.Count() - 1; i >= 1 && !found; --i) {
        const vlmCard* card = deck.CardAt(i);
        if (card->IsAce() || card->IsKing()) found = card;
    }
    if (found) {
        using S = vlmSuitSelector::Code;
        // The row is the suit of the card found, numbered from 1, which is why row 0 is empty; the
        // column is the foundation.
        static constexpr S kSuits[5][4] = {
            {},
            {S::clubs, S::spades, S::red, S::red},        // clubs
            {S::diamonds, S::hearts, S::black, S::black}, // diamonds
            {S::hearts, S::diamonds, S::black, S::black}, // hearts
            {S::spades, S::clubs, S::red, S::red},        // spades
        };
        const Range foundations = d.OfType(kFoundation);
        for (std::size_t i = 0; i < foundations.size() && i < 4; ++i) {
            vlmPile& f = *foundations[i];
            // The first two foundations follow the card found and the other two do the opposite.
            // An ace of clubs gives aces of clubs and spades building up, then two red kings
            // building down. A king of hearts gives kings of hearts and diamonds building down,
            // then two black aces building up.
            const bool aceRow = (i < 2) == found->IsAce();
            f.startRank = aceRow ? vlmRank::ace : vlmRank::king;
            f.buildSeq = aceRow ? vlmSequence::up : vlmSequence::down;
            f.startSuit = kSuits[found->Suit()][i];
        }
    }
    d.DefaultDeal();
}

void DoubleFives(vlmDealer& d) {
    // Splits the loaded stock by deck: deck 0 stays there, the other cards go to the reserve, and
    // the piles are then dealt from the reserve.
    d.Prepare();
    vlmPile* stock = d.First(vlmPileType::stock);
    vlmPile* reserve = d.First(vlmPileType::reserve);
    if (stock && reserve && &d.Source() == stock) {
        vlmPile& work = d.table().Work();
        // Emptying the stock into the work pile reverses the cards, and moving them back reverses
        // them again, so both parts keep their original order.
        while (MoveAsItLies(d, *stock, work)) {
        }
        while (const vlmCard* top = work.Top())
            if (!MoveAsItLies(d, work, top->deckIndex == 0 ? *stock : *reserve)) break;
        stock->Arrange();
        // Must come before RunsBroad. As the source, the reserve is also left out of the piles
        // that receive cards.
        d.SetSource(*reserve);
    }
    d.RunsBroad();
    d.Finish();
}

void DoubleOrQuits(vlmDealer& d) {
    // The stock is a receiving pile here, so the deck is loaded into the work pile.
    vlmDealer::PrepareOptions options;
    options.workSource = true;
    options.fillStockCount = false;
    d.Prepare(options);
    vlmPile* stock = d.First(vlmPileType::stock);
    // Prepare was told not to fill the stock's count, so the remainder is worked out here, and
    // only when the tableau has counts of its own.
    if (stock && d.stockCount == 0 && d.tableauCount != 0)
        stock->startCount = std::max(0, d.table().TotalCards() - d.wasteCount - d.reserveCount -
                                            d.tableauCount - d.foundationCount);
    for (vlmPile* s : d.OfType(vlmPileType::stock)) s->ResetRedeals();
    for (vlmPile* p : d.All()) {
        const std::int32_t type = p->PileType();
        if (stock && (type == kFoundation || type == kTableau)) {
            // Kings on top of the source are put on the stock before a foundation or tableau pile
            // begins. The check is made once per pile, not before every card.
            while (d.Source().Top() && d.Source().Top()->IsKing())
                if (!MoveAsItLies(d, d.Source(), *stock)) break;
        }
        d.Broad({p});
    }
    d.Finish();
}

void Exit(vlmDealer& d) {
    // Breaks up tableau piles that hold exactly three jacks by exchanging the middle one with the
    // top card of the reserve.
    d.DefaultDeal();
    vlmPile* reserve = d.First(vlmPileType::reserve);
    vlmPile* waste = d.First(vlmPileType::waste);
    if (!reserve || !waste) return;
    for (vlmPile* p : d.OfType(kTableau)) {
        std::int32_t jacks = 0;
        for (std::int32_t i = 0; i < p->Count(); ++i) jacks += p->At(i)->IsJack() ? 1 : 0;
        if (jacks != 3) continue;
        std::int32_t gone = 0;
        std::int32_t moved = 0;
        // Trace, from the bottom up, for J a J b J with R on the reserve: three cards go to the
        // waste, leaving J a. R is laid on the pile, the jack on top of the waste goes to the
        // reserve, and the other two return, giving J a R b J.
        while (gone < 2 && p->Top()) {
            const bool jack = p->Top()->IsJack();
            if (!MoveAsItLies(d, *p, *waste)) break;
            ++moved;
            gone += jack ? 1 : 0;
        }
        MoveAsItLies(d, *reserve, *p);
        if (MoveAsItLies(d, *waste, *reserve)) --moved;
        for (; moved > 0; --moved) MoveAsItLies(d, *waste, *p);
        p->Arrange();
        reserve->Arrange();
    }
}

void FiveAndDiamond(vlmDealer& d) {
    // The deal has to be complete first, as the chain of bases starts from the first foundation's
    // base and its bottom card.
    d.DefaultDeal();
    const Range foundations = d.OfType(kFoundation);
    if (foundations.empty()) return;
    const vlmCard* first = foundations.front()->Bottom();
    // Alternating colours, starting with the one opposite to the first card.
    bool red = first && first->Colour() == vlmColour::black;
    for (std::size_t i = 1; i < foundations.size(); ++i) {
        vlmPile& f = *foundations[i];
        std::int32_t base = foundations[i - 1]->base + 2;
        if (base > vlmRank::king) base -= 11;
        f.SetBase(base);
        f.terminus = vlmRank::none;
        // If the first foundation got no card there is no colour to alternate with, so any suit is
        // allowed.
        f.suitRestriction = !first ? vlmSuitSelector::any
                            : red  ? vlmSuitSelector::red
                                   : vlmSuitSelector::black;
        red = !red;
    }
}

void Floradora(vlmDealer& d) {
    // The tableau is dealt row by row, and kings that turn up on top go to a king foundation as
    // soon as their row is finished.
    d.Prepare();
    const Range foundations = d.OfType(kFoundation);
    for (const Range& run : d.Runs()) {
        if (!IsTableauRun(run)) {
            d.Broad(run);
            continue;
        }
        for (;;) {
            // The result is kept and tested only after the kings have been dealt with, so kings
            // that came as replacements in the last row are still picked up.
            const bool dealt = d.SinglePass(run);
            for (vlmPile* p : run) {
                if (!p->Top() || !p->Top()->IsKing()) continue;
                auto f =
                    std::find_if(foundations.begin(), foundations.end(), [](const vlmPile* pile) {
                        return pile->base == vlmRank::king && pile->HasRoomFor(1);
                    });
                if (f == foundations.end() || !d.MoveTopToFoundation(*p, **f)) continue;
                // A pile that gave up its king gets the next card at once. If that is a king too,
                // it waits for the next round.
                d.DealOne(*p, d.FaceUpNext(*p));
            }
            if (!dealt) break;
        }
    }
    d.Finish();
}

void Frog(vlmDealer& d) {
    // Works on the finished deal in two steps: aces leave the reserve for empty foundations, then
    // the stock is searched for an ace if the first foundation is still empty.
    d.DefaultDeal();
    const Range foundations = d.OfType(kFoundation);
    vlmPile* stock = d.First(vlmPileType::stock);
    for (vlmPile* r : d.OfType(vlmPileType::reserve)) {
        for (;;) {
            std::int32_t ace = -1;
            for (std::int32_t i = 0; i < r->Count() && ace < 0; ++i)
                if (r->At(i)->IsAce()) ace = i;
            vlmPile* f = FirstEmpty(foundations);
            // Both the ace and the empty foundation must be there before the card is removed, so
            // that PlaceCard has somewhere to put it.
            if (ace < 0 || !f) break;
            d.PlaceCard(r->RemoveAt(ace), *f);
            r->ApplyBlockedWindow();
            // Each ace taken is replaced from the stock. The replacement may be an ace itself,
            // which is why the search starts again.
            if (stock) d.DealFrom(*stock, *r, true);
        }
    }
    if (!stock) return;
    vlmPile& work = d.table().Work();
    vlmPile* f0 = foundations.empty() ? nullptr : foundations.front();
    // The whole stock passes through the work pile, even when the first foundation already has a
    // card. At most one ace is held back on the way.
    while (const vlmCard* top = stock->Top()) {
        if (f0 && f0->Count() == 0 && top->IsAce()) {
            d.DealFrom(*stock, *f0, true);
            continue;
        }
        if (!MoveAsItLies(d, *stock, work)) break;
    }
    // The turned cards go back as one block, their order reversed.
    work.MoveTo(*stock, 0);
    stock->Arrange();
    stock->ApplyBlockedWindow();
}

void Hypotenuse(vlmDealer& d) {
    // Adds one face-up card from the stock to each tableau pile. A full pile is passed over; only
    // an empty stock ends the round.
    d.DefaultDeal();
    vlmPile* stock = d.First(vlmPileType::stock);
    if (!stock) return;
    for (vlmPile* p : d.OfType(kTableau))
        if (!d.DealFrom(*stock, *p, true) && stock->Count() == 0) break;
}

void Intelligence(vlmDealer& d) {
    const Range foundations = d.OfType(kFoundation);
    const Range tableau = d.OfType(kTableau);
    // Both lists are read from by their first pile below, so without either the default deal is
    // used.
    if (foundations.empty() || tableau.empty()) return d.DefaultDeal();
    d.Prepare();
    const std::int32_t f = foundations.front()->base;
    // Read after Prepare, which may have filled in the start count.
    const std::int32_t rows = tableau.front()->startCount;
    for (std::int32_t row = 0; row < rows && !d.SourceEmpty(); ++row) {
        for (vlmPile* p : tableau) {
            const vlmCard* top = d.Source().Top();
            if (!top) break;
            // A card of the base rank goes to an empty foundation, or to the first one if none is
            // empty. The `continue` uses up the tableau pile's turn, so that pile ends one card
            // shorter.
            if (top->Rank() == f) {
                vlmPile* target = FirstEmpty(foundations);
                if (!target) target = foundations.front();
                if (d.DealFrom(d.Source(), *target, true)) continue;
            }
            d.DealOne(*p, d.FaceUpNext(*p));
        }
    }
    d.Finish();
}

void Interregnum(vlmDealer& d) {
    // Foundation and reserve pile with the same index are paired, up to the first index where
    // either is absent or the reserve pile is empty.
    d.DefaultDeal();
    for (std::int32_t i = 0;; ++i) {
        vlmPile* f = d.table().PileAt(kFoundation, i);
        vlmPile* r = d.table().PileAt(vlmPileType::reserve, i);
        if (!f || !r || !r->Top()) break;
        // The base is one rank above the reserve's top card: a 7 gives 8, and a king wraps to the
        // ace.
        f->SetBase(vlmRank::Wrap(r->Top()->Rank(), 1));
        vlmPileTypeSet only;
        // All entries are cleared before the foundation entry is written, so it is the only one
        // that carries values.
        for (auto& entry : only.entries) entry = {0, 0, 0};
        *only.Entry(kFoundation) = {1, -1, i};
        r->sourceSet = only;
    }
}

void Kings(vlmDealer& d) {
    // Start counts are neither summed nor filled, because the deal goes on until the source is
    // empty or a whole round finds no taker.
    const Range tableau = d.OfType(kTableau);
    if (tableau.empty()) return d.DefaultDeal();
    d.ResetBookkeeping();
    d.LoadSource(false);
    d.TakeOutOfPlay();
    d.PlaceFirstCards(false);
    const std::size_t k = tableau.size();
    std::size_t stalled = 0;
    for (std::size_t i = 0; !d.SourceEmpty() && stalled < k; i = (i + 1) % k) {
        const vlmCard* top = d.Source().Top();
        vlmPile* f = d.table().PileAt(kFoundation, static_cast<std::int32_t>(i));
        // Foundation i takes the card when its rank is one more than the cards it holds, so one
        // with three cards takes a 4; suit is not looked at. Either way the turn passes on, and
        // tableau pile i goes without.
        const bool toFoundation = f && f->HasRoomFor(1) && top->Rank() == f->Count() + 1;
        const bool dealt = d.DealOne(toFoundation ? *f : *tableau[i], true);
        stalled = dealt ? 0 : stalled + 1;
    }
    d.Finish(false);
}

void Marriage(vlmDealer& d) {
    d.Prepare();
    vlmPile& src = d.Source();
    // Both cards are taken out first and then put back at opposite ends: the queen on top, to be
    // dealt first, and the king at the bottom, to come last. Either may be absent, for instance
    // when a pile already drew it as its first card.
    vlmCard* queen = src.Take(vlmRank::queen, vlmSuitSelector::hearts);
    vlmCard* king = src.Take(vlmRank::king, vlmSuitSelector::hearts);
    if (king) src.InsertAt(0, king);
    if (queen) src.Push(queen);
    src.Arrange();
    src.ApplyBlockedWindow();
    d.RunsBroad();
    d.Finish();
}

void Needle(vlmDealer& d) {
    // A tableau run that is not the last run is dealt by halves, the first half always a stage
    // ahead of the second.
    d.Prepare();
    const auto runs = d.Runs();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Range& run = runs[i];
        if (!IsTableauRun(run) || i + 1 == runs.size()) {
            d.Broad(run);
            continue;
        }
        // With an odd number of piles the second half is the larger: 7 piles split into 3 and 4.
        const auto middle = run.begin() + static_cast<std::ptrdiff_t>(run.size() / 2);
        const Range first(run.begin(), middle);
        const Range rest(middle, run.end());
        // The limits are heights. Each half is brought to two cards, then to four, and finally to
        // its start counts.
        for (std::int32_t limit : {2, 4}) {
            d.LimitedBroad(first, limit);
            d.LimitedBroad(rest, limit);
        }
        d.Broad(first);
        d.Broad(rest);
    }
    d.Finish();
}

void Numeration(vlmDealer& d) {
    // The foundations count as two halves. Cards for the first half are looked up in the source,
    // and each fixes the suit of its partner in the second half.
    d.Prepare();
    const Range foundations = d.OfType(kFoundation);
    const std::size_t half = foundations.size() / 2;
    vlmPile& src = d.Source();
    // Searches from the bottom of the source. After a removal the next card slides into place i,
    // so i advances only when nothing was taken.
    for (std::int32_t i = 0; i < src.Count();) {
        vlmCard* card = src.At(i);
        vlmPile* target = nullptr;
        std::size_t at = 0;
        for (std::size_t j = 0; j < half && !target; ++j) {
            vlmPile& f = *foundations[j];
            if (f.Count() != 0 || f.base != card->Rank()) continue;
            // Keeps the suits in the first half different: a card is refused if another foundation
            // there already starts with its suit.
            const bool suitTaken = std::any_of(
                foundations.begin(), foundations.begin() + static_cast<std::ptrdiff_t>(half),
                [&](const vlmPile* g) {
                    return g != &f && g->Count() > 0 && g->Bottom()->Suit() == card->Suit();
                });
            if (suitTaken) continue;
            target = &f;
            at = j;
        }
        if (!target) {
            ++i;
            continue;
        }
        d.PlaceCard(src.RemoveAt(i), *target);
        // With eight foundations the partner of number 1 is number 5, counted from zero.
        foundations[at + half]->suitRestriction = SelectorOfSuit(card->Suit());
    }
    src.ApplyBlockedWindow();
    for (const Range& run : d.Runs()) d.ReverseBroad(run);
    d.Finish();
}

void OpenPeek(vlmDealer& d) {
    // Looks through the dealt piles for cards of the first foundation's rank that lie under a card
    // of their own suit, and brings these to the top.
    d.DefaultDeal();
    const vlmPile* f0 = d.First(kFoundation);
    if (!f0 || !f0->Bottom()) return;
    const std::int32_t rank = f0->Bottom()->Rank();
    for (vlmPile* p : d.All()) {
        if (p->Count() < 2) continue;
        // With several decks two such cards of one suit would take turns on
        // top for ever; each card is moved at most once.
        std::vector<const vlmCard*> moved;
        // The positions shift after each move, so the search begins again from the bottom.
        for (bool again = true; again;) {
            again = false;
            for (std::int32_t i = 0; i + 1 < p->Count() && !again; ++i) {
                vlmCard* card = p->At(i);
                if (card->Rank() != rank ||
                    std::find(moved.begin(), moved.end(), card) != moved.end())
                    continue;
                bool suitAbove = false;
                for (std::int32_t j = i + 1; j < p->Count(); ++j)
                    suitAbove = suitAbove || p->At(j)->Suit() == card->Suit();
                if (!suitAbove) continue;
                p->InsertAt(p->Count(), p->RemoveAt(i));
                moved.push_back(card);
                again = true;
            }
        }
        p->Arrange();
        p->ApplyBlockedWindow();
    }
}

void PrimeMinister(vlmDealer& d) {
    // Every tableau run gets its face-down cards in full before its first face-up ones, and each
    // run is finished before the next begins.
    d.Prepare();
    for (const Range& run : d.Runs()) {
        if (IsTableauRun(run)) d.DownFirst(run, false);
        d.Broad(run);
    }
    d.Finish();
}

void PrinceSerg(vlmDealer& d) {
    // With the work pile as source the stock is dealt to like the other piles; the cards come out
    // deck by deck.
    vlmDealer::PrepareOptions options;
    options.workSource = true;
    options.fillStockCount = false;
    d.Prepare(options);
    d.ReorderByDeck(false);
    d.RunsBroad();
    d.Finish();
}

void RightAndLeft(vlmDealer& d) {
    // Turns round the next n cards for a tableau pile when the first of them ranks no higher than
    // seven.
    d.Prepare();
    vlmPile& src = d.Source();
    for (vlmPile* p : d.All()) {
        const std::int32_t n = p->startCount;
        if (p->PileType() == kTableau && n > 0 && src.Count() >= n &&
            src.Top()->Rank() <= vlmRank::seven) {
            // Swaps from both ends of the top n cards. If the next three are 5, 9, jack, the pile
            // receives jack, 9, 5.
            for (std::int32_t a = src.Count() - n, b = src.TopIndex(); a < b; ++a, --b)
                src.SwapCards(a, b);
        }
        d.Broad({p});
    }
    d.Finish();
}

void Rittenhouse(vlmDealer& d) {
    // The middle tableau pile gets no foundation of its own.
    const Range tableau = d.OfType(kTableau);
    const Range foundations = d.OfType(kFoundation);
    const std::size_t middle = tableau.size() / 2;
    std::int32_t next = 0;
    for (std::size_t i = 0;
         i < tableau.size() && next < static_cast<std::int32_t>(foundations.size()); ++i) {
        // Foundation numbers are handed out in order past the gap: with nine piles, piles 0 to 3
        // get 0 to 3 and pile 5 gets 4. Numbering stops when the foundations run out.
        if (i == middle) continue;
        *tableau[i]->sourceSet.Entry(kFoundation) = {1, -1, next++};
    }
    if (tableau.empty()) return d.DefaultDeal();
    d.Prepare();
    DealAround(d, tableau, 0, [&](vlmPile& p) {
        // The pile has just received a card, so there is a top card to look at.
        const vlmCard* card = p.Top();
        vlmPile* target = nullptr;
        // A card of the base rank goes to the last suitable empty foundation. Only if there is
        // none are the foundations tried from the front with the full move check.
        for (auto it = foundations.rbegin(); it != foundations.rend() && !target; ++it)
            if ((*it)->Count() == 0 && (*it)->base == card->Rank()) target = *it;
        for (auto it = foundations.begin(); it != foundations.end() && !target; ++it)
            if ((*it)->HasRoomFor(1) && d.CanMoveTopTo(p, **it)) target = *it;
        if (target) d.MoveTopToFoundation(p, *target);
        p.ApplyBlockedWindow();
    });
    d.Finish();
}

void Samara(vlmDealer& d) {
    // Face-down cards are dealt in all runs before any run gets its face-up ones, whereas
    // PrimeMinister completes one run at a time.
    d.Prepare();
    for (const Range& run : d.Runs()) d.DownFirst(run, false);
    d.RunsBroad();
    d.Finish();
}

void SeniorWrangler(vlmDealer& d) {
    d.Prepare();
    const Range reserves = d.OfType(vlmPileType::reserve);
    // Reserve h is given a card of rank h + 1: the first an ace, the thirteenth a king, and any
    // further ones nothing here.
    for (std::size_t h = 0; h < reserves.size() && h < static_cast<std::size_t>(vlmRank::king);
         ++h) {
        // Room is tested before the card is taken, since PlaceCard would otherwise leave it in no
        // pile.
        if (!reserves[h]->HasRoomFor(1)) continue;
        vlmCard* card =
            d.Source().Take(static_cast<std::int32_t>(h) + 1, vlmSuitSelector::any, true);
        d.PlaceCard(card, *reserves[h]);
    }
    d.RunsBroad();
    d.Finish();
}

void Speculation(vlmDealer& d) {
    // The tableau is dealt in rows, and cards are sent up only when the last pile of the row has
    // one that fits.
    d.Prepare();
    const Range foundations = d.OfType(kFoundation);
    auto firstTaking = [&](vlmPile& p) -> vlmPile* {
        for (vlmPile* f : foundations)
            if (d.CanMoveTopTo(p, *f)) return f;
        return nullptr;
    };
    for (const Range& run : d.Runs()) {
        if (!IsTableauRun(run)) {
            d.Broad(run);
            continue;
        }
        while (!d.SourceEmpty()) {
            const bool dealt = d.SinglePass(run);
            // The last pile acts as the trigger. Once its top card fits, every pile of the run may
            // give cards, and the rounds repeat until none can.
            if (run.back()->Top() && firstTaking(*run.back())) {
                for (bool moved = true; moved;) {
                    moved = false;
                    for (vlmPile* p : run)
                        if (vlmPile* f = p->Top() ? firstTaking(*p) : nullptr)
                            moved = d.MoveTopToFoundation(*p, *f) || moved;
                }
            }
            // The piles can reach their start counts while the source still has cards, so an empty
            // source is not the only way out.
            if (!dealt) break;
        }
    }
    d.Finish();
}

void SuitYourself(vlmDealer& d) {
    // The top card of the waste decides the suit of all foundations, even if no foundation can
    // take the card itself.
    d.DefaultDeal();
    vlmPile* waste = d.First(vlmPileType::waste);
    const vlmCard* card = waste ? waste->Top() : nullptr;
    if (!card) return;
    const Range foundations = d.OfType(kFoundation);
    for (vlmPile* f : foundations) f->suitRestriction = SelectorOfSuit(card->Suit());
    auto f = std::find_if(foundations.begin(), foundations.end(), [&](const vlmPile* p) {
        return p->base == card->Rank() && p->HasRoomFor(1);
    });
    // The waste is refilled from the stock only if its card really went to a foundation.
    if (f == foundations.end() || !d.DealFrom(*waste, **f, true)) return;
    if (vlmPile* stock = d.First(vlmPileType::stock)) d.DealFrom(*stock, *waste, true);
}

void Suspenseful(vlmDealer& d) {
    // Starts the first four tableau piles with cards of different suits, deals part of the table,
    // turns the source back, and then finishes with a broad deal.
    d.Prepare();
    vlmPile& src = d.Source();
    // Turn the source over: taken off one by one and put back face up.
    auto turnOver = [&](bool faceDown) {
        // Taking the cards off and pushing them in the same order reverses the pile. The argument
        // decides whether they end face down and blocked or face up and free.
        std::vector<vlmCard*> cards;
        while (src.Count() > 0) cards.push_back(src.RemoveAt(src.TopIndex()));
        for (vlmCard* card : cards) {
            card->faceDown = card->blocked = faceDown;
            src.Push(card);
        }
        src.Arrange();
    };
    turnOver(false);
    // The first four are filled from the left, so the piles before the first empty one are those
    // whose suits are already taken.
    const Range tableau = d.OfType(kTableau);
    const Range firstFour(
        tableau.begin(),
        tableau.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(4, tableau.size())));
    std::vector<vlmCard*> aside;
    while (!src.IsEmpty()) {
        const auto empty = std::find_if(firstFour.begin(), firstFour.end(),
                                        [](const vlmPile* p) { return p->Count() == 0; });
        if (empty == firstFour.end()) break;
        const vlmCard* top = src.Top();
        const bool suitTaken = std::any_of(
            tableau.begin(), tableau.begin() + (empty - firstFour.begin()),
            [&](const vlmPile* p) { return p->Bottom() && p->Bottom()->Suit() == top->Suit(); });
        // A card whose suit is taken is set aside and the same pile tries the next one.
        if (!suitTaken && d.DealOne(**empty, false)) continue;
        vlmCard* card = src.RemoveAt(src.TopIndex());
        card->faceDown = card->blocked = true;
        aside.push_back(card);
    }
    const Range all = d.All();
    if (all.size() > 4) {
        // No more piles than there are cards left, and at most 20, counted from the fifth pile of
        // the table.
        const std::size_t n =
            std::min<std::size_t>({static_cast<std::size_t>(src.Count()), 20, all.size() - 4});
        d.Broad(Range(all.begin() + 4, all.begin() + 4 + static_cast<std::ptrdiff_t>(n)));
    }
    // The cards set aside go on top of the reversed source, so turning it over once more puts them
    // at the bottom and they are dealt last.
    for (vlmCard* card : aside) {
        card->faceDown = card->blocked = false;
        src.Push(card);
    }
    turnOver(true);
    const Range foundations = d.OfType(kFoundation);
    // Foundation k takes its base and suit from the bottom card of tableau pile k, which is why
    // this waits until those piles have been started.
    for (std::size_t k = 0; k < 4 && k < foundations.size() && k < tableau.size(); ++k) {
        const vlmCard* bottom = tableau[k]->Bottom();
        if (!bottom) continue;
        foundations[k]->base = bottom->Rank();
        foundations[k]->suitRestriction = SelectorOfSuit(bottom->Suit());
    }
    d.RunsBroad();
    d.Finish();
}

void Thatcher(vlmDealer& d) {
    // Brings some cards up to rank six to the top of the source, as many as the reserve's start
    // count, and then deals from there.
    d.Prepare();
    vlmPile& src = d.Source();
    vlmPile& work = d.table().Work();
    vlmPile* reserve = d.First(vlmPileType::reserve);
    if (&src != &work) {
        work.SetAnchor(src.anchor.x, src.anchor.y, src.anchor.dx, src.anchor.dy);
        // Two moves, out and back, restore the order of the cards that return to the source.
        while (MoveAsItLies(d, src, work)) {
        }
        std::int32_t received = 0;
        while (const vlmCard* top = work.Top()) {
            // Low cards wait on the reserve until its start count is reached; later ones return
            // with the rest.
            const bool low =
                reserve && top->Rank() <= vlmRank::six && received < reserve->startCount;
            if (!MoveAsItLies(d, work, low ? *reserve : src)) break;
            received += low ? 1 : 0;
        }
        // The reserve only served as a holding place. Emptying it last puts the low cards on top,
        // so they are the first to be dealt.
        if (reserve)
            while (MoveAsItLies(d, *reserve, src)) {
            }
    }
    for (const Range& run : d.Runs()) {
        if (IsTableauRun(run)) d.DownFirst(run, false);
        d.Broad(run);
    }
    d.Finish();
}

void ThirteenPacks(vlmDealer& d) {
    // Deals rows to the tableau and lets certain cards send extra ones to the stock, which is why
    // the source is the work pile.
    const Range tableau = d.OfType(kTableau);
    vlmPile* stock = d.First(vlmPileType::stock);
    if (!stock || tableau.empty()) return d.DefaultDeal();
    d.ResetBookkeeping();
    d.LoadSource(true);
    d.TakeOutOfPlay();
    d.PlaceFirstCards(false);
    if (vlmPile* waste = d.First(vlmPileType::waste)) {
        const std::int32_t symbol = waste->emptySymbol;
        const std::int32_t rank = symbol - vlmEmptySymbol::kRankOffset;
        // A waste symbol from ace to king names a rank: rank 5 becomes the base of the fifth
        // tableau pile, provided there are that many. The symbol is then blanked.
        if (symbol >= vlmEmptySymbol::ace && symbol <= vlmEmptySymbol::king &&
            static_cast<std::size_t>(rank) <= tableau.size()) {
            tableau[static_cast<std::size_t>(rank - 1)]->base = rank;
            waste->emptySymbol = vlmEmptySymbol::blank;
        }
    }
    for (bool dealt = true; dealt && !d.SourceEmpty();) {
        dealt = false;
        for (vlmPile* p : tableau) {
            if (!d.DealOne(*p, d.FaceUpNext(*p))) continue;
            dealt = true;
            const vlmCard* card = p->Top();
            // The two tests add up: an ace landing on a pile with base ace sends two cards to the
            // stock.
            if (card->IsAce() || card->IsKing()) d.DealOne(*stock, d.FaceUpNext(*stock));
            if (card->Rank() == p->base) d.DealOne(*stock, d.FaceUpNext(*stock));
        }
        // One more card for the stock after each row, whatever the row brought.
        d.DealOne(*stock, d.FaceUpNext(*stock));
    }
    // Leaves the bases as they are and only renews the stock's blocked window.
    d.Finish(false);
}

// Some functions serve two codes through their template argument: AutoBase for autoBase and
// nationale, ReorderedByDeck for splitDeck and microbe.
constexpr auto kMethods = vlmRuleTable<vlmDealMethodFn, vlmDealMethod::kLast>({
    {vlmDealMethod::standard, Default},
    {vlmDealMethod::broad, Broad},
    {vlmDealMethod::deep, Deep},
    {vlmDealMethod::reverse, Reverse},
    {vlmDealMethod::grow, Grow},
    {vlmDealMethod::base, Base},
    {vlmDealMethod::matchAll, MatchAll},
    {vlmDealMethod::downFirst, DownFirst},
    {vlmDealMethod::autoBase, AutoBase<true>},
    {vlmDealMethod::autoFill, AutoFill},
    {vlmDealMethod::autoRow, AutoRow},
    {vlmDealMethod::autoRowFill, AutoRowFill},
    {vlmDealMethod::dummy, Dummy},
    {vlmDealMethod::revealTop, RevealTop},
    {vlmDealMethod::splitDeck, ReorderedByDeck<false>},
    {vlmDealMethod::yukon, Yukon},
    {vlmDealMethod::nestor, Nestor},
    {vlmDealMethod::alliance, Alliance},
    {vlmDealMethod::annoDomini, AnnoDomini},
    {vlmDealMethod::archway, Archway},
    {vlmDealMethod::bakersDozen, BakersDozen},
    {vlmDealMethod::brisbane, Brisbane},
    {vlmDealMethod::citadel, Citadel},
    {vlmDealMethod::cloverLeaf, CloverLeaf},
    {vlmDealMethod::doubleFives, DoubleFives},
    {vlmDealMethod::doubleOrQuits, DoubleOrQuits},
    {vlmDealMethod::exit, Exit},
    {vlmDealMethod::fiveAndDiamond, FiveAndDiamond},
    {vlmDealMethod::floradora, Floradora},
    {vlmDealMethod::frog, Frog},
    {vlmDealMethod::hypotenuse, Hypotenuse},
    {vlmDealMethod::intelligence, Intelligence},
    {vlmDealMethod::interregnum, Interregnum},
    {vlmDealMethod::kings, Kings},
    {vlmDealMethod::marriage, Marriage},
    {vlmDealMethod::microbe, ReorderedByDeck<true>},
    {vlmDealMethod::nationale, AutoBase<false>},
    {vlmDealMethod::needle, Needle},
    {vlmDealMethod::numeration, Numeration},
    {vlmDealMethod::openPeek, OpenPeek},
    {vlmDealMethod::primeMinister, PrimeMinister},
    {vlmDealMethod::princeSerg, PrinceSerg},
    {vlmDealMethod::rightAndLeft, RightAndLeft},
    {vlmDealMethod::rittenhouse, Rittenhouse},
    {vlmDealMethod::samara, Samara},
    {vlmDealMethod::seniorWrangler, SeniorWrangler},
    {vlmDealMethod::speculation, Speculation},
    {vlmDealMethod::suitYourself, SuitYourself},
    {vlmDealMethod::suspenseful, Suspenseful},
    {vlmDealMethod::thatcher, Thatcher},
    {vlmDealMethod::thirteenPacks, ThirteenPacks},
});
// A new method code without an entry above stops the build here.
static_assert(kMethods.complete, "every DEAL method code has exactly one deal");

} // namespace

// An unknown code falls back to the default deal, so the caller can use the result without a test.
vlmDealMethodFn vlmDealMethodFor(std::int32_t code) {
    return kMethods.Has(code) ? kMethods[code] : Default;
}
