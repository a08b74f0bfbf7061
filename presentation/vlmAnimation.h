#pragma once
// One animation: a composite picture of moving cards flown along a straight
// line in a fixed number of steps, one step per tick of an outside one-shot
// timer. The window's timer posts the tick to the event loop; the tests use
// a fake timer and tick by hand. Nothing here waits.

#include "control/vlmDialogGeometry.h"
#include "lib/clImage.h"
#include "presentation/vlmSprite.h"

#include <functional>

// A one-shot millisecond timer from outside. Arm replaces any armed tick.
class vlmAnimationTimer {
public:
    virtual ~vlmAnimationTimer() = default;
    virtual void Arm(int milliseconds, std::function<void()> tick) = 0;
    virtual void Cancel() = 0;
};

class vlmAnimation {
public:
    vlmAnimation(vlmSpriteList& sprites, vlmAnimationTimer& timer)
        : sprites_(sprites), timer_(timer) {}
    ~vlmAnimation();
    vlmAnimation(const vlmAnimation&) = delete;
    vlmAnimation& operator=(const vlmAnimation&) = delete;

    // Shows `picture` at `start` and arms the timer; each tick moves it to
    // start + (end - start) * step / (steps - 1) for step 1 .. steps - 1,
    // and the tick after the end point removes it and calls `done`. With
    // steps <= 1 or delay <= 0 nothing is shown and `done` runs at once.
    void Start(clImage&& picture, vlmPixelPoint start, vlmPixelPoint end, int delay, int steps,
               std::function<void()> done);
    // Ends a running animation at once: the picture goes, `done` runs.
    void Finish();
    bool Running() const { return running_; }
    int Step() const { return step_; }
    const vlmSprite& Sprite() const { return sprite_; }

    // Where the picture stands at `step` of `steps`.
    static vlmPixelPoint PointAt(vlmPixelPoint start, vlmPixelPoint end, int step, int steps);

private:
    void Tick();

    vlmSpriteList& sprites_;
    vlmAnimationTimer& timer_;
    vlmSprite sprite_;
    vlmPixelPoint start_;
    vlmPixelPoint end_;
    int delay_ = 0;
    int steps_ = 0;
    int step_ = 0;
    bool running_ = false;
    std::function<void()> done_;
};
