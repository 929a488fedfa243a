#pragma once
// The input events display objects and runtime-wide listeners receive. Positions are content
// units. A handler returns true when it handled the event: delivery stops there.

#include <string>

#include "engine/clock.h"

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
// "began", "moved", "ended", "cancelled"
const char* phaseName(TouchPhase phase);

struct TouchEvent {
    TouchPhase phase;
    double x, y;            // where the touch is now
    double xStart, yStart;  // where it began
    int id = 1;             // the touch (the mouse is touch 1)
    TimeMs time = 0;
    DisplayObject* target = nullptr;  // the object the event is delivered to (null: runtime-wide)
};

struct TapEvent {
    double x, y;
    int numTaps = 1;  // taps in quick succession at about the same place, this one included
    DisplayObject* target = nullptr;
};

struct KeyEvent {
    // Lower-case SDL key names ("a", "f5", "return", "up"); Escape and the Android back key are
    // "back".
    std::string keyName;
    bool down = true;  // phase "down" (false: "up")
    std::string phase() const { return down ? "down" : "up"; }
};

struct MouseEvent {
    double x, y;                      // pointer position
    double scrollX = 0, scrollY = 0;  // wheel movement (positive y: away from the user)
    bool isPrimaryButtonDown = false;
    DisplayObject* target = nullptr;
};

struct AccelerometerEvent {
    double xGravity = 0, yGravity = 0, zGravity = -1;  // in g
    double xInstant = 0, yInstant = 0, zInstant = 0;   // change since the last reading, in g
    bool isShake = false;
};

}  // namespace engine
