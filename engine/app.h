#pragma once
// Starting and stopping the engine, and the executable's whole life: runApp parses the command
// line, starts SDL, the display and the folders, runs the app's start function once, sends the
// start event and runs the loop until exit.
//
// Command line: --profile NAME (see profile.h), --size WxH (screen pixels), --documents DIR,
// --temporary DIR, --resources DIR, --headless (no window), --exit-after-first-frame.

#include <functional>
#include <string>
#include <vector>

#include "engine/profile.h"

namespace engine {

struct EngineConfig {
    DeviceProfile profile = nativeProfile();
    std::string documents, temporary, resource;  // empty: the defaults (files.h)
    // No window: the software renderer draws on a surface. Also chosen when SDL's video driver
    // is "dummy" (SDL_VIDEODRIVER=dummy).
    bool headless = false;
    bool manualClock = false;
    bool exitAfterFirstFrame = false;  // logs FIRST_FRAME_LINE when that frame is shown
    std::string title = "Blackjack";
};

inline constexpr const char* FIRST_FRAME_LINE = "first frame shown";

// Applies the flags to config; false with a message on a bad flag or value.
bool parseCommandLine(const std::vector<std::string>& args, EngineConfig& config,
                      std::string& error);

// Starts SDL and every engine piece for the configuration; false (logged) when SDL cannot start.
bool init(const EngineConfig& config);
// Removes every scene, object, timer, transition and listener and stops SDL. Safe to call twice.
void shutdown();
bool isInitialised();
// Runs at the next shutdown, before SDL stops (other engine pieces release what they hold).
void onShutdown(std::function<void()> fn);
const EngineConfig& config();
bool isHeadless();

// The executable's main: returns the process exit code.
int runApp(int argc, char** argv, const std::function<void()>& start);

// The start function of an app that has no screens yet: an empty content area.
void startEmptyApp();

}  // namespace engine
