#pragma once
// Transitions: a display object's properties move from where they are to given values (to), or
// from given values back to where they are (from), over a time with an easing, after a delay.
// They step with the frames. The target is held weakly: once it is gone or removed from the
// display, the transition does nothing more and its onComplete never runs.
//
//   transition::to(card, {.x = 200, .y = 100, .time = 400, .easing = easing::outQuad,
//                         .onComplete = [](auto&) { nextStep(); }});
//
// (Designated initialisers must follow the field order below.)

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/clock.h"
#include "engine/easing.h"

namespace engine {

class DisplayObject;

struct TransitionParams {
    std::optional<double> x, y, xScale, yScale, rotation, alpha, width, height;
    TimeMs time = 500;
    TimeMs delay = 0;
    Easing easing = easing::linear;
    // Called on the target when the transition lands (the values are exact by then).
    std::function<void(DisplayObject&)> onComplete;
    // Called when the delay is over and the values start moving.
    std::function<void(DisplayObject&)> onStart;
};

// A transition's handle; id 0 is none.
struct Transition {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Transition, Transition) = default;
};

namespace transition {

Transition to(const std::shared_ptr<DisplayObject>& target, TransitionParams params);
// Sets the given values at once and moves back to the values the target had.
Transition from(const std::shared_ptr<DisplayObject>& target, TransitionParams params);

// Each returns false for an unknown or finished transition.
bool cancel(Transition t);
bool pause(Transition t);
bool resume(Transition t);
bool isActive(Transition t);
// Every transition of one target.
void cancel(const DisplayObject& target);
void cancelAll();
std::size_t activeCount();

// Engine-internal: steps every transition to the frame's time (the runtime calls it per frame).
void step(TimeMs now);

}  // namespace transition
}  // namespace engine
