/*
 * Holds the engine's single run: a stored configuration, two flags and a list of shutdown hooks,
 * which init sets up and shutdown takes down. runApp drives the whole life in order: it reads the
 * arguments into a configuration, calls init, runs the start function once, stays in the loop,
 * then shuts down. init brings SDL up before the engine pieces and hands the runtime two callbacks
 * for drawing; shutdown runs the hooks first and stops SDL last. Calling init during a run ends
 * that run first.
 */
#include "engine/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "engine/display.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/timer.h"
#include "engine/transition.h"

namespace engine {
namespace {
// init's own copy, with the screen size turned to landscape, so config() can differ from what the
// caller passed. It keeps its values after shutdown.
EngineConfig current;
bool initialised = false;
bool headlessMode = false;
// Each hook serves one shutdown: the list is emptied there, so a piece must register again in the
// next run.
std::vector<std::function<void()>> shutdownHooks;

// Both sides must be whole numbers from 1 to 16384. stoi stops quietly at the first odd character,
// so the count it used is compared with the length: in "800x600px" the second part has 5
// characters but only 3 are used, and it fails. An empty side makes stoi throw, which also gives
// false. w and h may already be changed on failure.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t used = 0;
        w = std::stoi(s.substr(0, x), &used);
        if (used != x) return false;
        h = std::stoi(s.substr(x + 1), &used);
        if (used != s.size() - x - 1) return false;
    } catch (...) {
        return false;
    }
    return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

std::string joinedProfileNames() {
    std::string out;
    for (auto& n : profileNames()) out += (out.empty() ? "" : ", ") + n;
    return out;
}
}  // namespace

// Flags take effect as they are read, so after a false return config may hold part of them.
bool parseCommandLine(const std::vector<std::string>& args, EngineConfig& config,
                      std::string& error) {
    std::optional<std::pair<int, int>> size;  // applies whatever the order of the flags
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moves the loop's index too, so the value isn't read as a flag next. Whatever follows
            // is taken, even a text starting with "--".
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--profile") {
            if (!value(v)) return false;
            auto p = profileNamed(v);
            if (!p) {
                error = "unknown profile " + v + " (one of: " + joinedProfileNames() + ")";
                return false;
            }
            config.profile = *p;
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            if (!parseSize(v, w, h)) {
                error = "--size wants WIDTHxHEIGHT, got " + v;
                return false;
            }
            size = {w, h};
        } else if (a == "--documents") {
            if (!value(config.documents)) return false;
        } else if (a == "--temporary") {
            if (!value(config.temporary)) return false;
        } else if (a == "--resources") {
            if (!value(config.resource)) return false;
        } else if (a == "--headless") {
            config.headless = true;
        } else if (a == "--exit-after-first-frame") {
            config.exitAfterFirstFrame = true;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // --profile replaces the whole profile, so a size written during the loop would be lost
    // whenever --profile came after it.
    if (size) {
        config.profile.info.pixelWidth = size->first;
        config.profile.info.pixelHeight = size->second;
    }
    return true;
}

bool init(const EngineConfig& config) {
    if (initialised) shutdown();
    current = config;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    headlessMode = config.headless || (driver && std::strcmp(driver, "dummy") == 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        logMessage(std::string("cannot start SDL: ") + SDL_GetError());
        return false;
    }
    SDL_InitSubSystem(SDL_INIT_HAPTIC);  // optional: most desktops have none
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Only logged: the run goes on without fonts.
    if (TTF_Init() != 0) logMessage(std::string("cannot start SDL_ttf: ") + TTF_GetError());

    runtime::resetRuntime(config.manualClock);
    input::resetInput();
    timer::cancelAll();
    transition::cancelAll();
    // The app runs in landscape: a screen given upright is turned.
    auto& info = current.profile.info;
    // Must come before the folders, system info and renderer below, which all take the turned
    // size: 1080x1920 becomes 1920x1080.
    if (info.pixelHeight > info.pixelWidth) std::swap(info.pixelWidth, info.pixelHeight);
    files::configureFolders({config.documents, config.temporary, config.resource});
    files::setSystemInfo(info);
    setIdleTimer(true);  // SDL holds the screen saver off by default; the app decides

    int pw = info.pixelWidth, ph = info.pixelHeight;
    if (!renderer().open(headlessMode, pw, ph, config.title)) {
        SDL_Quit();
        return false;
    }
    display::initDisplay(computeContentMetrics(pw, ph, pw, ph),
                         !(headlessMode && config.manualClock));
    scene::initScenes();
    runtime::setFrameRenderer(
        [] {
            if (display::rendersEveryFrame()) display::renderIfChanged();
            // The frame count stays at 1 or more afterwards, so the exit check keeps the line from
            // being logged again.
            if (current.exitAfterFirstFrame && display::framesPresented() >= 1 &&
                !runtime::exitRequested()) {
                logMessage(FIRST_FRAME_LINE);  // start-up timing stops its clock here
                runtime::requestExit();
            }
        },
        [] { return display::rendersEveryFrame() && display::hasChanges(); });
    initialised = true;
    return true;
}

void shutdown() {
    if (!initialised) return;
    // Moved out before the calls, so a hook that registers another doesn't disturb this loop; the
    // new one waits for the next shutdown.
    auto hooks = std::move(shutdownHooks);
    shutdownHooks.clear();
    for (auto& h : hooks) runtime::guard("shutdown", h);
    scene::resetScenes();
    timer::cancelAll();
    transition::cancelAll();
    display::resetDisplay();
    input::resetInput();
    runtime::resetRuntime(false);
    renderer().close();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    // Cleared last, so isInitialised() still answers true while hooks run.
    initialised = false;
}

bool isInitialised() { return initialised; }
void onShutdown(std::function<void()> fn) { shutdownHooks.push_back(std::move(fn)); }
const EngineConfig& config() { return current; }
bool isHeadless() { return headlessMode; }

// Exit codes: 2 for a bad command line, 1 when init fails, 0 once the loop has ended.
int runApp(int argc, char** argv, const std::function<void()>& start) {
    EngineConfig config;
    std::string error;
    if (!parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), config, error)) {
        std::cerr << error << "\nusage: " << (argc > 0 ? argv[0] : "app")
                  << " [--profile NAME] [--size WxH] [--documents DIR] [--temporary DIR]"
                     " [--resources DIR] [--headless] [--exit-after-first-frame]\n";
        return 2;
    }
    if (!init(config)) return 1;
    if (start) runtime::guard("start", start);
    runtime::run();
    shutdown();
    return 0;
}

void startEmptyApp() { display::setBackground(0.05, 0.32, 0.16); }

}  // namespace engine
