/*
 * Moves one picture by a chain of one-shot ticks: Start shows it and arms the timer, and each Tick
 * shows the next point and arms again. Finish is the common end, reached from outside, from the
 * last tick or from a new Start.
 */
#include "presentation/vlmAnimation.h"

#include <utility>

vlmAnimation::~vlmAnimation() {
    // The timer's callback holds `this`, so no tick may stay armed; `done` is not called here.
    if (running_) timer_.Cancel();
}

vlmPixelPoint vlmAnimation::PointAt(vlmPixelPoint start, vlmPixelPoint end, int step, int steps) {
    if (steps <= 1) return end;
    // From x 10 to 110 in 5 steps the span is 4: step 1 gives 35 and step 4 gives 110. The wide
    // type keeps the product from overflowing.
    const long long span = steps - 1;
    return {static_cast<int>(start.x + (static_cast<long long>(end.x) - start.x) * step / span),
            static_cast<int>(start.y + (static_cast<long long>(end.y) - start.y) * step / span)};
}

void vlmAnimation::Start(clImage&& picture, vlmPixelPoint start, vlmPixelPoint end, int delay,
                         int steps, std::function<void()> done) {
    // A flight still running ends first, and its `done` runs before the new one is stored.
    Finish();
    done_ = std::move(done);
    if (steps <= 1 || delay <= 0 || !picture.Valid()) {
        Finish();
        return;
    }
    start_ = start;
    end_ = end;
    delay_ = delay;
    steps_ = steps;
    step_ = 0;
    running_ = true;
    sprite_.SetPicture(std::move(picture));
    sprites_.Show(sprite_, start.x, start.y);
    timer_.Arm(delay_, [this] { Tick(); });
}

void vlmAnimation::Tick() {
    if (!running_) return;
    if (++step_ >= steps_) {
        Finish();
        return;
    }
    const vlmPixelPoint at = PointAt(start_, end_, step_, steps_);
    sprites_.Show(sprite_, at.x, at.y);
    timer_.Arm(delay_, [this] { Tick(); });
}

void vlmAnimation::Finish() {
    if (running_) {
        running_ = false;
        timer_.Cancel();
        sprites_.Hide(sprite_);
        sprite_.SetPicture(clImage{});
    }
    // done_ is emptied before the call, so the callback may itself call Start without being run
    // twice.
    if (auto done = std::exchange(done_, nullptr)) done();
}
