#pragma once
// What an online challenge adds to the table: the 180-second clock with its heartbeat and its
// "no new deal" point, and the hands counter, both drawn in the counter panel. The scene decides
// what the end of the challenge does (store, send, leave); this only tells it when.

#include <functional>
#include <optional>

#include "engine/display.h"
#include "table/round.h"
#include "table/table_work.h"

namespace bj {

inline constexpr int CHALLENGE_SECONDS = 180;
inline constexpr double CHALLENGE_BANKROLL = 1000;
inline constexpr int CHALLENGE_NO_DEAL_AT = 7;     // from here DEAL deals nothing
inline constexpr int CHALLENGE_HEARTBEAT_AT = 10;  // the heartbeat starts on this tick
inline constexpr int CHALLENGE_HEARTBEAT_LOOPS = 10;
// An unfinished round at the clock's end costs at most this much.
inline constexpr double CHALLENGE_MAX_LOSS_IN_PLAY = 20;

class ChallengeTable {
public:
    // The clock's last seconds go to input; the final bankroll is read from round.
    ChallengeTable(RoundInput& input, const RoundEngine& round, TableWork& work)
        : input_(input), round_(round), work_(work) {}

    // The clock and the hands counter into the counter panel (game.clock, game.hands).
    void build(const engine::GroupPtr& panel);
    void printTime(int seconds);
    void printHand(int n);
    // A hand was settled: the hands left, or (at the limit) the water drop and no counter.
    void printHand2(int handsPlayed);
    // Ticks once a second from seconds down; onTimeOver on the tick that reaches 0.
    void challengeClock(int seconds, std::function<void()> onTimeOver);
    int secondsLeft() const { return left_; }
    // The bankroll that ends the challenge: money in play above the cap goes back first, and the
    // result is a whole number.
    double finalBankroll() const;
    // The heartbeat's channel stops (the table's exit).
    void stopHeartbeat();

    int handLimit = 10;

private:
    void tick();
    RoundInput& input_;
    const RoundEngine& round_;
    TableWork& work_;
    engine::TextPtr clockText_, handsText_;
    engine::ObjectPtr handIcon_;
    int left_ = 0;
    bool counterGone_ = false;
    std::optional<int> heartbeatChannel_;
    std::function<void()> onTimeOver_;
};

}  // namespace bj
