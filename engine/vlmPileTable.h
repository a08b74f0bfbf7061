#pragma once
// The piles of one game. Every pile is kept twice: in the list of all piles in
// definition order, and in the table of its type, where its position is its
// typeIndex. The tables have the fixed sizes of vlmPileLimits; a pile that
// does not fit is not made. The table owns its piles.

#include "engine/vlmCodes.h"
#include "engine/vlmPile.h"
#include "engine/vlmPileLimits.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class vlmPileTable {
public:
    vlmPileTable() = default;
    vlmPileTable(const vlmPileTable&) = delete;
    vlmPileTable& operator=(const vlmPileTable&) = delete;
    vlmPileTable(vlmPileTable&&) = default;
    vlmPileTable& operator=(vlmPileTable&&) = default;

    // Room for n more piles of `type`, in its table and in the list of all.
    bool HasRoomFor(std::int32_t type, std::int64_t n) const {
        if (!vlmPileType::IsValid(type) || n < 0) return false;
        return CountOf(type) + n <= vlmPileLimits::ForType(type) &&
               Count() + n <= vlmPileLimits::kAll;
    }

    // Makes a pile of `type` (1..6) with its class defaults at the end of
    // both lists; null when the type is invalid or there is no room.
    vlmPile* Add(std::int32_t type) {
        if (!HasRoomFor(type, 1)) return nullptr;
        std::int32_t index = CountOf(type);
        std::unique_ptr<vlmPile> pile;
        switch (type) {
        case vlmPileType::stock:
            pile = std::make_unique<vlmStock>(index);
            break;
        case vlmPileType::foundation:
            pile = std::make_unique<vlmFoundation>(index);
            break;
        case vlmPileType::tableau:
            pile = std::make_unique<vlmStore>(index);
            break;
        case vlmPileType::reserve:
            pile = std::make_unique<vlmReserve>(index);
            break;
        case vlmPileType::waste:
            pile = std::make_unique<vlmWaste>(index);
            break;
        default:
            pile = std::make_unique<vlmSymbol>(index);
            break;
        }
        vlmPile* raw = pile.get();
        all_.push_back(raw);
        byType_[static_cast<size_t>(type)].push_back(raw);
        owned_.push_back(std::move(pile));
        return raw;
    }

    std::int32_t Count() const { return static_cast<std::int32_t>(all_.size()); }
    std::int32_t CountOf(std::int32_t type) const {
        return static_cast<std::int32_t>(OfType(type).size());
    }
    std::span<vlmPile* const> All() const { return all_; }
    // The table of one type; empty for anything but 1..6.
    std::span<vlmPile* const> OfType(std::int32_t type) const {
        if (!vlmPileType::IsValid(type)) return {};
        return byType_[static_cast<size_t>(type)];
    }
    vlmPile* At(std::int32_t i) const {
        return i >= 0 && i < Count() ? all_[static_cast<size_t>(i)] : nullptr;
    }
    vlmPile* Find(std::int32_t type, std::int32_t typeIndex) const {
        auto piles = OfType(type);
        return typeIndex >= 0 && typeIndex < static_cast<std::int32_t>(piles.size())
                   ? piles[static_cast<size_t>(typeIndex)]
                   : nullptr;
    }

    void Clear() {
        all_.clear();
        for (auto& table : byType_) table.clear();
        owned_.clear();
    }

private:
    std::vector<std::unique_ptr<vlmPile>> owned_;
    std::vector<vlmPile*> all_;
    std::array<std::vector<vlmPile*>, vlmPileType::kLast + 1> byType_; // [0] stays empty
};
