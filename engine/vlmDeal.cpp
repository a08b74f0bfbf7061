// The common steps of the initial deal and the pass-based ways of dealing a
// range of piles. Every rule here ends: a pile stops receiving cards when the
// source is empty or the pile is full, and the rules that also send cards to
// the foundations only ever move cards one way.
#include "engine/vlmDealer.h"
#include "engine/vlmLegality.h"
#include "engine/vlmMove.h"

#include <algorithm>

// Deals the deck into the piles of a table by moving cards one at a time from a source, which is
// either the stock or the work pile. vlmDeal picks a deal method and hands it a dealer; such a
// method usually calls Prepare, then one or more rules over ranges of piles, then Finish. Prepare
// settles the start counts, loads the source and places the cards that piles ask for by rank or
// suit. The rules share source_, the skipOnce_ list left by Prepare and the table's carried group,
// and they read startCount and startFace as each pile's goal. Finish derives bases from the dealt
// cards, so it comes last.
vlmDealer::vlmDealer(vlmTable& table) : table_(table), source_(&table.Work()) {}

// The definition is restored before the dealer reads anything, because deal methods overwrite
// start counts, faces and bases on the piles themselves. The carried group is emptied at the end
// since the last move of the deal went through it.
void vlmDeal(vlmTable& table) {
    table.RestoreDefinition();
    vlmDealer dealer(table);
    vlmDealMethodFor(table.TableSettings().dealMethod)(dealer);
    vlmEmpty(table.Carried());
    table.NotifyTable();
}

// ------------------------------------------------------------------ piles and cards

bool vlmDealer::FaceUp(std::int32_t startFace, std::int32_t t, std::int32_t n) {
    // t is the zero-based place the card will take and n the height the pile is dealt to. With n =
    // 5, `top` shows only t = 4 and `topDown` hides only that card. `even` counts from zero, so
    // the first card is face up.
    switch (startFace) {
    case vlmFacePattern::down:
        return false;
    case vlmFacePattern::top:
        return t == n - 1;
    case vlmFacePattern::even:
        return t % 2 == 0;
    case vlmFacePattern::odd:
        return t % 2 != 0;
    case vlmFacePattern::topDown:
        return t != n - 1;
    default:
        // The numbered patterns hide that many cards at the bottom. A code two above `one` gives t
        // >= 3, so places 0, 1 and 2 lie face down and the rest face up, whatever n is.
        if (startFace >= vlmFacePattern::one && startFace <= vlmFacePattern::twelve)
            return t >= startFace - vlmFacePattern::one + 1;
        return true;
    }
}

// Count() before the deal is the place of the coming card, so this must be asked before the card
// is placed.
bool vlmDealer::FaceUpNext(const vlmPile& pile) const {
    return FaceUp(pile.startFace, pile.Count(), pile.startCount);
}

// Every refusal is tested before a card is lifted, so a full target does not leave a card stranded
// in the carried group. That group is emptied first, or cards left from an earlier move would be
// placed along with this one.
bool vlmDealer::DealFrom(vlmPile& from, vlmPile& to, bool faceUp) {
    if (&from == &to || from.Count() == 0 || !to.HasRoomFor(1)) return false;
    vlmGroup& carried = table_.Carried();
    vlmEmpty(carried);
    if (!from.TakeTop(carried, faceUp)) return false;
    to.Place(carried);
    table_.NotifyMoved(&from, to, 1, vlmMoveReason::deal);
    return true;
}

// For a card that has already left its pile, which is why the notification names no source. A null
// card gives false, so the result of a failed Take can be passed straight in. With a full pile the
// card stays in no pile at all, so callers look for room before they take it.
bool vlmDealer::PlaceCard(vlmCard* card, vlmPile& to) {
    if (!card || !to.HasRoomFor(1)) return false;
    vlmGroup& carried = table_.Carried();
    vlmEmpty(carried);
    card->faceDown = card->blocked = false;
    carried.Push(card);
    to.Place(carried);
    table_.NotifyMoved(nullptr, to, 1, vlmMoveReason::deal);
    return true;
}

// Splits the piles, in table order, wherever the type changes. Tableau, tableau, stock, tableau
// gives three runs, not two: piles of one type that are not neighbours stay apart.
std::vector<vlmDealer::Range> vlmDealer::Runs() const {
    std::vector<Range> runs;
    for (vlmPile* pile : table_.AllPiles()) {
        // The test for an empty list has to come first, as back() needs an element.
        if (runs.empty() || runs.back().front()->PileType() != pile->PileType())
            runs.emplace_back();
        runs.back().push_back(pile);
    }
    return runs;
}

vlmDealer::Range vlmDealer::All() const {
    auto all = table_.AllPiles();
    return Range(all.begin(), all.end());
}

vlmDealer::Range vlmDealer::OfType(std::int32_t type) const {
    auto piles = table_.PilesOf(type);
    return Range(piles.begin(), piles.end());
}

// Uses up one entry left by PlaceFirstCards. A pile that already got its first card passes its
// next turn, so it does not run one card ahead of its neighbours; erasing the entry makes sure
// that happens only once.
bool vlmDealer::ConsumeSkip(const vlmPile* pile) {
    auto it = std::find(skipOnce_.begin(), skipOnce_.end(), pile);
    if (it == skipOnce_.end()) return false;
    skipOnce_.erase(it);
    return true;
}

// ------------------------------------------------------------------ Prepare

void vlmDealer::ResetBookkeeping() {
    for (vlmPile* pile : table_.PilesOf(vlmPileType::stock)) pile->ResetRedeals();
    for (vlmPile* pile : table_.PilesOf(vlmPileType::symbol)) pile->ResetRedeals();
    // Below the visible table, so cards dealt from it fly in from there.
    table_.Work().SetAnchor((table_.LayoutWidth() - 1.0) * 0.5, table_.LayoutHeight() + 0.1, 0, 0);
    table_.NotifyTable();
}

// Adds up the counts as they stand on the piles. A sum of zero later means that no count was
// given, so this has to run before FillStartCounts writes any.
void vlmDealer::SumStartCounts() {
    auto sum = [&](std::int32_t type) {
        // Summed in 64 bits and clamped to 2^30 either way, so that large counts cannot overflow
        // the 32-bit fields.
        std::int64_t total = 0;
        for (const vlmPile* pile : table_.PilesOf(type)) total += pile->startCount;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, -(1LL << 30), 1LL << 30));
    };
    stockCount = sum(vlmPileType::stock);
    foundationCount = sum(vlmPileType::foundation);
    tableauCount = sum(vlmPileType::tableau);
    reserveCount = sum(vlmPileType::reserve);
    wasteCount = sum(vlmPileType::waste);
}

// Gives start counts to the tableau, or failing that to the first stock, when none were set. The
// sum fields are left alone, so tableauCount still reads zero after the tableau has been filled.
void vlmDealer::FillStartCounts(bool stockToo) {
    const std::int64_t total = table_.TotalCards();
    auto tableau = table_.PilesOf(vlmPileType::tableau);
    if (!tableau.empty() && tableauCount == 0) {
        const std::int64_t left = std::max<std::int64_t>(0, total - wasteCount - reserveCount -
                                                                foundationCount - stockCount);
        // The first left % k piles take one card more. With 52 cards and 5 promised elsewhere, 47
        // are left for 7 piles: 47 / 7 is 6 with remainder 5, so five piles get 7 cards and two
        // get 6.
        const std::int64_t k = static_cast<std::int64_t>(tableau.size());
        for (std::int64_t i = 0; i < k; ++i)
            tableau[static_cast<std::size_t>(i)]->startCount =
                static_cast<std::int32_t>(left / k + (i < left % k ? 1 : 0));
    } else if (vlmPile* stock = First(vlmPileType::stock); stock && stockToo && stockCount == 0) {
        // Reached when the tableau has counts of its own or the table has no tableau. The floor of
        // zero covers definitions that promise more cards than the deck holds.
        stock->startCount = static_cast<std::int32_t>(std::max<std::int64_t>(
            0, total - wasteCount - reserveCount - tableauCount - foundationCount));
    }
}

void vlmDealer::LoadSource(bool workSource) {
    vlmPile* stock = First(vlmPileType::stock);
    // A stock too small for the deck would leave cards out of the game; the
    // work pile, which always has room, deals them instead.
    const bool stockHoldsDeck = stock && stock->HasRoomFor(table_.TotalCards());
    source_ = workSource || !stockHoldsDeck ? &table_.Work() : stock;
    const bool faceUp = source_->startFace == vlmFacePattern::up;
    // Card 0 of the deck ends on top and is dealt first. The cards are placed
    // one by one as DealCard would place them, with the face rule and the
    // blocked window applied once at the end: only the last application
    // decides, so the pile ends the same at a fraction of the cost.
    vlmPile& src = *source_;
    // Pushing from the last card down to card 0 is what leaves card 0 on top.
    for (std::int32_t i = table_.TotalCards() - 1; i >= 0; --i) {
        vlmCard* card = table_.Deck().CardAt(i);
        if (!src.Push(card)) break;
        card->faceDown = !faceUp;
    }
    src.Arrange();
    src.ApplyFaceRule();
    // The face rule and the blocked window have just been applied to the whole pile; the top card
    // is then set back to the source's own face and unblocked.
    if (vlmCard* top = src.Top()) {
        top->faceDown = !faceUp;
        top->blocked = false;
    }
}

void vlmDealer::TakeOutOfPlay() {
    const std::vector<std::int32_t> ranks = table_.TableSettings().deckType.RanksOutOfPlay();
    if (ranks.empty()) return;
    // Runs from the top down, so removing a card does not shift the ones still to be looked at.
    for (std::int32_t i = source_->Count() - 1; i >= 0; --i)
        if (std::find(ranks.begin(), ranks.end(), source_->At(i)->Rank()) != ranks.end())
            source_->RemoveAt(i);
    source_->Arrange();
}

// Serves the piles that ask for a certain rank or suit, in table order, before any ordinary
// dealing. With matchAll a pile takes up to its start count of matching cards instead of one.
void vlmDealer::PlaceFirstCards(bool matchAll) {
    std::int32_t previous = vlmRank::any;
    for (vlmPile* pile : table_.AllPiles()) {
        if (pile == source_ ||
            (pile->startRank == vlmRank::none && pile->startSuit == vlmSuitSelector::any))
            continue;
        // `same` stands for the rank of the card placed last, here or on an earlier pile. If one
        // foundation has drawn a 7, a later one marked `same` looks for another 7; before any card
        // was placed it accepts any rank.
        const std::int32_t rank = pile->startRank == vlmRank::same ? previous : pile->startRank;
        const std::int32_t times = matchAll ? pile->startCount : 1;
        // Room is checked before Take, since a card taken for a full pile would belong to no pile.
        for (std::int32_t k = 0; k < times && pile->HasRoomFor(1); ++k) {
            vlmCard* card = source_->Take(rank, pile->startSuit);
            if (!card) break;
            previous = card->Rank();
            PlaceCard(card, *pile);
        }
        skipOnce_.push_back(pile);
    }
}

// The order matters. Counts are summed before they are filled, and filled before matchAll reads
// them. Ranks out of play leave the source before first cards are picked, so a pile cannot be
// given one of them.
void vlmDealer::Prepare(const PrepareOptions& options) {
    ResetBookkeeping();
    SumStartCounts();
    if (options.fillCounts) FillStartCounts(options.fillStockCount);
    LoadSource(options.workSource);
    TakeOutOfPlay();
    PlaceFirstCards(options.matchAll);
}

// ------------------------------------------------------------------ Finish

namespace {

bool BuildsDown(std::int32_t seq) {
    return seq == vlmSequence::down || seq == vlmSequence::downOrSame;
}
bool BuildsUp(std::int32_t seq) {
    return seq == vlmSequence::up || seq == vlmSequence::upOrSame;
}

} // namespace

// Settles what depends on the dealt cards. Foundation bases come first, because the tableau's
// dynamic bases are read from the first foundation. With full set to false only the stock's
// blocked window is renewed and all bases stay as they are.
void vlmDealer::Finish(bool full) {
    if (full) {
        auto foundations = table_.PilesOf(vlmPileType::foundation);
        if (foundationCount != 0) {
            // The rank carries over from one foundation to the next: if the first was dealt a 7
            // and the second is empty, the second gets base 7 as well. Ace holds until a ranked
            // card turns up.
            std::int32_t b = vlmRank::ace;
            for (vlmPile* f : foundations) {
                if (f->base != vlmRank::none) continue;
                if (const vlmCard* bottom = f->Bottom(); bottom && bottom->HasRank())
                    b = bottom->Rank();
                f->SetBase(b);
                // The last card lies one rank behind the base, round the corner if need be: base 7
                // ends on 6 when building up and on 8 when building down. With a step of two or
                // more no end rank is set.
                if (f->buildStep >= 2)
                    f->terminus = vlmRank::none;
                else if (BuildsDown(f->buildSeq))
                    f->terminus = vlmRank::Wrap(b, 1);
                else if (f->buildSeq != vlmSequence::any)
                    f->terminus = vlmRank::Wrap(b, -1);
                f->baseDealt = true;
            }
        }
        if (!foundations.empty()) {
            const vlmPile& first = *foundations.front();
            const std::int32_t n = first.base;
            // Codes such as none or dynamic lie outside ace to king and give no rank to count
            // from.
            if (n >= vlmRank::ace && n <= vlmRank::king) {
                for (vlmPile* t : table_.PilesOf(vlmPileType::tableau)) {
                    if (t->base != vlmRank::dynamic) continue;
                    // A tableau pile that builds down starts one below the foundation base,
                    // otherwise one above: base 7 gives 6 or 8. If its sequence names no
                    // direction, it goes against the first foundation.
                    const bool down = BuildsDown(t->buildSeq) ||
                                      (!BuildsUp(t->buildSeq) && !BuildsDown(first.buildSeq));
                    t->SetBase(vlmRank::Wrap(n, down ? -1 : 1));
                    t->baseDealt = true;
                }
            }
            for (vlmPile* f : foundations) {
                if (f->base != vlmRank::foundation || f->Count() != 0) continue;
                // The model is the nearest to the front of the earlier foundations that hold a
                // ranked card; the search stops at f itself, so later ones are not considered.
                const vlmPile* model = nullptr;
                for (vlmPile* g : foundations) {
                    if (g == f) break;
                    if (g->Count() > 0 && g->Bottom()->HasRank()) {
                        model = g;
                        break;
                    }
                }
                if (!model) continue;
                std::int32_t c = model->Bottom()->Rank();
                // Two foundations building in opposite directions must not start on the same rank.
                // If the model starts on 7 and builds up, one that builds down gets base 6.
                if (f->buildSeq != model->buildSeq) {
                    if (BuildsUp(f->buildSeq))
                        c = vlmRank::Wrap(c, 1);
                    else if (BuildsDown(f->buildSeq))
                        c = vlmRank::Wrap(c, -1);
                }
                f->SetBase(c);
                f->baseFromFoundation = true;
            }
        }
    }
    // Dealing has changed which cards lie on top of the stock, so its window is renewed in both
    // modes.
    if (vlmPile* stock = First(vlmPileType::stock)) stock->ApplyBlockedWindow();
}

// Each run is filled completely before the next one begins, unlike Broad(All()), where one row
// crosses all types.
void vlmDealer::RunsBroad() {
    for (const Range& run : Runs()) Broad(run);
}

void vlmDealer::DefaultDeal() {
    Prepare();
    RunsBroad();
    Finish();
}

// ------------------------------------------------------------------ pass-based rules

namespace {

// One broad pass over `order`, each pile limited by `limit(pile)`.
template <class Order, class Limit, class Skip, class Deal>
bool BroadPass(const Order& order, Limit limit, Skip skip, Deal deal) {
    // True means another pass may be worthwhile. A used skip counts as progress too; otherwise the
    // caller's loop would stop after a first pass in which the piles did nothing but use up their
    // skips.
    bool progress = false;
    for (vlmPile* pile : order) {
        const std::int32_t n = limit(pile);
        // Tested before the skip, so a pile already at its limit keeps its entry.
        if (pile->Count() >= n) continue;
        if (skip(pile)) {
            progress = true;
            continue;
        }
        if (deal(pile, n)) progress = true;
    }
    return progress;
}

} // namespace

// The limit is the greatest capacity of a group, which leaves the start count to decide.
void vlmDealer::Broad(const Range& range) {
    LimitedBroad(range, static_cast<std::int32_t>(vlmGroup::kMaxCapacity));
}

// The limit is a total height, not a number of cards to add, so calls with 2 and then 4 raise the
// same piles in stages. The face is still worked out from the full start count, so a `top` pile
// shows only its real last card. A limit of 0 keeps the source from being dealt to itself.
void vlmDealer::LimitedBroad(const Range& range, std::int32_t limit) {
    auto lim = [&](vlmPile* p) { return p == source_ ? 0 : std::min(p->startCount, limit); };
    auto skip = [&](vlmPile* p) { return ConsumeSkip(p); };
    auto deal = [&](vlmPile* p, std::int32_t) {
        return DealOne(*p, FaceUp(p->startFace, p->Count(), p->startCount));
    };
    while (BroadPass(range, lim, skip, deal)) {
    }
}

void vlmDealer::ReverseBroad(const Range& range) {
    Range reversed(range.rbegin(), range.rend());
    Broad(reversed);
}

// Reports whether anything happened, so callers can loop on it and do their own work between rows.
bool vlmDealer::SinglePass(const Range& range) {
    auto lim = [&](vlmPile* p) { return p == source_ ? 0 : p->startCount; };
    auto skip = [&](vlmPile* p) { return ConsumeSkip(p); };
    auto deal = [&](vlmPile* p, std::int32_t) { return DealOne(*p, FaceUpNext(*p)); };
    return BroadPass(range, lim, skip, deal);
}

// The longest piles begin and the shorter ones join as the rows go down.
void vlmDealer::Grow(const Range& range) {
    std::int32_t m = 0;
    for (const vlmPile* p : range)
        if (p != source_) m = std::max(m, p->startCount);
    // With counts 1, 2 and 3, row 2 serves only the third pile, row 1 the second and third, and
    // row 0 all three.
    for (std::int32_t k = m - 1; k >= 0; --k) {
        for (vlmPile* p : range) {
            if (p == source_ || p->startCount <= k) continue;
            if (ConsumeSkip(p)) continue;
            DealOne(*p, FaceUpNext(*p));
        }
    }
}

// Deals each pile up to its first face-up place and leaves the remaining cards to a later Broad.
// With fill set, it then raises the shorter piles to the height of the tallest.
void vlmDealer::DownFirst(const Range& range, bool fill) {
    auto skip = [&](vlmPile* p) { return ConsumeSkip(p); };
    // Phase 1: only cards whose place is face down.
    auto downLimit = [&](vlmPile* p) {
        // A limit of 0 makes the pass go by this pile. A `top` pile with count 5 therefore stops
        // at 4 cards.
        if (p == source_ || FaceUp(p->startFace, p->Count(), p->startCount)) return 0;
        return p->startCount;
    };
    auto dealDown = [&](vlmPile* p, std::int32_t) { return DealOne(*p, false); };
    while (BroadPass(range, downLimit, skip, dealDown)) {
    }
    if (!fill) return;
    // d is the tallest pile after the first phase. If piles stand at 3 and 5, the first is raised
    // to 5 or to its start count, whichever is less, and its faces are reckoned for that height.
    std::int32_t d = 0;
    for (const vlmPile* p : range)
        if (p != source_) d = std::max(d, p->Count());
    auto fillLimit = [&](vlmPile* p) { return p == source_ ? 0 : std::min(p->startCount, d); };
    auto dealFill = [&](vlmPile* p, std::int32_t n) {
        return DealOne(*p, FaceUp(p->startFace, p->Count(), n));
    };
    while (BroadPass(range, fillLimit, skip, dealFill)) {
    }
}

// Tries to keep equal ranks out of a pile. The source keeps its size while cards go underneath, so
// after as many moves as it has cards the first one is on top again and is dealt in spite of its
// rank.
void vlmDealer::Nestor(const Range& range) {
    auto lim = [&](vlmPile* p) { return p == source_ ? 0 : p->startCount; };
    auto skip = [&](vlmPile* p) { return ConsumeSkip(p); };
    auto holdsRank = [](const vlmPile& pile, std::int32_t rank) {
        for (std::int32_t i = 0; i < pile.Count(); ++i)
            if (pile.At(i)->Rank() == rank) return true;
        return false;
    };
    auto deal = [&](vlmPile* p, std::int32_t) {
        vlmPile& src = *source_;
        // A card whose rank the pile already holds goes under the source, as
        // long as there are other cards to try.
        for (std::int32_t moves = 0;
             moves < src.Count() && src.Top() && holdsRank(*p, src.Top()->Rank()); ++moves)
            src.InsertAt(0, src.RemoveAt(src.TopIndex()));
        return DealOne(*p, FaceUpNext(*p));
    };
    while (BroadPass(range, lim, skip, deal)) {
    }
}

// ------------------------------------------------------------------ feeding the foundations

bool vlmDealer::CanMoveTopTo(const vlmPile& pile, const vlmPile& foundation) const {
    // Describes the transfer as a move of one card and puts it to the general move check, so the
    // deal obeys the same rules as that check.
    const vlmCard* top = pile.Top();
    if (!top || &pile == &foundation) return false;
    const vlmCardLocation from{pile.PileType(), pile.typeIndex, pile.TopIndex()};
    const vlmCardLocation to{vlmPileType::foundation, foundation.typeIndex,
                             foundation.IsFull() ? 0 : foundation.Count()};
    return vlmCheckMove(table_, vlmMove::CardMove(top->serial, from, to)).legal();
}

// Does not test whether the card fits; callers settle that first. The pile has a new top card
// afterwards, hence the renewed window.
bool vlmDealer::MoveTopToFoundation(vlmPile& pile, vlmPile& foundation) {
    if (!DealFrom(pile, foundation, true)) return false;
    pile.ApplyBlockedWindow();
    return true;
}

// Goes through the foundations once, and each can take at most one card. After a move the next
// foundation is offered the new top card, so earlier foundations may fit again: callers who want
// everything moved repeat until the result is 0.
std::int32_t vlmDealer::TryFoundations(vlmPile& pile, bool emptyOnly, bool stopAtFirst) {
    std::int32_t moved = 0;
    for (vlmPile* f : table_.PilesOf(vlmPileType::foundation)) {
        if (pile.Count() == 0) break;
        if (emptyOnly && f->Count() > 0) continue;
        if (!CanMoveTopTo(pile, *f) || !MoveTopToFoundation(pile, *f)) continue;
        ++moved;
        if (stopAtFirst) break;
    }
    return moved;
}

// Looks at the whole tableau, not just the range being dealt, and gives each empty pile one card
// even if its start count is zero.
bool vlmDealer::RefillEmptyTableau() {
    bool dealt = false;
    for (vlmPile* t : table_.PilesOf(vlmPileType::tableau))
        if (t->Count() == 0 && t != source_ && DealOne(*t, FaceUp(t->startFace, 0, t->startCount)))
            dealt = true;
    return dealt;
}

namespace {

// A private copy, so rules can lower a goal without touching startCount. Entry i belongs to pile i
// of the range.
std::vector<std::int32_t> StartTargets(const vlmDealer::Range& range) {
    std::vector<std::int32_t> targets;
    for (const vlmPile* p : range) targets.push_back(p->startCount);
    return targets;
}

bool AllFoundations(const vlmDealer::Range& range) {
    return std::all_of(range.begin(), range.end(),
                       [](const vlmPile* p) { return p->PileType() == vlmPileType::foundation; });
}

} // namespace

// Each pile gets a card and may then send one to a foundation before the next pile has its turn.
void vlmDealer::AutoBase(const Range& range, bool emptyFoundationsOnly) {
    std::vector<std::int32_t> target = StartTargets(range);
    for (bool progress = true; progress;) {
        progress = false;
        bool refill = false;
        for (std::size_t i = 0; i < range.size() && !refill; ++i) {
            vlmPile& p = *range[i];
            if (&p == source_) continue;
            if (p.Count() < target[i] && !SourceEmpty()) {
                if (ConsumeSkip(&p))
                    progress = true;
                else if (DealOne(p, FaceUp(p.startFace, p.Count(), target[i])))
                    progress = true;
            }
            if (p.PileType() != vlmPileType::tableau) continue;
            if (TryFoundations(p, emptyFoundationsOnly, true) == 0) continue;
            progress = true;
            // A card sent away is not replaced: with goal 5, the pile now ends with 4. Only when
            // the pile was emptied and just empty foundations are fed does the goal stand; the
            // pass then breaks off and the gap is refilled at once.
            if (p.Count() == 0 && emptyFoundationsOnly)
                refill = true;
            else
                --target[i];
        }
        if (refill) RefillEmptyTableau();
    }
}

// Differs from AutoBase in that refilling waits for the end of the pass, and an emptied pile keeps
// its goal.
void vlmDealer::AutoFill(const Range& range) {
    std::vector<std::int32_t> target = StartTargets(range);
    for (bool progress = true; progress;) {
        progress = false;
        bool moved = false;
        for (std::size_t i = 0; i < range.size(); ++i) {
            vlmPile& p = *range[i];
            if (&p == source_) continue;
            bool reached = false;
            if (p.Count() < target[i] && !SourceEmpty()) {
                if (ConsumeSkip(&p)) {
                    progress = true;
                } else if (DealOne(p, FaceUp(p.startFace, p.Count(), target[i]))) {
                    progress = true;
                    // The card that completes a pile is not offered to the foundations in the same
                    // pass.
                    reached = p.Count() == target[i];
                }
            }
            if (reached || p.PileType() != vlmPileType::tableau) continue;
            if (TryFoundations(p, false, true) == 0) continue;
            progress = moved = true;
            if (p.Count() > 0) --target[i];
        }
        if (moved) RefillEmptyTableau();
    }
}

// Deals a whole row, then sends cards up until no pile has one that fits, and only then deals the
// next row.
void vlmDealer::AutoRow(const Range& range) {
    std::vector<std::int32_t> target = StartTargets(range);
    const bool scan = !AllFoundations(range);
    auto skip = [&](vlmPile* p) { return ConsumeSkip(p); };
    auto lim = [&](vlmPile* p) {
        if (p == source_) return 0;
        return target[static_cast<std::size_t>(std::find(range.begin(), range.end(), p) -
                                               range.begin())];
    };
    auto deal = [&](vlmPile* p, std::int32_t n) {
        return DealOne(*p, FaceUp(p->startFace, p->Count(), n));
    };
    for (bool dealt = true; dealt;) {
        dealt = BroadPass(range, lim, skip, deal);
        if (!scan) continue;
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t i = 0; i < range.size(); ++i) {
                const std::int32_t m = TryFoundations(*range[i], false, false);
                if (m == 0) continue;
                moved = true;
                // Lowering the goal by the cards sent keeps later rows from replacing them.
                target[i] -= m;
            }
        }
    }
}

// Goals stay at the start count here, so later rows make up for cards sent to the foundations.
void vlmDealer::AutoRowFill(const Range& range) {
    const bool scan = !AllFoundations(range);
    while (SinglePass(range)) {
        if (!scan) continue;
        // Records only whether a pile lost cards in this row: one that sent three up still gets a
        // single replacement, after all the moves are done.
        std::vector<bool> lost(range.size(), false);
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t i = 0; i < range.size(); ++i) {
                if (TryFoundations(*range[i], false, false) == 0) continue;
                moved = true;
                lost[i] = true;
            }
        }
        for (std::size_t i = 0; i < range.size(); ++i)
            if (lost[i]) DealOne(*range[i], true);
    }
}

// After each row, every empty foundation looks for a tableau card that may start it. The pile that
// gives one is repaid at once, face up, and the move counts as progress, so another row follows.
void vlmDealer::BaseFill(const Range& range) {
    for (bool progress = true; progress;) {
        progress = SinglePass(range);
        for (vlmPile* f : table_.PilesOf(vlmPileType::foundation)) {
            if (f->Count() != 0) continue;
            for (vlmPile* t : table_.PilesOf(vlmPileType::tableau)) {
                if (!CanMoveTopTo(*t, *f) || !MoveTopToFoundation(*t, *f)) continue;
                DealOne(*t, true);
                progress = true;
                break;
            }
        }
    }
}

// ------------------------------------------------------------------ deck reordering

void vlmDealer::ReorderByDeck(bool deckZeroAsBlock) {
    // Sorts the source so that deck 0 is dealt first, then deck 1 and so on. Top first, 1a 0b 1c
    // 0d becomes 0b 0d 1a 1c; with deckZeroAsBlock it becomes 0d 0b 1a 1c.
    constexpr std::int32_t kDecks = 4;
    std::vector<vlmCard*> byDeck[kDecks];
    vlmPile& src = *source_;
    while (src.Count() > 0) {
        vlmCard* card = src.RemoveAt(src.TopIndex());
        // Cards of a fifth or later deck take no part in the game.
        if (card->deckIndex >= 0 && card->deckIndex < kDecks)
            byDeck[card->deckIndex].push_back(card);
    }
    // Cards were collected top first: putting them back from the last one
    // keeps their order; a block keeps the collected order, reversing it.
    for (std::int32_t d = kDecks - 1; d >= 0; --d) {
        const auto& cards = byDeck[d];
        if (d == 0 && deckZeroAsBlock) {
            for (vlmCard* card : cards) src.Push(card);
        } else {
            for (auto it = cards.rbegin(); it != cards.rend(); ++it) src.Push(*it);
        }
    }
    src.Arrange();
    src.ApplyBlockedWindow();
}
