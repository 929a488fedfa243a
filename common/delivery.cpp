#include "common/delivery.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/native.h"
#include "engine/scene.h"
#include "store/pending.h"
#include "wire/operations.h"

namespace bj {
namespace {

constexpr int HAND_BONUS = 5;
constexpr int LOBBY_FADE_MS = 300;
const std::string CHALLENGE_LOST = "Challenge lost!";

// Results sent and not yet answered, by kind and game, with whether the reply is to be quiet.
// A result in flight is not sent again: a second call only makes a quiet wait loud.
std::map<std::string, bool> inFlight;

// The game of the running challenge once it has been reported lost (a desktop suspend does
// that while the table still plays it).
std::string lostGameID;

// The challenge the table is playing now: never reported as disconnected behind its back.
bool isRunningChallenge(const std::string& gameID) {
    return me.status == P_PLAYING && !me.gameID.empty() && me.gameID == gameID &&
           lostGameID != gameID;
}

bool isOK(const std::string& reply) { return trim(reply) == "OK"; }

// What a loud sender tells the player of a reply that is not "OK": an error code of the server
// as it came (whatever the status), anything else (a redirect's or a proxy's page, garbage, an
// empty body) as the server being down; a reply's own bytes never reach the screen.
std::string refusalOf(const engine::HttpResponse& reply) {
    std::string code = trim(reply.body);
    if (code.size() == 2 && code[0] == 'e' && code[1] >= '1' && code[1] <= '6') return code;
    return SERVER_DOWN;
}

// A stored number as the whole number the server is sent; anything not a sane count is 0.
long long wholeNumber(double value) {
    constexpr double LIMIT = 1e9;
    if (!std::isfinite(value) || value < -LIMIT || value > LIMIT) return 0;
    return std::llround(round(value));
}

// Sends the request unless the same result is already on its way; onReply gets the reply and
// whether it is to be handled quietly. No screen owns these requests: a result is delivered, and
// its stored row removed on the server's "OK", whatever screen is shown by then.
template <class Op>
void send(const std::string& kind, const std::string& gameID, const std::string& playerID,
          const Op& request, bool quiet,
          std::function<void(const engine::HttpResponse&, bool quiet)> onReply) {
    std::string key = kind + ":" + gameID;
    if (auto it = inFlight.find(key); it != inFlight.end()) {
        it->second = it->second && quiet;
        return;
    }
    inFlight[key] = quiet;
    engine::RequestOptions options;
    options.headers = sessionHeaders(playerID);
    engine::httpPostForm(
        serverUrl(Op::endpoint.addressKey), wire::body(request),
        [key, onReply = std::move(onReply)](const engine::HttpResponse& reply) {
            auto it = inFlight.find(key);
            bool quietReply = it == inFlight.end() || it->second;
            if (it != inFlight.end()) inFlight.erase(it);
            onReply(reply, quietReply);
        },
        options);
}

}  // namespace

void checkOfflineGames() {
    if (offlineGameExists() <= 0) return;
    std::optional<PendingChallengeRecord> row = getOfflineGame();
    if (!row) return;
    if (row->status == CHALLENGE_FINISHED) {
        scoreGame(row->gameID, row->score, static_cast<int>(wholeNumber(row->hands)), row->playerID,
                  true);
    } else if (!isRunningChallenge(row->gameID)) {
        declareDisconnect(row->playerID, row->gameID, true);
    }
}

void scoreGame(const std::string& gameID, double bankroll, int hands, const std::string& playerID,
               bool quiet) {
    long long score = wholeNumber(bankroll + HAND_BONUS * static_cast<double>(hands));
    wire::ScoreGame request{.id = gameID,
                            .score = std::to_string(score),
                            .hands = std::to_string(hands),
                            .playerID = playerID};
    if (!isNetworkOn()) {
        removeLoading();
        return;
    }
    send("score", gameID, playerID, request, quiet,
         [gameID](const engine::HttpResponse& reply, bool quiet) {
             removeLoading();
             if (reply.isError) {
                 if (!quiet) alert(PLAY_CHALLENGE, NETWORK_ERROR);
             } else if (isOK(reply.body)) {
                 deleteOfflineGame(gameID);
                 if (!quiet && engine::scene::currentScene() == SCENE_MAIN_MENU)
                     engine::scene::gotoScene(SCENE_CHALLENGE_MODE, ANIM_FADE, LOBBY_FADE_MS);
             } else if (!quiet) {
                 alert(PLAY_CHALLENGE, refusalOf(reply));
             }
         });
}

void declareDisconnect(const std::string& playerID, const std::string& gameID, bool quiet) {
    if (!gameID.empty() && lostGameID == gameID) {
        // Already reported lost while it ran (a desktop suspend): leaving the table afterwards
        // repeats neither the message nor the alerts.
        quiet = true;
    } else if (isRunningChallenge(gameID)) {
        lostGameID = gameID;
    }
    wire::DiscoGame request{.player = playerID, .id = gameID};
    if (isNetworkOn()) {
        send("disco", gameID, playerID, request, quiet,
             [gameID](const engine::HttpResponse& reply, bool quiet) {
                 if (reply.isError) {
                     if (!quiet) alert(PLAY_CHALLENGE, NETWORK_ERROR);
                 } else if (isOK(reply.body)) {
                     deleteOfflineGame(gameID);
                 } else if (!quiet) {
                     alert(PLAY_CHALLENGE + std::to_string(reply.status), refusalOf(reply));
                 }
             });
    }
    if (!quiet) msgBox(PLAY_CHALLENGE, CHALLENGE_LOST, OK);
}

bool finishDeliveries(int maxMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(maxMs);
    while (!inFlight.empty()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        engine::waitNetwork(static_cast<int>(std::min<std::int64_t>(left.count(), 50)));
        engine::pumpNetwork();
    }
    return true;
}

bool runningChallengeReportedLost() {
    return me.status == P_PLAYING && !me.gameID.empty() && lostGameID == me.gameID;
}

void resetDelivery() {
    inFlight.clear();
    lostGameID.clear();
}

}  // namespace bj
