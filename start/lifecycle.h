#pragma once
// The platform's life-cycle events. registerLifecycleHandlers() is called by the entry module at
// the end of start-up (after the store has been read); from then on the engine's system events
// drive the app: start and every resume run applicationBegin, every suspend and the exit run
// applicationEnd, the start then opens the main menu and the exit closes the store.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/records.h"
#include "engine/runtime.h"

namespace bj {

// Installs onSystemEvent as the system-event listener (again after a second call, never twice).
void registerLifecycleHandlers();
void onSystemEvent(const engine::SystemEvent& event);

// Start and resume: reports the install, probes the network, asks the server parameters, counts
// the enter, reseeds the random source, keeps the screen awake, reserves the audio, applies the
// challenge pause rule, re-sends the pending result and restores the session and board view.
void applicationBegin();
// Suspend, and first at exit (quitting): lets the screen sleep, closes the web view, saves
// achievements and statistics outside challenges (at the table with the visit, in one
// transaction; quitting ends the visit as leaving the table does), releases the audio, counts a
// challenge's pause (reporting it lost at once on a desktop) and saves the board view.
void applicationEnd(bool quitting = false);

// Requests the server parameters: parameters holds the defaults until a well-formed reply
// replaces them.
void getParams();
// Probes reachability: Global.isNetAvailable follows the reply.
void isNetworkAvailable();

// {1, 3}, {2, 1}, {3, 2}: the parameters while the server has not answered.
std::vector<ServerParameter> defaultServerParameters();

// The table scene's own challenge flag (the default of the piece below).
std::optional<bool> tableChallengeFlagOfTable();
// The shown table's save of its visit (the default of the piece below).
bool saveTableVisitOfTable(bool quitting);

// What the life cycle needs of pieces that are not built yet. Each default does what an absent
// piece amounts to (the table never opened, no web view, no audio device); the
// owner of a piece installs the real call, and tests script them.
struct LifecyclePieces {
    // The table's challenge flag: unset until the table is first created in this run.
    std::function<std::optional<bool>()> tableChallengeFlag = tableChallengeFlagOfTable;
    // A normal table is shown: it stores its visit (bankroll, casino counters, achievements and
    // statistics in one transaction), ending it first when quitting, and answers true. False
    // when no such visit is shown (none, or a challenge, whose play is not kept).
    std::function<bool(bool quitting)> saveTableVisit = saveTableVisitOfTable;
    std::function<void()> removeWebView = [] {};
    // Reserves audio channels 1..n (0 releases them) and hands CNL_WIDGET to the widget kit.
    std::function<void(int channels)> reserveChannels = [](int) {};
    // The sound settings applied to the channels.
    std::function<void()> setSoundLevel = [] {};
    // Exit: every sound stopped, the audio released.
    std::function<void()> stopAudio = [] {};
};
LifecyclePieces& lifecyclePieces();

}  // namespace bj
