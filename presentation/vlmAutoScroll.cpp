/*
 * Scrolls the table while the pointer rests near an edge. PointerAt records the position and arms
 * the first tick; Tick then works from the last recorded position and arms itself again until no
 * edge is near.
 */
#include "presentation/vlmAutoScroll.h"

vlmAutoScroll::vlmAutoScroll(vlmTableLayout& layout, vlmAnimationTimer& timer,
                             std::function<void()> scrolled)
    : layout_(layout), timer_(timer), scrolled_(std::move(scrolled)) {}

vlmAutoScroll::~vlmAutoScroll() {
    Stop();
}

void vlmAutoScroll::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) Stop();
}

void vlmAutoScroll::Stop() {
    if (running_) timer_.Cancel();
    running_ = false;
}

// A pointer outside the area (the pointer is captured while dragging)
// counts as nearest to the edge it passed.
int vlmAutoScroll::StepX(int edge) const {
    const clRect& area = layout_.TableArea();
    int step = 0;
    // With an area from 0 to 639 and an edge of 15, x up to 14 steps left and x from 625 steps
    // right. In an area so narrow that both hold, the steps cancel out.
    if (x_ - area.x < edge) step -= vlmTableLayout::kScrollLine;
    if (area.x + area.width - 1 - x_ < edge) step += vlmTableLayout::kScrollLine;
    return step;
}

int vlmAutoScroll::StepY(int edge) const {
    const clRect& area = layout_.TableArea();
    int step = 0;
    if (y_ - area.y < edge) step -= vlmTableLayout::kScrollLine;
    if (area.y + area.height - 1 - y_ < edge) step += vlmTableLayout::kScrollLine;
    return step;
}

void vlmAutoScroll::PointerAt(int x, int y) {
    x_ = x;
    y_ = y;
    // While a tick is armed only the position is updated; arming again would put the tick off with
    // every move.
    if (running_ || !enabled_ || !layout_.Scrolling()) return;
    if (StepX(kStartEdge) == 0 && StepY(kStartEdge) == 0) return;
    running_ = true;
    timer_.Arm(kFirstDelay, [this] { Tick(); });
}

void vlmAutoScroll::Tick() {
    // The one-shot timer has fired, so a return below leaves scrolling stopped until PointerAt
    // starts it again.
    running_ = false;
    // The wider edge keeps a scroll going: a pointer 20 pixels from the edge does not start one
    // but continues it.
    const int dx = StepX(kScrollEdge), dy = StepY(kScrollEdge);
    if (!enabled_ || !layout_.Scrolling() || (dx == 0 && dy == 0)) return;
    if (layout_.ScrollTo(layout_.ScrollX() + dx, layout_.ScrollY() + dy) && scrolled_) scrolled_();
    // Armed again even when the table could not move further; only `scrolled_` depends on a real
    // move.
    running_ = true;
    timer_.Arm(kRepeatDelay, [this] { Tick(); });
}
