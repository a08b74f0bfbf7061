/*
 * Stands in for a real timer: Start keeps the period and the callback, Tick runs that callback by
 * hand, and after Stop ticking does nothing.
 */
#pragma once
// A tick source the test drives by hand.
#include "control/vlmTimer.h"

class FakeTicks final : public vlmTickSource {
public:
    void Start(std::int32_t periodMs, std::function<void()> tick) override {
        period = periodMs;
        tick_ = std::move(tick);
    }
    void Stop() override { tick_ = nullptr; }
    void Tick(int n = 1) {
        for (int i = 0; i < n && tick_; ++i) tick_();
    }
    std::int32_t period = 0;

private:
    std::function<void()> tick_;
};
