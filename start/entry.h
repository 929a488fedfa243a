#pragma once
// The entry module `main`: runs once when the app is launched, before any
// screen exists. It fixes the build switches, classifies the device, applies
// the desktop overrides, builds the app-wide records, opens the store and reads
// it, starts the advert module and the online client, and registers the
// listeners through which the platform reaches the app afterwards. The
// platform's start event follows; the life cycle then opens the main menu.
#include <cstdint>
#include <string>

#include "app/records.h"

namespace bj {

// Runs the start-up sequence with the given switch values (this build's by
// default; tests pass others). The engine must be initialised.
void start(const BuildSwitches& build = BuildSwitches{});
// start() with this build's switches: the start function main() and the test
// harness both run.
void startApp();

// The executable's main: the engine's run with start() as the start function.
int runMain(int argc, char** argv);

// What start-up loaded, for the life cycle and for tests.
struct StartupState {
    bool randomGenerator = false;    // multiply-with-carry replaces the platform's random
    bool socialSdk = false;          // the social network's SDK (install report)
    bool screenshotPosting = false;  // the screenshot-posting module
    bool analytics = false;          // the analytics client
    bool adverts = false;            // the advert module, initialised
    bool backKeyListener = false;    // the back-key listener (Android; Escape on desktops)
    bool systemEvents = false;       // the system-event listener
};
const StartupState& startupState();

// The life cycle's reseed at every start and resume, from the clock in seconds:
// where start-up loaded the multiply-with-carry generator, a new one whose w is
// the clock replaces the app's random function; elsewhere the platform's own
// generator starts again from the clock.
void reseedRandom(std::int64_t clockSeconds);

// The unhandled-error listener: every error a handler throws is logged and the
// app goes on with the next event.
void onUnhandledError(const std::string& message);

// The four crowd clips into SoundCrowd 1..4 ("Crowd1.mp3" ... "Crowd4.mp3").
void loadCrowdSounds();

// Removes the back-key listener registered at start-up (the exit on Android).
void removeBackKeyListener();

}  // namespace bj
