#pragma once
// Automatic scrolling: a pointer near an edge of a table larger than the
// window scrolls it toward that edge, first after a pause and then a line
// at a time, until the pointer leaves the edges. Ticks come from an outside
// one-shot timer, so a fake timer drives the tests.

#include "presentation/vlmAnimation.h"
#include "presentation/vlmTableLayout.h"

#include <functional>

class vlmAutoScroll {
public:
    static constexpr int kStartEdge = 15;  // pixels: a pointer this near an edge starts it
    static constexpr int kScrollEdge = 32; // pixels: each tick scrolls toward edges this near
    static constexpr int kFirstDelay = 100;
    static constexpr int kRepeatDelay = 20;

    // `scrolled` runs after every tick that moved the table. The layout and
    // timer must outlive this.
    vlmAutoScroll(vlmTableLayout& layout, vlmAnimationTimer& timer,
                  std::function<void()> scrolled = {});
    ~vlmAutoScroll();
    vlmAutoScroll(const vlmAutoScroll&) = delete;
    vlmAutoScroll& operator=(const vlmAutoScroll&) = delete;

    // The player's "autoscroll" option.
    void SetEnabled(bool on);
    // The pointer moved to (x, y) in window coordinates.
    void PointerAt(int x, int y);
    void Stop();
    bool Running() const { return running_; }

private:
    // The scroll step toward the edges within `edge` pixels of the pointer.
    int StepX(int edge) const;
    int StepY(int edge) const;
    void Tick();

    vlmTableLayout& layout_;
    vlmAnimationTimer& timer_;
    std::function<void()> scrolled_;
    bool enabled_ = true;
    bool running_ = false;
    int x_ = 0;
    int y_ = 0;
};
