/*
 * Tells whether a pile, named by type and typeIndex, belongs to a set: the type picks one entry,
 * which then tests the index.
 */
#include "engine/vlmPileTypeSet.h"

#include "engine/vlmCodes.h"

#include <cstddef>

bool vlmPileTypeSetEntry::Contains(std::int32_t index) const {
    const bool on = allowed != 0;
    // A zero allowed inverts the test: with lowIndex 2 and highIndex -1, index 2 is refused and 3
    // admitted.
    if (highIndex < 0) return (index == lowIndex) == on;
    // 0 to 0 stands for every index, so pile 0 alone needs highIndex -1.
    if (highIndex == 0 && lowIndex == 0) return on;
    return (index >= lowIndex && index <= highIndex) == on;
}

vlmPileTypeSetEntry* vlmPileTypeSet::Entry(std::int32_t pileType) {
    if (pileType < vlmPileType::stock || pileType > vlmPileType::waste) return nullptr;
    return &entries[static_cast<std::size_t>(pileType - vlmPileType::stock)];
}

const vlmPileTypeSetEntry* vlmPileTypeSet::Entry(std::int32_t pileType) const {
    if (pileType < vlmPileType::stock || pileType > vlmPileType::waste) return nullptr;
    return &entries[static_cast<std::size_t>(pileType - vlmPileType::stock)];
}

bool vlmPileTypeSet::Contains(std::int32_t pileType, std::int32_t typeIndex) const {
    const vlmPileTypeSetEntry* entry = Entry(pileType);
    return entry && entry->Contains(typeIndex);
}
