#pragma once
// What one visit of a screen starts: its timers, transitions and runtime-wide listeners, made
// through a Lifetime and all ended by end() (and by its destructor), so nothing a screen started
// outlives it and no screen keeps lists of its own to cancel.
//
//   engine::Lifetime life;
//   life.timer(500, [] { ... });
//   life.to(logo, {.alpha = 1, .time = 300});
//   life.onKey([](const KeyEvent& e) { ... });
//   life.end();  // every one of them is gone

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core.h"
#include "engine/display_object.h"
#include "engine/events.h"
#include "engine/timer.h"
#include "engine/transition.h"

namespace engine {

class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { end(); }

    Timer timer(TimeMs delayMs, std::function<void()> fn, int iterations = 1);
    Timer timer(TimeMs delayMs, std::function<void(const TimerEvent&)> fn, int iterations = 1);
    Transition to(const ObjectPtr& target, TransitionParams params);
    Transition from(const ObjectPtr& target, TransitionParams params);
    // Adds a handle started elsewhere (a builder that starts its own transitions).
    void adopt(Timer t);
    void adopt(Transition t);

    // Frames come 60 a second while an enter-frame listener is registered: remove it
    // (runtime::removeListener) once it has nothing to do, so that an idle screen sleeps.
    ListenerId onEnterFrame(std::function<void(const FrameEvent&)> fn);
    ListenerId onTouch(std::function<bool(const TouchEvent&)> fn);
    ListenerId onTap(std::function<bool(const TapEvent&)> fn);
    ListenerId onKey(std::function<bool(const KeyEvent&)> fn);
    ListenerId onMouse(std::function<bool(const MouseEvent&)> fn);
    ListenerId onAccelerometer(std::function<void(const AccelerometerEvent&)> fn);
    void removeListener(ListenerId id);

    // Cancels every timer and transition and removes every listener made through it.
    void end();
    // Those still running (pending or paused timers, active transitions, listeners).
    std::size_t liveCount() const;

private:
    template <class H>
    static void prune(std::vector<H>& handles);
    ListenerId keep(ListenerId id);
    std::vector<Timer> timers_;
    std::vector<Transition> transitions_;
    std::vector<ListenerId> listeners_;
};

}  // namespace engine
