// The defaults that give each pile class its character before the game
// definition applies its own settings.

#include "engine/vlmPile.h"

namespace {
constexpr std::int32_t kTabKey = 9;
constexpr std::int32_t kWKey = 87;
constexpr std::int32_t kRedealTableauAction = 1; // ACTION "redealtableau"
} // namespace

vlmStock::vlmStock(std::int32_t index)
    : vlmPile(vlmPileType::stock, vlmPileLimits::kDefaultCapacity) {
    // vlmPileTable::Add passes the type's count before the new pile goes in, so the third stock
    // gets 2 and typeIndex matches its place in the table.
    typeIndex = index;
    locked = false;
    canMoveFrom = true;
    emptySymbol = vlmEmptySymbol::noDeal;
    shortcutKey = kTabKey;
}

// The second argument is the capacity, given here as the King's rank: room for one suit built from
// ace to king.
vlmFoundation::vlmFoundation(std::int32_t index) : vlmPile(vlmPileType::foundation, vlmRank::king) {
    typeIndex = index;
    locked = false;
    canMoveFrom = true;
    canBuildOn = true;
    emptySymbol = vlmEmptySymbol::ForRank(vlmRank::ace);
    base = vlmRank::ace;
    terminus = vlmRank::king;
    moveSeq = vlmSequence::any;
    // Cards leave one at a time, so there is no run to check and moveSeq can stay any.
    moveMax = 1;
    buildSeq = vlmSequence::up;
    buildPattern = vlmPattern::inSuit;
    buildMax = 1;
}

// Sets no moveMax or buildMax; for tableau piles, update rules such as FreeCellLimits work these
// out again from the empty spaces.
vlmStore::vlmStore(std::int32_t index)
    : vlmPile(vlmPileType::tableau, vlmPileLimits::kDefaultCapacity) {
    typeIndex = index;
    locked = false;
    canMoveFrom = true;
    canBuildOn = true;
    emptySymbol = vlmEmptySymbol::blank;
    base = vlmRank::any;
    // Building goes down, so a column ends at the ace, the reverse of a foundation.
    terminus = vlmRank::ace;
    moveSeq = vlmSequence::down;
    movePattern = vlmPattern::inSuit;
    buildSeq = vlmSequence::down;
    buildPattern = vlmPattern::inSuit;
}

vlmReserve::vlmReserve(std::int32_t index)
    : vlmPile(vlmPileType::reserve, vlmPileLimits::kDefaultCapacity) {
    typeIndex = index;
    locked = false;
    canMoveFrom = true;
    canBuildOn = true;
    emptySymbol = vlmEmptySymbol::blank;
    base = vlmRank::any;
    moveSeq = vlmSequence::any;
    buildSeq = vlmSequence::any;
}

// Building is allowed but no buildSeq is chosen here; WasteUpOrDown sets it from the top card in
// the games that play onto the waste.
vlmWaste::vlmWaste(std::int32_t index)
    : vlmPile(vlmPileType::waste, vlmPileLimits::kDefaultCapacity) {
    typeIndex = index;
    locked = false;
    canMoveFrom = true;
    canBuildOn = true;
    emptySymbol = vlmEmptySymbol::blank;
    shortcutKey = kWKey;
    moveSeq = vlmSequence::any;
    moveMax = 1;
}

vlmSymbol::vlmSymbol(std::int32_t index) : vlmPile(vlmPileType::symbol, 1) {
    typeIndex = index;
    locked = false;
    emptySymbol = vlmEmptySymbol::redeal;
    quickAction = kRedealTableauAction;
    shortcutKey = kTabKey;
    anchorActive = true;
}

// Fills in location although it returns false, so false does not mean that location was left
// alone; topSerial keeps the caller's value.
bool vlmSymbol::GetLocation(vlmCardLocation& location, std::int32_t& /*topSerial*/) const {
    location = {vlmPileType::symbol, typeIndex, 0};
    return false;
}
