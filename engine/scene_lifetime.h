#pragma once
// What one visit of a screen starts: its timers, transitions, runtime-wide listeners and HTTP
// requests, made through a Lifetime and all ended by end() (and by its destructor), so nothing a
// screen started outlives it and no screen keeps lists of its own to cancel or flags of its own
// to check in a late reply.
//
//   engine::Lifetime life;
//   life.timer(500, [] { ... });
//   life.to(logo, {.alpha = 1, .time = 300});
//   life.onKey([](const KeyEvent& e) { ... });
//   life.request(httpGet(url, [this](const HttpResponse& r) { ... }));  // cancelled by end()
//   popup(life.guard([this](bool sent) { ... }));  // an answer that cannot be cancelled
//   life.end();  // every one of them is gone

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core.h"
#include "engine/display_object.h"
#include "engine/events.h"
#include "engine/timer.h"
#include "engine/transition.h"

namespace engine {

using RequestId = std::uint64_t;  // engine/network.h's request ids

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

    // A request that end() cancels while it is still to be answered, so its handler is never
    // called; onDropped then does what that handler would have done whatever it found (take
    // down a loading layer). Answers the id.
    RequestId request(RequestId id, std::function<void()> onDropped = nullptr);

    // Whether the lifetime is still the one that handed the watch out: for a reply that must act
    // after the screen has ended on purpose and touches the screen only while it has not.
    class Watch {
    public:
        explicit operator bool() const { return alive_ && *alive_; }

    private:
        friend class Lifetime;
        explicit Watch(std::shared_ptr<const bool> alive) : alive_(std::move(alive)) {}
        std::shared_ptr<const bool> alive_;
    };
    Watch watch() const { return Watch(alive_); }
    // fn wrapped to do nothing once end() has come: for answers that cannot be cancelled
    // (native popups, the social network's dialogs).
    template <class F>
    auto guard(F fn) const {
        return [alive = watch(), fn = std::move(fn)](auto&&... args) {
            if (alive) fn(std::forward<decltype(args)>(args)...);
        };
    }

    // Cancels every timer, transition and request and removes every listener made through it;
    // its watches and guards see it ended.
    void end();
    // Those still running (pending or paused timers, active transitions, listeners, requests
    // still to be answered).
    std::size_t liveCount() const;

private:
    template <class H>
    static void prune(std::vector<H>& handles);
    ListenerId keep(ListenerId id);
    std::vector<Timer> timers_;
    std::vector<Transition> transitions_;
    std::vector<ListenerId> listeners_;
    struct OpenRequest {
        RequestId id;
        std::function<void()> onDropped;
    };
    std::vector<OpenRequest> requests_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
