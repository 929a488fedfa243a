#pragma once
// Timers on the app's clock: performWithDelay(ms, fn, iterations). A timer fires at its due time
// (never inside the call that created it, even with 0 ms); a repeating one keeps its period
// without drift. A cancelled timer never fires again, also when its cancellation happens inside
// another handler due at the same instant.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/clock.h"

namespace engine {

class DisplayObject;

struct TimerEvent {
    std::uint64_t id;  // the timer's id
    int count;         // how many times it has fired, this time included (from 1)
};

// A timer's handle; id 0 is no timer.
struct Timer {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Timer, Timer) = default;
};

namespace timer {

constexpr int FOREVER = 0;  // iterations 0 or any negative value repeat until cancelled

Timer performWithDelay(TimeMs delayMs, std::function<void(const TimerEvent&)> fn,
                       int iterations = 1);
Timer performWithDelay(TimeMs delayMs, std::function<void()> fn, int iterations = 1);
// Held weakly: once the target is gone or removed from the display, the timer does nothing
// and ends.
Timer performWithDelay(TimeMs delayMs, const std::shared_ptr<DisplayObject>& target,
                       std::function<void()> fn, int iterations = 1);

// Each returns false for an unknown or finished timer.
bool cancel(Timer t);
bool pause(Timer t);     // keeps the time left
bool resume(Timer t);    // due again after the time that was left
bool isActive(Timer t);  // pending or paused

void cancelAll();
std::size_t pendingCount();  // pending and paused timers

// Engine-internal, for the runtime.
TimeMs nextDue();  // earliest due time of a running timer, or INT64_MAX
// Fires every timer due at or before now, in due order (ties in creation order).
void fireDue(TimeMs now);

}  // namespace timer
}  // namespace engine
