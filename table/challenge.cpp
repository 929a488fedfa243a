/*
 * Runs the challenge's clock and hands counter and works out its closing bankroll. build creates
 * the panel objects that the print methods write to; until then those methods skip their missing
 * texts. challengeClock stores the callback and starts a chain of one-second timers, where each
 * tick arms the next one until the count reaches 0 and the callback runs.
 */
#include "table/challenge.h"

#include <cmath>

#include "app/records.h"
#include "common/blocks.h"
#include "common/sound.h"
#include "engine/audio.h"

namespace bj {

using namespace engine;

namespace {

TextPtr panelText(const GroupPtr& panel, double x, const std::string& name) {
    auto t = display::newText(panel, {.text = "", .x = x, .y = 0, .font = FONT5, .fontSize = 24});
    t->name = name;
    return t;
}

}  // namespace

void ChallengeTable::build(const GroupPtr& panel) {
    auto clock = display::newImageRect(panel, "images/icons/clock.png", 30, 30);
    // Left of the shoe, which stands in the top-right corner.
    clock->x = -190;
    clockText_ = panelText(panel, -145, "game.clock");
    auto hand = display::newImageRect(panel, "images/icons/hand.png", 30, 30);
    hand->x = -90;
    handIcon_ = hand;
    handsText_ = panelText(panel, -55, "game.hands");
    printTime(CHALLENGE_SECONDS);
}

void ChallengeTable::printTime(int seconds) {
    // The seconds left, as a plain number.
    if (clockText_) clockText_->setText(std::to_string(seconds < 0 ? 0 : seconds));
}

void ChallengeTable::printHand(int n) {
    if (handsText_) handsText_->setText(std::to_string(n));
}

void ChallengeTable::printHand2(int handsPlayed) {
    // Later settlements stop here, so the drop sound plays once and the counter stays hidden.
    if (counterGone_) return;
    const int left = handLimit - handsPlayed;
    if (left > 0) {
        printHand(left);
        return;
    }
    // The limit is reached: the counter goes for the rest of the challenge; play goes on.
    counterGone_ = true;
    playSound(Sound.sndWaterDrop);
    if (handIcon_) handIcon_->isVisible = false;
    if (handsText_) handsText_->isVisible = false;
}

void ChallengeTable::challengeClock(int seconds, std::function<void()> onTimeOver) {
    left_ = seconds;
    onTimeOver_ = std::move(onTimeOver);
    work_.later(WorkList::clockTimers, 1000, [this] { tick(); });
}

void ChallengeTable::tick() {
    left_ -= 1;
    printTime(left_);
    // Tested for equality after the decrement, so it fires on one tick; a clock started at 7 or
    // less would pass it by.
    if (left_ == CHALLENGE_NO_DEAL_AT) input_.refuseNewDeals();
    if (left_ > 0) {
        work_.later(WorkList::clockTimers, 1000, [this] { tick(); });
        if (left_ == CHALLENGE_HEARTBEAT_AT)
            heartbeatChannel_ = playSound(Sound.sndHeartBit, {.loops = CHALLENGE_HEARTBEAT_LOOPS});
        return;
    }
    if (onTimeOver_) onTimeOver_();
}

double ChallengeTable::finalBankroll() const {
    double bankroll = round_.state().bankroll;
    const double inPlay = round_.inBet();
    // With 50 in play, 30 goes back and the round costs 20; with 15 in play, nothing goes back.
    if (inPlay > CHALLENGE_MAX_LOSS_IN_PLAY) bankroll += inPlay - CHALLENGE_MAX_LOSS_IN_PLAY;
    return std::round(bankroll);
}

void ChallengeTable::stopHeartbeat() {
    if (heartbeatChannel_) audio::stop(*heartbeatChannel_);
    // Forgetting the channel makes a second call do nothing.
    heartbeatChannel_.reset();
}

}  // namespace bj
