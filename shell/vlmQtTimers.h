#pragma once
// The timers the headless layers ask for, on QTimer: the one-shot
// millisecond timer of card animation and automatic scrolling, and the
// 100 ms tick of the game clock. Their callbacks run on the window's thread
// from the event loop; after each, `after` lets the window repaint what
// changed and refresh its bars.

#include "control/vlmTimer.h"
#include "presentation/vlmAnimation.h"

#include <QTimer>
#include <functional>

class vlmQtOneShot final : public vlmAnimationTimer {
public:
    explicit vlmQtOneShot(std::function<void()> after = {});
    void Arm(int milliseconds, std::function<void()> tick) override;
    void Cancel() override;
    void SetAfter(std::function<void()> after) { after_ = std::move(after); }

private:
    QTimer timer_;
    std::function<void()> tick_;
    std::function<void()> after_;
};

class vlmQtTickSource final : public vlmTickSource {
public:
    explicit vlmQtTickSource(std::function<void()> after = {});
    void Start(std::int32_t periodMs, std::function<void()> tick) override;
    void Stop() override;
    void SetAfter(std::function<void()> after) { after_ = std::move(after); }

private:
    QTimer timer_;
    std::function<void()> tick_;
    std::function<void()> after_;
};
