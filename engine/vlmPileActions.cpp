// The effects of recorded pile actions (move kind 6), one rule per ACTION
// code. They work on the table alone, so a replay carries them out exactly
// as the click did; the shuffling redeals draw from the table's generator.
#include "engine/vlmActionSupport.h"
#include "engine/vlmActions.h"
#include "engine/vlmLegality.h"
#include "engine/vlmRuleTable.h"
#include "engine/vlmShuffle.h"

#include <algorithm>

namespace {

using namespace vlmActionSupport;
using A = vlmAction::Code;

// What an effect gets to work with. actionPile is the pile whose redeal count most redeals test
// and raise; it stays null when the caller gave none and the table has no symbol pile. Stock()
// looks the pile up anew on each call and may return null, so effects test it before use.
struct Ctx {
    vlmTable& table;
    vlmPile* actionPile;
    vlmMoveReason reason;

    vlmPile* First(std::int32_t type) const { return table.First(type); }
    std::span<vlmPile* const> Piles(std::int32_t type) const { return table.PilesOf(type); }
    vlmPile* Stock() const { return First(vlmPileType::stock); }
};

using Effect = void (*)(Ctx&);

// Stands in for codes whose work is done by other kinds of record, so that every code can have an
// entry in kEffects.
void Nothing(Ctx&) {}

// ------------------------------------------------------------------ dealing from the stock

void DealPass(Ctx& c, std::int32_t type) {
    // The stock is tested again before each pile because the deals in between use it up: a pass
    // that starts with 3 cards for 7 piles stops early, and the later piles get nothing.
    for (vlmPile* pile : c.Piles(type)) {
        const vlmPile* stock = c.Stock();
        if (!stock || stock->Count() == 0) return;
        DealTo(c.table, *pile, c.reason);
    }
}

void DealTableau(Ctx& c) {
    DealPass(c, vlmPileType::tableau);
}
void DealTableau2(Ctx& c) {
    for (int i = 0; i < 2; ++i) DealTableau(c);
}
void DealTableau3(Ctx& c) {
    for (int i = 0; i < 3; ++i) DealTableau(c);
}
void DealTableau4(Ctx& c) {
    for (int i = 0; i < 4; ++i) DealTableau(c);
}
void DealReserve(Ctx& c) {
    DealPass(c, vlmPileType::reserve);
}

void DealReserveRepeat(Ctx& c) {
    // A count of 0 still gives one pass. Passes left over once the stock has run out do nothing,
    // since DealPass returns at its first test.
    const std::int32_t passes = std::max(1, c.table.Rules().stockDealCount);
    for (std::int32_t i = 0; i < passes; ++i) DealReserve(c);
}

void DealTableauReserve(Ctx& c) {
    DealTableau(c);
    DealReserve(c);
}

void DealCone(Ctx& c) {
    DealTableau(c);
    // The stock is measured after the tableau deal. If CountOf gives 3 for the reserves, a stock
    // left with 3 cards or fewer is dealt to them as well, while one with 4 waits for the next
    // click.
    const vlmPile* stock = c.Stock();
    if (stock && c.table.CountOf(vlmPileType::reserve) >= stock->Count()) DealReserve(c);
}

void DealAlgerian(Ctx& c) {
    const vlmPile* stock = c.Stock();
    // The comparison is strict: if CountOf gives 8 for the tableau, 9 cards in stock still mean
    // two reserve passes, while exactly 8 go to the tableau as the last deal.
    if (stock && stock->Count() > c.table.CountOf(vlmPileType::tableau)) {
        DealReserve(c);
        DealReserve(c);
    } else {
        DealTableau(c);
    }
}

void DealFivePiles(Ctx& c) {
    const vlmPile* stock = c.Stock();
    if (!stock) return;
    // Ten or more cards give a deal of five; with nine or fewer everything left goes out, so 7
    // cards go one each to piles 0 to 6. The number is fixed before the loop because the stock
    // shrinks during it.
    const std::int32_t n = stock->Count() > 9 ? 5 : stock->Count();
    for (std::int32_t i = 0; i < n; ++i)
        if (vlmPile* pile = c.table.PileAt(vlmPileType::tableau, i))
            DealTo(c.table, *pile, c.reason);
}

void DealToSpace(Ctx& c) {
    if (vlmPile* space = FirstEmpty(c.table, vlmPileType::tableau))
        DealTo(c.table, *space, c.reason);
    else
        c.table.PlaySound(vlmSound::error);
}

void DealToNonSpace(Ctx& c) {
    for (vlmPile* pile : c.Piles(vlmPileType::tableau)) {
        const vlmPile* stock = c.Stock();
        if (!stock || stock->Count() == 0) return;
        if (pile->Count() > 0) DealTo(c.table, *pile, c.reason);
    }
}

void DealToNonBase(Ctx& c) {
    for (vlmPile* pile : c.Piles(vlmPileType::tableau)) {
        const vlmPile* stock = c.Stock();
        if (!stock || stock->Count() == 0) return;
        const vlmCard* bottom = pile->Bottom();
        // A pile is passed over only when its bottom card lies face up and has the pile's base
        // rank. Empty piles and those with a face-down bottom card are dealt to.
        if (!bottom || bottom->faceDown || bottom->Rank() != pile->base)
            DealTo(c.table, *pile, c.reason);
    }
}

void DealAmazons(Ctx& c) {
    for (vlmPile* pile : c.Piles(vlmPileType::tableau)) {
        const vlmPile* stock = c.Stock();
        if (!stock || stock->Count() == 0) return;
        // Each tableau pile is paired with the foundation of the same typeIndex and gets no more
        // cards once that one is full. A pile without such a foundation is dealt to as usual.
        const vlmPile* foundation = c.table.PileAt(vlmPileType::foundation, pile->typeIndex);
        if (foundation && foundation->IsFull()) continue;
        DealTo(c.table, *pile, c.reason);
    }
}

void DealSaliClaw(Ctx& c) {
    vlmPile* stock = c.Stock();
    if (!stock || stock->Count() == 0) return;
    // A King goes to the first space, any other card to the pile just before it: with the first
    // space at 4, a King lands on 4 and a Six on 3. Without a space, or with the space at 0, the
    // target is pile 0.
    const vlmPile* space = FirstEmpty(c.table, vlmPileType::tableau);
    std::int32_t target = 0;
    if (stock->Top()->IsKing())
        target = space ? space->typeIndex : 0;
    else
        target = space && space->typeIndex > 0 ? space->typeIndex - 1 : 0;
    if (vlmPile* pile = c.table.PileAt(vlmPileType::tableau, target))
        DealTo(c.table, *pile, c.reason);
}

void DealReserveToWaste(Ctx& c) {
    vlmPile* reserve = c.First(vlmPileType::reserve);
    vlmPile* waste = c.First(vlmPileType::waste);
    if (!reserve || !waste) return;
    // The old reserve cards must leave first, or the newly dealt one would go to the waste with
    // them.
    MoveWhole(c.table, *reserve, *waste, c.reason);
    DealTo(c.table, *reserve, c.reason);
}

// ------------------------------------------------------------------ refreshing the stock

// Moves the top card onto the stock face down, as a stock holds its cards.
void ToStock(Ctx& c, vlmPile& from, vlmPile& stock) {
    // Moving card by card turns the order round: A, B, C from bottom to top arrive as C, B, A, so
    // the pile's bottom card ends uppermost. A refused move ends the loop and leaves the remaining
    // cards where they are.
    while (from.Count() > 0 && MoveTop(c.table, from, stock, c.reason, false)) {
        stock.Top()->faceDown = true;
    }
}

void TopToStock(Ctx& c, vlmPile& from, vlmPile& stock) {
    if (MoveTop(c.table, from, stock, c.reason, false)) stock.Top()->faceDown = true;
}

void RefreshFromReserveWaste(Ctx& c) {
    vlmPile* stock = c.Stock();
    if (!stock) return;
    // Counted only once a stock is known to exist. The single reserve card goes on first and so
    // lies below the whole waste.
    CountRedeal(c.table, stock);
    if (vlmPile* reserve = c.First(vlmPileType::reserve)) TopToStock(c, *reserve, *stock);
    if (vlmPile* waste = c.First(vlmPileType::waste)) ToStock(c, *waste, *stock);
}

void TableauToStock(Ctx& c, bool lastFirst) {
    vlmPile* stock = c.Stock();
    if (!stock) return;
    const auto piles = c.Piles(vlmPileType::tableau);
    // With four piles, lastFirst visits 3, 2, 1, 0, which leaves the cards of pile 0 uppermost in
    // the stock; the other direction leaves those of the last pile there.
    for (std::size_t k = 0; k < piles.size(); ++k)
        ToStock(c, *piles[lastFirst ? piles.size() - 1 - k : k], *stock);
}

void RefreshFromTableau(Ctx& c) {
    CountRedeal(c.table, c.Stock());
    TableauToStock(c, true);
}

void RefreshFromTableauReverse(Ctx& c) {
    CountRedeal(c.table, c.Stock());
    TableauToStock(c, false);
}

void RefreshTournament(Ctx& c) {
    // The refresh counts one redeal and leaves the cards of the last pile uppermost; the four
    // passes then deal from that stock.
    RefreshFromTableauReverse(c);
    DealTableau4(c);
}

void RefreshFromTableauPiles(Ctx& c) {
    vlmPile* stock = c.Stock();
    if (!stock) return;
    CountRedeal(c.table, stock);
    for (vlmPile* pile : c.Piles(vlmPileType::tableau)) {
        // Whole piles are moved here instead of single cards, so the faces are set afterwards.
        // start marks the first newcomer: with 10 cards in stock and 3 arriving, only 10 to 12 are
        // turned down.
        const std::int32_t start = stock->Count();
        if (!MoveWhole(c.table, *pile, *stock, c.reason)) continue;
        for (std::int32_t i = start; i < stock->Count(); ++i) stock->At(i)->faceDown = true;
    }
}

void RefreshFromReserves(Ctx& c) {
    vlmPile* stock = c.Stock();
    if (!stock) return;
    CountRedeal(c.table, stock);
    for (vlmPile* pile : c.Piles(vlmPileType::reserve)) ToStock(c, *pile, *stock);
}

void RefreshFromWastes(Ctx& c) {
    vlmPile* stock = c.Stock();
    if (!stock) return;
    CountRedeal(c.table, stock);
    const auto wastes = c.Piles(vlmPileType::waste);
    // The test comes before the decrement, so the unsigned index ends at 0 without wrapping. The
    // first waste is moved last and lies uppermost.
    for (std::size_t k = wastes.size(); k-- > 0;) ToStock(c, *wastes[k], *stock);
}

void RefreshFromReserveTableau(Ctx& c) {
    vlmPile* stock = c.Stock();
    if (!stock) return;
    const auto reserves = c.Piles(vlmPileType::reserve);
    // The reserves go in first and lie below the tableau's cards. RefreshFromTableau does the
    // counting, so the two steps together use one redeal.
    for (std::size_t k = reserves.size(); k-- > 0;) ToStock(c, *reserves[k], *stock);
    RefreshFromTableau(c);
}

// ------------------------------------------------------------------ redeals

// Whether a START face setting puts the next card of a pile holding `count`
// cards face down.
bool DealtFaceDown(std::int32_t startFace, std::int32_t count) {
    // The one-card counterpart of a pile's face rule: count is the index the next card will have,
    // so "three" gives face down at counts 0 to 2 and face up from 3 on. "top" and "topdown"
    // depend on which card ends on top, and FinishPiles settles that once dealing is over.
    switch (startFace) {
    case vlmFacePattern::down:
    case vlmFacePattern::top:
        return true;
    case vlmFacePattern::even:
        return count % 2 != 0;
    case vlmFacePattern::odd:
        return count % 2 == 0;
    default:
        if (startFace >= vlmFacePattern::one && startFace <= vlmFacePattern::twelve)
            return count < startFace - vlmFacePattern::one + 1;
        return false;
    }
}

// Places the work pile's top card on a pile face up or down as given.
bool PlaceFromWork(Ctx& c, vlmPile& pile, bool faceDown) {
    vlmGroup& work = c.table.Scratch();
    // Room is checked before the card leaves the work pile, so a false result means nothing has
    // changed and the caller can try another pile.
    if (work.Count() == 0 || !pile.HasRoomFor(1)) return false;
    vlmCard* card = work.RemoveAt(work.TopIndex());
    pile.Push(card);
    // This blocked value is provisional; the callers recompute it through FinishPiles or Arrange's
    // later steps only after the pile is complete.
    card->faceDown = card->blocked = faceDown;
    return true;
}

void FinishPiles(Ctx& c, std::int32_t type) {
    for (vlmPile* pile : c.Piles(type)) {
        pile->Arrange();
        // The window rewrites blocked on every card, so it must run before the start-face
        // exceptions. These follow startFace, the setting of the deal, and not faceRule, which
        // governs later placing.
        pile->ApplyBlockedWindow();
        if (vlmCard* top = pile->Top()) {
            if (pile->startFace == vlmFacePattern::top)
                top->faceDown = top->blocked = false;
            else if (pile->startFace == vlmFacePattern::topDown)
                top->faceDown = top->blocked = true;
        }
    }
    c.table.NotifyTable();
}

// The tableau cards onto the work pile, pile 0 first, each bottom to top.
void GatherTableau(Ctx& c) {
    vlmGroup& work = c.table.Scratch();
    for (vlmPile* pile : c.Piles(vlmPileType::tableau)) {
        // Each pile keeps its order and lands above the previous one, so without a shuffle the
        // last pile's top card is the first to be dealt again.
        pile->MoveTo(work, 0);
        pile->Arrange();
    }
}

// Deals the work pile from its top in rotation over a pile type, each card
// faced by its pile's START face setting.
void DealWorkInRotation(Ctx& c, std::int32_t type, std::size_t first = 0) {
    const auto piles = c.Piles(type);
    if (piles.empty()) return;
    std::size_t i = first % piles.size();
    // Counts refusals in a row. Once every pile has refused since the last success no further
    // round can help, and the loop ends with the remaining cards still in the work pile, where
    // KeepLeftOvers finds them.
    std::size_t misses = 0;
    while (c.table.Scratch().Count() > 0 && misses < piles.size()) {
        vlmPile& pile = *piles[i];
        if (PlaceFromWork(c, pile, DealtFaceDown(pile.startFace, pile.Count())))
            misses = 0;
        else
            ++misses;
        i = (i + 1) % piles.size();
    }
}

void Shuffled(Ctx& c) {
    vlmShufflePile(c.table.Scratch(), c.table.Random());
    c.table.PlaySound(vlmSound::shuffle);
}

void RedealTableau(Ctx& c) {
    // Tested before any card is touched, so a refused redeal leaves the table, the count and the
    // random generator as they were.
    if (!Allows(c.actionPile)) return;
    GatherTableau(c);
    CountRedeal(c.table, c.actionPile);
    Shuffled(c);
    DealWorkInRotation(c, vlmPileType::tableau);
    FinishPiles(c, vlmPileType::tableau);
}

void RedealFans(Ctx& c) {
    if (!Allows(c.actionPile)) return;
    GatherTableau(c);
    CountRedeal(c.table, c.actionPile);
    Shuffled(c);
    // Each pile is filled before the next begins: with a startCount of 3, the top three cards of
    // the work pile go to pile 0, the next three to pile 1. The last fan may come out short. An
    // empty work pile or a full pile ends the inner loop.
    for (vlmPile* pile : c.Piles(vlmPileType::tableau))
        while (pile->Count() < pile->startCount &&
               PlaceFromWork(c, *pile, DealtFaceDown(pile->startFace, pile->Count()))) {
        }
    // Cards beyond the START counts stay in play: they go round as usual.
    DealWorkInRotation(c, vlmPileType::tableau);
    FinishPiles(c, vlmPileType::tableau);
}

// Gathers the tableau from the last pile to the first onto the work pile,
// either whole piles (keeping each pile's order) or card by card.
void GatherBackwards(Ctx& c, bool cardByCard) {
    vlmGroup& work = c.table.Scratch();
    const auto piles = c.Piles(vlmPileType::tableau);
    // Going backwards leaves pile 0 uppermost. Whole piles leave its top card on top of the work
    // pile; card by card turns each pile over, so its bottom card is on top instead.
    for (std::size_t k = piles.size(); k-- > 0;) {
        vlmPile& pile = *piles[k];
        if (cardByCard) {
            while (pile.Count() > 0) work.Push(pile.RemoveAt(pile.TopIndex()));
        } else {
            pile.MoveTo(work, 0);
        }
        pile.Arrange();
    }
}

void RedealCruel(Ctx& c) {
    GatherBackwards(c, false);
    vlmGroup& work = c.table.Scratch();
    // In fours from the first pile on; a tableau too short for the cards
    // gathered takes the rest in further rounds of fours.
    const auto piles = c.Piles(vlmPileType::tableau);
    std::size_t i = 0, misses = 0;
    while (work.Count() > 0 && !piles.empty() && misses < piles.size()) {
        vlmPile& pile = *piles[i];
        // The top n cards move as one packet and keep their order, starting from index Count() -
        // n. Ten gathered cards become packets of 4, 4 and 2, and pile 0 gets the former top cards
        // of the tableau.
        const std::int32_t n = std::min(4, work.Count());
        if (pile.HasRoomFor(n) && work.MoveTo(pile, work.Count() - n))
            misses = 0;
        else
            ++misses;
        i = (i + 1) % piles.size();
    }
    // Only the blocked window is renewed here; no start-face exception is applied, so the cards
    // keep the faces they had.
    for (vlmPile* pile : piles) {
        pile->Arrange();
        pile->ApplyBlockedWindow();
    }
    c.table.NotifyTable();
}

void RedealRipple(Ctx& c) {
    GatherBackwards(c, true);
    const auto piles = c.Piles(vlmPileType::tableau);
    vlmGroup& work = c.table.Scratch();
    std::size_t i = 0, misses = 0;
    while (work.Count() > 0 && !piles.empty() && misses < piles.size()) {
        vlmPile& pile = *piles[i];
        // The index stays put after a success, so a pile is filled up to its startCount before the
        // next gets a card; a startCount of 0 counts as 1. With 2 cards in pile 0 and a startCount
        // of 3, pile 0 gets its own two back in order and then the bottom card of pile 1.
        if (pile.Count() < std::max(1, pile.startCount) && PlaceFromWork(c, pile, false)) {
            misses = 0;
            continue;
        }
        ++misses;
        i = (i + 1) % piles.size();
    }
    // Piles that are all full take the rest in rotation.
    DealWorkInRotation(c, vlmPileType::tableau);
    FinishPiles(c, vlmPileType::tableau);
}

void RedealStHelena(Ctx& c) {
    if (!Allows(c.actionPile)) return;
    vlmGroup& work = c.table.Scratch();
    // There is no shuffle in this redeal, so the gathering order decides the result. Each pile is
    // turned over onto the work pile from pile 0 on, and the first card dealt, to pile 0, is the
    // bottom card of the last pile.
    for (vlmPile* pile : c.Piles(vlmPileType::tableau)) {
        while (pile->Count() > 0) work.Push(pile->RemoveAt(pile->TopIndex()));
        pile->Arrange();
    }
    CountRedeal(c.table, c.actionPile);
    const auto piles = c.Piles(vlmPileType::tableau);
    std::size_t i = 0, misses = 0;
    while (work.Count() > 0 && !piles.empty() && misses < piles.size()) {
        if (PlaceFromWork(c, *piles[i], false))
            misses = 0;
        else
            ++misses;
        i = (i + 1) % piles.size();
    }
    FinishPiles(c, vlmPileType::tableau);
}

void RedealPerseverance(Ctx& c) {
    // This redeal is allowed and counted by the stock. Putting it into the context makes
    // RedealTableau use it as well, and the test is made here too because RedealTableau returns
    // without a sign when refused, and the Kings must then stay where they are.
    c.actionPile = c.Stock();
    if (!Allows(c.actionPile)) return;
    RedealTableau(c);
    for (vlmPile* pile : c.Piles(vlmPileType::tableau)) {
        // Sorts the Kings below the other cards, which keep their order: 5, K1, 9, K2 from bottom
        // to top becomes K2, K1, 5, 9. The pointers are collected first because the pile is
        // emptied before it is refilled. A pile without Kings, or with its single King already at
        // the bottom, is left alone.
        std::vector<vlmCard*> kings, others;
        for (std::int32_t i = 0; i < pile->Count(); ++i)
            (pile->At(i)->IsKing() ? kings : others).push_back(pile->At(i));
        if (kings.empty() || (pile->Bottom()->IsKing() && kings.size() == 1)) continue;
        // The topmost King lowest.
        std::reverse(kings.begin(), kings.end());
        vlmEmpty(*pile);
        for (vlmCard* card : kings) pile->Push(card);
        for (vlmCard* card : others) pile->Push(card);
        pile->Arrange();
        pile->ApplyBlockedWindow();
    }
}

// A grid of one-card spaces takes every gathered card; a table whose piles
// held more than one would leave the rest behind in the work pile, out of
// the game, so they go round the tableau.
void DealRest(Ctx& c) {
    DealWorkInRotation(c, vlmPileType::tableau);
}

// Rows of the gaps games: cards per deck set / 13 rows.
std::int32_t RowCount(const vlmTable& table) {
    const vlmTemplateSettings& t = table.TableSettings();
    const std::int32_t perSet = t.cardCount;
    // 52 cards give 4 rows. Fewer than 13 would give 0, so the result is held at 1 because
    // GatherGaps divides by it.
    return std::max(1, perSet / 13);
}

// Gathers every card of each row that follows the row's kept run (Two,
// Three, ... of the suit of the row's first card from its first pile on).
void GatherGaps(Ctx& c, std::vector<vlmPile*>& firstGaps) {
    const auto piles = c.Piles(vlmPileType::tableau);
    const std::int32_t rows = RowCount(c.table);
    // 52 piles in 4 rows make 13 per row. When the division leaves a remainder the row loop runs
    // on: 50 piles give rows of 12 and a fifth row of 2, cut short by end.
    const std::size_t perRow =
        std::max<std::size_t>(1, piles.size() / static_cast<std::size_t>(rows));
    vlmGroup& work = c.table.Scratch();
    for (std::size_t row = 0; row * perRow < piles.size(); ++row) {
        const std::size_t first = row * perRow;
        const std::size_t end = std::min(piles.size(), first + perRow);
        std::size_t kept = first;
        // The row's first card sets the suit, and the card at offset 0 must be a Two, at offset 1
        // a Three. A row starting Two, Three, Five of one suit keeps two cards and gives up
        // everything from the Five on. If the first pile is empty the run ends at once, so the 0
        // used as its suit is not compared.
        const vlmCard* lead = piles[first]->Top();
        const std::int32_t suit = lead ? lead->Suit() : 0;
        while (kept < end) {
            const vlmCard* card = piles[kept]->Top();
            if (!card || card->Suit() != suit ||
                card->Rank() != static_cast<std::int32_t>(kept - first) + 2)
                break;
            ++kept;
        }
        // One entry per row: the pile right after the kept run, or null when the run fills the
        // row. RedealMontana leaves these piles empty.
        firstGaps.push_back(kept < end ? piles[kept] : nullptr);
        for (std::size_t i = kept; i < end; ++i) {
            piles[i]->MoveTo(work, 0);
            piles[i]->Arrange();
        }
    }
}

void RedealGaps(Ctx& c) {
    if (!Allows(c.actionPile)) return;
    std::vector<vlmPile*> gaps;
    GatherGaps(c, gaps);
    CountRedeal(c.table, c.actionPile);
    // The Aces taken off come back into the shuffle; those still on the
    // table (gathered with the rest, or in the work pile) are in play already.
    vlmGroup& work = c.table.Scratch();
    const auto holds = [](const vlmGroup& group, const vlmCard* card) {
        for (std::int32_t i = 0; i < group.Count(); ++i)
            if (group.At(i) == card) return true;
        return false;
    };
    // Going by serial number adds the Aces in a fixed order, so the shuffle of a replay starts
    // from the same sequence of cards.
    for (std::int32_t s = 0; s < c.table.TotalCards(); ++s) {
        vlmCard* card = c.table.CardBySerial(s);
        if (card && card->IsAce() && card->HasRank() && !c.table.PileHolding(card) &&
            !holds(work, card) && !holds(c.table.Work(), card))
            work.Push(card);
    }
    Shuffled(c);
    // Piles of a kept run still hold their card and are passed over; each emptied one gets a
    // single card.
    for (vlmPile* pile : c.Piles(vlmPileType::tableau))
        if (pile->Count() == 0) PlaceFromWork(c, *pile, false);
    DealRest(c);
    FinishPiles(c, vlmPileType::tableau);
}

void RedealMontana(Ctx& c) {
    if (!Allows(c.actionPile)) return;
    std::vector<vlmPile*> gaps;
    GatherGaps(c, gaps);
    CountRedeal(c.table, c.actionPile);
    Shuffled(c);
    // The space after each kept run is skipped, so the gaps lie directly behind the runs: 48 cards
    // on 52 piles in 4 rows leave those four open. DealRest fills them only if there are more
    // cards than other spaces.
    for (vlmPile* pile : c.Piles(vlmPileType::tableau))
        if (pile->Count() == 0 && std::find(gaps.begin(), gaps.end(), pile) == gaps.end())
            PlaceFromWork(c, *pile, false);
    DealRest(c);
    FinishPiles(c, vlmPileType::tableau);
}

void RedealIntelligence(Ctx& c) {
    vlmPile* stock = c.Stock();
    vlmPile* foundation0 = c.First(vlmPileType::foundation);
    // All conditions are tested before the first card moves. The test on the tableau count also
    // guards the startCount read from its first pile below.
    if (!stock || !foundation0 || c.table.CountOf(vlmPileType::tableau) == 0 || !stock->CanRedeal())
        return;
    for (vlmPile* pile : c.Piles(vlmPileType::tableau)) ToStock(c, *pile, *stock);
    CountRedeal(c.table, stock);
    vlmShufflePile(*stock, c.table.Random());
    c.table.PlaySound(vlmSound::shuffle);
    // The startCount of the first tableau pile sets the number of rounds for all of them.
    const std::int32_t passes = c.First(vlmPileType::tableau)->startCount;
    for (std::int32_t pass = 0; pass < passes && stock->Count() > 0; ++pass)
        for (vlmPile* pile : c.Piles(vlmPileType::tableau)) {
            if (stock->Count() == 0) break;
            vlmPile* target = pile;
            // A card of the first foundation's base rank goes to the first empty foundation, or
            // onto the first foundation when none is empty. It uses up the turn of the current
            // tableau pile, which gets no card in this round.
            if (stock->Top()->Rank() == foundation0->base) {
                target = FirstEmpty(c.table, vlmPileType::foundation);
                if (!target) target = foundation0;
            }
            DealTo(c.table, *target, c.reason);
        }
}

void RedealCrescent(Ctx& c) {
    vlmPile* symbol = c.First(vlmPileType::symbol);
    if (!Allows(symbol)) return;
    for (vlmPile* pile : c.Piles(vlmPileType::tableau)) {
        // Moves the bottom card to the top, so A, B, C from the bottom becomes B, C, A. A pile of
        // one card would not change and is skipped.
        if (pile->Count() < 2) continue;
        vlmCard* card = pile->RemoveAt(0);
        pile->Push(card);
        card->faceDown = card->blocked = false;
        pile->Arrange();
        pile->ApplyBlockedWindow();
        c.table.NotifyPile(*pile);
    }
    CountRedeal(c.table, symbol);
}

void RedealRainbow(Ctx& c) {
    vlmPile* stock = c.Stock();
    if (!Allows(stock)) return;
    for (vlmPile* pile : c.Piles(vlmPileType::tableau)) {
        if (pile->Count() < 2) continue;
        // The opposite turn to RedealCrescent: the top card goes underneath, so A, B, C from the
        // bottom becomes C, A, B, and the moved card keeps its face.
        pile->InsertAt(0, pile->RemoveAt(pile->TopIndex()));
        pile->Arrange();
        pile->ApplyBlockedWindow();
        c.table.NotifyPile(*pile);
    }
    CountRedeal(c.table, stock);
}

void RedealSeniorWrangler(Ctx& c) {
    vlmPile* symbol = c.First(vlmPileType::symbol);
    if (!Allows(symbol)) return;
    // The redeals already used select the pile: the first redeal takes pile 0, the second pile 1.
    // It must be read before CountRedeal raises it, or pile 0 would be passed over. Past the last
    // pile the redeal is counted but moves nothing.
    const std::int32_t k = symbol->redealsUsed;
    const auto piles = c.Piles(vlmPileType::tableau);
    if (k >= 0 && static_cast<std::size_t>(k) < piles.size()) {
        vlmGroup& work = c.table.Scratch();
        vlmPile& pile = *piles[static_cast<std::size_t>(k)];
        while (pile.Count() > 0) work.Push(pile.RemoveAt(pile.TopIndex()));
        pile.Arrange();
        // The emptied pile gets the first card itself, its own former bottom card, and the rest go
        // round from there.
        std::size_t i = static_cast<std::size_t>(k), misses = 0;
        while (work.Count() > 0 && misses < piles.size()) {
            if (PlaceFromWork(c, *piles[i], false))
                misses = 0;
            else
                ++misses;
            i = (i + 1) % piles.size();
        }
        FinishPiles(c, vlmPileType::tableau);
    }
    CountRedeal(c.table, symbol);
}

void RedealSevenBySeven(Ctx& c) {
    if (!Allows(c.actionPile)) return;
    vlmGroup& work = c.table.Scratch();
    std::int32_t reserveCards = 0;
    for (vlmPile* pile : c.Piles(vlmPileType::reserve)) {
        // Counted before the reserves are emptied. Their cards go onto the work pile first and so
        // lie below those of the tableau: with 7 reserve and 42 tableau cards, toTableau is 42 and
        // the last 7 go one to each reserve.
        reserveCards += pile->Count();
        pile->MoveTo(work, 0);
        pile->Arrange();
    }
    GatherTableau(c);
    CountRedeal(c.table, c.actionPile);
    // Dealt from the top: the tableau's cards first, then the reserves'.
    const std::int32_t toTableau = work.Count() - reserveCards;
    const auto piles = c.Piles(vlmPileType::tableau);
    std::size_t i = 0;
    for (std::int32_t n = 0; n < toTableau && !piles.empty(); ++n, i = (i + 1) % piles.size())
        PlaceFromWork(c, *piles[i], false);
    for (vlmPile* pile : c.Piles(vlmPileType::reserve)) PlaceFromWork(c, *pile, false);
    // Nothing may stay behind in the work pile.
    DealWorkInRotation(c, vlmPileType::tableau);
    FinishPiles(c, vlmPileType::tableau);
    FinishPiles(c, vlmPileType::reserve);
}

void RedealDemonFan(Ctx& c) {
    RedealTableau(c);
    // Reached even when RedealTableau has refused, so the table is notified in both cases.
    c.table.NotifyTable();
}

// ------------------------------------------------------------------ the rest

void DealMatrimony(Ctx& c) {
    vlmPile* stock = c.Stock();
    if (!stock) return;
    // While the stock lasts, each click is a plain tableau pass; the redeal below starts only from
    // an empty stock.
    if (stock->Count() > 0) {
        DealTableau(c);
        return;
    }
    if (!stock->CanRedeal()) {
        c.table.PlaySound(vlmSound::error);
        return;
    }
    CountRedeal(c.table, stock);
    // Read after the count was raised, so a limit of 3 picks pile 2 for the first redeal, then
    // pile 1, then pile 0.
    const std::int32_t k = stock->RedealsLeft();
    if (vlmPile* pile = c.table.PileAt(vlmPileType::tableau, k); pile && pile->Count() > 0) {
        while (pile->Count() > 1) TopToStock(c, *pile, *stock);
        const auto piles = c.Piles(vlmPileType::tableau);
        std::size_t i = 0, misses = 0;
        while (stock->Count() > 0 && misses < piles.size()) {
            if (DealTo(c.table, *piles[i], c.reason))
                misses = 0;
            else
                ++misses;
            i = (i + 1) % piles.size();
        }
    }
}

void DealDoubleFives(Ctx& c) {
    vlmPile* stock = c.Stock();
    if (!stock) return;
    // With an empty stock the click only rebuilds it, the last waste first and the reserve after
    // the wastes; dealing waits for the next click.
    if (stock->Count() == 0) {
        if (!stock->CanRedeal()) {
            c.table.PlaySound(vlmSound::error);
            return;
        }
        CountRedeal(c.table, stock);
        const auto wastes = c.Piles(vlmPileType::waste);
        for (std::size_t k = wastes.size(); k-- > 0;) ToStock(c, *wastes[k], *stock);
        if (vlmPile* reserve = c.First(vlmPileType::reserve)) ToStock(c, *reserve, *stock);
        return;
    }
    // While a redeal remains, the wastes are first cleared face down onto the reserve and each
    // then gets one card. After the last redeal nothing is cleared and only the first waste is
    // dealt to.
    const bool redeal = stock->CanRedeal();
    vlmPile* reserve = c.First(vlmPileType::reserve);
    if (redeal && reserve)
        for (vlmPile* waste : c.Piles(vlmPileType::waste))
            while (waste->Count() > 0 && MoveTop(c.table, *waste, *reserve, c.reason, false))
                reserve->Top()->faceDown = true;
    if (redeal) {
        for (vlmPile* waste : c.Piles(vlmPileType::waste)) DealTo(c.table, *waste, c.reason);
    } else if (vlmPile* waste = c.First(vlmPileType::waste)) {
        DealTo(c.table, *waste, c.reason);
    }
}

void DealKingsWay(Ctx& c) {
    vlmPile* stock = c.Stock();
    vlmPile* waste = c.First(vlmPileType::waste);
    const vlmPile* reserve = c.First(vlmPileType::reserve);
    if (!stock) return;
    CountRedeal(c.table, stock);
    if (!waste || !reserve) return;
    // With 4 reserve cards and 10 in the waste, k is 4: cards 4 to 9 step aside, 0 to 3 go to the
    // stock, and the six return to the waste.
    const std::int32_t k = std::min(reserve->Count(), waste->Count());
    if (k <= 0) return;
    // The bottom k cards of the waste go to the stock, in their order.
    vlmGroup& carried = c.table.Carried();
    // CarryPileAction empties only the scratch group beforehand, so this second group has to be
    // emptied here.
    vlmEmpty(carried);
    vlmGroup& rest = c.table.Scratch();
    vlmEmpty(rest);
    // MoveTo takes everything from the given index up, so the upper cards must be set aside before
    // the bottom ones can be moved by themselves.
    waste->MoveTo(rest, k);
    waste->MoveTo(carried, 0);
    rest.MoveTo(*waste, 0);
    carried.MoveTo(*stock, 0);
    for (std::int32_t i = 0; i < stock->Count(); ++i) stock->At(i)->faceDown = true;
    waste->Arrange();
    stock->Arrange();
    c.table.NotifyTable();
}

void FillMonteCarlo(Ctx& c) {
    const auto piles = c.Piles(vlmPileType::tableau);
    // Closes the holes without changing the order of the piles. free is the next place to fill and
    // cannot pass i, so the target is empty whenever the two differ: with piles 0, 2 and 4
    // occupied, 2 moves to 1 and 4 to 2, and dealing starts at 3.
    std::size_t free = 0;
    for (std::size_t i = 0; i < piles.size(); ++i) {
        if (piles[i]->Count() == 0) continue;
        if (i != free) MoveWhole(c.table, *piles[i], *piles[free], c.reason);
        ++free;
    }
    for (std::size_t i = free; i < piles.size(); ++i) {
        const vlmPile* stock = c.Stock();
        if (!stock || stock->Count() == 0) break;
        DealTo(c.table, *piles[i], c.reason);
    }
}

void FillFourteens(Ctx& c) {
    const auto piles = c.Piles(vlmPileType::tableau);
    const std::size_t n = piles.size();
    for (std::size_t i = 0; i < 5 && i < n; ++i) {
        if (piles[i]->Count() > 0) continue;
        // n means that no occupied pile was found. The search runs anew for each space because the
        // previous move emptied the pile it found.
        std::size_t last = n;
        for (std::size_t k = n; k-- > 0;)
            if (piles[k]->Count() > 0) {
                last = k;
                break;
            }
        // The source must be among the last five piles and lie behind the space: of 20 piles, 15
        // to 19 qualify and 14 does not.
        if (last == n || last + 5 < n || last <= i) continue;
        MoveWhole(c.table, *piles[last], *piles[i], c.reason);
    }
}

void OpenPack(Ctx& c) {
    vlmPile* waste = c.First(vlmPileType::waste);
    if (!waste) return;
    const auto tableau = c.Piles(vlmPileType::tableau);
    // The marker of the waste carries the rank whose spread is open, set by the previous call.
    // Rank 5 belongs to tableau pile 4; a marker outside Ace to King means there is no spread to
    // close.
    const std::int32_t r = waste->emptySymbol - vlmEmptySymbol::kRankOffset;
    const bool showsRank = r >= vlmRank::ace && r <= vlmRank::king;
    if (showsRank && static_cast<std::int32_t>(tableau.size()) >= r - 1 && r >= 1 &&
        static_cast<std::size_t>(r - 1) < tableau.size()) {
        vlmPile& target = *tableau[static_cast<std::size_t>(r - 1)];
        MoveTop(c.table, *waste, target, c.reason, true);
        // The waste card goes back first and then the reserves from the first on. As the spread
        // was laid out from the last reserve backwards, its cards regain their old order on top of
        // the waste card.
        for (vlmPile* reserve : c.Piles(vlmPileType::reserve))
            MoveTop(c.table, *reserve, target, c.reason, true);
        target.base = r;
    }
    // Stays blank unless another card can be dealt, in which case the marker of its rank replaces
    // it.
    waste->emptySymbol = vlmEmptySymbol::blank;
    vlmPile* stock = c.Stock();
    if (stock && stock->Count() > 0 && DealTo(c.table, *waste, c.reason)) {
        const std::int32_t rank = waste->Top()->Rank();
        waste->emptySymbol = vlmEmptySymbol::ForRank(rank);
        if (rank >= 1 && static_cast<std::size_t>(rank - 1) < tableau.size()) {
            vlmPile& spread = *tableau[static_cast<std::size_t>(rank - 1)];
            const auto reserves = c.Piles(vlmPileType::reserve);
            // Lays the pile out card by card from its top, the last reserve first, until the pile
            // or the reserves run out.
            for (std::size_t k = reserves.size(); k-- > 0 && spread.Count() > 0;)
                MoveTop(c.table, spread, *reserves[k], c.reason, true);
            // The pile has no base while its cards are spread out; the next call restores it when
            // it gathers them.
            spread.base = vlmRank::none;
        }
    }
    c.table.NotifyTable();
}

// Indexed by ACTION code. A new code needs an entry here even if it does nothing, or the assertion
// below stops the build.
constexpr auto kEffects = vlmRuleTable<Effect, vlmAction::kLast>({
    {A::none, Nothing},
    {A::redealTableau, RedealTableau},
    {A::redealFans, RedealFans},
    {A::redealCruel, RedealCruel},
    {A::redealPerseverance, RedealPerseverance},
    {A::redealGaps, RedealGaps},
    {A::redealMontana, RedealMontana},
    {A::redealStHelena, RedealStHelena},
    {8, Nothing},
    {A::refreshStock, Nothing}, // a kind 2 move
    {A::refreshStockFromReserveWaste, RefreshFromReserveWaste},
    {A::refreshStockFromTableau, RefreshFromTableau},
    {A::refreshStockFromTableauPiles, RefreshFromTableauPiles},
    {A::dealStockToWaste, Nothing}, // card moves
    {A::dealStockToWasteRush, Nothing},
    {A::dealStockToReserveToWaste, DealReserveToWaste},
    {A::dealStockToTableau, DealTableau},
    {A::dealStockToReserve, DealReserve},
    {A::dealSpider, DealTableau},
    {A::dealFivePiles, DealFivePiles},
    {A::dealVirginiaReel, DealReserve},
    {21, Nothing},
    {A::moveCardToTop, Nothing}, // card-state moves
    {A::matchRank, Nothing},
    {A::match13, Nothing},
    {A::match14, Nothing},
    {A::match15, Nothing},
    {A::matchNear, Nothing},
    {A::compareSuit, Nothing},
    {A::redealIntelligence, RedealIntelligence},
    {A::redealCrescent, RedealCrescent},
    {A::redealSevenBySeven, RedealSevenBySeven},
    {A::fillMonteCarlo, FillMonteCarlo},
    {A::openPack, OpenPack},
    {A::refreshStockTournament, RefreshTournament},
    {A::dealStockToTableau2, DealTableau2},
    {A::dealStockToTableau3, DealTableau3},
    {A::dealStockToTableau4, DealTableau4},
    {A::dealStockToSpace, DealToSpace},
    {A::dealStockToNonSpace, DealToNonSpace},
    {A::dealAlgerian, DealAlgerian},
    {A::matchSuitOrRank, Nothing},
    {A::match10, Nothing},
    {A::matchElevens, Nothing},
    {A::revealMatchRank, Nothing},
    {A::dealStockToReserveRepeat, DealReserveRepeat},
    {A::redealRainbow, RedealRainbow},
    {A::redealSeniorWrangler, RedealSeniorWrangler},
    {A::dealDoubleFives, DealDoubleFives},
    {A::fillFourteens, FillFourteens},
    {A::match15Aces, Nothing},
    {A::matchAdjacent, Nothing},
    {A::moveCardToBottom, Nothing},
    {A::matchExit, Nothing},
    {A::dealCone, DealCone},
    {A::refreshStockFromTableauReverse, RefreshFromTableauReverse},
    {A::dealAmazons, DealAmazons},
    {A::reveal, Nothing},
    {A::dealKingsWay, DealKingsWay},
    {A::match10Pairs, Nothing},
    {A::groupFifteens, Nothing},
    {A::refreshStockFromReserves, RefreshFromReserves},
    {A::match13Pairs, Nothing},
    {A::matchBlockTen, Nothing},
    {A::matchMarriage, Nothing},
    {A::matchRankOrDealTableau, Nothing},
    {A::dealStockToSameWaste, Nothing},
    {A::dealMatrimony, DealMatrimony},
    {A::dealSaliClaw, DealSaliClaw},
    {A::revealLastChance, Nothing},
    {A::groupEighteens, Nothing},
    {A::match13OrDealStock, Nothing},
    {A::refreshStockFromWastes, RefreshFromWastes},
    {A::matchDozen, Nothing},
    {A::matchNines, Nothing},
    {A::matchTens, Nothing},
    {A::matchSeventeens, Nothing},
    {A::matchSixteens, Nothing},
    {A::match14OrFillSpace, Nothing},
    {A::redealRipple, RedealRipple},
    {A::matchBackwards, Nothing},
    {A::dealStockToTableauReserve, DealTableauReserve},
    {A::refreshStockFromReserveTableau, RefreshFromReserveTableau},
    {A::redealDemonFan, RedealDemonFan},
    {A::dealStockToNonBase, DealToNonBase},
    {A::matchRankAndColor, Nothing},
    {A::matchConsecutive, Nothing},
    {A::forceMove, Nothing},
});
static_assert(kEffects.complete, "every ACTION code has its pile-action effect");

// Cards an action gathered but found no place for would leave the game with
// the next action: they go round the tableau, or onto the first piles with
// room when the tableau is full or missing.
void KeepLeftOvers(Ctx& c) {
    vlmGroup& work = c.table.Scratch();
    // The usual case: the effect has placed every card it gathered.
    if (work.Count() == 0) return;
    DealWorkInRotation(c, vlmPileType::tableau);
    // Unlike the tableau, these piles are filled one at a time, each up to its capacity, and the
    // cards are placed face up.
    for (std::int32_t type : {vlmPileType::reserve, vlmPileType::waste, vlmPileType::stock})
        for (vlmPile* pile : c.Piles(type))
            while (PlaceFromWork(c, *pile, false)) {
            }
    // The piles that took cards lay them out again.
    for (std::int32_t type :
         {vlmPileType::tableau, vlmPileType::reserve, vlmPileType::waste, vlmPileType::stock})
        for (vlmPile* pile : c.Piles(type)) pile->Arrange();
    c.table.NotifyTable();
}

} // namespace

// Runs the effect of one recorded action, for play and replay alike. A code that is not recordable
// or has no effect is turned away before the table is touched. True means that the effect was run,
// not that cards moved: a redeal refused by its limit also returns true. The scratch group is
// emptied first because cards left in it would be dealt into play, and KeepLeftOvers follows every
// effect.
bool vlmActions::CarryPileAction(vlmTable& table, std::int32_t code, vlmPile* actionPile,
                                 vlmMoveReason reason) {
    if (!vlmRules::IsRecordablePileAction(code) || !kEffects.Has(code)) return false;
    if (!actionPile) actionPile = table.First(vlmPileType::symbol);
    // The scratch group is the internal pile the redeals gather into.
    vlmEmpty(table.Scratch());
    Ctx context{table, actionPile, reason};
    kEffects[code](context);
    KeepLeftOvers(context);
    return true;
}
