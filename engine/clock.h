#pragma once
// The app's clock, in milliseconds since the engine started. It is either real (the system's
// monotonic ticks) or manual: a manual clock stands still until the runtime advances it
// (runtime::advance), so tests run timers, transitions and frames as fast as the CPU allows.

#include <cstdint>

namespace engine {

using TimeMs = std::int64_t;

// What system.getTimer gives an app: ms since start on the current clock.
TimeMs nowMs();
bool isManualClock();

namespace clock {
// Restarts the clock at 0 in the given mode (the engine calls this at init).
void reset(bool manual);
// Manual clock only: moves time forward to t (never backward). The runtime calls this while it
// runs what falls due; code outside the runtime uses runtime::advance instead.
void setManualTime(TimeMs t);
}  // namespace clock

}  // namespace engine
