#pragma once
// Input: touches (the mouse on desktops) with phases and focus, taps with counts, keys, the mouse
// wheel, the accelerometer and shake, and vibration.
//
// A touch goes to the objects under it that have a touch listener, top first (an object's group
// after the object), until one returns true; when none does, the runtime-wide touch listeners
// get it in the order they were added. A touch that has a focus object goes to that object only.
// Taps work the same way with tap listeners: a tap is a touch that ends near where it began;
// numTaps counts quick taps at about the same place. Keys, accelerometer readings and the mouse
// go to runtime-wide listeners (the mouse first to objects under the pointer with onMouse).
//
// On desktops Escape is the back key and F5 shakes the device.

#include <cstdint>
#include <functional>

#include "engine/core.h"
#include "engine/display_object.h"
#include "engine/events.h"

union SDL_Event;

namespace engine::input {

// Runtime-wide listeners; remove them with runtime::removeListener.
ListenerId addTouchListener(std::function<bool(const TouchEvent&)> fn);
ListenerId addTapListener(std::function<bool(const TapEvent&)> fn);
ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn);
ListenerId addMouseListener(std::function<bool(const MouseEvent&)> fn);
ListenerId addAccelerometerListener(std::function<void(const AccelerometerEvent&)> fn);
// Every touch, before any object or touch listener hears it; a watcher cannot take the touch.
ListenerId addTouchWatcher(std::function<void(const TouchEvent&)> fn);
// Every raw SDL event before the engine handles it (text input for the widget kit); return true
// to consume it.
ListenerId addRawEventListener(std::function<bool(const SDL_Event&)> fn);

// Sends the rest of the touch (moved, ended, cancelled) to this object only; null releases it.
void setFocus(const ObjectPtr& object, int touchId = 1);
DisplayObject* focus(int touchId = 1);

// Where a tap counts as the next of a series: within this time after the last one ended and this
// distance of it; and the most a touch may move and still be a tap.
constexpr TimeMs MULTI_TAP_MS = 350;
constexpr double MULTI_TAP_DISTANCE = 30;
constexpr double TAP_MAX_MOVE = 15;

// ---- delivering input (the SDL translation calls these; so can tools) ----
void touch(TouchPhase phase, double x, double y, int touchId = 1);
void key(const std::string& keyName, bool down);
void mouse(double x, double y, double scrollX, double scrollY, bool primaryDown);
void accelerometer(const AccelerometerEvent& event);
// A strong reading flagged as a shake (what F5 does on desktops).
void shake();

// Translates one SDL event (engine-internal, called by the runtime).
void handleSdlEvent(const SDL_Event& event);

// ---- vibration ----
// One short vibration (SDL haptic when a device has one, else nothing); counted either way.
void vibrate();
int vibrationCount();

// Engine-internal: forget listeners, focus and tap series.
void resetInput();

}  // namespace engine::input
