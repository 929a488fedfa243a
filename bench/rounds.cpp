// Rounds per second through the round engine, and what basic strategy wins at a casino's
// rules: N rounds (default one million) at the rules of casino K of a store file (default:
// casino 1 of the seed), a flat bet of the casino's minimum, every decision the tutor's
// advice. Prints the rounds per second and the player's mean net result per round in units
// of the bet with its standard error: what the rounds booked, never a refill or a top-up of
// the run's bankroll. Target: 1,000,000 rounds a second on one core. The shuffles draw from a
// fixed seed, so a run's result depends only on its arguments.
//
//   bench_rounds [rounds] [casino] [store file]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/names.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "engine/files.h"
#include "engine/random.h"
#include "store/casinos.h"
#include "store/db.h"
#include "support/round_fakes.h"
#include "table/round.h"
#include "table/tutor.h"

namespace {

using namespace bj;

class Draws : public RandomSource {
public:
    int between(int lo, int hi) override {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return hi <= lo ? lo
                        : lo + static_cast<int>((state_ >> 33) %
                                                static_cast<unsigned long long>(hi - lo + 1));
    }

private:
    unsigned long long state_ = 88172645463325252ULL;
};

// The tutor's advice for the current hand, as the action to take; stand when it names
// nothing the table allows now.
void playAdvice(RoundEngine& round) {
    // The code first: nothing read below waits in a register across the call.
    const int code = round.currentChartCode();
    const RoundEngine::ActionState& can = round.state().actionState;
    // The hand's cards and the Charlie rule only for a code that weighs them: most do not.
    int charlie = 0;
    int cards = 0;
    if (chartCodeCountsCards(code)) {
        charlie = round.state().rules.charlie;
        cards = static_cast<int>(
            round.state().tableHands[SIDE_PLAYER][round.state().currentHand].cardNumber.size());
    }
    const int play = basicPlayLabel(action::XX, code, can.canSurrender, can.canDD, charlie, cards);
    if (play == action::H && can.canHit) return round.ac_hit();
    if (play == action::D && can.canDD) return round.ac_doubledown();
    if (play == action::P && can.canSplit) return round.ac_split();
    if (play == action::SR && can.canSurrender) return round.ac_surrender();
    if (play == action::H && !can.canHit && can.canDD) return round.ac_doubledown();
    round.ac_stand();
}

bool anyAction(const RoundEngine::ActionState& can) {
    return can.canHit || can.canStand || can.canDD || can.canSplit || can.canSurrender;
}

// The run's bankroll, topped up between rounds whenever it runs low, so that no round of a
// long run finds the player short of money (that would change its play) and no refill window
// opens (its money is no winning either).
constexpr double BANKROLL = 1e7;
constexpr double TOP_UP_BELOW = 1e6;
// The table's time a run may take: no run comes near it.
constexpr long long RUN_MS = 1LL << 60;

// The player of the run, who acts each time the table stands still: the tutor's advice while
// a decision is open, else the round booked and the next one dealt; nothing once the run has
// its rounds, or when the table offers nothing to do.
struct Player {
    testkit::TestRound& round;
    const double bet;
    const long long rounds;
    double mark = round.bankroll;
    long long played = 0;
    double sum = 0, sumSquares = 0;

    void act() {
        if (anyAction(round.state().actionState)) return playAdvice(round);
        if (!round.state().actionState.canDeal) return;
        if (round.handsUndeclared() == 0) {
            // Only what the round booked: a top-up is no winning.
            const double net = (round.bankroll - mark) / bet;
            if (round.bankroll < TOP_UP_BELOW) round.bankroll += BANKROLL;
            mark = round.bankroll;
            sum += net;
            sumSquares += net * net;
            if (++played == rounds) return;
        }
        round.deal();
    }
};

// A documents folder of the run's own, in the system's temporary folder, so that runs side by
// side never share one; empty when none could be made.
std::filesystem::path makeDocuments() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bj-bench-rounds-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The store to read the casino from: a copy of the given file (never written), or the seed.
bool openStore(const std::filesystem::path& documents, const std::string& storeFile) {
    namespace fs = std::filesystem;
    if (documents.empty()) return false;
    if (!storeFile.empty()) {
        if (!fs::is_regular_file(storeFile)) {
            std::fprintf(stderr, "no store file %s\n", storeFile.c_str());
            return false;
        }
        if (!engine::copyFile(storeFile, (documents / DB_NAME).string())) return false;
    }
    return openDB(documents.string(), BJ_RESOURCE_DIR);
}

}  // namespace

int main(int argc, char** argv) {
    const long long rounds = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const int casino = argc > 2 ? std::atoi(argv[2]) : 1;
    const std::string storeFile = argc > 3 ? argv[3] : "";
    if (rounds <= 0) {
        std::fprintf(stderr, "usage: bench_rounds [rounds] [casino] [store file]\n");
        return 2;
    }

    resetAppState();
    // The casino is read from a store in a folder of the run's own, removed when it has been read.
    const std::filesystem::path documents = makeDocuments();
    const bool opened = openStore(documents, storeFile);
    if (opened) {
        readCasinoList();
        readCasinoSettings(casino);
        closeDB();
    }
    std::error_code ec;
    if (!documents.empty()) std::filesystem::remove_all(documents, ec);
    if (!opened) {
        std::fprintf(stderr, "the store could not be opened\n");
        return 2;
    }
    if (casinoList.find(casino) == casinoList.end()) {
        std::fprintf(stderr, "the store has no casino %d\n", casino);
        return 2;
    }
    Global.chosenCasino = casino;
    dealerSettings[DEALER_ASK_INSURANCE] = 0;
    dealerSettings[DEALER_NEXT_DEAL] = 1;
    dealerSettings[DEALER_TRG] = 0;
    tutorSettings[TUTOR_BASIC_STRATEGY] = 1;
    tutorSettings[TUTOR_SURRENDING] = 0;
    interfaceSettings[INTERFACE_AUTOMATIC_BET] = 1;
    info[INFO_BANKROLL] = BANKROLL;

    engine::setRandomSource(std::make_shared<engine::MultiplyWithCarry>());
    // Every animation ends at once and nothing is recorded; every question is answered No (no
    // insurance, no early surrender, no rescue, no Double Attack doubling).
    testkit::RoundRig<testkit::ImmediatePresenter, Draws> rig(TablePlatform{true, false});
    rig.dialogs.answerEvery(2);
    testkit::ManualScheduler& loop = rig.loop;
    testkit::TestRound& round = *rig.round;
    round.initVisit(false);
    round.initTableRules();
    round.fillFirstShoe();
    const double bet = round.minBet;

    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    Player player{.round = round, .bet = bet, .rounds = rounds};
    round.selectBet(1);
    round.doBet(bet);
    round.currentScreen = TableScreen::table;
    round.initialDeal1();
    // The whole run is one run of the loop, the player acting whenever it falls idle.
    loop.runUntilIdle(RUN_MS, [&player] { player.act(); });
    if (player.played < rounds) {
        std::fprintf(stderr, "the round stopped after %lld rounds with nothing to do\n",
                     player.played);
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rig.dialogs.refillsOffered > 0) {
        std::fprintf(stderr, "the bankroll ran out: %d refill windows opened\n",
                     rig.dialogs.refillsOffered);
        return 1;
    }
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;

    const long long played = player.played;
    const double mean = player.sum / static_cast<double>(played);
    const double variance =
        played > 1 ? (player.sumSquares - played * mean * mean) / static_cast<double>(played - 1)
                   : 0;
    const double standardError = std::sqrt(variance / static_cast<double>(played));
    std::printf("casino %d, %lld rounds, flat bet %g\n", casino, played, bet);
    // The process time is the one core's; the wall time also counts what else the machine ran.
    std::printf("rounds per second: %.0f (one core; %.0f by the wall clock)\n", played / cpuSeconds,
                played / seconds);
    std::printf("mean net result per round: %+.5f bets (standard error %.5f)\n", mean,
                standardError);
    return 0;
}
