#pragma once
// Which piles of each card-pile type a pile may give to, take from or be
// filled from: one entry per type stock, foundation, tableau, reserve, waste.

#include <array>
#include <cstdint>

struct vlmPileTypeSetEntry {
    std::int32_t allowed = 1;
    std::int32_t highIndex = 0; // -1: lowIndex alone
    std::int32_t lowIndex = 0;

    bool Contains(std::int32_t index) const;
    bool operator==(const vlmPileTypeSetEntry&) const = default;
};

struct vlmPileTypeSet {
    // Fresh sets admit every card pile.
    std::array<vlmPileTypeSetEntry, 5> entries{};

    // Entry for pile type 1..5; none for symbols or anything else.
    vlmPileTypeSetEntry* Entry(std::int32_t pileType);
    const vlmPileTypeSetEntry* Entry(std::int32_t pileType) const;

    // Symbol piles and unknown types are in no set.
    bool Contains(std::int32_t pileType, std::int32_t typeIndex) const;
    bool operator==(const vlmPileTypeSet&) const = default;
};
