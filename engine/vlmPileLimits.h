#pragma once
// Fixed sizes of a game's pile tables.

#include "engine/vlmCodes.h"

#include <cstdint>

namespace vlmPileLimits {
inline constexpr std::int32_t kAll = 128;
inline constexpr std::int32_t kStocks = 4;
inline constexpr std::int32_t kFoundations = 48;
inline constexpr std::int32_t kTableau = 108;
inline constexpr std::int32_t kReserves = 32;
inline constexpr std::int32_t kWastes = 8;
inline constexpr std::int32_t kSymbols = 4;

// Capacity of a PILE without size, of the piles that default to it, and of
// the game's internal groups (carried cards, scratch, work pile).
inline constexpr std::uint32_t kDefaultCapacity = 216;

// Table size for a pile type; 0 for anything but 1..6.
constexpr std::int32_t ForType(std::int32_t pileType) {
    switch (pileType) {
    case vlmPileType::stock:
        return kStocks;
    case vlmPileType::foundation:
        return kFoundations;
    case vlmPileType::tableau:
        return kTableau;
    case vlmPileType::reserve:
        return kReserves;
    case vlmPileType::waste:
        return kWastes;
    case vlmPileType::symbol:
        return kSymbols;
    default:
        return 0;
    }
}
} // namespace vlmPileLimits
