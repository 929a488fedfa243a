/*
 * Drives a single-threaded loop: takes SDL events, runs pumps, fires due timers, runs frames and
 * sleeps until something is next due. turn() makes one round on the real clock; settle() and
 * advance() do the same work on a manual clock without sleeping. Timers, pumps, listeners and the
 * renderer are called through guard(), which counts nesting in handlerDepth and, when the
 * outermost call has returned, drains what defer() queued. Listener lists enter themselves in one
 * shared table, so an id can be looked up without knowing its list.
 */
#include "engine/runtime.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <limits>
#include <vector>

#include "engine/input.h"
#include "engine/listener_list.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/timer.h"
#include "engine/transition.h"

namespace engine {

namespace {
// A function-local static is built on first use, so lists that are globals in other source files
// can register during static initialisation in whatever order they are built.
std::vector<ListenerListBase*>& allLists() {
    static std::vector<ListenerListBase*> lists;
    return lists;
}
ListenerId lastListenerId = 0;
}  // namespace

ListenerListBase::ListenerListBase() { allLists().push_back(this); }
ListenerListBase::~ListenerListBase() { std::erase(allLists(), this); }
bool ListenerListBase::removeAnywhere(ListenerId id) {
    for (auto* l : allLists())
        if (l->remove(id)) return true;
    return false;
}
bool ListenerListBase::heldAnywhere(ListenerId id) {
    for (auto* l : allLists())
        if (l->holds(id)) return true;
    return false;
}
std::size_t ListenerListBase::countAll() {
    std::size_t n = 0;
    for (auto* l : allLists()) n += l->size();
    return n;
}
// Counts up first, so 0 is never handed out before a wrap. resetRuntime() leaves the counter
// alone, so an id kept from before a reset does not match a newer listener.
ListenerId ListenerListBase::nextId() { return ++lastListenerId; }

std::string SystemEvent::name() const {
    switch (type) {
        case SystemEventType::Start:
            return "applicationStart";
        case SystemEventType::Suspend:
            return "applicationSuspend";
        case SystemEventType::Resume:
            return "applicationResume";
        case SystemEventType::Exit:
            return "applicationExit";
    }
    return "";
}

namespace runtime {
namespace {
ListenerList<std::function<void(const FrameEvent&)>> frameListeners;
ListenerList<std::function<void(const SystemEvent&)>> systemListeners;
ListenerList<std::function<void()>> pumps;
std::function<void(const std::string&)> errorListener;
std::function<void()> frameRenderer;
std::function<bool()> frameHasChanges;
constexpr TimeMs NEVER = std::numeric_limits<TimeMs>::max();
TimeMs wakeAt = NEVER;  // a pump's deadline for the next sleep
std::deque<std::function<void()>> deferred;
std::vector<std::function<void()>> afterFrame;
int handlerDepth = 0;
bool draining = false;
int errors = 0;
bool startSent = false;
bool exiting = false;
std::int64_t frames = 0;
std::int64_t nextFrameIndex = 1;

// Worked out from the index each time, so rounding does not add up: frames 1, 2 and 3 fall at 16,
// 33 and 50 ms.
TimeMs frameTime(std::int64_t index) { return index * 1000 / FRAMES_PER_SECOND; }

void drainDeferred() {
    // The draining flag stops the guard() calls below from starting a second drain inside this
    // one. Work queued meanwhile is picked up by the same loop, in the order it was added.
    if (draining || handlerDepth > 0) return;
    draining = true;
    while (!deferred.empty()) {
        auto fn = std::move(deferred.front());
        deferred.pop_front();
        guard("deferred", fn);
    }
    draining = false;
}

void runPumps() {
    pumps.visit([](auto& fn) {
        guard("pump", fn);
        return false;
    });
}

void processEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input::handleSdlEvent(e);
}

void sendStartOnce() {
    if (startSent) return;
    startSent = true;
    dispatchSystemEvent(SystemEventType::Start);
}

void runAfterFrame() {
    // Moved out first, so work added by these functions waits for the following frame instead of
    // extending this loop.
    auto after = std::move(afterFrame);
    afterFrame.clear();
    for (auto& fn : after) guard("after frame", fn);
}

// Transitions step first, so listeners and the drawing see this frame's values. Each listener has
// its own guard(): one that throws does not stop the rest.
void runFrame(TimeMs now) {
    ++frames;
    FrameEvent ev{now, frames};
    guard("transition", [&] { transition::step(now); });
    frameListeners.visit([&](auto& fn) {
        guard("enterFrame", [&] { fn(ev); });
        return false;
    });
    if (frameRenderer) guard("render", frameRenderer);
    runAfterFrame();
}

// Whether the next frame has work: something moves or waits to be drawn.
bool framesWanted() {
    return transition::activeCount() > 0 || !frameListeners.empty() || !afterFrame.empty() ||
           (frameHasChanges && frameHasChanges());
}

// The longest sleep: a safety net for anything that does not wake the loop by itself.
constexpr TimeMs MAX_SLEEP_MS = 250;

void sleepUntil(TimeMs until) {
    // A deadline of NEVER is cut to 250 ms here, which also lets the casts below fit; one already
    // past returns without sleeping. Given a null pointer, SDL's wait leaves the event queued for
    // processEvents().
    TimeMs ms = std::min(until - nowMs(), MAX_SLEEP_MS);
    if (ms <= 0) return;
    // With a window, SDL's wait sleeps until an event arrives; without one it would poll every
    // millisecond, and there are no events to wait for but a quit signal, which the next turn
    // picks up.
    if (renderer().window())
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    else
        SDL_Delay(static_cast<Uint32>(ms));
}

// One pass over the timers due now; a timer made by one of them (even at 0 ms) waits for the
// next pass, so it never fires inside the call that made it.
void fireTimers(TimeMs now) {
    guard("timer", [&] { timer::fireDue(now); });
}
}  // namespace

ListenerId addEnterFrameListener(std::function<void(const FrameEvent&)> fn) {
    return frameListeners.add(std::move(fn));
}
ListenerId addSystemListener(std::function<void(const SystemEvent&)> fn) {
    return systemListeners.add(std::move(fn));
}
ListenerId addPump(std::function<void()> fn) { return pumps.add(std::move(fn)); }
void wakeWithin(TimeMs ms) { wakeAt = std::min(wakeAt, nowMs() + std::max<TimeMs>(ms, 0)); }
void removeListener(ListenerId id) { ListenerListBase::removeAnywhere(id); }
bool isListening(ListenerId id) { return ListenerListBase::heldAnywhere(id); }
std::size_t listenerCount() { return ListenerListBase::countAll(); }

// Returns false when fn threw. The error listener runs after the depth has dropped, through a copy
// because it may replace itself, and a throw from it is logged but not counted. Deferred work is
// drained last, also after a failure.
bool guard(std::string_view where, const std::function<void()>& fn) {
    ++handlerDepth;
    bool ok = true;
    std::string message;
    try {
        fn();
    } catch (const std::exception& e) {
        ok = false;
        message = std::string(where) + ": " + e.what();
    } catch (...) {
        ok = false;
        message = std::string(where) + ": unknown exception";
    }
    --handlerDepth;
    if (!ok) {
        ++errors;
        logMessage("error in " + message);
        if (errorListener) {
            auto listener = errorListener;
            try {
                listener(message);
            } catch (...) {
                logMessage("error in the error listener");
            }
        }
    }
    drainDeferred();
    return ok;
}

void setErrorListener(std::function<void(const std::string&)> fn) { errorListener = std::move(fn); }
int caughtErrors() { return errors; }

bool inHandler() { return handlerDepth > 0; }

void defer(std::function<void()> fn) {
    if (!fn) return;
    // At depth 0 the draining test still matters: an error listener called between two deferred
    // functions has its work queued, not run inside the drain.
    if (handlerDepth == 0 && !draining) {
        guard("deferred", fn);
        return;
    }
    deferred.push_back(std::move(fn));
}

void afterNextFrame(std::function<void()> fn) {
    if (fn) afterFrame.push_back(std::move(fn));
}

void settle() {
    processEvents();
    runPumps();
    sendStartOnce();
    drainDeferred();
    // Time is read once and timers fire in passes until none is due by then, so a 0 ms timer made
    // by another timer also runs before settle() returns.
    TimeMs now = nowMs();
    while (timer::nextDue() <= now) fireTimers(now);
}

void turn() {
    if (isManualClock()) {
        settle();
        return;
    }
    processEvents();
    runPumps();
    sendStartOnce();
    TimeMs now = nowMs();
    if (timer::nextDue() <= now) fireTimers(now);
    if (frameTime(nextFrameIndex) <= now) {
        runFrame(now);
        // If the loop stalls until 1000 ms with index 2 next, that frame runs late, index 3 (50
        // ms) is long past too, and the index becomes 1000 * 60 / 1000 + 1 = 61, due at 1016 ms.
        ++nextFrameIndex;
        // After a stall, skip the frames that were missed instead of running them back to back.
        if (frameTime(nextFrameIndex) < now) nextFrameIndex = now * FRAMES_PER_SECOND / 1000 + 1;
    }
    if (exiting) return;
    TimeMs next = std::min(timer::nextDue(), wakeAt);
    if (framesWanted()) next = std::min(next, frameTime(nextFrameIndex));
    sleepUntil(next);
    // A deadline that has passed is dropped; if an event ended the sleep early, it stays for the
    // next turn.
    if (wakeAt <= nowMs()) wakeAt = NEVER;
}

void run() {
    while (!exiting) turn();
}

void advance(TimeMs ms) {
    if (!isManualClock()) {
        logMessage("runtime::advance needs the manual clock");
        return;
    }
    settle();
    TimeMs target = nowMs() + std::max<TimeMs>(ms, 0);
    while (!exiting) {
        TimeMs nextFrame = frameTime(nextFrameIndex);
        TimeMs next = std::min(timer::nextDue(), nextFrame);
        if (next > target) break;
        clock::setManualTime(next);
        runPumps();
        if (timer::nextDue() <= next) fireTimers(next);
        // The frame waits while a timer is still due at this instant. If a timer at 50 ms adds a 0
        // ms timer, the loop comes round at the same time, fires it, and then runs the 50 ms
        // frame.
        if (nextFrame <= next && timer::nextDue() > next) {
            runFrame(next);
            ++nextFrameIndex;
        }
    }
    clock::setManualTime(target);
    settle();
}

std::int64_t frameCount() { return frames; }

void dispatchSystemEvent(SystemEventType type) {
    SystemEvent ev{type};
    systemListeners.visit([&](auto& fn) {
        guard("system event " + ev.name(), [&] { fn(ev); });
        return false;
    });
}

void requestExit() {
    if (exiting) return;
    exiting = true;
    // What waits for the next frame is not lost when there is none.
    runAfterFrame();
    dispatchSystemEvent(SystemEventType::Exit);
}
bool exitRequested() { return exiting; }

void setFrameRenderer(std::function<void()> render, std::function<bool()> hasChanges) {
    frameRenderer = std::move(render);
    frameHasChanges = std::move(hasChanges);
}

// Call it outside any delivery: a guard() still running would lower handlerDepth below the zero
// set here.
void resetRuntime(bool manualClock) {
    frameListeners.clear();
    systemListeners.clear();
    pumps.clear();
    errorListener = nullptr;
    frameRenderer = nullptr;
    frameHasChanges = nullptr;
    wakeAt = NEVER;
    deferred.clear();
    afterFrame.clear();
    handlerDepth = 0;
    draining = false;
    errors = 0;
    startSent = false;
    exiting = false;
    frames = 0;
    nextFrameIndex = 1;
    clock::reset(manualClock);
}

}  // namespace runtime
}  // namespace engine
