// The table's side of an online challenge: what the scene does at its creation, entry, end and
// when it is left.

#include <vector>

#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "common/deck.h"
#include "common/delivery.h"
#include "common/overlays.h"
#include "engine/log.h"
#include "screens/game.h"
#include "store/casinos.h"
#include "store/pending.h"
#include "table/challenge.h"
#include "table/game_view.h"
#include "table/round.h"

namespace bj {

using namespace engine;

namespace {

constexpr int CASINO_OF_CHALLENGES = 1;
constexpr int CHALLENGE_SHOE_CARDS = 208;
constexpr int END_FADE_MS = 50;

}  // namespace

std::vector<int> Game::openChallenge() {
    // Casino 1's rules for this visit only; the chosen casino's come back when it is left, so
    // nothing saved later writes casino 1's rules under another casino's id.
    if (Global.chosenCasino != CASINO_OF_CHALLENGES) {
        ownRules_ = casinoSettings;
        readCasinoSettings(CASINO_OF_CHALLENGES);
    }
    // The lobby's shoe is dealt over records whose aces count 1 or 11. A shoe from outside that
    // is not each card exactly once is replaced by a local shuffle rather than dealt.
    makeDeck(0);
    const auto lobbyShoe = [] {
        std::vector<int> shoe;
        shoe.reserve(CHALLENGE_SHOE_CARDS);
        for (int i = 1; i <= cardPile.count() && i <= CHALLENGE_SHOE_CARDS; ++i)
            shoe.push_back(cardPile[i]);
        return shoe;
    };
    std::vector<int> shoe = lobbyShoe();
    if (!isShoePermutation(shoe, CHALLENGE_SHOE_CARDS)) {
        logMessage("challenge: the lobby's shoe is not a whole shoe; shuffled here");
        shuffle(false, SHUFFLE_INIT_PRNG, CHALLENGE_SHOE_CARDS);
        shoe = lobbyShoe();
    }
    insertOfflineGame(me.gameID, me.id, 0, 0, me.isHost, CHALLENGE_IN_PROGRESS);
    return shoe;
}

void Game::enterChallenge() {
    challenge_->printHand(challenge_->handLimit);
    challenge_->challengeClock(CHALLENGE_SECONDS, [this] { endChallenge(); });
}

void Game::endChallenge() {
    RoundEngine& r = *round_;
    showLoading(std::string("SENDING SCORE..."), nullptr, true);
    challenge_->printTime(0);
    r.removeClockTimer();
    me.status = P_GAME_OVER;
    r.setBankroll(challenge_->finalBankroll());
    me.bankroll = r.state().bankroll;
    me.hands = r.state().hands2;
    me.send = true;
    finishOfflineGame(me.gameID, me.id, me.bankroll, me.hands, me.isHost);
    r.leaveTable();
    moveTo({SCENE_MAIN_MENU, ANIM_FADE, END_FADE_MS});
}

void Game::leaveChallenge() {
    challenge_->stopHeartbeat();
    if (ownRules_) casinoSettings = *ownRules_;
    ownRules_.reset();
    if (me.status == P_GAME_OVER) return;
    // Left before the clock's end: lost. A desktop suspend may have reported it already.
    if (!runningChallengeReportedLost()) declareDisconnect(me.id, me.gameID);
    // Over now: the next start or resume reports the row again if this report fails.
    me.status = P_GAME_OVER;
}

}  // namespace bj
