#pragma once
// The one event loop, on one thread. Each loop turn: SDL events are translated and delivered
// (input, system events), the registered pumps run (network transfers), timers that fell due
// fire in due order, and when a frame is due (60 a second) transitions step, enter-frame
// listeners run and the stage is drawn if it changed. Every delivery goes through guard(): an
// exception thrown by a handler is logged, given to the error listener, and the loop goes on.
//
// With the real clock, frames come 60 a second only while something moves: a transition runs, an
// enter-frame listener is registered, or the display changed since the last frame presented.
// Otherwise the loop sleeps until the next event or timer (or a pump's poll), so an idle screen
// costs no CPU. Register an enter-frame listener only for as long as it has work.
//
// Work requested with defer() runs after the current delivery has returned and before the next
// one, so a scene is never torn down while its own handler runs.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/core.h"

namespace engine {

constexpr int FRAMES_PER_SECOND = 60;

enum class SystemEventType { Start, Suspend, Resume, Exit };

struct SystemEvent {
    SystemEventType type;
    // "applicationStart", "applicationSuspend", "applicationResume", "applicationExit"
    std::string name() const;
};

namespace runtime {

// ---- listeners (any removal is safe, also from inside a delivery) ----
ListenerId addEnterFrameListener(std::function<void(const FrameEvent&)> fn);
ListenerId addSystemListener(std::function<void(const SystemEvent&)> fn);
// Other engine pieces pumped once every loop turn (the network client's transfers).
ListenerId addPump(std::function<void()> fn);
// The loop's next sleep ends within ms at the latest: a pump with work in flight calls it every
// turn, so the work is polled that often.
void wakeWithin(TimeMs ms);
// Removes a listener or pump registered here or in engine/input; unknown ids are ignored.
void removeListener(ListenerId id);
// Whether the id is still registered; how many listeners and pumps are (tests read it).
bool isListening(ListenerId id);
std::size_t listenerCount();

// The guard (runtime::guard, setErrorListener, caughtErrors) is declared in engine/core.h.

// ---- deferral ----
// True while the runtime is delivering an event, a timer, a frame or a start callback.
bool inHandler();
// Runs fn once the current delivery returns (at once when called outside any delivery).
void defer(std::function<void()> fn);
// Runs fn once the next frame has been drawn (or when the app exits before it): work the first
// frame does not need (a write that waits for the disk) comes after it.
void afterNextFrame(std::function<void()> fn);

// ---- driving the loop ----
// One loop turn on the current clock: events, pumps, due timers, a due frame. With the real clock
// it then waits (at most until the next frame or timer) when there was nothing to do.
void turn();
// Turns until exit is requested. The start event is sent on the first turn.
void run();
// Manual clock: moves time forward by ms; every timer, frame and transition falling due runs in
// time order (timers before the frame of the same instant), then the clock rests at now + ms.
void advance(TimeMs ms);
// Manual clock: runs one loop turn without moving time (delivers queued events, pumps, deferred
// work, timers due now).
void settle();
// Frames run since start.
std::int64_t frameCount();

// ---- system events ----
// Sends a system event to the system listeners now (inside the guard).
void dispatchSystemEvent(SystemEventType type);
// Sends the exit event and stops run(); what the app calls to quit, and what a window close does.
void requestExit();
bool exitRequested();

// Engine-internal: reset all runtime state (listeners, deferred work, counters) at init/shutdown;
// what each frame calls after the enter-frame listeners to draw, and whether it has something to
// draw (which keeps frames coming).
void resetRuntime(bool manualClock);
void setFrameRenderer(std::function<void()> render, std::function<bool()> hasChanges);

}  // namespace runtime
}  // namespace engine
