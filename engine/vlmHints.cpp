// Hints and move targets: the two searches that find a move for the player.
// The hint search finds one legal move anywhere on the table; the target
// search finds where a run the player clicked should go, by the game's FIND
// type. Both only propose moves and let the legality rules judge them.
//
// The rotating start indexes are program-wide and never reset: they only
// decide which of several legal moves comes first, so repeated hints and
// clicks spread over the table instead of repeating one pile.
#include "engine/vlmRuleTable.h"
#include "engine/vlmSolitaireGame.h"

#include <array>
#include <initializer_list>

namespace {

using Type = std::int32_t;
constexpr std::size_t kTypes = vlmPileType::kCardPileTypes + 1; // indexed by pile type

std::array<std::int32_t, kTypes> gSourceStart{};
std::array<std::int32_t, kTypes> gFirstCardStart{};
std::array<std::int32_t, kTypes> gPartnerStart{};
std::int32_t gTargetStart = 0;       // the standard search's tableau index
std::int32_t gSecondTargetStart = 0; // nonspace, insuit and stepping

std::int32_t& At(std::array<std::int32_t, kTypes>& indexes, Type type) {
    return indexes[static_cast<std::size_t>(type)];
}

// An index taken modulo the pile count when used.
std::int32_t Wrapped(std::int32_t index, std::int32_t count) {
    if (count <= 0) return 0;
    index %= count;
    return index < 0 ? index + count : index;
}

vlmCardLocation TopOf(const vlmPile& pile) {
    return {pile.PileType(), pile.typeIndex, pile.Count()};
}
vlmCardLocation CardOf(const vlmPile& pile, std::int32_t i) {
    return {pile.PileType(), pile.typeIndex, i};
}

// ------------------------------------------------------------------ matching hints

// The pair keywords whose piles offer matching hints: the full set, and the
// short set some pile types use.
bool InFullSet(std::int32_t code) {
    return (code >= 23 && code <= 27) || code == 41 || code == 50 || code == 51 || code == 53 ||
           code == 59 || (code >= 62 && code <= 64) || code == 85 || code == 86;
}
bool InShortSet(std::int32_t code) {
    return (code >= 23 && code <= 27) || (code >= 62 && code <= 64) || code == 86;
}

std::int32_t QuickActionOf(const vlmRulesSettings& rules, Type type) {
    switch (type) {
    case vlmPileType::stock:
        return rules.stock.quick;
    case vlmPileType::foundation:
        return rules.foundation.quick;
    case vlmPileType::tableau:
        return rules.tableau.quick;
    case vlmPileType::reserve:
        return rules.reserve.quick;
    case vlmPileType::waste:
        return rules.waste.quick;
    default:
        return vlmAction::none;
    }
}

struct TypeInSet {
    Type type;
    bool shortSet;
};

bool Offers(const vlmRulesSettings& rules, const TypeInSet& entry) {
    const std::int32_t code = QuickActionOf(rules, entry.type);
    return entry.shortSet ? InShortSet(code) : InFullSet(code);
}

constexpr TypeInSet kFirstCards[] = {{vlmPileType::reserve, false},
                                     {vlmPileType::tableau, false},
                                     {vlmPileType::waste, true},
                                     {vlmPileType::stock, false},
                                     {vlmPileType::foundation, false}};
constexpr TypeInSet kPartners[] = {{vlmPileType::foundation, false},
                                   {vlmPileType::waste, false},
                                   {vlmPileType::tableau, true},
                                   {vlmPileType::reserve, false},
                                   {vlmPileType::stock, false}};

// Visits the non-empty piles of a type once each from its rotating index;
// the index advances past every pile that yields nothing.
template <class Try>
bool Rotate(const vlmSolitaireGame& game, Type type, std::int32_t& start, Try&& attempt) {
    const auto piles = game.PilesOf(type);
    const std::int32_t count = static_cast<std::int32_t>(piles.size());
    start = Wrapped(start, count);
    for (std::int32_t visited = 0; visited < count; ++visited) {
        const vlmPile& pile = *piles[static_cast<std::size_t>(start)];
        if (pile.Count() > 0 && attempt(pile)) return true;
        start = (start + 1) % count;
    }
    return false;
}

// Indexes the search starts from: the program-wide ones, or copies of them
// when hints are only listed.
struct Starts {
    std::array<std::int32_t, kTypes>& source;
    std::array<std::int32_t, kTypes>& firstCard;
    std::array<std::int32_t, kTypes>& partner;
};

template <class Visit>
bool SearchMatching(const vlmSolitaireGame& game, Starts starts, Visit& visit) {
    const vlmRulesSettings& rules = game.RulesSettings();
    for (const TypeInSet& first : kFirstCards) {
        if (!Offers(rules, first)) continue;
        const bool found =
            Rotate(game, first.type, At(starts.firstCard, first.type), [&](const vlmPile& pile) {
                const std::int32_t a = pile.Top()->serial;
                for (const TypeInSet& partner : kPartners) {
                    if (!Offers(rules, partner)) continue;
                    const bool paired = Rotate(game, partner.type, At(starts.partner, partner.type),
                                               [&](const vlmPile& other) {
                                                   const vlmMove pair =
                                                       vlmMove::Pair(a, other.Top()->serial);
                                                   return game.IsMoveLegal(pair) && visit(pair);
                                               });
                    if (paired) return true;
                }
                return false;
            });
        if (found) return true;
    }
    return false;
}

// ------------------------------------------------------------------ moves between piles

// Whether the run from `index` may leave its pile, whatever the
// destination: move allowed, within the MOVE limits, its first card face up
// and free, and following the MOVE rule (with KLUDGE orsamerank, a run of
// one rank as well). The SOURCE set is left to the legality test.
bool CanLift(const vlmSolitaireGame& game, const vlmPile& pile, std::int32_t index) {
    if (pile.locked || !pile.canMoveFrom || index < 0 || index >= pile.Count()) return false;
    const std::int32_t run = pile.Count() - index;
    if ((pile.moveMax != 0 && run > pile.moveMax) || (pile.moveMin != 0 && run < pile.moveMin))
        return false;
    const vlmCard& first = *pile.At(index);
    if (first.faceDown || first.blocked) return false;
    if (vlmRules::FollowsMoveRule(pile, index)) return true;
    if (game.RulesSettings().kludge != vlmKludge::orSameRank) return false;
    const vlmRules::SequenceRule rule = vlmRules::MoveRuleOf(pile);
    return vlmRules::FollowsMoveRule(
        pile, index, {vlmSequence::same, vlmPattern::any, rule.step, vlmRank::none});
}

constexpr Type kDestinations[] = {vlmPileType::foundation, vlmPileType::waste, vlmPileType::tableau,
                                  vlmPileType::reserve, vlmPileType::stock};

template <class Visit>
bool SearchMovesFrom(const vlmSolitaireGame& game, const vlmPile& source, Visit& visit) {
    for (std::int32_t j = 0; j < source.Count(); ++j) {
        if (!CanLift(game, source, j)) continue;
        const vlmCardLocation origin = CardOf(source, j);
        const std::int32_t serial = source.At(j)->serial;
        for (Type type : kDestinations) {
            for (const vlmPile* to : game.PilesOf(type)) {
                // A run put back where it lies changes nothing.
                if (to == &source || to->IsFull()) continue;
                const vlmMove candidate = vlmMove::CardMove(serial, origin, TopOf(*to));
                if (game.IsMoveLegal(candidate) && visit(candidate)) return true;
            }
        }
    }
    return false;
}

constexpr Type kSources[] = {vlmPileType::reserve, vlmPileType::tableau, vlmPileType::stock,
                             vlmPileType::waste, vlmPileType::foundation};

// Offers every legal move in the order of the hint search until `visit`
// takes one (returns true).
template <class Visit>
bool SearchHints(const vlmSolitaireGame& game, Starts starts, Visit&& visit) {
    if (SearchMatching(game, starts, visit)) return true;
    for (Type type : kSources) {
        const bool found = Rotate(game, type, At(starts.source, type), [&](const vlmPile& pile) {
            return SearchMovesFrom(game, pile, visit);
        });
        if (found) return true;
    }
    return false;
}

// ------------------------------------------------------------------ targets

// Tries one destination for the carried run: the move to the pile's top.
bool TryPile(const vlmSolitaireGame& game, const vlmPile& to, vlmMove& move) {
    if (game.PileAt(move.from) == &to) return false;
    vlmMove candidate = move;
    candidate.to = TopOf(to);
    if (!game.IsMoveLegal(candidate)) return false;
    move = candidate;
    return true;
}

bool TryAll(const vlmSolitaireGame& game, Type type, vlmMove& move) {
    for (const vlmPile* pile : game.PilesOf(type))
        if (TryPile(game, *pile, move)) return true;
    return false;
}

// The tableau piles once each from a rotating index, which advances past
// every pile that fails and stays on the one that succeeds.
template <class Filter>
bool TryTableauFrom(const vlmSolitaireGame& game, std::int32_t& start, vlmMove& move,
                    Filter&& filter) {
    const auto piles = game.PilesOf(vlmPileType::tableau);
    const std::int32_t count = static_cast<std::int32_t>(piles.size());
    start = Wrapped(start, count);
    for (std::int32_t visited = 0; visited < count; ++visited) {
        const vlmPile& pile = *piles[static_cast<std::size_t>(start)];
        if (filter(pile) && TryPile(game, pile, move)) return true;
        start = (start + 1) % count;
    }
    return false;
}

bool Anything(const vlmPile&) {
    return true;
}
bool NotEmpty(const vlmPile& pile) {
    return pile.Count() > 0;
}

bool TargetStandard(const vlmSolitaireGame& game, vlmMove& move) {
    return TryAll(game, vlmPileType::foundation, move) ||
           TryTableauFrom(game, gTargetStart, move, Anything) ||
           TryAll(game, vlmPileType::reserve, move) || TryAll(game, vlmPileType::waste, move);
}
bool TargetLeftmost(const vlmSolitaireGame& game, vlmMove& move) {
    gTargetStart = 0;
    return TargetStandard(game, move);
}
bool TargetNonSpace(const vlmSolitaireGame& game, vlmMove& move) {
    return TryAll(game, vlmPileType::foundation, move) ||
           TryTableauFrom(game, gSecondTargetStart, move, NotEmpty) || TargetStandard(game, move);
}
bool TargetInSuit(const vlmSolitaireGame& game, vlmMove& move) {
    const vlmCard* lowest = game.Table().CardBySerial(move.a);
    const std::int32_t suit = lowest ? lowest->Suit() : vlmSuit::none;
    const auto ofSuit = [suit](const vlmPile& pile) {
        return pile.Count() > 0 && pile.Top()->Suit() == suit;
    };
    return TryAll(game, vlmPileType::foundation, move) ||
           TryTableauFrom(game, gSecondTargetStart, move, ofSuit) ||
           TryTableauFrom(game, gSecondTargetStart, move, NotEmpty) || TargetStandard(game, move);
}
bool TargetStepping(const vlmSolitaireGame& game, vlmMove& move) {
    if (TryAll(game, vlmPileType::foundation, move) ||
        TryTableauFrom(game, gSecondTargetStart, move, NotEmpty))
        return true;
    // A whole tableau pile may step aside onto a reserve.
    if (move.from.pileType == vlmPileType::tableau && move.from.cardIndex == 0 &&
        TryAll(game, vlmPileType::reserve, move))
        return true;
    return TargetStandard(game, move);
}

using Target = bool (*)(const vlmSolitaireGame&, vlmMove&);
constexpr auto kTargets = vlmRuleTable<Target, vlmFind::kLast>({
    {vlmFind::standard, TargetStandard},
    {vlmFind::nonSpace, TargetNonSpace},
    {vlmFind::inSuit, TargetInSuit},
    {vlmFind::leftmost, TargetLeftmost},
    {vlmFind::stepping, TargetStepping},
});
static_assert(kTargets.complete, "every FIND type has its search");

} // namespace

bool vlmSolitaireGame::FindHint(vlmMove& move) const {
    return SearchHints(*this, {gSourceStart, gFirstCardStart, gPartnerStart},
                       [&move](const vlmMove& found) {
                           move = found;
                           return true;
                       });
}

std::vector<vlmMove> vlmSolitaireGame::ListHints() const {
    auto source = gSourceStart;
    auto firstCard = gFirstCardStart;
    auto partner = gPartnerStart;
    std::vector<vlmMove> hints;
    SearchHints(*this, {source, firstCard, partner}, [&hints](const vlmMove& found) {
        hints.push_back(found);
        return false;
    });
    return hints;
}

bool vlmSolitaireGame::FindTarget(vlmMove& move) const {
    const std::int32_t type = table_.Rules().find;
    return kTargets[kTargets.Has(type) ? type : vlmFind::standard](*this, move);
}

bool vlmSolitaireGame::FindRunAndTarget(const vlmCardLocation& pileAt, vlmMove& move) const {
    const vlmPile* pile = PileAt(pileAt);
    if (!pile) return false;
    for (std::int32_t i = 0; i < pile->Count(); ++i) {
        const vlmCard& card = *pile->At(i);
        const std::int32_t run = pile->Count() - i;
        if (card.faceDown || card.blocked) continue;
        if ((pile->moveMax != 0 && run > pile->moveMax) ||
            (pile->moveMin != 0 && run < pile->moveMin))
            continue;
        vlmMove candidate = vlmMove::CardMove(card.serial, CardOf(*pile, i), {});
        if (FindTarget(candidate)) {
            move = candidate;
            return true;
        }
    }
    return false;
}

bool vlmSolitaireGame::RetargetToTop(vlmMove& move) const {
    const vlmPile* to = PileAt(move.to);
    if (!to || to->IsFull()) return false;
    move.to.cardIndex = to->Count();
    return IsMoveLegal(move);
}

bool vlmSolitaireGame::CanMoveCarriedRun(const vlmCardLocation& origin) const {
    const vlmPile* pile = PileAt(origin);
    return !pile || CanLift(*this, *pile, origin.cardIndex);
}

bool vlmSolitaireGame::PlayHint() {
    vlmMove move;
    if (!FindHint(move)) {
        table_.PlaySound(vlmSound::error);
        return false;
    }
    ApplyMove(move);
    table_.PlaySound(vlmSound::card);
    RecordMove(move);
    return true;
}
