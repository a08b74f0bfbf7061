#pragma once
// The undo and redo history of one deal: records 0..Position()-1 are on the
// table, records Position()..Count()-1 form the redo list. Together with the
// game number it is all that is needed to rebuild a position.

#include "engine/vlmMove.h"

#include <cstdint>
#include <vector>

class vlmMoveHistory {
public:
    static constexpr std::int32_t kGrowth = 4096;

    vlmMoveHistory();

    // Records a move. Making again the move that the redo list starts with
    // keeps the redo list; any other move drops it.
    void Add(const vlmMove& move);
    // Records a follow-up action as part of the last applied record, so one
    // undo takes both back; behaves as Add when there is nothing to merge
    // with (kinds 0, 2, 5, 6, or a compound already holding 64 records).
    void AddMerged(const vlmMove& move);

    // The record to undo (position moves back), or null at the start.
    const vlmMove* StepBack();
    // The record to redo or replay (position moves on), or null at the end.
    const vlmMove* StepForward();
    // Ignored unless 0 <= p <= Count().
    void SetPosition(std::int32_t p);
    // Forgets every record; the array is kept for the next deal.
    void Clear();
    void CopyFrom(const vlmMoveHistory& other);

    std::int32_t Position() const { return position_; }
    std::int32_t Count() const { return count_; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(records_.size()); }
    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < count_; }
    // Record i of 0..Count()-1, or null.
    const vlmMove* At(std::int32_t i) const;

private:
    // Makes room for a record at `position_`; false when memory ran out.
    bool EnsureRoom();

    std::vector<vlmMove> records_; // size is the capacity
    std::int32_t count_ = 0;
    std::int32_t position_ = 0;
};
