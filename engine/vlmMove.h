#pragma once
// One recorded change of the table: a card move, a stock or pile action, a
// card turned, or a compound of those. The history keeps these records; the
// position is rebuilt from them by replaying them on a fresh deal, so a
// record holds only what names the change (serials, locations, codes), never
// pointers.

#include "engine/vlmCardLocation.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vlmMoveKind {
enum Code : std::int32_t {
    empty = 0,
    cardMove = 1,   // a = serial of the (bottom) card, from, to
    redeal = 2,     // the first waste turned back onto the first stock
    pair = 3,       // an operation on two cards a, b (matching)
    valueList = 4,  // an operation on up to 16 values
    cardState = 5,  // a = card serial, b = operation
    pileAction = 6, // b = action code
    compound = 7,   // sub-records applied in order
};
inline constexpr std::int32_t kLast = 7;
} // namespace vlmMoveKind

// Operations of a card-state record (kind 5).
namespace vlmCardStateOp {
enum Code : std::int32_t { turnUp = 1, toTop = 2, toBottom = 3, turnDown = 4 };
} // namespace vlmCardStateOp

class vlmMove {
public:
    static constexpr std::int32_t kMaxValues = 16;
    // A compound never holds more; further follow-ups start a new record.
    static constexpr std::int32_t kMaxSubs = 64;

    vlmMove() = default;
    // Copies carry the values only for kind 4 and the sub-records only for
    // kind 7, so a record never drags along stale data of another kind.
    vlmMove(const vlmMove& other);
    vlmMove& operator=(const vlmMove& other);
    vlmMove(vlmMove&&) noexcept = default;
    vlmMove& operator=(vlmMove&&) noexcept = default;

    static vlmMove CardMove(std::int32_t serial, const vlmCardLocation& from,
                            const vlmCardLocation& to);
    static vlmMove Redeal(const vlmCardLocation& waste, const vlmCardLocation& stock);
    static vlmMove Pair(std::int32_t first, std::int32_t second);
    static vlmMove Values(const std::int32_t* values, std::int32_t count);
    static vlmMove CardState(std::int32_t serial, std::int32_t operation);
    static vlmMove PileAction(std::int32_t code);
    // A compound of the given records (at most kMaxSubs are kept).
    static vlmMove Compound(const std::vector<vlmMove>& parts);

    // Record equality as the history uses it to keep the redo list: only the
    // fields that name the change of each kind are compared.
    bool operator==(const vlmMove& other) const;

    // Cards the record takes out of play: a matched pair (one card when a
    // card matched alone), a matched group, and those of its sub-records.
    std::int32_t CardsRemoved() const;

    // Appends a copy of `part` to a compound; false when full or not kind 7.
    bool AppendSub(const vlmMove& part);
    const std::vector<vlmMove>& Subs() const { return subs_; }

    std::int32_t kind = vlmMoveKind::empty;
    std::int32_t a = -1;
    std::int32_t b = -1;
    vlmCardLocation from;
    vlmCardLocation to;
    std::int32_t n = 0; // values of kind 4, sub-records of kind 7
    std::array<std::int32_t, kMaxValues> values{};

private:
    std::vector<vlmMove> subs_; // kind 7 only; n == subs_.size()
};
