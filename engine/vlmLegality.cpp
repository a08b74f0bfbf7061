// Move legality: the dispatch by move kind, the card-move rule with its FORCE
// and KLUDGE exceptions, and the pile tests (pick up, drop, follow the MOVE
// rule, accept a card) with the rank and suit relations under them. The
// game-specific LEGALITY exceptions live in vlmLegalityTypes.cpp.
#include "engine/vlmLegality.h"

#include "engine/vlmLegalityTypes.h"
#include "engine/vlmSolitaireGame.h"

#include <array>
#include <cstdlib>

namespace {

constexpr std::int32_t kRanks = vlmFace::kRanksPerSuit;

// r + delta on the ring Ace..King. A definition may give any step, so the
// wrap is computed, not looped.
std::int32_t WrapRank(std::int32_t rank, std::int64_t delta) {
    std::int64_t r = (static_cast<std::int64_t>(rank) - 1 + delta) % kRanks;
    if (r < 0) r += kRanks;
    return static_cast<std::int32_t>(r + 1);
}

const vlmPile* PileAt(const vlmSolitaireGame& game, const vlmCardLocation& at) {
    return game.PileAt(at);
}

bool Is(const vlmCardLocation& at, std::int32_t type) {
    return at.pileType == type;
}

} // namespace

namespace vlmRules {

// ------------------------------------------------------------------ card relations

bool FollowsRank(std::int32_t& reference, std::int32_t rank, std::int32_t sequence,
                 std::int32_t step, std::int32_t terminus) {
    if (reference == terminus) return false;
    if (terminus == vlmRank::aceOrKing) {
        if (reference == vlmRank::ace)
            sequence = vlmSequence::up;
        else if (reference == vlmRank::king)
            sequence = vlmSequence::down;
    }
    const std::int32_t start = reference;
    switch (sequence) {
    case vlmSequence::any:
        return true;
    case vlmSequence::up:
        reference = WrapRank(start, step);
        return rank == reference;
    case vlmSequence::down:
        reference = WrapRank(start, -static_cast<std::int64_t>(step));
        return rank == reference;
    case vlmSequence::same:
        return rank == reference;
    case vlmSequence::upOrDown:
        reference = WrapRank(start, step);
        if (rank == reference) return true;
        reference = WrapRank(start, -static_cast<std::int64_t>(step));
        return rank == reference;
    case vlmSequence::upOrSame:
        if (rank == reference) return true;
        reference = WrapRank(start, step);
        return rank == reference;
    case vlmSequence::downOrSame:
        if (rank == reference) return true;
        reference = WrapRank(start, -static_cast<std::int64_t>(step));
        return rank == reference;
    default:
        return false; // none, and codes no definition can mean
    }
}

bool FollowsSuit(std::int32_t& suit, std::int32_t& colour, const vlmCard& card,
                 std::int32_t pattern) {
    switch (pattern) {
    case vlmPattern::any:
        return true;
    case vlmPattern::inSuit:
        return card.Suit() == suit;
    case vlmPattern::alternating:
        if (card.Colour() == colour) return false;
        colour = card.Colour();
        return true;
    case vlmPattern::inColour:
        return card.Colour() == colour;
    case vlmPattern::differing:
        if (card.Suit() == suit) return false;
        suit = card.Suit();
        return true;
    default:
        return false;
    }
}

std::int32_t DownInSuitRunAtTop(const vlmPile& pile, bool wrap) {
    const std::int32_t top = pile.TopIndex();
    if (top < 0) return 0;
    std::int32_t length = 1;
    for (std::int32_t i = top; i > 0; --i) {
        const vlmCard& upper = *pile.At(i);
        const vlmCard& lower = *pile.At(i - 1);
        if (lower.faceDown || lower.Suit() != upper.Suit() || !lower.HasRank()) break;
        const bool follows =
            wrap ? WrapRank(lower.Rank(), -1) == upper.Rank() : lower.Rank() == upper.Rank() + 1;
        if (!follows) break;
        ++length;
    }
    return length;
}

bool IsUpInSuit(const vlmPile& pile) {
    for (std::int32_t i = 1; i < pile.Count(); ++i) {
        const vlmCard& lower = *pile.At(i - 1);
        const vlmCard& upper = *pile.At(i);
        if (lower.Suit() != upper.Suit() || !upper.HasRank() ||
            WrapRank(lower.Rank(), 1) != upper.Rank())
            return false;
    }
    return true;
}

// ------------------------------------------------------------------ pile tests

namespace {

// Every card after `first` must follow the one before it by a rule given as
// sequence, pattern and step (a MOVE or a BUILD rule of `pile`).
bool FollowsAsRun(const vlmGroup& cards, std::int32_t first, std::int32_t sequence,
                  std::int32_t pattern, std::int32_t step, std::int32_t terminus) {
    const vlmCard& head = *cards.At(first);
    std::int32_t rank = head.Rank();
    std::int32_t suit = head.Suit();
    std::int32_t colour = head.Colour();
    for (std::int32_t i = first + 1; i < cards.Count(); ++i) {
        const vlmCard& card = *cards.At(i);
        if (!FollowsRank(rank, card.Rank(), sequence, step, terminus)) return false;
        if (!FollowsSuit(suit, colour, card, pattern)) return false;
    }
    return true;
}

} // namespace

bool FollowsMoveRule(const vlmPile& pile, std::int32_t index) {
    if (index < 0 || index >= pile.Count()) return false;
    for (std::int32_t i = index; i < pile.Count(); ++i)
        if (pile.At(i)->faceDown) return false;
    if (pile.moveSeq == vlmSequence::none) return false;
    if (index == pile.TopIndex()) return true;
    if (pile.moveSeq == vlmSequence::any && pile.movePattern == vlmPattern::any) return true;
    return FollowsAsRun(pile, index, pile.moveSeq, pile.movePattern, pile.moveStep, pile.terminus);
}

bool AcceptsCard(const vlmPile& pile, const vlmCard& card) {
    if (const vlmCard* top = pile.Top()) {
        if (pile.buildSeq == vlmSequence::none) return false;
        if (pile.buildSeq == vlmSequence::any && pile.buildPattern == vlmPattern::any) return true;
        std::int32_t rank = top->Rank();
        std::int32_t suit = top->Suit();
        std::int32_t colour = top->Colour();
        return FollowsRank(rank, card.Rank(), pile.buildSeq, pile.buildStep, pile.terminus) &&
               FollowsSuit(suit, colour, card, pile.buildPattern);
    }
    if (!card.MatchesSuitSelector(pile.suitRestriction)) return false;
    switch (pile.base) {
    case vlmRank::any:
        return true;
    case vlmRank::aceOrKing:
        return card.IsAce() || card.IsKing();
    default:
        // Base 0 takes nothing; 16 to 18 take nothing until the pile updates
        // put a rank in their place.
        return pile.base >= vlmRank::ace && pile.base <= vlmRank::king && card.Rank() == pile.base;
    }
}

bool CanPickUp(const vlmPile& pile, std::int32_t index, const vlmCardLocation& destination,
               vlmGroup& group) {
    if (pile.locked || !pile.canMoveFrom) return false;
    if (index < 0 || index >= pile.Count()) return false;
    const std::int32_t run = pile.Count() - index;
    if (pile.moveMax != 0 && run > pile.moveMax) return false;
    if (pile.moveMin != 0 && run < pile.moveMin) return false;
    const vlmCard& first = *pile.At(index);
    if (first.faceDown || first.blocked) return false;
    if (Is(destination, vlmPileType::symbol)) return false;
    if (!pile.sourceSet.Contains(destination.pileType, destination.pileIndex)) return false;
    if (!FollowsMoveRule(pile, index)) return false;
    group.RemoveAll();
    // Cards take the rotation of the group they enter; matching the pile's
    // keeps a mere test from turning the cards.
    group.rotated = pile.rotated;
    pile.CopyTo(group, index);
    return group.Count() == run;
}

bool CanDrop(const vlmPile& pile, std::int32_t position, const vlmGroup& group,
             const vlmCardLocation& origin) {
    if (pile.locked || !pile.canBuildOn) return false;
    if (position != pile.Count() || !pile.CanPlaceAt(position) || pile.IsFull()) return false;
    const std::int32_t size = group.Count();
    if (size <= 0) return false;
    if (pile.buildMax != 0 && size > pile.buildMax) return false;
    if (pile.buildMin != 0 && size < pile.buildMin) return false;
    if (!pile.HasRoomFor(size)) return false;
    if (Is(origin, vlmPileType::symbol)) return false;
    const vlmPileTypeSet& admits = pile.Count() > 0 ? pile.targetSet : pile.fillSet;
    if (!admits.Contains(origin.pileType, origin.pileIndex)) return false;
    if (pile.buildMin > 0 && static_cast<std::uint32_t>(pile.buildMin) == pile.Capacity() &&
        !FollowsAsRun(group, 0, pile.buildSeq, pile.buildPattern, pile.buildStep, pile.terminus))
        return false;
    return AcceptsCard(pile, *group.At(0));
}

// ------------------------------------------------------------------ card moves

namespace {

constexpr std::uint32_t Bit(std::int32_t pileType) {
    return 1u << pileType;
}

constexpr std::uint32_t kFromStock = Bit(vlmPileType::stock);
constexpr std::uint32_t kFromWaste = Bit(vlmPileType::waste);
constexpr std::uint32_t kFromReserve = Bit(vlmPileType::reserve);
constexpr std::uint32_t kFromTableau = Bit(vlmPileType::tableau);

// The origin pile types from which a FORCE action lets cards into an empty
// tableau pile, by FORCE code.
constexpr std::array<std::uint32_t, vlmForce::kLast + 1> kFillsEmptyTableau = [] {
    std::array<std::uint32_t, vlmForce::kLast + 1> from{};
    for (auto code : {vlmForce::fillSpaceFromReserve, vlmForce::fillSpaceFromReserveReveal,
                      vlmForce::headsAndTails, vlmForce::seniorWrangler})
        from[code] = kFromReserve;
    for (auto code :
         {vlmForce::fillSpaceFromStock, vlmForce::fillSpaceFromStock2,
          vlmForce::fillSpaceFromStock3, vlmForce::fillSpaceFromStock4,
          vlmForce::fillSpaceFromStockAndReveal, vlmForce::indianPatience, vlmForce::terrace})
        from[code] = kFromStock;
    for (auto code : {vlmForce::fillSpaceFromStockWaste, vlmForce::fillSpaceFromWasteStock,
                      vlmForce::fillSpaceFromWasteStock4, vlmForce::fillSpaceFromWasteStock6,
                      vlmForce::fillSpaceFromStockWasteAndReveal, vlmForce::simplex})
        from[code] = kFromStock | kFromWaste;
    for (auto code : {vlmForce::fillSpaceFromWaste, vlmForce::qc}) from[code] = kFromWaste;
    from[vlmForce::britishConstitution] = kFromWaste | kFromTableau;
    from[vlmForce::fort] = kFromStock | kFromWaste | kFromReserve;
    from[vlmForce::pigtail] = kFromStock | kFromReserve;
    from[vlmForce::tetsol] = kFromStock | kFromTableau;
    return from;
}();

bool ForceFillsEmptyTableau(const vlmRulesSettings& rules, const vlmCardLocation& origin,
                            const vlmCardLocation& destination) {
    const std::int32_t force = rules.forceAction;
    if (force == vlmForce::moveTableauLeft || force == vlmForce::moveTableauRight) {
        if (!Is(origin, vlmPileType::tableau)) return false;
        const std::int64_t gap =
            static_cast<std::int64_t>(origin.pileIndex) - destination.pileIndex;
        const bool neighbour = force == vlmForce::moveTableauLeft ? gap == 1 : gap == -1;
        const bool twoRight =
            (rules.legality == vlmLegality::accordion || rules.legality == vlmLegality::marriage) &&
            gap == 2;
        return neighbour || twoRight;
    }
    if (force < 0 || force > vlmForce::kLast || !vlmPileType::IsValid(origin.pileType))
        return false;
    return (kFillsEmptyTableau[static_cast<std::size_t>(force)] & Bit(origin.pileType)) != 0;
}

bool ForceFillsPile(const vlmRulesSettings& rules, const vlmCardLocation& origin,
                    const vlmCardLocation& destination) {
    const std::int32_t force = rules.forceAction;
    if (Is(destination, vlmPileType::tableau)) switch (force) {
        case vlmForce::fillSpaceFromStock2:
        case vlmForce::fillSpaceFromStock3:
        case vlmForce::fillSpaceFromStock4:
        case vlmForce::fillSpaceFromWasteStock4:
        case vlmForce::fillSpaceFromWasteStock6:
            return Is(origin, vlmPileType::stock);
        default:
            return false;
        }
    if (Is(destination, vlmPileType::reserve)) switch (force) {
        case vlmForce::fillReserveFromWasteStock:
        case vlmForce::fillReserveFromStockWaste:
        case vlmForce::fillReserveFromStock:
        case vlmForce::hiddenTreasures:
            return Is(origin, vlmPileType::waste) || Is(origin, vlmPileType::stock);
        case vlmForce::octave:
            return Is(origin, vlmPileType::stock);
        default:
            return false;
        }
    return false;
}

bool ForceSpecialMove(const vlmSolitaireGame& game, const vlmCardLocation& origin,
                      const vlmCardLocation& destination) {
    switch (game.RulesSettings().forceAction) {
    case vlmForce::indianPatience:
        return Is(origin, vlmPileType::stock) && Is(destination, vlmPileType::tableau);
    case vlmForce::interment:
        return Is(origin, vlmPileType::reserve) && origin.pileIndex == 0 &&
               Is(destination, vlmPileType::reserve) && destination.pileIndex != 0;
    case vlmForce::seniorWrangler:
        return Is(origin, vlmPileType::reserve) && Is(destination, vlmPileType::foundation) &&
               origin.pileIndex == destination.pileIndex;
    case vlmForce::simplex: {
        if (!Is(origin, vlmPileType::tableau) || !Is(destination, vlmPileType::foundation))
            return false;
        const vlmPile* from = PileAt(game, origin);
        return from && origin.cardIndex == 0 && from->Count() == 4;
    }
    default:
        return false;
    }
}

// KLUDGE orsamerank: the base rule, or the base rule again with runs and
// builds of equal rank. The swapped settings are put back before returning.
bool CanMoveOrSameRank(vlmSolitaireGame& game, const vlmCardLocation& origin,
                       const vlmCardLocation& destination) {
    if (CanMoveCardsBase(game, origin, destination)) return true;
    vlmPile* from = game.PileAt(origin);
    vlmPile* to = game.PileAt(destination);
    if (!from || !to || from == to) return false;

    struct Saved {
        vlmPile& pile;
        std::int32_t seq, pattern, terminus;
        bool build;
        Saved(vlmPile& p, bool b)
            : pile(p), seq(b ? p.buildSeq : p.moveSeq), pattern(b ? p.buildPattern : p.movePattern),
              terminus(p.terminus), build(b) {
            (build ? pile.buildSeq : pile.moveSeq) = vlmSequence::same;
            (build ? pile.buildPattern : pile.movePattern) = vlmPattern::any;
            pile.terminus = vlmRank::none;
        }
        ~Saved() {
            (build ? pile.buildSeq : pile.moveSeq) = seq;
            (build ? pile.buildPattern : pile.movePattern) = pattern;
            pile.terminus = terminus;
        }
        Saved(const Saved&) = delete;
        Saved& operator=(const Saved&) = delete;
    };

    bool picked = false;
    {
        const Saved move(*from, false);
        picked = CanPickUp(*from, origin.cardIndex, destination, game.Carried());
    }
    if (!picked) return false;
    if (CanDrop(*to, destination.cardIndex, game.Carried(), origin)) return true;
    const Saved build(*to, true);
    return CanDrop(*to, destination.cardIndex, game.Carried(), origin);
}

} // namespace

bool IsFoundationSwapPair(const vlmSolitaireGame& game, const vlmCardLocation& origin,
                          const vlmCardLocation& destination) {
    if (!Is(origin, vlmPileType::foundation) || !Is(destination, vlmPileType::foundation))
        return false;
    const vlmPile* a = PileAt(game, origin);
    const vlmPile* b = PileAt(game, destination);
    if (!a || !b || a == b || a->Count() != 1 || b->Count() != 1) return false;
    return a->Bottom()->Rank() == b->base && b->Bottom()->Rank() == a->base;
}

bool CanMoveCards(vlmSolitaireGame& game, const vlmCardLocation& origin,
                  const vlmCardLocation& destination) {
    const vlmPile* to = PileAt(game, destination);
    if (!to || to->IsFull() || destination.cardIndex != to->Count()) return false;
    const vlmRulesSettings& rules = game.RulesSettings();

    if (Is(origin, vlmPileType::stock) && Is(destination, vlmPileType::waste)) return true;
    if (Is(destination, vlmPileType::tableau) && destination.cardIndex == 0 &&
        ForceFillsEmptyTableau(rules, origin, destination))
        return true;
    if (ForceFillsPile(rules, origin, destination)) return true;
    if (ForceSpecialMove(game, origin, destination)) return true;
    if (rules.kludge == vlmKludge::foundationSwap &&
        IsFoundationSwapPair(game, origin, destination))
        return true;
    if (rules.kludge == vlmKludge::orSameRank && Is(origin, vlmPileType::tableau) &&
        Is(destination, vlmPileType::tableau))
        return CanMoveOrSameRank(game, origin, destination);
    return CanMoveCardsBase(game, origin, destination);
}

bool CanMoveCardsBase(vlmSolitaireGame& game, const vlmCardLocation& origin,
                      const vlmCardLocation& destination) {
    if (origin.SamePile(destination)) return false;
    const vlmPile* from = PileAt(game, origin);
    if (!from || !CanPickUp(*from, origin.cardIndex, destination, game.Carried())) return false;
    const vlmPile* to = PileAt(game, destination);
    return to && CanDrop(*to, destination.cardIndex, game.Carried(), origin);
}

// ------------------------------------------------------------------ the dispatch

bool IsRecordablePileAction(std::int32_t code) {
    // Codes 1-7, 10-12, 14-20, 22, 29-40, 45-49, 52, 54-58, 61, 66-69, 72,
    // 79, 81-84; refreshstock is a kind 2 move, dealstocktowaste a card move
    // and the matching codes pair or group moves.
    struct Range {
        std::int32_t low, high;
    };
    static constexpr Range kRanges[] = {{1, 7},   {10, 12}, {14, 20}, {22, 22}, {29, 40},
                                        {45, 49}, {52, 52}, {54, 58}, {61, 61}, {66, 69},
                                        {72, 72}, {79, 79}, {81, 84}};
    for (const auto& [low, high] : kRanges)
        if (code >= low && code <= high) return true;
    return false;
}

bool IsWellFormed(const vlmSolitaireGame& game, const vlmMove& move) {
    const vlmDeck& deck = game.Deck();
    switch (move.kind) {
    case vlmMoveKind::cardMove: {
        const vlmPile* from = PileAt(game, move.from);
        const vlmPile* to = PileAt(game, move.to);
        if (!from || !to || from == to || from->locked || to->locked) return false;
        if (move.from.cardIndex < 0 || move.from.cardIndex >= from->Count()) return false;
        if (move.to.cardIndex < 0 || move.to.cardIndex > to->Count()) return false;
        // The serial names the lowest card moved; a record that disagrees
        // with the table is damaged, not a move.
        const vlmCard* card = deck.CardAt(move.a);
        return card && from->At(move.from.cardIndex) == card;
    }
    case vlmMoveKind::redeal:
        return PileAt(game, move.to) != nullptr;
    case vlmMoveKind::pair:
        return deck.CardAt(move.a) && deck.CardAt(move.b);
    case vlmMoveKind::valueList:
        if (move.n < 1 || move.n > vlmMove::kMaxValues) return false;
        for (std::int32_t i = 0; i < move.n; ++i)
            if (!deck.CardAt(move.values[static_cast<std::size_t>(i)])) return false;
        return true;
    case vlmMoveKind::cardState:
        return deck.CardAt(move.a) != nullptr;
    case vlmMoveKind::pileAction:
        return true;
    case vlmMoveKind::compound:
        return !move.Subs().empty();
    default:
        return false;
    }
}

bool IsLegalByKind(vlmSolitaireGame& game, const vlmMove& move) {
    switch (move.kind) {
    case vlmMoveKind::cardMove:
        return CanMoveCards(game, move.from, move.to);
    case vlmMoveKind::redeal: {
        const vlmPile* to = PileAt(game, move.to);
        return to && to->CanRedeal();
    }
    case vlmMoveKind::pair:
        return IsPairLegal(game, move.a, move.b);
    case vlmMoveKind::valueList:
        return IsGroupLegal(game, move.n, move.values.data());
    case vlmMoveKind::cardState: {
        const vlmCard* card = game.Deck().CardAt(move.a);
        if (!card) return false;
        switch (move.b) {
        case vlmCardStateOp::turnUp:
            return card->faceDown;
        case vlmCardStateOp::turnDown:
            return !card->faceDown;
        case vlmCardStateOp::toTop:
        case vlmCardStateOp::toBottom:
            return true;
        default:
            return false;
        }
    }
    case vlmMoveKind::pileAction:
        return IsRecordablePileAction(move.b);
    case vlmMoveKind::compound:
        return !move.Subs().empty() && game.IsMoveLegal(move.Subs().front());
    default:
        return false;
    }
}

} // namespace vlmRules

bool vlmSolitaireGame::IsMoveLegal(const vlmMove& move) {
    if (!vlmRules::IsWellFormed(*this, move)) return false;
    switch (vlmLegalityRuleFor(definition_.rules.legality)(*this, move)) {
    case vlmVerdict::legal:
        return true;
    case vlmVerdict::illegal:
        return false;
    case vlmVerdict::byKind:
        break;
    }
    return vlmRules::IsLegalByKind(*this, move);
}
