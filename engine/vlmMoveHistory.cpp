/*
 * Keeps one array of records with a cursor, position_, between the applied and the redoable ones.
 * Undo and redo move the cursor and hand out pointers into the array, which a later growth in Add
 * can invalidate. New moves are written at the cursor, and 0 <= position_ <= count_ holds
 * throughout.
 */
#include "engine/vlmMoveHistory.h"

#include <new>

vlmMoveHistory::vlmMoveHistory() : records_(kGrowth) {}

bool vlmMoveHistory::EnsureRoom() {
    if (position_ < Capacity()) return true;
    try {
        // At 4096 records the array grows to 8192; a failed resize leaves the old array intact.
        records_.resize(records_.size() + kGrowth);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void vlmMoveHistory::Add(const vlmMove& move) {
    if (!EnsureRoom()) {
        // Out of memory: start over with this move as the only record rather
        // than write past the array.
        count_ = position_ = 0;
        if (records_.empty()) return;
    }
    if (position_ < count_ && records_[position_] == move) {
        ++position_;
        return;
    }
    // With position_ at 3 of 5 records, a different move goes into slot 3 and both counters become
    // 4, so the old slot 4 is out of reach.
    records_[position_] = move;
    ++position_;
    count_ = position_;
}

void vlmMoveHistory::AddMerged(const vlmMove& move) {
    if (position_ > 0) {
        vlmMove& last = records_[position_ - 1];
        switch (last.kind) {
        case vlmMoveKind::cardMove:
        case vlmMoveKind::pair:
        case vlmMoveKind::valueList:
            // Both records are copied into the list before last is overwritten.
            last = vlmMove::Compound({last, move});
            return;
        case vlmMoveKind::compound:
            if (last.AppendSub(move)) return;
            break;
        default:
            break;
        }
    }
    Add(move);
}

const vlmMove* vlmMoveHistory::StepBack() {
    if (position_ == 0) return nullptr;
    --position_;
    return &records_[position_];
}

const vlmMove* vlmMoveHistory::StepForward() {
    if (position_ >= count_) return nullptr;
    return &records_[position_++];
}

void vlmMoveHistory::SetPosition(std::int32_t p) {
    if (p >= 0 && p <= count_) position_ = p;
}

void vlmMoveHistory::Clear() {
    count_ = position_ = 0;
}

void vlmMoveHistory::CopyFrom(const vlmMoveHistory& other) {
    if (this == &other) return;
    records_ = other.records_;
    count_ = other.count_;
    position_ = other.position_;
}

const vlmMove* vlmMoveHistory::At(std::int32_t i) const {
    if (i < 0 || i >= count_) return nullptr;
    return &records_[i];
}
