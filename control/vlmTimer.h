#pragma once
// The game clock: tenths of a second since the deal, counted on a 100 ms
// tick that an outside clock delivers on the user-interface thread (the
// window's timer; a fake one in the tests). It stops by itself at 99:59.9.

#include <cstdint>
#include <functional>
#include <string>

// Delivers ticks to the clock; the window implements it with its timer.
class vlmTickSource {
public:
    virtual ~vlmTickSource() = default;
    // Calls `tick` every `periodMs` milliseconds until Stop.
    virtual void Start(std::int32_t periodMs, std::function<void()> tick) = 0;
    virtual void Stop() = 0;
};

class vlmTimer {
public:
    static constexpr std::int32_t kPeriodMs = 100;
    static constexpr std::int32_t kMaxElapsed = 59999; // 99:59.9

    // The tick source must outlive the clock.
    explicit vlmTimer(vlmTickSource& ticks);
    ~vlmTimer();
    vlmTimer(const vlmTimer&) = delete;
    vlmTimer& operator=(const vlmTimer&) = delete;

    void Start() { running_ = true; }
    void Stop() { running_ = false; }
    // Elapsed 0 and running.
    void Restart();
    // No more ticks are taken.
    void Kill();

    bool IsRunning() const { return running_; }
    std::int32_t Elapsed() const { return elapsed_; }
    void SetElapsed(std::int32_t tenths);

    // While the clock option is on, every tick that counts hands the clock
    // text to this (the status bar's clock part).
    void ShowClock(bool on, std::function<void(const std::string&)> show);

    // One tick of the outside clock.
    void Tick();

    // "mm:ss.t".
    static std::string Text(std::int32_t tenths);

private:
    vlmTickSource& ticks_;
    std::int32_t elapsed_ = 0;
    bool running_ = false;
    bool killed_ = false;
    bool showClock_ = false;
    std::function<void(const std::string&)> show_;
};
