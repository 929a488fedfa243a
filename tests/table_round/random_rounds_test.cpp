// Whole rounds played at random: for each rule set a few hundred rounds with a random bet and
// side bet, every decision a random pick among the actions open at that moment and every
// question (insurance, early surrender, the rescue, Double Attack) answered at random. At
// every point where the round waits, and again at the end of every round, the round's books
// must balance:
// - no stall: the round waits either for a decision, for DEAL/NEXT or on the bet screen, and
//   a round whose hands are all settled offers DEAL;
// - the bankroll never goes below 0 (but by the extra payment on a dealer blackjack, which is
//   taken whatever the bankroll holds), and the money the player holds (the bankroll plus the
//   stakes in play) changes only by what the casino's winnings counter records, plus the
//   side-bet result of a push (shown, never counted), less the extra payment on a dealer
//   blackjack and a Bust-It stake lost with a surrender (neither counted), plus refills;
// - every card of the shoe lies in exactly one place: the undealt part of the shoe (as many
//   as cardsLeft says), the table (in exactly one hand, held by that side), the discards, or
//   the shuffling machine;
// - every round settles each of its hands exactly once: the casino's hand counter, the
//   visit's hand counter and the statistics of won, lost, pushed and surrendered hands each
//   grow by the round's number of hands.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "engine/random.h"
#include "round_fixture.h"
#include "store/casinos.h"
#include "store/db.h"
#include "table/chips.h"
#include "table/rules.h"

namespace bj {
namespace {

using testkit::plainTable;
using testkit::RecordingPresenter;

using Rules = std::vector<std::pair<int, double>>;

// The presenter of the run: it also books the money movements that the casino's winnings
// counter leaves out, as the table announces them, and the lowest bankroll shown.
class BookingPresenter : public RecordingPresenter {
public:
    using RecordingPresenter::RecordingPresenter;
    testkit::TestRound* round = nullptr;
    double pushSideResults = 0;  // floating amounts of pushed hands: their side bets' results
    double dealerBlackjackPayments = 0;
    double surrenderedBustIt = 0;
    int settlements = 0;  // outcome texts: one per settled or surrendered hand
    double lowestBankroll = 0;

    void printFall(TextLine slot, const std::string& text, LineColour colour) override {
        RecordingPresenter::printFall(slot, text, colour);
        if (slot == TextLine::outcome) {
            pushPending_ = text == WIN_TEXT[WINNER_PUSH];
            ++settlements;
            // A surrender loses a Bust-It stake without counting it.
            if (text == SURRENDER && round->rules.doubleAttack && round->sideBetOpen)
                surrenderedBustIt += round->bet2;
        }
        if (slot == TextLine::upper && text.find(" - YOU PAY ") != std::string::npos) {
            const int option =
                static_cast<int>(casinoSettings[CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK].value);
            dealerBlackjackPayments += round->baseBet * payoutMultipliers(option);
            roundPayments_ += round->baseBet * payoutMultipliers(option);
            // The payment was shown before the text: that bankroll is judged with it.
            lowestBankroll = std::min(lowestBefore_, lastShown_ + roundPayments_);
        }
    }
    void floatAmount(double amount) override {
        RecordingPresenter::floatAmount(amount);
        if (pushPending_) pushSideResults += amount;
        pushPending_ = false;
    }
    void printBankroll(double bankroll) override {
        RecordingPresenter::printBankroll(bankroll);
        // A settlement ends with the bankroll shown: a push that showed no amount ends there.
        pushPending_ = false;
        // The extra payment on a dealer blackjack is taken whatever the bankroll holds.
        lowestBefore_ = lowestBankroll;
        lastShown_ = bankroll;
        lowestBankroll = std::min(lowestBankroll, bankroll + roundPayments_);
    }
    // Every round starts with the hands' badges lightened (initHand).
    void valBoxLightenAll() override {
        RecordingPresenter::valBoxLightenAll();
        ++roundsStarted;
        roundPayments_ = 0;
    }
    int roundsStarted = 0;
    double roundPayments() const { return roundPayments_; }

private:
    bool pushPending_ = false;
    double roundPayments_ = 0;
    double lowestBefore_ = 0;
    double lastShown_ = 0;
};

// The rig of the run; on a desktop the dealer's rack always gives money: the way out of a
// bankroll that the extra payment on a dealer blackjack took below the minimum.
struct Rig : testkit::RoundRig<BookingPresenter> {
    Rig() : RoundRig(TablePlatform{true, false}) { presenter.round = round.get(); }
};

struct RuleSet {
    const char* name;
    int seedCasino;  // 0: the plain table with the changes below
    Rules changes;
};

// The seed casinos as the store holds them, then rule sets that reach the rare paths.
const RuleSet RULE_SETS[] = {
    {"seed casino 1", 1, {}},
    {"seed casino 2", 2, {}},
    {"seed casino 3", 3, {}},
    {"seed casino 4", 4, {}},
    {"seed casino 5", 5, {}},
    {"seed casino 6", 6, {}},
    {"seed casino 7", 7, {}},
    {"no hole card, insurance", 0, {{CASINO_NO_HOLE_CARD, 2}, {CASINO_SURRENDER_OPTIONS, 4}}},
    {"no hole card, split stakes back", 0, {{CASINO_NO_HOLE_CARD, 3}, {CASINO_BUST_PUSH_ON, 2}}},
    {"no hole card, doubles back", 0, {{CASINO_NO_HOLE_CARD, 4}, {CASINO_SURRENDER_OPTIONS, 5}}},
    {"no hole card, first hand lost",
     0,
     {{CASINO_NO_HOLE_CARD, 5}, {CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS, 1}}},
    {"no peek", 0, {{CASINO_DEALER_PEAKS_ON, 3}, {CASINO_SURRENDER_OPTIONS, 4}}},
    {"peek under ace or ten, dealer cards face up",
     0,
     {{CASINO_DEALER_PEAKS_ON, 2}, {CASINO_DEALER_FIRST_CARDS_FACE_UP, 1}}},
    {"early surrender against a ten",
     0,
     {{CASINO_SURRENDER_OPTIONS, 2}, {CASINO_DEALER_PEAKS_ON, 2}}},
    {"early surrender against ten or ace", 0, {{CASINO_SURRENDER_OPTIONS, 3}}},
    {"late surrender, no peek, no hole card",
     0,
     {{CASINO_SURRENDER_OPTIONS, 4}, {CASINO_NO_HOLE_CARD, 2}, {CASINO_DEALER_PEAKS_ON, 3}}},
    {"surrender any time", 0, {{CASINO_SURRENDER_OPTIONS, 5}, {CASINO_DOUBLEDOWN_RESCUE, 1}}},
    {"double on any cards, three times, rescue",
     0,
     {{CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS, 1},
      {CASINO_DOUBLEDOWN_N_TIMES, 3},
      {CASINO_DOUBLEDOWN_RESCUE, 1},
      {CASINO_ACE_1_IN_PREDOUBLE, 1}}},
    {"double four times on hard 9 to 11",
     0,
     {{CASINO_DOUBLEDOWN_ON, 2},
      {CASINO_DOUBLEDOWN_N_TIMES, 4},
      {CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS, 1}}},
    {"four hands, split aces hit, one deck",
     0,
     {{CASINO_NUMBER_DECKS, 1},
      {CASINO_PENETRATION, 10},
      {CASINO_HIT_SPLIT_ACES, 1},
      {CASINO_SPLIT_HANDS_ALLOWED, 3},
      {CASINO_DOUBLEDOWN_RESCUE, 1}}},
    {"Charlie and card-count bonuses",
     0,
     {{CASINO_CHARLIE, 2},
      {CASINO_CHARLIE_PAYS, 3},
      {CASINO_5_CARD_21_PAYS, 5},
      {CASINO_6_CARD_21_PAYS, 6},
      {CASINO_7_CARD_21_PAYS, 4},
      {CASINO_6_CARDS_TOTALING_20_PAYS, 4},
      {CASINO_777_678, 1},
      {CASINO_SUPER_BONUS, 1}}},
    {"seven-card Charlie, no hole card",
     0,
     {{CASINO_CHARLIE, 3},
      {CASINO_CHARLIE_PAYS, 6},
      {CASINO_NO_HOLE_CARD, 2},
      {CASINO_BUST_PUSH_ON, 3}}},
    {"Spanish decks, sevens",
     0,
     {{CASINO_SPANISH_DECK, 1},
      {CASINO_NUMBER_DECKS, 2},
      {CASINO_777_678, 1},
      {CASINO_SUPER_BONUS, 1},
      {CASINO_PENETRATION, 10}}},
    {"one deck, shuffle every round, burn cards",
     0,
     {{CASINO_NUMBER_DECKS, 1},
      {CASINO_PENETRATION, 1},
      {CASINO_BURN_CARDS, 3},
      {CASINO_SHOW_BURN_CARDS, 1}}},
    {"one deck, deep cut, burn cards",
     0,
     {{CASINO_NUMBER_DECKS, 1}, {CASINO_PENETRATION, 10}, {CASINO_BURN_CARDS, 5}}},
    {"shuffling machine, one deck",
     0,
     {{CASINO_NUMBER_DECKS, 1}, {CASINO_PENETRATION, PENETRATION_CSM}}},
    {"shuffling machine, eight decks, Spanish",
     0,
     {{CASINO_NUMBER_DECKS, 8},
      {CASINO_PENETRATION, PENETRATION_CSM},
      {CASINO_SPANISH_DECK, 1},
      {CASINO_SIDE_BET, SIDE_BET_SUPER_7}}},
    {"Double Attack",
     0,
     {{CASINO_SIDE_BET, SIDE_BET_DOUBLE_ATTACK}, {CASINO_SURRENDER_OPTIONS, 4}}},
    {"Double Attack, no hole card, bust push",
     0,
     {{CASINO_SIDE_BET, SIDE_BET_DOUBLE_ATTACK},
      {CASINO_NO_HOLE_CARD, 2},
      {CASINO_BUST_PUSH_ON, 2}}},
    {"Lucky Ladies, player pays on dealer blackjack",
     0,
     {{CASINO_SIDE_BET, SIDE_BET_LUCKY_LADIES}, {CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK, 5}}},
    {"Super 7, surrender any time",
     0,
     {{CASINO_SIDE_BET, SIDE_BET_SUPER_7}, {CASINO_SURRENDER_OPTIONS, 5}}},
    {"blackjack side bet, dealer wins blackjacks",
     0,
     {{CASINO_SIDE_BET, SIDE_BET_BLACKJACK},
      {CASINO_BLACKJACK_OPTIONS, 3},
      {CASINO_BLACKJACK_PAYS, 3}}},
    {"two aces are blackjack",
     0,
     {{CASINO_2_ACES_BLACKJACK, 1},
      {CASINO_HIT_SPLIT_ACES, 1},
      {CASINO_BLACKJACK_OPTIONS, 2},
      {CASINO_NUMBER_DECKS, 1},
      {CASINO_PENETRATION, 8}}},
    {"aces count only 11", 0, {{CASINO_ACE_ONLY_11, 1}, {CASINO_DEALER_HITS_ON_SOFT17, 1}}},
    {"bust push", 0, {{CASINO_BUST_PUSH_ON, 2}, {CASINO_DEALER_WINS_TIES, 1}}},
    {"bust push if the dealer is higher, no hole card",
     0,
     {{CASINO_BUST_PUSH_ON, 3},
      {CASINO_NO_HOLE_CARD, 4},
      {CASINO_SIDE_BET, SIDE_BET_LUCKY_LADIES}}},
    {"21 always wins",
     0,
     {{CASINO_PLAYERS_21_ALWAYS_WINS, 1},
      {CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK, 6},
      {CASINO_SIDE_BET, SIDE_BET_BLACKJACK}}},
};

constexpr int ROUNDS = 300;
// Waiting points of one round at most: a round has a few dozen.
constexpr int STEPS_PER_ROUND = 200;

class RandomRounds : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        documents_ = std::filesystem::temp_directory_path() /
                     ("bj_random_rounds_" + std::to_string(::getpid()));
        std::filesystem::remove_all(documents_);
        std::filesystem::create_directories(documents_);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(documents_); }

    void enter(const RuleSet& set, unsigned seed) {
        resetAppState();
        if (set.seedCasino > 0) {
            ASSERT_TRUE(openDB(documents_.string(), BJ_RESOURCE_DIR));
            readCasinoList();
            readCasinoSettings(set.seedCasino);
            closeDB();
            Global.chosenCasino = set.seedCasino;
        } else {
            plainTable();
            for (const auto& [id, value] : set.changes) casinoSettings[id].value = value;
            Global.chosenCasino = 1;
            for (int id = 1; id <= 7; ++id) casinoList[id] = CasinoListEntry{"casino", id, 0, 0};
        }
        testkit::roundTestSettings();
        interfaceSettings[INTERFACE_INPUT_METHOD] = 1;
        // Small enough that the refills and the money checks before each stake are reached.
        info[INFO_BANKROLL] = std::uniform_int_distribution<int>(150, 1500)(draw_);
        random_ = std::make_unique<engine::ScopedRandomSource>(
            std::make_shared<engine::MultiplyWithCarry>(seed * 2654435761u + 1, 362436069u));
        rig_ = std::make_unique<Rig>();
        refills_ = 0;
        round().initVisit(false);
        round().initTableRules();
        round().fillFirstShoe();
        shoe_.assign(card.count() + 1, false);
        for (int id = 1; id <= round().shoeSize; ++id)
            shoe_[id] = !(round().noTens() && card[id].value == 10);
        rig_->presenter.lowestBankroll = round().bankroll;
        rig_->presenter.printBankroll(round().bankroll);
    }

    testkit::TestRound& round() { return *rig_->round; }
    int draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(draw_); }
    // The open question or window, answered once the table is at rest; a refill window's money
    // is booked.
    void answerAtRandom() {
        const bool refill = rig_->dialogs.refillOpen();
        const double before = round().bankroll;
        rig_->dialogs.answer(draw(1, 2));
        if (refill) refills_ += round().bankroll - before;
    }
    void idle(const std::string& where) {
        ASSERT_TRUE(rig_->loop.runUntilIdle(3600000)) << where << ": the round never comes to rest";
    }

    // ---- the books ----

    double held() {
        testkit::TestRound& r = round();
        return r.bankroll + r.inBet() + (r.sideBetOpen ? r.bet2 : 0);
    }
    double booked() {
        return casinoSettings[CASINO_BANKROLL].value + rig_->presenter.pushSideResults -
               rig_->presenter.dealerBlackjackPayments - rig_->presenter.surrenderedBustIt +
               refills_;
    }
    int handsCounted() {
        return static_cast<int>(
            statistics[STATISTICS_WINS].value + statistics[STATISTICS_LOSES].value +
            statistics[STATISTICS_TIES].value + statistics[STATISTICS_SURRENDERS].value);
    }
    struct Marks {
        double held, booked, profit, winnings;
        int casinoHands, visitHands, statHands, settlements, rounds;
    };
    Marks marks() {
        return {held(),
                booked(),
                statistics[STATISTICS_PROFIT].value,
                casinoSettings[CASINO_BANKROLL].value,
                static_cast<int>(casinoSettings[CASINO_HAND_PLAYED].value),
                round().handsThisVisit,
                handsCounted(),
                rig_->presenter.settlements,
                rig_->presenter.roundsStarted};
    }

    // Every card of the shoe in exactly one place, and the shoe's counters agreeing.
    void checkCards(const std::string& where) {
        testkit::TestRound& r = round();
        enum Place { NOWHERE, TABLE, SHOE, MACHINE };
        std::vector<int> place(card.count() + 1, NOWHERE);
        int onTable = 0;
        for (int side : {SIDE_DEALER, SIDE_PLAYER})
            for (int h = 1; h <= PLAYER_HANDS; ++h)
                for (int id : r.tableHands[side][h].cardNumber) {
                    ASSERT_TRUE(card.contains(id) && shoe_[id])
                        << where << ": card " << id << " is not of this shoe";
                    ASSERT_EQ(place[id], NOWHERE)
                        << where << ": card " << id << " lies twice on the table";
                    EXPECT_EQ(card[id].player, side) << where << ": card " << id << " on the table";
                    place[id] = TABLE;
                    ++onTable;
                }
        if (r.usesCsm()) {
            auto inMachine = [&](int id) {
                ASSERT_TRUE(card.contains(id) && shoe_[id])
                    << where << ": machine holds card " << id;
                ASSERT_EQ(place[id], NOWHERE)
                    << where << ": card " << id << " is in the machine and elsewhere";
                place[id] = MACHINE;
            };
            for (const auto& compartment : r.csm.compartments)
                for (int id : compartment) inMachine(id);
            for (int id : r.csm.second_receiver) inMachine(id);
            for (int id = 1; id < static_cast<int>(shoe_.size()); ++id)
                if (shoe_[id]) {
                    EXPECT_NE(place[id], NOWHERE) << where << ": card " << id << " is lost";
                }
            EXPECT_EQ(r.cardsUsed, onTable) << where;
        } else {
            for (int p = 1; p < r.topPileCardIndex; ++p)
                ASSERT_EQ(r.cardPile[p], -1) << where << ": position " << p << " was dealt";
            ASSERT_LE(r.topPileCardIndex + r.cardsLeft - 1, r.cardPile.count()) << where;
            ASSERT_GE(r.cardsLeft, 0) << where;
            for (int p = r.topPileCardIndex; p < r.topPileCardIndex + r.cardsLeft; ++p) {
                const int id = r.cardPile[p];
                ASSERT_TRUE(card.contains(id) && shoe_[id])
                    << where << ": the shoe holds " << id << " at " << p;
                ASSERT_EQ(place[id], NOWHERE)
                    << where << ": card " << id << " is in the shoe and elsewhere";
                place[id] = SHOE;
            }
            EXPECT_EQ(r.cardsLeft + r.cardsUsed, r.freshShoeCards()) << where;
            int discards = 0;
            for (int id = 1; id < static_cast<int>(shoe_.size()); ++id)
                if (shoe_[id] && place[id] == NOWHERE) ++discards;
            EXPECT_EQ(discards + onTable + r.cardsLeft, r.freshShoeCards()) << where;
        }
        for (int id = 1; id < static_cast<int>(shoe_.size()); ++id)
            if (place[id] != TABLE && card.contains(id)) {
                EXPECT_EQ(card[id].player, 0) << where << ": card " << id;
            }
    }

    void checkMoney(const Marks& start, const std::string& where) {
        testkit::TestRound& r = round();
        EXPECT_GE(r.bankroll + rig_->presenter.roundPayments(), 0) << where;
        EXPECT_GE(rig_->presenter.lowestBankroll, 0) << where << ": the bankroll went below 0";
        EXPECT_NEAR(held() - start.held, booked() - start.booked, 1e-6)
            << where << ": the money held moved by other than the winnings booked (bankroll "
            << r.bankroll << ", bet " << r.baseBet << ", side bet " << r.bet2 << ")";
        if (r.statisticsCount()) {
            EXPECT_NEAR(statistics[STATISTICS_PROFIT].value - start.profit,
                        casinoSettings[CASINO_BANKROLL].value - start.winnings, 1e-6)
                << where << ": PROFIT and the casino's winnings disagree";
        }
    }

    // ---- the player ----

    // False when the player asked for money at the rack instead.
    bool chooseBet(const std::string& where) {
        testkit::TestRound& r = round();
        r.removeAllBetTokens(1, false);
        r.removeAllBetTokens(2, false);
        const int most = std::min<int>(r.maxBet, static_cast<int>(r.bankroll));
        if (most < r.minBet) {
            // Every settlement below the minimum offered a refill: only the extra payment on a
            // dealer blackjack, taken whatever the bankroll holds, leaves so little.
            EXPECT_GT(rig_->presenter.dealerBlackjackPayments, 0)
                << where << ": the bet screen without the money for the minimum bet";
            r.showRefillBankrollWindow(1);
            return false;
        }
        auto lay = [&](int box, int amount) {
            r.selectBet(box);
            for (int slot = CHIP_SLOTS; slot >= 1; --slot)
                while (amount >= chipValue(slot)) {
                    r.onTrayChipTouch(slot);
                    amount -= chipValue(slot);
                }
            rig_->loop.runDue();
        };
        lay(1, draw(r.minBet, most));
        if (casinoSettings[CASINO_SIDE_BET].value > 1 && draw(0, 1) == 1) {
            const int side =
                std::min({static_cast<int>(r.baseBet), 50, static_cast<int>(r.bankroll)});
            if (side >= 1) lay(2, draw(1, side));
        }
        r.selectBet(1);
        return true;
    }

    void decide() {
        testkit::TestRound& r = round();
        const RoundEngine::ActionState& can = r.actionState;
        std::vector<void (RoundEngine::*)()> open;
        if (can.canHit) open.push_back(&RoundEngine::ac_hit);
        if (can.canDD) open.push_back(&RoundEngine::ac_doubledown);
        if (can.canSplit) open.push_back(&RoundEngine::ac_split);
        if (can.canSurrender) open.push_back(&RoundEngine::ac_surrender);
        if (can.canStand) open.push_back(nullptr);
        const auto action = open[draw(0, static_cast<int>(open.size()) - 1)];
        if (action)
            (r.*action)();
        else
            r.ac_stand();
    }
    static bool anyAction(const RoundEngine::ActionState& can) {
        return can.canHit || can.canStand || can.canDD || can.canSplit || can.canSurrender;
    }

    void play(const RuleSet& set) {
        testkit::TestRound& r = round();
        r.slideToScreen(TableScreen::bet);
        idle("entry");
        Marks roundStart = marks();
        const Marks visitStart = roundStart;
        int steps = 0;
        for (int played = 0; played < ROUNDS && !HasFatalFailure();) {
            const std::string where =
                std::string(set.name) + ", round " + std::to_string(played + 1);
            ASSERT_LT(++steps, STEPS_PER_ROUND) << where << ": the round goes on without end";
            checkCards(where);
            checkMoney(visitStart, where);
            if (HasFailure()) return;
            if (rig_->dialogs.isOpen()) {
                answerAtRandom();
                idle(where);
                continue;
            }
            if (r.currentScreen == TableScreen::bet) {
                if (chooseBet(where)) r.deal();
                idle(where);
                continue;
            }
            ASSERT_EQ(r.currentScreen, TableScreen::table) << where;
            if (anyAction(r.actionState)) {
                decide();
                idle(where);
                continue;
            }
            ASSERT_TRUE(r.actionState.canDeal) << where << ": the round waits with nothing to do";
            if (r.handsUndeclared() == 0 && rig_->presenter.roundsStarted != roundStart.rounds) {
                // The round is over: each of its hands was settled once.
                const Marks end = marks();
                const int hands = 1 + r.splitsDone;
                EXPECT_EQ(end.casinoHands - roundStart.casinoHands, hands)
                    << where << ": casino hands";
                EXPECT_EQ(end.visitHands - roundStart.visitHands, hands)
                    << where << ": visit hands";
                EXPECT_EQ(end.settlements - roundStart.settlements, hands)
                    << where << ": outcomes shown";
                if (r.statisticsCount()) {
                    EXPECT_EQ(end.statHands - roundStart.statHands, hands)
                        << where << ": hand statistics";
                }
                if (HasFailure()) return;
                roundStart = end;
                steps = 0;
                ++played;
                if (draw(0, 3) == 0)
                    r.goBet();
                else
                    r.deal();
            } else {
                // NEXT, or the DEAL that clears a won insurance left on show.
                r.deal();
            }
            idle(where);
        }
    }

    static inline std::filesystem::path documents_;
    std::mt19937 draw_;
    std::unique_ptr<engine::ScopedRandomSource> random_;
    std::unique_ptr<Rig> rig_;
    double refills_ = 0;
    std::vector<bool> shoe_;
};

TEST_P(RandomRounds, KeepTheirBooks) {
    const RuleSet& set = RULE_SETS[GetParam()];
    const unsigned seed = 1000 + static_cast<unsigned>(GetParam());
    draw_.seed(seed);
    enter(set, seed);
    if (HasFatalFailure()) return;
    play(set);
}

INSTANTIATE_TEST_SUITE_P(RuleSets, RandomRounds,
                         ::testing::Range(0, static_cast<int>(std::size(RULE_SETS))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (char ch : std::string(RULE_SETS[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

}  // namespace
}  // namespace bj
