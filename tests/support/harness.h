#pragma once
// The headless harness: boots the engine (and, given a start function, the app) with SDL's dummy
// drivers, the manual clock and a fresh documents folder; finds display objects by name; taps and
// drags them in content coordinates, presses keys, shakes, sends system events; advances the
// clock; captures frames to PNG. One harness at a time (the engine is one per process).
//
//   // A tap on PLAY opens the bet screen.
//   Harness h({.start = bj::startApp});
//   h.tap("play");
//   ASSERT_TRUE(h.updateUntil(100, [] { return scene::currentSceneName() == "bet"; }));

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/scene.h"

namespace harness {

using engine::ObjectPtr;
using engine::TimeMs;

struct HarnessOptions {
    std::string profile = "linux";  // a device profile (engine/profile.h)
    int width = 0, height = 0;      // screen pixels; 0: the profile's own
    // The app's start function, run once after the engine is up (as main() runs it); the start
    // event follows on the first loop turn.
    std::function<void()> start;
    bool renderEveryFrame = false;  // draw each frame (captures always draw)
    bool keepFolders = false;       // leave the documents folder behind (also BJ_KEEP_FOLDERS=1)
    // Boot on this documents folder, as a restart of the app finds it (the caller keeps it);
    // empty: a fresh folder.
    std::string documents;
};

struct Rgba {
    unsigned char r, g, b, a = 255;
};

// Writes a width x height PNG to the documents folder: `face` inside a frame `frame` pixels wide
// in `frameColour` (no frame when 0). Answers its name, for images loaded from that folder.
std::string writePicture(const std::string& name, int width, int height, Rgba face, int frame = 0,
                         Rgba frameColour = {});

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // ---- the clock ----
    void advance(TimeMs ms);
    // Delivers what is queued (events, deferred work, timers due now) without moving time.
    void settle();
    // Advances stepMs at a time until condition holds; false when it still does not after
    // maxSteps steps.
    bool updateUntil(int maxSteps, const std::function<bool()>& condition, TimeMs stepMs = 16);
    TimeMs now() const;

    // ---- finding objects ----
    ObjectPtr find(std::string_view name) const;  // null when there is none on the stage
    template <class T>
    std::shared_ptr<T> findAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(find(name));
    }
    // On the stage, visible all the way up and not fully transparent.
    bool isShown(std::string_view name) const;
    // The centre of an object's bounds on the content area.
    static engine::Point centreOf(const engine::DisplayObject& object);

    // ---- input (through SDL's event queue, as real input arrives) ----
    void tap(double x, double y);
    bool tap(std::string_view name);  // at its centre; false (and a test failure) when not found
    void touchDown(double x, double y);
    void touchMove(double x, double y);
    void touchUp(double x, double y);
    // A drag in steps, the clock moving ms over the whole of it.
    void drag(double x0, double y0, double x1, double y1, int steps = 8, TimeMs ms = 160);
    bool drag(std::string_view name, double dx, double dy, int steps = 8, TimeMs ms = 160);
    // The pointer moves there (a mouse event with no wheel distance), then the wheel turns.
    void wheel(double x, double y, double scrollY);
    // The pointer moves there with no button down.
    void hover(double x, double y);
    // An SDL key name ("Escape", "F5", "A", "Return").
    void pressKey(const std::string& sdlKeyName);
    void pressBack() { pressKey("Escape"); }
    // Text typed on the keyboard, as SDL delivers it to the field that has the focus.
    void type(const std::string& utf8);
    void shake();

    // ---- system events (through SDL's window events) ----
    void suspend();
    void resume();
    void closeWindow();

    // ---- capture ----
    // Saves the screen as PNG; a relative path lands in captures/ of the working directory
    // (the build's tests folder). Returns the full path, empty on failure.
    std::string capture(const std::string& path);

    // ---- folders and log ----
    const std::string& documentsDir() const;
    const std::string& temporaryDir() const;
    const std::vector<std::string>& logLines() const { return log_; }
    bool logContains(std::string_view text) const;
    void clearLog() { log_.clear(); }

private:
    void push(const void* sdlEvent);
    void mouseButton(bool down, double x, double y);
    std::string root_;
    bool keep_ = false;
    std::vector<std::string> log_;
};

}  // namespace harness
