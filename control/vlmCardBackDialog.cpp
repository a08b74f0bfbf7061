/*
 * Keeps the state behind the strip of backs: the set shown, its number of backs, the selected one
 * and the first one visible. The constructor and ChooseSet both end in Open, which starts from the
 * host's current back. Pressing and scrolling touch only this state, while ChooseSet swaps the
 * host's backs at once. Ok therefore has just the selected back to hand over, and Cancel has to
 * bring back the set remembered at the start.
 */
#include "control/vlmCardBackDialog.h"

#include <algorithm>

vlmCardBackDialog::vlmCardBackDialog(vlmBackSetHost& host, std::vector<std::string> descriptions,
                                     std::string current, int count)
    : host_(host), descriptions_(std::move(descriptions)), remembered_(current),
      shown_(std::move(current)), count_(std::max(count, 0)) {
    Open(host_.CurrentBack());
}

void vlmCardBackDialog::Open(int back) {
    selected_ = back >= 0 && back < count_ ? back : 0;
    // The selection shows as the second cell, unless that leaves the end of
    // the strip empty.
    first_ = 0;
    if (selected_ > 5) {
        first_ = selected_ - 1;
        // With 20 backs, back 8 gives first_ 7. With 10, 10 < 13 holds, so first_ becomes 4 and
        // the strip shows 4 to 9.
        if (count_ < selected_ + 5) first_ = std::max(count_ - kCells, 0);
    }
}

std::vector<vlmCardBackDialog::Cell> vlmCardBackDialog::Cells() const {
    std::vector<Cell> cells;
    for (int i = 0; i < kCells; ++i) {
        const int back = first_ + i < count_ ? first_ + i : -1;
        cells.push_back({i, back, back >= 0 && back == selected_});
    }
    return cells;
}

void vlmCardBackDialog::Press(int x, int backWidth) {
    if (count_ == 0 || x < 0 || backWidth <= 0) return;
    // With backs 71 wide, x = 200 gives 200 / 75 = 2, the third cell; a press on an empty cell
    // selects the last back.
    selected_ = std::min(x / (backWidth + kGap) + first_, count_ - 1);
}

bool vlmCardBackDialog::ScrollBy(Scroll code, int thumb) {
    int first = first_;
    switch (code) {
    case Scroll::lineLeft:
        first -= 1;
        break;
    case Scroll::lineRight:
        first += 1;
        break;
    case Scroll::pageLeft:
        first -= kCells;
        break;
    case Scroll::pageRight:
        first += kCells;
        break;
    case Scroll::thumb:
        first = thumb;
        break;
    case Scroll::home:
        first = 0;
        break;
    case Scroll::end:
        first = count_ - kCells;
        break;
    case Scroll::other:
        return false;
    }
    // Brings every case into range: with 3 backs, end yields -3 and becomes 0.
    first = std::clamp(first, 0, ScrollMax());
    const bool changed = first != first_;
    first_ = first;
    return changed;
}

bool vlmCardBackDialog::ChooseSet(const std::string& description) {
    if (description == shown_) return false;
    shown_ = description;
    count_ = std::max(host_.UseBackSet(description), 0);
    Open(host_.CurrentBack());
    return true;
}

void vlmCardBackDialog::Ok() {
    if (selected_ >= 0 && selected_ < count_) host_.SetBack(selected_);
}

void vlmCardBackDialog::Cancel() {
    if (shown_ != remembered_) host_.UseBackSet(remembered_);
}
