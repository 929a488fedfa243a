/*
 * Boots one engine for a test and drives it from outside. The constructor makes a temporary
 * folder, installs the log hook, starts the engine and then the app; the destructor undoes this in
 * reverse. Pointer, key, text and system calls build an SDL event from content coordinates or
 * names, queue it through push() and then settle(), so the app has handled it when the call
 * returns. Time moves through advance(), which updateUntil() and drag() call in steps.
 */
#include "harness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/app.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/runtime.h"

namespace fs = std::filesystem;

namespace harness {

namespace {
// One slot for the whole process: a second harness alive at the same time would overwrite the hook
// that the first has to put back.
engine::LogHook previousHook;

// mkdtemp writes the chosen name over the X's, so it needs a writable, terminated buffer rather
// than the string itself. An empty answer means failure; the constructor reports it and the
// destructor then removes nothing.
std::string makeRoot() {
    std::string pattern = (fs::temp_directory_path() / "bj-harness-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return "";
    return buf.data();
}
}  // namespace

// The documents folder is the one the Harness constructor gives the engine, so build the harness
// before writing pictures.
std::string writePicture(const std::string& name, int width, int height, Rgba face, int frame,
                         Rgba frameColour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    const Rgba outer = frame > 0 ? frameColour : face;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, outer.r, outer.g, outer.b, outer.a));
    if (frame > 0) {
        // A 10 x 8 picture with a frame of 2 gets an inner rectangle at 2,2 of size 6 x 4. The
        // fill replaces pixels without blending, so a translucent face does not show the frame
        // colour through.
        SDL_Rect inner{frame, frame, width - 2 * frame, height - 2 * frame};
        SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, face.r, face.g, face.b, face.a));
    }
    std::string path = *engine::pathFor(engine::Folder::Documents, name);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return name;
}

// The log hook goes in before the engine starts so that boot messages are kept too. Failures are
// EXPECTs because gtest's ASSERT macros return from the function, which a constructor does not
// allow.
Harness::Harness(HarnessOptions options) {
    const char* keepEnv = std::getenv("BJ_KEEP_FOLDERS");
    keep_ = options.keepFolders || (keepEnv && std::string(keepEnv) == "1");
    root_ = makeRoot();
    EXPECT_FALSE(root_.empty()) << "cannot make the harness folder";

    engine::EngineConfig config;
    // An unknown profile fails the test, but the boot goes on with the profile that EngineConfig
    // starts with.
    if (auto p = engine::profileNamed(options.profile)) {
        config.profile = *p;
    } else {
        ADD_FAILURE() << "unknown device profile " << options.profile;
    }
    // Both sizes must be positive; a width given without a height leaves the profile's screen as
    // it is.
    if (options.width > 0 && options.height > 0) {
        config.profile.info.pixelWidth = options.width;
        config.profile.info.pixelHeight = options.height;
    }
    // The temporary root is made even when the caller brings a folder. The destructor deletes just
    // the root, so a caller's folder elsewhere survives for the next boot.
    config.documents = options.documents.empty() ? root_ + "/Documents" : options.documents;
    config.headless = true;
    config.manualClock = true;

    previousHook = engine::setLogHook([this](const std::string& line) {
        log_.push_back(line);
        std::fprintf(stderr, "[app] %s\n", line.c_str());
    });
    EXPECT_TRUE(engine::init(config)) << "the engine did not start";
    engine::display::setRenderEveryFrame(options.renderEveryFrame);
    if (options.start) engine::runtime::guard("start", options.start);
    settle();
}

// The engine stops while the hook is still in place, so its last lines reach log_. The hook holds
// this harness's address and must be replaced before log_ is destroyed. A failed removal is
// ignored.
Harness::~Harness() {
    engine::shutdown();
    engine::setLogHook(std::move(previousHook));
    std::error_code ec;
    if (!keep_ && !root_.empty()) fs::remove_all(root_, ec);
}

void Harness::advance(TimeMs ms) { engine::runtime::advance(ms); }
void Harness::settle() { engine::runtime::settle(); }

// The condition is tested before each step and once after the last: maxSteps 3 at 16 ms gives up
// to four tests over 48 ms, and maxSteps 0 still gives one.
bool Harness::updateUntil(int maxSteps, const std::function<bool()>& condition, TimeMs stepMs) {
    settle();
    for (int i = 0; i < maxSteps; ++i) {
        if (condition()) return true;
        advance(stepMs);
    }
    return condition();
}

TimeMs Harness::now() const { return engine::nowMs(); }

ObjectPtr Harness::find(std::string_view name) const { return engine::display::findByName(name); }

// Alpha is tested on the object and each ancestor separately, so one transparent or hidden group
// hides all it holds.
bool Harness::isShown(std::string_view name) const {
    auto o = find(name);
    if (!o) return false;
    for (const engine::DisplayObject* p = o.get(); p; p = p->parent())
        if (!p->isVisible || p->alpha <= 0) return false;
    return o->isOnStage();
}

engine::Point Harness::centreOf(const engine::DisplayObject& object) {
    engine::Bounds b = object.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The void pointer keeps SDL types out of the header. SDL_PushEvent wants a writable event, hence
// the copy. A negative result is an error; 0 means an event filter dropped it, which does not fail
// the test.
void Harness::push(const void* e) {
    SDL_Event copy = *static_cast<const SDL_Event*>(e);
    if (SDL_PushEvent(&copy) < 0) ADD_FAILURE() << "SDL_PushEvent: " << SDL_GetError();
}

void Harness::mouseButton(bool down, double x, double y) {
    engine::Point p = engine::renderer().contentToPixel().apply(x, y);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(std::lround(p.x));
    e.button.y = static_cast<int>(std::lround(p.y));
    push(&e);
    settle();
}

void Harness::touchDown(double x, double y) { mouseButton(true, x, y); }
void Harness::touchUp(double x, double y) { mouseButton(false, x, y); }

void Harness::touchMove(double x, double y) {
    engine::Point p = engine::renderer().contentToPixel().apply(x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The held-button mask is what sets a drag apart from hover().
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<int>(std::lround(p.x));
    e.motion.y = static_cast<int>(std::lround(p.y));
    push(&e);
    settle();
}

// Press and release are settled separately but share the same clock time.
void Harness::tap(double x, double y) {
    touchDown(x, y);
    touchUp(x, y);
}

bool Harness::tap(std::string_view name) {
    auto o = find(name);
    if (!o) {
        ADD_FAILURE() << "nothing named " << name << " to tap";
        return false;
    }
    auto c = centreOf(*o);
    tap(c.x, c.y);
    return true;
}

void Harness::drag(double x0, double y0, double x1, double y1, int steps, TimeMs ms) {
    // At least one step, as the step count divides both the time and the distance.
    steps = std::max(1, steps);
    touchDown(x0, y0);
    for (int i = 1; i <= steps; ++i) {
        advance(ms / steps);
        // Each point is worked out from the start, so errors do not add up: from 0 to 80 in 8
        // steps the moves land on 10, 20 and so on to 80.
        touchMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    touchUp(x1, y1);
}

bool Harness::drag(std::string_view name, double dx, double dy, int steps, TimeMs ms) {
    auto o = find(name);
    if (!o) {
        ADD_FAILURE() << "nothing named " << name << " to drag";
        return false;
    }
    auto c = centreOf(*o);
    drag(c.x, c.y, c.x + dx, c.y + dy, steps, ms);
    return true;
}

void Harness::hover(double x, double y) {
    engine::Point p = engine::renderer().contentToPixel().apply(x, y);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = static_cast<int>(std::lround(p.x));
    m.motion.y = static_cast<int>(std::lround(p.y));
    push(&m);
    settle();
}

// The hover puts the pointer over the target first, since the wheel event built here carries no
// position. The whole-number field drops fractions: 0.5 gives y 0 and preciseY 0.5.
void Harness::wheel(double x, double y, double scrollY) {
    hover(x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.y = static_cast<int>(scrollY);
    e.wheel.preciseY = static_cast<float>(scrollY);
    push(&e);
    settle();
}

void Harness::pressKey(const std::string& sdlKeyName) {
    SDL_Keycode code = SDL_GetKeyFromName(sdlKeyName.c_str());
    if (code == SDLK_UNKNOWN) {
        ADD_FAILURE() << "unknown key " << sdlKeyName;
        return;
    }
    // Both events are queued before settling, so the key goes down and up within the same
    // delivery.
    for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        push(&e);
    }
    settle();
}

void Harness::type(const std::string& utf8) {
    // SDL hands typed text over in pieces of at most 31 bytes, each whole characters.
    constexpr std::size_t PIECE = sizeof(SDL_TextInputEvent::text) - 1;
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t end = std::min(utf8.size(), at + PIECE);
        // Steps back while the cut would fall on a UTF-8 continuation byte. With 30 ASCII letters
        // and a two-byte character, the cut at 31 moves to 30, giving pieces of 30 and 2 bytes.
        while (end < utf8.size() && end > at &&
               (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        utf8.copy(e.text.text, end - at, at);
        push(&e);
        at = end;
    }
    settle();
}

// Calls the engine's input directly instead of going through the SDL queue.
void Harness::shake() {
    engine::input::shake();
    settle();
}

void Harness::suspend() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(&e);
    settle();
}

void Harness::resume() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    push(&e);
    settle();
}

void Harness::closeWindow() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(&e);
    settle();
}

std::string Harness::capture(const std::string& path) {
    fs::path p(path);
    if (p.is_relative()) p = fs::current_path() / "captures" / p;
    std::error_code ec;
    // An error here is not checked, because the capture that follows then fails and gives the
    // empty answer.
    fs::create_directories(p.parent_path(), ec);
    if (!engine::display::captureScreen(p.string())) return "";
    return p.string();
}

const std::string& Harness::documentsDir() const {
    return engine::folderPath(engine::Folder::Documents);
}
const std::string& Harness::temporaryDir() const {
    return engine::folderPath(engine::Folder::Temporary);
}

// The text must lie within a single logged line, and lines from before clearLog() no longer count.
bool Harness::logContains(std::string_view text) const {
    for (auto& l : log_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace harness
