#include "start/lifecycle.h"

#include <ctime>

#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/delivery.h"
#include "common/utils.h"
#include "engine/files.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sdk.h"
#include "online/my_parse.h"
#include "online/protocol.h"
#include "screens/game.h"
#include "start/entry.h"
#include "store/db.h"
#include "store/pending.h"
#include "store/stored_tables.h"

namespace bj {

namespace {

const std::string PAUSES_LEFT = "Number of pauses left: ";
// A challenge survives three pauses; the resume after the fourth ends it.
constexpr int PAUSES_ALLOWED = 3;
constexpr int PAUSE_END_FADE_MS = 300;
// The analytics level of every start, until the server parameters say otherwise.
constexpr double DEFAULT_ANALYTICS_LEVEL = 2;
constexpr std::size_t ANALYTICS_LEVEL_ROW = 3;
// How long the exit waits for results in flight.
constexpr int EXIT_DELIVERY_MS = 1000;

engine::ListenerId systemListener = 0;

// The table is showing an online challenge.
bool challengeAtTable() {
    return engine::scene::currentScene() == SCENE_GAME &&
           lifecyclePieces().tableChallengeFlag() == std::optional<bool>(true);
}

void applyPauseRule() {
    if (!challengeAtTable()) return;
    // A desktop suspend has already reported the challenge lost: it cannot go on.
    if (challengePaused > PAUSES_ALLOWED || runningChallengeReportedLost()) {
        // Leaving the table mid-challenge reports it as disconnected.
        engine::scene::gotoScene(SCENE_MAIN_MENU, ANIM_FADE, PAUSE_END_FADE_MS);
        return;
    }
    engine::native::showAlert(PLAY_CHALLENGE,
                              PAUSES_LEFT + std::to_string(PAUSES_ALLOWED - challengePaused), {OK});
}

void exitSteps() {
    lifecyclePieces().stopAudio();
    closeDB();
    Global = GlobalRecord{};
    removeBackKeyListener();
}

}  // namespace

std::optional<bool> tableChallengeFlagOfTable() { return tableChallengeFlag(); }

bool saveTableVisitOfTable(bool quitting) {
    Game* table = Game::current();
    return table && table->saveVisitAtEnd(quitting);
}

LifecyclePieces& lifecyclePieces() {
    static LifecyclePieces pieces;
    return pieces;
}

void registerLifecycleHandlers() {
    if (systemListener) engine::runtime::removeListener(systemListener);
    systemListener = engine::runtime::addSystemListener(onSystemEvent);
}

void onSystemEvent(const engine::SystemEvent& event) {
    switch (event.type) {
        case engine::SystemEventType::Start:
            applicationBegin();
            engine::scene::gotoScene(SCENE_MAIN_MENU, ANIM_FADE, 0);
            break;
        case engine::SystemEventType::Resume:
            applicationBegin();
            break;
        case engine::SystemEventType::Suspend:
            applicationEnd();
            break;
        case engine::SystemEventType::Exit:
            applicationEnd(true);
            // A disconnect sent just now reaches the server before the process ends, or stays
            // stored for the next start.
            finishDeliveries(EXIT_DELIVERY_MS);
            exitSteps();
            break;
    }
}

void applicationBegin() {
    if (startupState().socialSdk && engine::sdk::social()) engine::sdk::social()->publishInstall();
    isNetworkAvailable();
    info[INFO_FLURRY] = DEFAULT_ANALYTICS_LEVEL;
    getParams();
    info[INFO_ENTER] += 1;
    // The write waits for the disk: the first frame is shown before it.
    engine::runtime::afterNextFrame([] { updateInfo(); });
    reseedRandom(static_cast<std::int64_t>(std::time(nullptr)));
    LifecyclePieces& pieces = lifecyclePieces();
    if (interfaceSettings[INTERFACE_KEEP_SCREEN_ON] == 1) engine::setIdleTimer(false);
    pieces.reserveChannels(CNL_RESERVED_COUNT);
    pieces.setSoundLevel();
    applyPauseRule();
    checkOfflineGames();
    parseSessionTokenLoad();
    loadData();
}

void applicationEnd(bool quitting) {
    LifecyclePieces& pieces = lifecyclePieces();
    engine::setIdleTimer(true);
    pieces.removeWebView();
    // At the table the visit goes with them, all or none.
    const bool visitSaved = pieces.saveTableVisit(quitting);
    if (!visitSaved && pieces.tableChallengeFlag() == std::optional<bool>(false)) {
        storeWrite("applicationEnd", [] {
            updateAchievements();
            updateStatistics();
        });
    }
    pieces.reserveChannels(0);
    if (challengeAtTable()) {
        ++challengePaused;
        if (device.isDesktop) declareDisconnect(me.id, me.gameID);
    }
    saveData();
}

std::vector<ServerParameter> defaultServerParameters() { return {{1, 3}, {2, 1}, {3, 2}}; }

void getParams() {
    parameters = defaultServerParameters();
    info[INFO_FLURRY] = DEFAULT_ANALYTICS_LEVEL;
    postToServer(wire::GetParams{.type = "2"}, [](const ServerReply& reply) {
        if (reply.form != ReplyForm::Rows) return;
        std::optional<std::vector<ServerParameter>> rows = readServerParameters(reply.text);
        if (!rows) return;
        parameters = std::move(*rows);
        // Kept in memory; written with the next change of info.
        if (parameters.size() >= ANALYTICS_LEVEL_ROW)
            info[INFO_FLURRY] = parameters[ANALYTICS_LEVEL_ROW - 1].value;
    });
}

void isNetworkAvailable() {
    engine::httpGet(setting(REACHABILITY_URL), [](const engine::HttpResponse& reply) {
        Global.isNetAvailable = !reply.isError && reply.status == 200;
        if (Global.isNetAvailable && startupState().analytics && engine::sdk::analytics())
            engine::sdk::analytics()->init(setting(ANALYTICS_KEY));
    });
}

}  // namespace bj
