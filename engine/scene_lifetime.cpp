/*
 * Starts timers, transitions and listeners through the engine's modules and keeps their handles in
 * one list per kind; HTTP requests are begun by the caller and only recorded here. Finished
 * handles stay listed until a sweep, so liveCount() asks after each handle instead of using the
 * list sizes. end() empties the lists and flips the flag shared with watches and guards before it
 * cancels what it took out.
 */
#include "engine/scene_lifetime.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/network.h"
#include "engine/runtime.h"

namespace engine {
namespace {
bool live(Timer t) { return timer::isActive(t); }
bool live(Transition t) { return transition::isActive(t); }
bool live(ListenerId id) { return runtime::isListening(id); }
// A long visit starts many short timers: finished handles are dropped now and then.
constexpr std::size_t PRUNE_AT = 64;
}  // namespace

template <class H>
void Lifetime::prune(std::vector<H>& handles) {
    // A sweep comes when a list reaches 64, 128, 192 and so on; other additions cost no scan. If
    // 50 of 64 have finished, 14 remain and the next sweep is 50 additions away.
    if (handles.size() < PRUNE_AT || handles.size() % PRUNE_AT != 0) return;
    std::erase_if(handles, [](H h) { return !live(h); });
}

Timer Lifetime::timer(TimeMs delayMs, std::function<void()> fn, int iterations) {
    Timer t = timer::performWithDelay(delayMs, std::move(fn), iterations);
    adopt(t);
    return t;
}

Timer Lifetime::timer(TimeMs delayMs, std::function<void(const TimerEvent&)> fn, int iterations) {
    Timer t = timer::performWithDelay(delayMs, std::move(fn), iterations);
    adopt(t);
    return t;
}

Transition Lifetime::to(const ObjectPtr& target, TransitionParams params) {
    Transition t = transition::to(target, std::move(params));
    adopt(t);
    return t;
}

Transition Lifetime::from(const ObjectPtr& target, TransitionParams params) {
    Transition t = transition::from(target, std::move(params));
    adopt(t);
    return t;
}

void Lifetime::adopt(Timer t) {
    if (!t) return;
    timers_.push_back(t);
    prune(timers_);
}

void Lifetime::adopt(Transition t) {
    if (!t) return;
    transitions_.push_back(t);
    prune(transitions_);
}

ListenerId Lifetime::onEnterFrame(std::function<void(const FrameEvent&)> fn) {
    return keep(runtime::addEnterFrameListener(std::move(fn)));
}

ListenerId Lifetime::onTouch(std::function<bool(const TouchEvent&)> fn) {
    return keep(input::addTouchListener(std::move(fn)));
}

ListenerId Lifetime::onTap(std::function<bool(const TapEvent&)> fn) {
    return keep(input::addTapListener(std::move(fn)));
}

ListenerId Lifetime::onKey(std::function<bool(const KeyEvent&)> fn) {
    return keep(input::addKeyListener(std::move(fn)));
}

ListenerId Lifetime::onMouse(std::function<bool(const MouseEvent&)> fn) {
    return keep(input::addMouseListener(std::move(fn)));
}

ListenerId Lifetime::onAccelerometer(std::function<void(const AccelerometerEvent&)> fn) {
    return keep(input::addAccelerometerListener(std::move(fn)));
}

// Ids from input and runtime can share one list because runtime::removeListener ends either kind.
ListenerId Lifetime::keep(ListenerId id) {
    listeners_.push_back(id);
    prune(listeners_);
    return id;
}

void Lifetime::removeListener(ListenerId id) {
    runtime::removeListener(id);
    std::erase(listeners_, id);
}

RequestId Lifetime::request(RequestId id, std::function<void()> onDropped) {
    if (!id) return id;
    // Swept before the new entry goes in, so the new one is kept whatever its state. An answered
    // request is dropped with its onDropped uncalled, as that callback is for cancelled ones.
    if (requests_.size() >= PRUNE_AT && requests_.size() % PRUNE_AT == 0)
        std::erase_if(requests_, [](const OpenRequest& r) { return !isRequestPending(r.id); });
    requests_.push_back({id, std::move(onDropped)});
    return id;
}

void Lifetime::end() {
    // Moved out first: a cancellation never reaches back into these lists.
    auto timers = std::move(timers_);
    auto transitions = std::move(transitions_);
    auto listeners = std::move(listeners_);
    auto requests = std::move(requests_);
    timers_.clear(), transitions_.clear(), listeners_.clear(), requests_.clear();
    *alive_ = false;
    // Earlier watches hold the old flag, which stays false for good. A fresh flag lets this
    // Lifetime serve another visit without reviving them.
    alive_ = std::make_shared<bool>(true);
    for (Timer t : timers) timer::cancel(t);
    for (Transition t : transitions) transition::cancel(t);
    for (ListenerId id : listeners) runtime::removeListener(id);
    for (const OpenRequest& r : requests) {
        // An answered request has had its handler called, so running onDropped too would do that
        // work twice. The loop walks a local list, so an onDropped may record a new request
        // without disturbing it.
        if (!isRequestPending(r.id)) continue;
        cancelRequest(r.id);
        if (r.onDropped) r.onDropped();
    }
}

std::size_t Lifetime::liveCount() const {
    auto count = [](const auto& handles) {
        return std::size_t(
            std::count_if(handles.begin(), handles.end(), [](auto h) { return live(h); }));
    };
    std::size_t requests =
        std::size_t(std::count_if(requests_.begin(), requests_.end(),
                                  [](const OpenRequest& r) { return isRequestPending(r.id); }));
    return count(timers_) + count(transitions_) + count(listeners_) + requests;
}

}  // namespace engine
