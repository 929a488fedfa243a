#include "engine/clock.h"

#include <SDL.h>

namespace engine {
namespace {
bool manual = false;
TimeMs manualNow = 0;
Uint64 realStart = 0;
}  // namespace

TimeMs nowMs() {
    if (manual) return manualNow;
    return static_cast<TimeMs>(SDL_GetTicks64() - realStart);
}

bool isManualClock() { return manual; }

namespace clock {
void reset(bool isManual) {
    manual = isManual;
    manualNow = 0;
    realStart = SDL_GetTicks64();
}

void setManualTime(TimeMs t) {
    if (t > manualNow) manualNow = t;
}
}  // namespace clock

}  // namespace engine
