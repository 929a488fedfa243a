#pragma once
// The table's input besides its buttons: strokes (signs from the stroke recogniser) and taps
// while the input method is gestures, and the shake on devices that have an accelerometer.
// Strokes and taps are attached at the scene's entry and after every slide, detached when a
// slide starts and at the exit; the shake is attached from entry to exit.

#include <functional>
#include <optional>
#include <vector>

#include "engine/display.h"
#include "engine/events.h"
#include "engine/runtime.h"
#include "table/gesture.h"
#include "table/round.h"
#include "table/table_view.h"

namespace bj {

// A double tap is the second tap within this time while doubling is allowed.
inline constexpr int DOUBLE_TAP_MS = 300;

class TableInput {
public:
    struct Hooks {
        std::function<int()> menuState;  // above 0 while the in-game menu moves or is open
        std::function<void()> playFromDealer;
    };
    // The round's actions go to input; what the round allows now is read from round.
    TableInput(RoundInput& input, const RoundEngine& round, TableView& view, TableWork& work,
               Hooks hooks);
    ~TableInput();

    // Strokes and taps, only with the gesture input method.
    void gesturesOn();
    void gesturesOff();
    // The shake; on every device but desktops.
    void shakeOn();
    void shakeOff();

    void gesture(const engine::TouchEvent& e);
    void onGameTap(const engine::TapEvent& e);
    void listenerShake(const engine::AccelerometerEvent& e);

    // Writes a stroke's or a tap's action word.
    void drawGestureText(double x, double y, const std::string& text);

private:
    void tapListener(engine::Point at);
    void strokeEnded(engine::Point end);
    void drawGesture();
    void removeGesture();
    void screenshot();
    bool dropped() const;

    RoundInput& input_;
    const RoundEngine& round_;
    TableView& view_;
    TableWork& work_;
    Hooks hooks_;
    engine::ListenerId touchListener_ = 0, tapListener_ = 0, shakeListener_ = 0;
    std::vector<engine::Point> strokePoints_;
    engine::Point strokeAnchor_{};
    engine::ObjectPtr strokeLine_;
    int tapCount_ = 0;
    double shakeThreshold_ = 0;
};

}  // namespace bj
