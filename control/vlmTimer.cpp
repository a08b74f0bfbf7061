/*
 * Counts tenths of a second from a tick source that starts with the object and runs until Kill;
 * Start and Stop only decide whether a tick counts.
 */
#include "control/vlmTimer.h"

#include <cstdio>

vlmTimer::vlmTimer(vlmTickSource& ticks) : ticks_(ticks) {
    ticks_.Start(kPeriodMs, [this] { Tick(); });
}

vlmTimer::~vlmTimer() {
    Kill();
}

void vlmTimer::Restart() {
    elapsed_ = 0;
    running_ = true;
}

void vlmTimer::Kill() {
    if (killed_) return;
    killed_ = true;
    running_ = false;
    ticks_.Stop();
}

void vlmTimer::SetElapsed(std::int32_t tenths) {
    elapsed_ = tenths < 0 ? 0 : tenths > kMaxElapsed ? kMaxElapsed : tenths;
}

void vlmTimer::ShowClock(bool on, std::function<void(const std::string&)> show) {
    showClock_ = on;
    show_ = std::move(show);
}

void vlmTimer::Tick() {
    if (!running_ || killed_) return;
    // The tick at 59998 sets 59999 and stops the clock, so the count ends there.
    if (elapsed_ + 1 > kMaxElapsed - 1) {
        elapsed_ = kMaxElapsed;
        running_ = false;
    } else {
        ++elapsed_;
    }
    if (showClock_ && show_) show_(Text(elapsed_));
}

std::string vlmTimer::Text(std::int32_t tenths) {
    // 754 tenths give 1 minute, 75 - 60 = 15 seconds and 4 tenths: "01:15.4".
    const std::int32_t minutes = tenths / 600;
    const std::int32_t seconds = tenths / 10 - minutes * 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d.%1d", minutes, seconds, tenths % 10);
    return text;
}
