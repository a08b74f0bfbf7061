/*
 * Runs stored callbacks from QTimer timeouts, once for the one-shot and at each period for the
 * tick source, with the `after` callback following each.
 */
#include "shell/vlmQtTimers.h"

vlmQtOneShot::vlmQtOneShot(std::function<void()> after) : after_(std::move(after)) {
    timer_.setSingleShot(true);
    // Animation steps of 5 and 10 ms need better than the coarse timer.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // The tick may arm the next one.
        auto tick = std::exchange(tick_, nullptr);
        if (tick) tick();
        if (after_) after_();
    });
}

// Arming again replaces both the waiting callback and its deadline, so one tick at most is
// pending. A negative delay becomes 0: -5 fires as soon as the event loop gets to it.
void vlmQtOneShot::Arm(int milliseconds, std::function<void()> tick) {
    tick_ = std::move(tick);
    timer_.start(std::max(milliseconds, 0));
}

void vlmQtOneShot::Cancel() {
    timer_.stop();
    tick_ = nullptr;
}

vlmQtTickSource::vlmQtTickSource(std::function<void()> after) : after_(std::move(after)) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (tick_) tick_();
        if (after_) after_();
    });
}

void vlmQtTickSource::Start(std::int32_t periodMs, std::function<void()> tick) {
    tick_ = std::move(tick);
    timer_.start(periodMs);
}

void vlmQtTickSource::Stop() {
    timer_.stop();
    tick_ = nullptr;
}
