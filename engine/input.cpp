/*
 * Turns SDL events into touches, taps, keys, mouse events and accelerometer readings and hands
 * them to the game. handleSdlEvent converts pointer positions to content units and calls touch,
 * mouse and key, which can also be called directly. Touches, taps and mouse events are offered to
 * the display objects at the point first, and to the global listeners only if none of those
 * handled them. touch keeps a record per touch id from Began to the end, and an end that stayed
 * near its start goes on to tap. All state is file-wide, and resetInput clears it.
 */
#include "engine/input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/display.h"
#include "engine/listener_list.h"
#include "engine/renderer.h"
#include "engine/runtime.h"

namespace engine {

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        default:
            return "cancelled";
    }
}

namespace input {
namespace {

ListenerList<std::function<bool(const TouchEvent&)>> touchListeners;
ListenerList<std::function<bool(const TapEvent&)>> tapListeners;
ListenerList<std::function<bool(const KeyEvent&)>> keyListeners;
ListenerList<std::function<bool(const MouseEvent&)>> mouseListeners;
ListenerList<std::function<void(const AccelerometerEvent&)>> accelerometerListeners;
ListenerList<std::function<bool(const SDL_Event&)>> rawListeners;
ListenerList<std::function<void(const TouchEvent&)>> touchWatchers;

// One record per touch id, made by Began and erased by Ended or Cancelled.
struct ActiveTouch {
    double xStart = 0, yStart = 0;
    // Never goes back to false during a touch: a finger that wanders off and returns to its start
    // makes no tap.
    bool movedFar = false;
    std::uint64_t before = 0;  // objects made from this serial on came after the touch began
};
std::map<int, ActiveTouch> touches;
// Weak, so that focus does not keep an object alive; each use locks the pointer and checks that
// the object is still there.
std::map<int, std::weak_ptr<DisplayObject>> focused;

// The last tap, against which the next is measured. The early lastEnd puts a gap of at least
// 1000000 ms before a first tap at time 0 or later.
struct TapSeries {
    TimeMs lastEnd = -1000000;
    double x = 0, y = 0;
    int count = 0;
} taps;

// The last pointer position in content units, reused where the wheel and the loss of window focus
// are handled.
double mouseX = 0, mouseY = 0;
bool mouseDown = false;
bool suspended = false;
int vibrations = 0;
SDL_Haptic* haptic = nullptr;
// Set at the first vibrate, whether or not a device opened, so that a failed search is not
// repeated on each call.
bool hapticTried = false;

// A throwing handler counts as having handled the event: it stops where it failed, and the
// event does not go on to act a second time below it.
template <class Fn, class Ev>
bool deliver(const char* where, const Fn& fn, const Ev& ev) {
    // Stays false when fn throws, so the result of guard has to decide that case.
    bool handled = false;
    bool ok = runtime::guard(where, [&] { handled = fn(ev); });
    return ok ? handled : true;
}

void tap(double x, double y, std::uint64_t touchBegan) {
    TimeMs now = nowMs();
    // Time and distance are measured from the previous tap, not from the first of the series.
    // Quick taps close together count 1, 2, 3; a long pause or a tap too far away starts again at
    // 1.
    bool series = now - taps.lastEnd <= MULTI_TAP_MS &&
                  std::hypot(x - taps.x, y - taps.y) <= MULTI_TAP_DISTANCE;
    taps.count = series ? taps.count + 1 : 1;
    taps.lastEnd = now;
    taps.x = x;
    taps.y = y;
    TapEvent ev{x, y, taps.count, nullptr};
    for (auto& obj : display::objectsAt(x, y)) {
        if (!obj->onTap || obj->serial() > touchBegan) continue;
        // Called through a copy, because the handler may replace or clear onTap on its own object
        // while it runs.
        auto fn = obj->onTap;
        ev.target = obj.get();
        if (deliver("tap", fn, ev)) return;
    }
    ev.target = nullptr;
    tapListeners.visit([&](auto& fn) { return deliver("tap", fn, ev); });
}

std::string keyNameOf(SDL_Keycode code) {
    // Escape and the back button of Android share one name, so a listener needs to test only for
    // "back".
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) return "back";
    std::string name = SDL_GetKeyName(code);
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of a non-ASCII key name can be. "Left Shift" becomes "left shift".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return name;
}

void setSuspended(bool on) {
    // Going to the background and being minimized both lead here; only a real change of state is
    // dispatched, so a repeated one sends no second event.
    if (suspended == on) return;
    suspended = on;
    runtime::dispatchSystemEvent(on ? SystemEventType::Suspend : SystemEventType::Resume);
}
}  // namespace

ListenerId addTouchListener(std::function<bool(const TouchEvent&)> fn) {
    return touchListeners.add(std::move(fn));
}
ListenerId addTouchWatcher(std::function<void(const TouchEvent&)> fn) {
    return touchWatchers.add(std::move(fn));
}
ListenerId addTapListener(std::function<bool(const TapEvent&)> fn) {
    return tapListeners.add(std::move(fn));
}
ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn) {
    return keyListeners.add(std::move(fn));
}
ListenerId addMouseListener(std::function<bool(const MouseEvent&)> fn) {
    return mouseListeners.add(std::move(fn));
}
ListenerId addAccelerometerListener(std::function<void(const AccelerometerEvent&)> fn) {
    return accelerometerListeners.add(std::move(fn));
}
ListenerId addRawEventListener(std::function<bool(const SDL_Event&)> fn) {
    return rawListeners.add(std::move(fn));
}

void setFocus(const ObjectPtr& object, int touchId) {
    if (object)
        focused[touchId] = object;
    else
        focused.erase(touchId);
}

// The lock ends with the return, so the pointer is good only while something else owns the object;
// use it at once and do not store it.
DisplayObject* focus(int touchId) {
    auto it = focused.find(touchId);
    if (it == focused.end()) return nullptr;
    auto o = it->second.lock();
    return o && !o->isRemoved() ? o.get() : nullptr;
}

// Runs in a fixed order: update the record, tell the watchers, deliver to the focus object or the
// objects at the point, offer what is unhandled to the listeners, drop the focus, then tap.
void touch(TouchPhase phase, double x, double y, int touchId) {
    if (phase == TouchPhase::Began) touches[touchId] = {x, y, false, DisplayObject::nextSerial()};
    auto at = touches.find(touchId);
    if (at == touches.end()) return;  // a move or end without a beginning
    ActiveTouch& t = at->second;
    // Also tested for the end itself, so a release far from the start is no tap even if no move
    // was reported in between.
    if (std::hypot(x - t.xStart, y - t.yStart) > TAP_MAX_MOVE) t.movedFar = true;
    TouchEvent ev{phase, x, y, t.xStart, t.yStart, touchId, nowMs(), nullptr};
    bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    bool isTap = phase == TouchPhase::Ended && !t.movedFar;
    // Copied out because erasing the record leaves t dangling. The record goes before any handler
    // runs, so nothing below may use t or at.
    std::uint64_t began = t.before;
    if (ends) touches.erase(at);

    // Returning false for each watcher keeps one from claiming the touch and hiding it from the
    // others.
    touchWatchers.visit([&](auto& fn) {
        runtime::guard("touch", [&] { fn(ev); });
        return false;
    });
    bool handled = false;
    // Looked up after the watchers, so a focus set by one of them counts for this event already.
    // If the focus object is gone or removed, the touch goes to the objects at the point.
    auto fit = focused.find(touchId);
    std::shared_ptr<DisplayObject> f = fit != focused.end() ? fit->second.lock() : nullptr;
    if (f && !f->isRemoved()) {
        // The focus object alone hears the rest of this touch.
        if (f->onTouch) {
            auto fn = f->onTouch;
            ev.target = f.get();
            handled = deliver("touch", fn, ev);
        }
    } else {
        for (auto& obj : display::objectsAt(x, y)) {
            if (!obj->onTouch) continue;
            auto fn = obj->onTouch;
            ev.target = obj.get();
            // The assignment is intended: it keeps the result for the test below and stops at the
            // first object that handles the touch.
            if ((handled = deliver("touch", fn, ev))) break;
        }
    }
    // A touch that the focus object did not handle, or has no onTouch for, comes here as well.
    if (!handled) {
        ev.target = nullptr;
        touchListeners.visit([&](auto& fn) { return deliver("touch", fn, ev); });
    }
    // Dropped only after delivery, so the focus object still hears the end of its touch. The tap
    // that follows ignores focus and comes even when the touch was handled.
    if (ends) focused.erase(touchId);
    if (isTap) tap(x, y, began);
}

void key(const std::string& keyName, bool down) {
    KeyEvent ev{keyName, down};
    keyListeners.visit([&](auto& fn) { return deliver("key", fn, ev); });
}

// Unlike a touch, a mouse event pays no heed to focus: it goes by the objects at the point alone.
void mouse(double x, double y, double scrollX, double scrollY, bool primaryDown) {
    MouseEvent ev{x, y, scrollX, scrollY, primaryDown, nullptr};
    for (auto& obj : display::objectsAt(x, y)) {
        if (!obj->onMouse) continue;
        auto fn = obj->onMouse;
        ev.target = obj.get();
        if (deliver("mouse", fn, ev)) return;
    }
    ev.target = nullptr;
    mouseListeners.visit([&](auto& fn) { return deliver("mouse", fn, ev); });
}

void accelerometer(const AccelerometerEvent& ev) {
    accelerometerListeners.visit([&](auto& fn) {
        runtime::guard("accelerometer", [&] { fn(ev); });
        return false;
    });
}

void shake() {
    // Well above any shake threshold (a little over 4 g in all).
    AccelerometerEvent ev;
    // 2.5 on each of three axes makes 2.5 * sqrt(3), about 4.33 in all.
    ev.xInstant = 2.5;
    ev.yInstant = 2.5;
    ev.zInstant = 2.5;
    ev.isShake = true;
    accelerometer(ev);
}

void handleSdlEvent(const SDL_Event& e) {
    // A raw listener that handles the event, or throws, keeps it from everything below, including
    // the exit and suspend cases.
    if (rawListeners.visit([&](auto& fn) { return deliver("raw event", fn, e); })) return;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            runtime::requestExit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setSuspended(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setSuspended(false);
            break;
        case SDL_WINDOWEVENT:
            // The window's pixels are gone or of another size: draw them again.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                display::invalidate();
            // A second look at the same window event: being restored both redraws the window,
            // above, and resumes the game, here.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    setSuspended(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    setSuspended(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    runtime::requestExit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The release may never reach this window, so the touch is cancelled now,
                    // which makes no tap. With mouseDown cleared, a late button-up is ignored.
                    if (mouseDown) {
                        mouseDown = false;
                        touch(TouchPhase::Cancelled, mouseX, mouseY);
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            int px = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            int py = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            Point p = renderer().pixelToContent(px, py);
            mouseX = p.x;
            mouseY = p.y;
            if (e.type == SDL_MOUSEMOTION) {
                // Moves count as touch moves only while the left button is held.
                if (mouseDown) touch(TouchPhase::Moved, p.x, p.y);
                // Every pointer move is a mouse event too, with no wheel distance.
                mouse(p.x, p.y, 0, 0, mouseDown);
            } else if (e.button.button == SDL_BUTTON_LEFT) {
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // A press while down or a release while up is dropped, so each Began from the
                // mouse is paired with one end.
                if (down == mouseDown) break;
                mouseDown = down;
                touch(down ? TouchPhase::Began : TouchPhase::Ended, p.x, p.y);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            mouse(mouseX, mouseY, e.wheel.preciseX, e.wheel.preciseY, mouseDown);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's repeats for a held key are dropped: listeners hear one down and one up.
            if (e.key.repeat) break;
            bool down = e.type == SDL_KEYDOWN;
            key(keyNameOf(e.key.keysym.sym), down);
            // Desktops have no accelerometer: F5 stands for a shake.
            if (down && e.key.keysym.sym == SDLK_F5) shake();
            break;
        }
        default:
            break;
    }
}

void vibrate() {
    // Counts the requests, also on a device that cannot vibrate.
    ++vibrations;
    if (!hapticTried) {
        hapticTried = true;
        if (SDL_WasInit(SDL_INIT_HAPTIC) && SDL_NumHaptics() > 0) {
            haptic = SDL_HapticOpen(0);
            // A device that opens but cannot rumble is closed again; haptic stays null and later
            // calls only count.
            if (haptic && SDL_HapticRumbleInit(haptic) != 0) {
                SDL_HapticClose(haptic);
                haptic = nullptr;
            }
        }
    }
    // Strength 0.6 of 1, for 150 ms.
    if (haptic) SDL_HapticRumblePlay(haptic, 0.6f, 150);
}

int vibrationCount() { return vibrations; }

// Sends no events: touches in progress vanish without a Cancelled, and a suspended state is
// cleared without a Resume. Handlers set on display objects are not touched.
void resetInput() {
    touchListeners.clear();
    tapListeners.clear();
    keyListeners.clear();
    mouseListeners.clear();
    accelerometerListeners.clear();
    rawListeners.clear();
    touchWatchers.clear();
    touches.clear();
    focused.clear();
    taps = {};
    mouseX = mouseY = 0;
    mouseDown = false;
    suspended = false;
    vibrations = 0;
    // The device must be closed before its pointer is dropped. Clearing hapticTried lets the next
    // vibrate look for a device again.
    if (haptic) SDL_HapticClose(haptic);
    haptic = nullptr;
    hapticTried = false;
}

}  // namespace input
}  // namespace engine
