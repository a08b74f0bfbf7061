// The LEGALITY exceptions, one function per type and one table keyed by the
// type. Each rule looks only at the moves it is about and hands everything
// else to the dispatch by move kind. Records reach the rules already checked
// for well-formedness (IsWellFormed): a card move names existing, different,
// unlocked piles, an origin index inside its pile and, as its serial, the
// card at that index.
#include "engine/vlmLegalityTypes.h"

#include "engine/vlmLegality.h"
#include "engine/vlmRuleExceptions.h"
#include "engine/vlmRuleTable.h"
#include "engine/vlmTable.h"

#include <cstdlib>

namespace {

using V = vlmRuling;
using Settings = vlmRules::DropSettings;

// The parts of a card move (kind 1) that the rules look at.
struct CardMove {
    // These three point into the table and own nothing. AsCardMove returns true only when all
    // three are set, so the helpers below dereference them without a test.
    const vlmPile* from = nullptr;
    const vlmPile* to = nullptr;
    const vlmCard* card = nullptr; // the lowest card moved
    vlmCardLocation origin;
    vlmCardLocation destination;

    bool From(std::int32_t type) const { return origin.pileType == type; }
    bool To(std::int32_t type) const { return destination.pileType == type; }
    std::int32_t FromIndex() const { return origin.pileIndex; }
    std::int32_t ToIndex() const { return destination.pileIndex; }
    // A rule either tests the result for null or first makes sure, through OntoCard, IntoSpace or
    // Count, that the destination holds a card.
    const vlmCard* Top() const { return to->Top(); }
    // OntoCard and IntoSpace look at the destination as it lies before the move. They do not look
    // at destination.cardIndex, which some rules compare with Count() separately.
    bool OntoCard() const { return to->Count() > 0; }
    bool IntoSpace() const { return to->Count() == 0; }
    std::int32_t Rank() const { return card->Rank(); }
};

// False for anything but a card move whose piles and card exist.
bool AsCardMove(const vlmTable& table, const vlmMove& move, CardMove& out) {
    // On false, `out` may be untouched or partly filled, so a rule reads it only after true. Each
    // rule that calls this answers byKind on false.
    if (move.kind != vlmMoveKind::cardMove) return false;
    out.from = table.PileAt(move.from);
    out.to = table.PileAt(move.to);
    out.card = table.CardBySerial(move.a);
    out.origin = move.from;
    out.destination = move.to;
    return out.from && out.to && out.card;
}

// A null pile is not an empty one. A rule that asks about a pile the game lacks therefore takes
// its "not empty" branch: Giant refuses, while Microbe and Precedence answer byKind.
bool IsEmptyPile(const vlmPile* pile) {
    return pile && pile->Count() == 0;
}

// Null gives false, so a caller can pass the top of a pile without testing it first.
bool FaceUpAndFree(const vlmCard* card) {
    return card && !card->faceDown && !card->blocked;
}

// Where a card lies in the tableau: its pile index, or -1 when the card is
// in no tableau pile.
std::int32_t TableauIndexOf(const vlmTable& table, std::int32_t serial) {
    const vlmPile* pile = table.PileHolding(table.Deck().CardAt(serial));
    return pile && pile->PileType() == vlmPileType::tableau ? pile->typeIndex : -1;
}

// Kind 3 on a grid of tableau piles `width` wide: both cards must lie in
// tableau piles that the test admits.
template <typename Test>
V PairOnGrid(const vlmTable& table, const vlmMove& move, std::int32_t width, Test test) {
    if (move.kind != vlmMoveKind::pair) return V::byKind;
    const std::int32_t a = TableauIndexOf(table, move.a);
    const std::int32_t b = TableauIndexOf(table, move.b);
    if (a < 0 || b < 0) return V::illegal;
    // Piles are numbered row by row, so the quotient is the row and the remainder the column. With
    // width 5, piles 7 and 13 lie at row 1, column 2 and row 2, column 3, and the test sees the
    // distances 1 and 1.
    const std::int32_t rows = std::abs(a / width - b / width);
    const std::int32_t columns = std::abs(a % width - b % width);
    // Passing the test gives byKind, not legal: the position is right, but whether the two cards
    // may go together is still the kind's own question.
    return test(rows, columns) ? V::byKind : V::illegal;
}

// Admits the eight neighbours, diagonals included. The sum shuts out distance 0 and 0, which is
// two cards in one pile.
bool Adjacent(std::int32_t rows, std::int32_t columns) {
    return rows <= 1 && columns <= 1 && rows + columns > 0;
}

// ------------------------------------------------------------------ the rules

V Standard(const vlmTable& table, const vlmMove&, Settings&) {
    // The removerankset follow-up replays its own moves without a check.
    if (table.Rules().forceAction == vlmForce::removeRankSet && table.IsReplaying())
        return V::legal;
    return V::byKind;
}

V FoundationSets(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::foundation) || !m.IntoSpace())
        return V::byKind;
    // Foundations form sets of four, and a suit may start only one pile in each set. For
    // foundation 6 the integer division gives 6 / 4 * 4 = 4, so piles 4 to 7 are searched. The
    // same suit in another set does no harm.
    const std::int32_t first = m.ToIndex() / 4 * 4;
    for (std::int32_t i = first; i < first + 4; ++i) {
        const vlmPile* pile = table.PileAt(vlmPileType::foundation, i);
        if (pile != m.to && vlmHoldsCards(pile) && pile->Bottom()->Suit() == m.card->Suit())
            return V::illegal;
    }
    return V::byKind;
}

V Accordion(const vlmTable& table, const vlmMove& move, Settings&) {
    if (move.kind == vlmMoveKind::pair) {
        const std::int32_t a = TableauIndexOf(table, move.a);
        const std::int32_t b = TableauIndexOf(table, move.b);
        const std::int32_t gap = std::abs(a - b);
        // The tests for -1 are needed beside the gap: a card outside the tableau and one in pile 0
        // would give |-1 - 0| = 1 and pass as neighbours.
        return a >= 0 && b >= 0 && (gap == 1 || gap == 3) ? V::byKind : V::illegal;
    }
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.From(vlmPileType::tableau) || !m.To(vlmPileType::tableau))
        return V::byKind;
    // A shift the FORCE action makes into a space is that action's to judge:
    // its distance follows the spaces, not the accordion's reach.
    if (m.IntoSpace() && vlmForceAllows(table, m.origin, m.destination)) return V::legal;
    if (m.origin.cardIndex != 0) return V::illegal; // whole piles only
    // Positive when the pile moves to a lower index, so moves to the right are refused. From pile
    // 7, pile 6 gives 1, pile 5 gives 2 and pile 4 gives 3; the KLUDGE setting decides whether 2
    // or 3 is the far reach.
    const std::int32_t left = m.FromIndex() - m.ToIndex();
    const std::int32_t far = table.Rules().kludge == vlmKludge::tableauDiscard ? 3 : 2;
    if (left != 1 && left != far) return V::illegal;
    if (m.IntoSpace()) return V::legal;
    // Cards are "shown" when they lie face up on the table; the drawing
    // layer's own flag is not part of the rules.
    const vlmCard* top = m.Top();
    // From here the answer is legal or illegal and never byKind, so the pick-up and BUILD tests of
    // the kind do not get a say. The face-up and blocked tests must therefore be made here for
    // both cards.
    if (!FaceUpAndFree(m.card) || !FaceUpAndFree(top)) return V::illegal;
    return m.card->Rank() == top->Rank() || m.card->Suit() == top->Suit() ? V::legal : V::illegal;
}

V Alliance(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.From(vlmPileType::tableau) || !m.To(vlmPileType::tableau))
        return V::byKind;
    const vlmPile* stock = table.First(vlmPileType::stock);
    // While the stock can still be redealt, no card moves within the tableau. Without a stock the
    // question goes to the kind.
    return stock && stock->CanRedeal() ? V::illegal : V::byKind;
}

V Amazons(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::foundation)) return V::byKind;
    if (!m.From(vlmPileType::tableau)) return V::illegal;
    // An Ace has one permitted place, the first empty foundation in pile order. The loop answers
    // at the first space it meets, so a later space is refused, and so is an Ace when no
    // foundation is empty.
    if (m.card->IsAce()) {
        for (const vlmPile* pile : table.PilesOf(vlmPileType::foundation))
            if (pile->Count() == 0) return pile == m.to ? V::byKind : V::illegal;
        return V::illegal;
    }
    // Any other card goes straight across: tableau pile 3 feeds foundation 3 and no other.
    if (m.ToIndex() != m.FromIndex()) return V::illegal;
    // A Seven must be the top card of its pile and match the suit it lands on. On an Ace it is
    // legal outright, since the BUILD rule need not know of the jump; on another card of its suit
    // the kind still decides.
    if (m.Rank() == vlmRank::seven) {
        const vlmCard* top = m.Top();
        if (m.origin.cardIndex != m.from->TopIndex() || !top || top->Suit() != m.card->Suit())
            return V::illegal;
        if (top->IsAce()) return V::legal; // the reduced deck goes from Ace to Seven
    }
    return V::byKind;
}

V AnnoDomini(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::foundation) || !m.IntoSpace())
        return V::byKind;
    // Like FoundationSets, but a suit may start only one foundation in the whole game. The
    // destination needs no exception because it is known to be empty here.
    for (const vlmPile* pile : table.PilesOf(vlmPileType::foundation))
        if (pile->Count() > 0 && pile->Bottom()->Suit() == m.card->Suit()) return V::illegal;
    return V::byKind;
}

V Blind(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::tableau)) return V::byKind;
    // The card must be placed directly above the top card. This comes before the face-down case,
    // which would otherwise accept any position.
    if (m.destination.cardIndex != m.to->Count()) return V::illegal;
    const vlmCard* top = m.Top();
    // A face-down top card shows no rank or suit to build on, so any card that may be named here
    // is accepted without asking the kind.
    return top && top->faceDown ? V::legal : V::byKind;
}

V BritishConstitution(const vlmTable& table, const vlmMove& move, Settings&) {
    constexpr std::int32_t kRow = 8;
    CardMove m;
    if (!AsCardMove(table, move, m)) return V::byKind;
    if (m.From(vlmPileType::tableau)) {
        // The tableau is read in rows of eight: piles 0 to 7 are row 0 and 24 to 31 are row 3.
        // Only row 0 feeds the foundations.
        const std::int32_t row = m.FromIndex() / kRow;
        if (m.To(vlmPileType::foundation)) return row == 0 ? V::byKind : V::illegal;
        if (m.To(vlmPileType::tableau)) {
            const std::int32_t target = m.ToIndex() / kRow;
            // Within its row a card needs a card to land on; one row up it may also take a space.
            // From pile 18 in row 2, the occupied piles of 16 to 23 and all of 8 to 15 go on to
            // the kind's test.
            if (target == row) return m.OntoCard() ? V::byKind : V::illegal;
            return target == row - 1 ? V::byKind : V::illegal;
        }
        return V::byKind;
    }
    // Waste cards enter play through row 3 alone, so they cannot go straight to a foundation.
    if (m.From(vlmPileType::waste))
        return m.To(vlmPileType::tableau) && m.ToIndex() / kRow == 3 ? V::byKind : V::illegal;
    return V::byKind;
}

V Clock(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::tableau)) return V::byKind;
    // A pile whose base is King is exempt from the position test, so a card may be put in it below
    // the top. Every other pile takes cards on top only.
    if (m.to->base != vlmRank::king && m.destination.cardIndex != m.to->Count()) return V::illegal;
    // The base of a tableau pile names the rank that belongs there. Such a card is accepted
    // whatever lies on the pile; other ranks must pass the kind's rule.
    return m.Rank() == m.to->base ? V::legal : V::byKind;
}

V DoubleFoundations(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::foundation) || !m.OntoCard())
        return V::byKind;
    // The product is taken first, then the remainder: a Five takes a Ten, a Ten takes a Seven (20
    // % 13) and a Seven takes an Ace (14 % 13). A King gives 26 % 13 = 0, which is no rank, so
    // nothing follows it.
    return m.Rank() == 2 * m.Top()->Rank() % 13 ? V::byKind : V::illegal;
}

V FeistyFifteens(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::tableau) || !m.OntoCard())
        return V::byKind;
    // An Ace would need a partner of rank 14, which does not exist, so a moved Ace is left to the
    // kind's rule.
    if (m.card->IsAce()) return V::byKind;
    const vlmCard* top = m.Top();
    // Two and King, or Seven and Eight, make 15. An Ace on the pile takes no card of another rank.
    return !top->IsAce() && m.Rank() + top->Rank() == 15 ? V::byKind : V::illegal;
}

V FixedBase(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m)) return V::byKind;
    // Index 0 is the card the foundation was started with. Taking from there would carry off the
    // whole pile, while a run from index 1 upwards may still be returned if the kind allows it.
    return m.From(vlmPileType::foundation) && m.origin.cardIndex == 0 ? V::illegal : V::byKind;
}

V FortyNine(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.From(vlmPileType::tableau) ||
        !m.To(vlmPileType::tableau) || !m.OntoCard())
        return V::byKind;
    // Onto a card, a run must be a single card. Moves into a space left this function above, so
    // there the length is for the kind to limit.
    return m.origin.cardIndex == m.from->TopIndex() ? V::byKind : V::illegal;
}

V Forwards(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::tableau) || !m.OntoCard())
        return V::byKind;
    // Ace and King, Six and Eight, or two Sevens make 14. The sum replaces no other test: a
    // fitting pair still goes through the kind's rule.
    return m.Rank() + m.Top()->Rank() == 14 ? V::byKind : V::illegal;
}

V Fourteens(const vlmTable& table, const vlmMove& move, Settings&) {
    // The cards must share a row or a column, at any distance. Piles 2 and 17 pass: both are in
    // column 2, three rows apart.
    return PairOnGrid(table, move, 5, [](std::int32_t rows, std::int32_t columns) {
        return rows == 0 || columns == 0;
    });
}

V FreeParking(const vlmTable& table, const vlmMove& move, Settings&) {
    constexpr std::int32_t kRow = 13;
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::tableau)) return V::byKind;
    if (!m.IntoSpace()) return V::illegal;
    const std::int32_t column = m.ToIndex() % kRow;
    const vlmCard* left =
        column > 0 ? table.PileAt(vlmPileType::tableau, m.ToIndex() - 1)->Top() : nullptr;
    // The column test keeps the rows apart. Pile 12 ends the first row, so it has no right
    // neighbour, although pile 13 exists as the start of the next row.
    const vlmPile* rightPile =
        column < kRow - 1 ? table.PileAt(vlmPileType::tableau, m.ToIndex() + 1) : nullptr;
    const vlmCard* right = rightPile ? rightPile->Top() : nullptr;
    // At the left edge a Two takes the place of a match with a left neighbour. Elsewhere the left
    // card must be of the same suit and one rank lower.
    const bool afterLeft =
        column == 0 ? m.Rank() == vlmRank::two
                    : left && left->Suit() == m.card->Suit() && m.Rank() == left->Rank() + 1;
    const bool beforeRight =
        right && right->Suit() == m.card->Suit() && m.Rank() + 1 == right->Rank();
    // One matching side is enough. A Six beside the Five of its suit passes even when the card on
    // its right is unrelated.
    return afterLeft || beforeRight ? V::byKind : V::illegal;
}

V Giant(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.From(vlmPileType::foundation)) return V::byKind;
    // Cards come back from the foundations only after the stock has run out.
    return IsEmptyPile(table.First(vlmPileType::stock)) ? V::byKind : V::illegal;
}

V Junction(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::foundation)) return V::byKind;
    const vlmCard* top = m.Top();
    // The deck lacks the ranks between Ace and Seven, so the Seven is accepted as the next card of
    // its suit where a BUILD rule in single steps would refuse it.
    if (m.Rank() == vlmRank::seven && top && top->IsAce() && top->Suit() == m.card->Suit())
        return V::legal;
    return m.card->faceDown || m.card->blocked ? V::illegal : V::byKind;
}

V KingsInTheCorners(const vlmTable& table, const vlmMove& move, Settings&) {
    if (move.kind == vlmMoveKind::pair) {
        if (!table.AnyEmpty(vlmPileType::tableau)) return V::byKind;
        const vlmMoveHistory& history = table.History();
        const vlmMove* previous = history.At(history.Position() - 1);
        // With a tableau pile empty, a pair may go only directly after another pair. Removals can
        // thus run on, but once some other move has been made the spaces must be filled before the
        // next pair.
        return previous && previous->kind == vlmMoveKind::pair ? V::byKind : V::illegal;
    }
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.card->IsFaceCard()) return V::byKind;
    // A face card goes only to a tableau pile whose empty symbol is made for its rank. This holds
    // for every card move of a face card, so it also bars the foundations.
    return m.To(vlmPileType::tableau) && m.to->emptySymbol == vlmEmptySymbol::ForRank(m.Rank())
               ? V::byKind
               : V::illegal;
}

V KingsWay(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m)) return V::byKind;
    // Only the lowest card moved is looked at, so this stops a King from moving alone or leading a
    // run.
    if (m.card->IsKing()) return V::illegal;
    if (m.To(vlmPileType::reserve) && !m.From(vlmPileType::waste)) return V::illegal;
    return V::byKind;
}

V KnittingPairs(const vlmTable& table, const vlmMove& move, Settings&) {
    if (move.kind != vlmMoveKind::pair) return V::byKind;
    auto onReserveTop = [&table](std::int32_t serial) {
        const vlmCard* card = table.Deck().CardAt(serial);
        for (const vlmPile* pile : table.PilesOf(vlmPileType::reserve))
            if (card && pile->Top() == card) return true;
        return false;
    };
    // Two reserve tops may not be paired with each other; at least one card must come from
    // elsewhere. When both serials are the same there is no such pair, and the kind decides.
    const bool both = move.a != move.b && onReserveTop(move.a) && onReserveTop(move.b);
    return both ? V::illegal : V::byKind;
}

V LittleForty(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::tableau) || !m.IntoSpace())
        return V::byKind;
    // Stock and waste cards may fill a space at any time. Cards from other piles may do so only
    // when every stock and waste pile is empty.
    if (m.From(vlmPileType::stock) || m.From(vlmPileType::waste)) return V::byKind;
    return table.AnyHoldsCards(vlmPileType::waste) || table.AnyHoldsCards(vlmPileType::stock)
               ? V::illegal
               : V::byKind;
}

V LittleSpider(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m)) return V::byKind;
    const std::int32_t foundations = table.CountOf(vlmPileType::foundation);
    if (m.To(vlmPileType::foundation) && m.IntoSpace()) {
        // Foundations pair up 0-1, 2-3; a pair shares a colour that differs
        // from the colour of the mirrored pair.
        const std::int32_t own = m.ToIndex();
        // With four foundations, foundation 0 has partner 1 and the mirrored pair 3 - 1 = 2 and 3
        // - 0 = 3. Starting foundation 0 with a red card thus needs 1 to be empty or red, and 2
        // and 3 to be empty or black.
        const std::int32_t partner = own % 2 == 0 ? own + 1 : own - 1;
        const vlmPile* partnerPile = table.PileAt(vlmPileType::foundation, partner);
        if (vlmHoldsCards(partnerPile) && partnerPile->Bottom()->Colour() != m.card->Colour())
            return V::illegal;
        for (std::int32_t mirror : {foundations - 1 - partner, foundations - 1 - own}) {
            // A pair in the middle mirrors onto itself: with six foundations, 2 and 3 give 2 and 3
            // again. Without this skip the partner's equal colour, just required above, would
            // refuse the move.
            if (mirror == own || mirror == partner) continue;
            const vlmPile* pile = table.PileAt(vlmPileType::foundation, mirror);
            if (vlmHoldsCards(pile) && pile->Bottom()->Colour() == m.card->Colour())
                return V::illegal;
        }
    }
    // While the stock holds cards, tableau cards go to the foundations and nowhere else.
    if (m.From(vlmPileType::tableau) && vlmHoldsCards(table.First(vlmPileType::stock))) {
        if (!m.To(vlmPileType::foundation)) return V::illegal;
        const std::int32_t half = table.CountOf(vlmPileType::tableau) / 2;
        // In the second half of the tableau a card may build only on the foundation straight above
        // it. With eight piles the half is 4, so pile 6 builds on foundation 2. Starting an empty
        // foundation is free of this.
        if (m.FromIndex() >= half && m.OntoCard() && m.ToIndex() != m.FromIndex() - half)
            return V::illegal;
    }
    return V::byKind;
}

V Maze(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::tableau)) return V::byKind;
    if (!m.IntoSpace()) return V::illegal;
    const std::int32_t n = table.CountOf(vlmPileType::tableau);
    // The tableau is a ring: the first pile's left neighbour is the last pile and the last pile's
    // right neighbour is the first. Adding n before the remainder keeps pile 0 from giving -1.
    const vlmCard* left = table.PileAt(vlmPileType::tableau, (m.ToIndex() + n - 1) % n)->Top();
    const vlmCard* right = table.PileAt(vlmPileType::tableau, (m.ToIndex() + 1) % n)->Top();
    const std::int32_t suit = m.card->Suit();
    // To the right of a King, a Two of another suit may also begin a new sequence. The right side
    // has no such exception, and either side alone is enough.
    const bool afterLeft =
        left && ((left->Suit() == suit && left->Rank() + 1 == m.Rank()) ||
                 (left->IsKing() && m.Rank() == vlmRank::two && left->Suit() != suit));
    const bool beforeRight = right && right->Suit() == suit && right->Rank() == m.Rank() + 1;
    return afterLeft || beforeRight ? V::byKind : V::illegal;
}

V Microbe(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::tableau) || !m.IntoSpace())
        return V::byKind;
    // Once the stock is empty, spaces in the tableau stay spaces.
    return IsEmptyPile(table.First(vlmPileType::stock)) ? V::illegal : V::byKind;
}

V MonteCarlo(const vlmTable& table, const vlmMove& move, Settings&) {
    // Cards must touch, diagonals included, on a grid five wide. Pile 6 touches 0, 1, 2, 5, 7, 10,
    // 11 and 12, but piles 4 and 5 do not touch, as they are the end of one row and the start of
    // the next.
    return PairOnGrid(table, move, 5, Adjacent);
}

// Starting a foundation: the card must be the lowest of the reserve tops
// that may start it. Foundations stand in rows of four; the first row takes
// one suit each, later rows repeat the suit of their column.
V Moojub(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::foundation) ||
        m.destination.cardIndex != 0)
        return V::byKind;
    if (!m.IntoSpace()) return V::illegal;
    const std::int32_t f = m.ToIndex();
    auto bottomSuit = [&table](std::int32_t i) {
        const vlmPile* pile = table.PileAt(vlmPileType::foundation, i);
        return vlmHoldsCards(pile) ? pile->Bottom()->Suit() : vlmSuit::none;
    };
    // Foundations are started strictly in order, so the one before this must already hold cards.
    if (f > 0 && !vlmHoldsCards(table.PileAt(vlmPileType::foundation, f - 1))) return V::illegal;

    std::uint32_t usedSuits = 0; // suits of the bottoms of foundations 0..f-1 in the first row
    std::int32_t wantedSuit = vlmSuit::none;
    if (f >= 1 && f <= 3) {
        for (std::int32_t i = 0; i < f; ++i) usedSuits |= 1u << bottomSuit(i);
        if (usedSuits & (1u << m.card->Suit())) return V::illegal;
    } else if (f >= 4) {
        // Foundation 6 stands in column 2 and so repeats the suit that started foundation 2.
        wantedSuit = bottomSuit(f % 4);
        if (m.card->Suit() != wantedSuit) return V::illegal;
    }
    // King is the highest rank, so it is a neutral start: if no suitable reserve top is lower,
    // only a King passes. Tops whose suit could not start this foundation are skipped, as they
    // must not hold back a card that can.
    std::int32_t lowest = vlmRank::king;
    for (const vlmPile* reserve : table.PilesOf(vlmPileType::reserve)) {
        const vlmCard* top = reserve->Top();
        if (!top) continue;
        if (f >= 1 && f <= 3 && (usedSuits & (1u << top->Suit()))) continue;
        if (f >= 4 && top->Suit() != wantedSuit) continue;
        if (top->Rank() < lowest) lowest = top->Rank();
    }
    if (m.Rank() != lowest) return V::illegal;
    // A card that fits on a foundation of its column in an earlier row must
    // go there instead.
    for (std::int32_t earlier = f % 4; f >= 4 && earlier < f; earlier += 4) {
        const vlmPile* pile = table.PileAt(vlmPileType::foundation, earlier);
        if (!pile) continue;
        const vlmMove there =
            vlmMove::CardMove(move.a, move.from, {vlmPileType::foundation, earlier, pile->Count()});
        // This asks the whole question again, so it comes back into this rule. That ends: an
        // earlier foundation with cards has a position above 0 and leaves at the first test, and
        // an empty one has a lower index than f.
        if (vlmCheckMove(table, there).legal()) return V::illegal;
    }
    return V::byKind;
}

V Numeration(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m)) return V::byKind;
    if (m.From(vlmPileType::foundation) && m.origin.cardIndex == 0) return V::illegal;
    if (m.To(vlmPileType::tableau) && m.OntoCard()) {
        // Counts how many ranks the card lies below the top, wrapping past the Ace. The remainder
        // of a negative number is negative in C++, hence the second step: a King on a Two gives 2
        // - 13 = -11, then 2, which is within the permitted 1 to 4.
        const std::int32_t below = ((m.Top()->Rank() - m.Rank()) % 13 + 13) % 13;
        if (below < 1 || below > 4) return V::illegal;
    }
    return V::byKind;
}

V OrderTime(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::tableau)) return V::byKind;
    if (m.destination.cardIndex != m.to->Count()) return V::illegal;
    const vlmCard* top = m.Top();
    // A card of equal rank is accepted whatever the BUILD rule says; any other card must satisfy
    // that rule.
    return top && top->Rank() == m.Rank() ? V::legal : V::byKind;
}

V Osmosis(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::foundation) || m.ToIndex() == 0)
        return V::byKind;
    const vlmPile* previous = table.PileAt(vlmPileType::foundation, m.ToIndex() - 1);
    // The rank may lie at any depth of the previous foundation: a Nine goes to foundation 2 only
    // if foundation 1 already holds a Nine. Foundation 0 has no forerunner and was let through
    // above.
    for (std::int32_t i = 0; previous && i < previous->Count(); ++i)
        if (previous->At(i)->Rank() == m.Rank()) return V::byKind;
    return V::illegal;
}

V Plot(const vlmTable& table, const vlmMove& move, Settings&) {
    const vlmPile* first = table.First(vlmPileType::foundation);
    if (!first) return V::illegal;
    CardMove m;
    // The restrictions below last until the first foundation is full. From then on every move is
    // judged by its kind alone.
    if (first->IsFull() || !AsCardMove(table, move, m)) return V::byKind;
    if (m.To(vlmPileType::foundation) && m.ToIndex() != 0) return V::illegal;
    // In the tableau, cards of the first foundation's base rank neither build on another card nor
    // are built upon; they may still go into a space.
    if (m.To(vlmPileType::tableau) && m.OntoCard() &&
        (m.Rank() == first->base || m.Top()->Rank() == first->base))
        return V::illegal;
    return V::byKind;
}

V Precedence(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::foundation) || !m.IntoSpace() ||
        m.ToIndex() == 0)
        return V::byKind;
    // A foundation may be started only when its neighbour of the next lower index has been.
    return IsEmptyPile(table.PileAt(vlmPileType::foundation, m.ToIndex() - 1)) ? V::illegal
                                                                               : V::byKind;
}

V SaliClaw(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.From(vlmPileType::tableau) || !m.To(vlmPileType::tableau))
        return V::byKind;
    if (vlmHoldsCards(table.First(vlmPileType::stock))) return V::illegal;
    // After the stock is gone, a tableau pile accepts tableau cards only while it consists of a
    // single King. Spaces and longer piles are refused.
    return m.to->Count() == 1 && m.Top()->IsKing() ? V::byKind : V::illegal;
}

V Shifting(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.From(vlmPileType::reserve) || !m.To(vlmPileType::tableau))
        return V::byKind;
    // A single reserve card goes on top of any tableau pile, whatever its rank and suit. Both
    // outcomes are final, so the BUILD rule is not asked.
    return m.origin.cardIndex == m.from->TopIndex() && m.destination.cardIndex == m.to->Count()
               ? V::legal
               : V::illegal;
}

V SpacesAndAces(const vlmTable& table, const vlmMove& move, Settings&) {
    constexpr std::int32_t kRow = 14;
    CardMove m;
    // Rows are 14 piles long, and the first pile of each (0, 14, 28) has no left neighbour to
    // compare with, so the kind decides there.
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::tableau) || m.ToIndex() % kRow == 0)
        return V::byKind;
    if (!m.IntoSpace()) return V::illegal;
    const vlmCard* left = table.PileAt(vlmPileType::tableau, m.ToIndex() - 1)->Top();
    // The rank must be higher, not the next one: a Nine may stand to the right of a Four of its
    // suit.
    return left && left->Suit() == m.card->Suit() && left->Rank() < m.Rank() ? V::byKind
                                                                             : V::illegal;
}

V StHelena(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m)) return V::byKind;
    const vlmPile* symbol = table.First(vlmPileType::symbol);
    // The restriction on directions holds while at least two redeals are left. A negative limit
    // counts as early for the whole game.
    const bool early = symbol && (symbol->redealLimit < 0 || symbol->RedealsLeft() >= 2);
    if (early && m.From(vlmPileType::tableau) && m.To(vlmPileType::foundation)) {
        // In that phase piles 0 to 3 feed only foundations 0 to 3, and piles 6 to 9 only those
        // from 4 on. The other piles may feed any foundation.
        const std::int32_t from = m.FromIndex();
        if (from <= 3 && m.ToIndex() >= 4) return V::illegal;
        if (from >= 6 && from <= 9 && m.ToIndex() <= 3) return V::illegal;
    }
    if (m.To(vlmPileType::tableau) && m.OntoCard()) {
        const vlmCard* top = m.Top();
        // Rank sequences wrap between King and Ace, so this stops tableau building at that seam in
        // both directions.
        if ((m.card->IsAce() && top->IsKing()) || (m.card->IsKing() && top->IsAce()))
            return V::illegal;
    }
    return V::byKind;
}

V Sticko(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::waste) || !m.OntoCard()) return V::byKind;
    const vlmCard& card = *m.card;
    const vlmCard& top = *m.Top();
    // Each suit relation has its own fit: in one suit a Seven on an Ace; in the other suit of the
    // colour a card one rank lower, an Ace on a Seven or a King on an Ace; across colours an equal
    // rank. A card that fits none of these is not refused but left to the kind.
    bool fits = false;
    if (card.Suit() == top.Suit())
        fits = card.Rank() == vlmRank::seven && top.IsAce();
    else if (card.Colour() == top.Colour())
        fits = card.Rank() + 1 == top.Rank() || (card.IsAce() && top.Rank() == vlmRank::seven) ||
               (card.IsKing() && top.IsAce());
    else
        fits = card.Rank() == top.Rank();
    return fits ? V::legal : V::byKind;
}

V Strategy(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::foundation)) return V::byKind;
    // As long as the first reserve pile holds cards, Aces alone may go to the foundations.
    return vlmHoldsCards(table.First(vlmPileType::reserve)) && !m.card->IsAce() ? V::illegal
                                                                                : V::byKind;
}

V StripTease(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.From(vlmPileType::tableau) || !m.To(vlmPileType::waste))
        return V::byKind;
    if (m.card->IsQueen()) return V::illegal;
    const vlmCard* top = m.Top();
    // With Queens barred from this move, Jack and King count as neighbours, in either order,
    // although they are two ranks apart.
    if (top && ((m.card->IsJack() && top->IsKing()) || (m.card->IsKing() && top->IsJack())))
        return V::legal;
    return V::byKind;
}

// Terrace and its easy form: the stock may not be dealt before the first
// move, and a space in the tableau is filled only by the FORCE action.
V TerraceCommon(const vlmTable& table, const vlmMove& move, bool strict) {
    CardMove m;
    if (!AsCardMove(table, move, m)) return V::byKind;
    if (m.From(vlmPileType::stock) && m.To(vlmPileType::waste)) {
        if (table.History().Position() == 0) return V::illegal;
        const vlmPile* stock = m.from;
        // The strict form adds that, with no redeal left, the stock deals its next card only after
        // the waste has been cleared.
        if (strict && !stock->CanRedeal() && vlmHoldsCards(table.First(vlmPileType::waste)))
            return V::illegal;
    }
    if (m.From(vlmPileType::tableau) && m.To(vlmPileType::tableau) && m.IntoSpace())
        return V::illegal;
    return V::byKind;
}

V Terrace(const vlmTable& table, const vlmMove& move, Settings&) {
    return TerraceCommon(table, move, true);
}

V TerraceEasy(const vlmTable& table, const vlmMove& move, Settings&) {
    return TerraceCommon(table, move, false);
}

V Tetsol(const vlmTable& table, const vlmMove& move, Settings&) {
    // The same neighbour test as MonteCarlo on a grid three wide: pile 4 touches all of 0 to 8 but
    // itself.
    return PairOnGrid(table, move, 3, Adjacent);
}

V TrapDoor(const vlmTable& table, const vlmMove& move, Settings& settings) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.From(vlmPileType::tableau) || !m.To(vlmPileType::tableau))
        return V::byKind;
    // A down-in-suit run moves whole, whatever the destination's BUILD max.
    const std::int32_t run = m.from->Count() - m.origin.cardIndex;
    // A pile of nine moved from index 6 has a run of 3, so the top three cards or more must be in
    // sequence, where a King may follow an Ace. The flag reaches the drop test through `settings`;
    // the answer stays byKind so that the other tests still apply. A run that breaks the sequence
    // keeps the BUILD maximum.
    if (vlmRules::DownInSuitRunAtTop(*m.from, true) >= run) settings.ignoreBuildMax = true;
    return V::byKind;
}

V TwistyThirteens(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::tableau) || !m.OntoCard())
        return V::byKind;
    // A King is 13 by itself and needs no partner. Otherwise the two ranks must add up, as Queen
    // on Ace or Six on Seven.
    return m.card->IsKing() || m.Rank() + m.Top()->Rank() == 13 ? V::byKind : V::illegal;
}

V VirginiaReel(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m)) return V::byKind;
    // The swap must be recognised first: its destination may hold a card that is not of its own
    // base rank, which the next test would refuse.
    if (vlmRules::IsFoundationSwapPair(table, m.origin, m.destination)) return V::legal;
    // A foundation started with a card of the wrong rank accepts nothing on top until that card
    // has been replaced.
    if (m.To(vlmPileType::foundation) && m.OntoCard() && m.to->Bottom()->Rank() != m.to->base)
        return V::illegal;
    return V::byKind;
}

V Zodiac(const vlmTable& table, const vlmMove& move, Settings&) {
    CardMove m;
    if (!AsCardMove(table, move, m) || !m.To(vlmPileType::foundation)) return V::byKind;
    const bool dealing = vlmHoldsCards(table.First(vlmPileType::stock)) ||
                         vlmHoldsCards(table.First(vlmPileType::waste));
    // The foundations stay closed until both the first stock pile and the first waste pile are
    // empty.
    return dealing ? V::illegal : V::byKind;
}

// For a type whose exception is handled elsewhere. It gives the type an entry, which the
// completeness check below demands.
V ByKind(const vlmTable&, const vlmMove&, Settings&) {
    return V::byKind;
}

// Pairs each type with its function at compile time. A new LEGALITY type needs an entry here, or
// the assertion below stops the build.
constexpr auto kRules = vlmRuleTable<vlmLegalityRule, vlmLegality::kLast>({
    {vlmLegality::standard, Standard},
    {vlmLegality::foundationSets, FoundationSets},
    {vlmLegality::accordion, Accordion},
    {vlmLegality::alliance, Alliance},
    {vlmLegality::amazons, Amazons},
    {vlmLegality::annoDomini, AnnoDomini},
    {vlmLegality::blind, Blind},
    {vlmLegality::britishConstitution, BritishConstitution},
    {vlmLegality::clock, Clock},
    {vlmLegality::doubleFoundations, DoubleFoundations},
    {vlmLegality::feistyFifteens, FeistyFifteens},
    {vlmLegality::fixedBase, FixedBase},
    {vlmLegality::fortyNine, FortyNine},
    {vlmLegality::forwards, Forwards},
    {vlmLegality::fourteens, Fourteens},
    {vlmLegality::freeParking, FreeParking},
    {vlmLegality::giant, Giant},
    {vlmLegality::junction, Junction},
    {vlmLegality::kingsInTheCorners, KingsInTheCorners},
    {vlmLegality::kingsWay, KingsWay},
    {vlmLegality::knittingPairs, KnittingPairs},
    {vlmLegality::littleForty, LittleForty},
    {vlmLegality::littleSpider, LittleSpider},
    {vlmLegality::marriage, ByKind}, // its exception is in the FORCE tableau moves
    {vlmLegality::maze, Maze},
    {vlmLegality::microbe, Microbe},
    {vlmLegality::monteCarlo, MonteCarlo},
    {vlmLegality::moojub, Moojub},
    {vlmLegality::numeration, Numeration},
    {vlmLegality::orderTime, OrderTime},
    {vlmLegality::osmosis, Osmosis},
    {vlmLegality::plot, Plot},
    {vlmLegality::precedence, Precedence},
    {vlmLegality::saliClaw, SaliClaw},
    {vlmLegality::shifting, Shifting},
    {vlmLegality::spacesAndAces, SpacesAndAces},
    {vlmLegality::stHelena, StHelena},
    {vlmLegality::sticko, Sticko},
    {vlmLegality::strategy, Strategy},
    {vlmLegality::stripTease, StripTease},
    {vlmLegality::terrace, Terrace},
    {vlmLegality::terraceEasy, TerraceEasy},
    {vlmLegality::tetsol, Tetsol},
    {vlmLegality::trapDoor, TrapDoor},
    {vlmLegality::twistyThirteens, TwistyThirteens},
    {vlmLegality::virginiaReel, VirginiaReel},
    {vlmLegality::zodiac, Zodiac},
});
static_assert(kRules.complete, "every LEGALITY type has exactly one rule");

} // namespace

vlmLegalityRule vlmLegalityRuleFor(std::int32_t type) {
    // Has is asked before the table is indexed, so a number without an entry gets the Standard
    // rule instead of a read outside the table.
    return kRules.Has(type) ? kRules[type] : Standard;
}
