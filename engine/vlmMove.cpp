/*
 * Builds, copies and compares the records of table changes, with kind deciding which of the shared
 * fields have meaning. The static makers start from a default record and fill just the fields of
 * their kind, so an unused a or b stays -1 and unused locations keep their default. Compounds hold
 * further records in subs_, grown through AppendSub, which keeps n in step with the vector.
 * Copying and equality follow the same split by kind.
 */
#include "engine/vlmMove.h"

#include <algorithm>

namespace {

// A record read from outside may carry any n; comparisons and copies never
// look past the value array.
std::int32_t ValueCount(std::int32_t n) {
    return std::clamp(n, 0, vlmMove::kMaxValues);
}

} // namespace

vlmMove::vlmMove(const vlmMove& other)
    : kind(other.kind), a(other.a), b(other.b), from(other.from), to(other.to), n(other.n) {
    // n itself is copied as it stands: a record with n = 20 yields 16 copied values and still says
    // 20.
    if (kind == vlmMoveKind::valueList)
        std::copy_n(other.values.begin(), ValueCount(n), values.begin());
    if (kind == vlmMoveKind::compound) {
        subs_ = other.subs_;
        n = static_cast<std::int32_t>(subs_.size());
    }
}

vlmMove& vlmMove::operator=(const vlmMove& other) {
    if (this != &other) {
        // The copy is finished before the target changes, so a failed allocation leaves it as it
        // was, and the source may even be one of the target's own sub-records.
        vlmMove copy(other);
        *this = std::move(copy);
    }
    return *this;
}

vlmMove vlmMove::CardMove(std::int32_t serial, const vlmCardLocation& origin,
                          const vlmCardLocation& destination) {
    vlmMove m;
    m.kind = vlmMoveKind::cardMove;
    m.a = serial;
    m.from = origin;
    m.to = destination;
    return m;
}

vlmMove vlmMove::Redeal(const vlmCardLocation& waste, const vlmCardLocation& stock) {
    vlmMove m;
    m.kind = vlmMoveKind::redeal;
    m.from = waste;
    m.to = stock;
    return m;
}

vlmMove vlmMove::Pair(std::int32_t first, std::int32_t second) {
    vlmMove m;
    m.kind = vlmMoveKind::pair;
    m.a = first;
    m.b = second;
    return m;
}

vlmMove vlmMove::Values(const std::int32_t* list, std::int32_t count) {
    vlmMove m;
    m.kind = vlmMoveKind::valueList;
    m.n = list ? ValueCount(count) : 0;
    std::copy_n(list, m.n, m.values.begin());
    return m;
}

vlmMove vlmMove::CardState(std::int32_t serial, std::int32_t operation) {
    vlmMove m;
    m.kind = vlmMoveKind::cardState;
    m.a = serial;
    m.b = operation;
    return m;
}

vlmMove vlmMove::PileAction(std::int32_t code) {
    vlmMove m;
    m.kind = vlmMoveKind::pileAction;
    m.b = code;
    return m;
}

vlmMove vlmMove::Compound(const std::vector<vlmMove>& parts) {
    vlmMove m;
    m.kind = vlmMoveKind::compound;
    // A nested compound counts as one part; of 70 parts the first 64 are kept.
    for (const vlmMove& part : parts)
        if (!m.AppendSub(part)) break;
    return m;
}

std::int32_t vlmMove::CardsRemoved() const {
    switch (kind) {
    case vlmMoveKind::pair:
        return a == b ? 1 : 2;
    case vlmMoveKind::valueList:
        return std::clamp(n, 0, kMaxValues);
    case vlmMoveKind::compound: {
        std::int32_t removed = 0;
        for (const vlmMove& sub : subs_) removed += sub.CardsRemoved();
        return removed;
    }
    default:
        return 0;
    }
}

bool vlmMove::AppendSub(const vlmMove& part) {
    if (kind != vlmMoveKind::compound || subs_.size() >= static_cast<std::size_t>(kMaxSubs))
        return false;
    subs_.push_back(part);
    n = static_cast<std::int32_t>(subs_.size());
    return true;
}

bool vlmMove::operator==(const vlmMove& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
    case vlmMoveKind::empty:
    case vlmMoveKind::redeal:
        // A redeal's locations are left out, so two redeals match whatever piles they name.
        return true;
    case vlmMoveKind::cardMove:
        return a == other.a && from == other.from && to == other.to;
    case vlmMoveKind::pair:
    case vlmMoveKind::cardState:
        return a == other.a && b == other.b;
    case vlmMoveKind::pileAction:
        // The same code on another pile may do something else (another
        // allowance, another shuffle), so a redo kept for it would be wrong.
        return b == other.b && from.SamePile(other.from);
    case vlmMoveKind::valueList: {
        if (n != other.n) return false;
        const std::int32_t count = ValueCount(n);
        return std::equal(values.begin(), values.begin() + count, other.values.begin());
    }
    case vlmMoveKind::compound:
        // An empty compound equals nothing, itself included.
        return n == other.n && !subs_.empty() && subs_ == other.subs_;
    default:
        // A record of unknown kind matches nothing, so making it again drops the redo list.
        return false;
    }
}
