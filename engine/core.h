#pragma once
// The engine's ground floor: what every engine piece names without reaching up to the main loop
// (engine/runtime.h). Listener ids, the frame event, and the guard every delivery goes through.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/clock.h"

namespace engine {

// Identifies one registered listener or pump, of any kind; 0 is never an id.
using ListenerId = std::uint64_t;

struct FrameEvent {
    TimeMs time;         // the clock at this frame
    std::int64_t frame;  // frames since start, from 1
};

namespace runtime {

// Runs fn; an exception escaping it is logged as "<where>: <what>" and passed to the error
// listener. Returns false when fn threw.
bool guard(std::string_view where, const std::function<void()>& fn);
// The app's unhandled-error listener: called with the logged message after every caught error.
void setErrorListener(std::function<void(const std::string& message)> fn);
// How many errors the guard has caught since start (tests read it).
int caughtErrors();

}  // namespace runtime
}  // namespace engine
