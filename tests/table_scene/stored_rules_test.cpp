// A casino whose stored rules no editor would allow still plays: each value is replaced by the
// casino's seed value when it is read, with a log line, and whole rounds are dealt, played and
// settled on the manual clock.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "common/msg_box.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "screens/game.h"
#include "start/entry.h"
#include "store/casinos.h"
#include "support/harness.h"
#include "support/round_fakes.h"
#include "table/round.h"
#include "table/table_view.h"

using namespace bj;
using namespace engine;
using harness::Harness;

namespace {

namespace fs = std::filesystem;

// The INSERT of the last case spells this number out as a literal 8 in its SQL, so the two must
// change together.
constexpr int PLAYERS_CASINO = 8;

// One case of the suite. SetUp uses the casino and the statements; the test body then looks for
// the logged text and asks playsTheSeed once the table is open, before the first deal.
struct StoredRule {
    const char* what;
    int casino;
    std::string statements;  // SQL run on the store before the start
    // Matched as part of the log, so a case may leave out the casino and rule number.
    std::string logged;
    std::function<bool(const TableRules&, const RoundEngine&)> playsTheSeed;
};

// The value goes into the SQL as written: a text needs its own quotes, as in "'any'", and a
// literal such as 9e999 is left for SQLite to read. An UPDATE changes nothing where the row is
// missing, so the casino must already have its rules stored.
std::string setRule(int casino, int rule, const std::string& value) {
    return "UPDATE CASINOSETTINGS SET Value = " + value +
           " WHERE CasinoID = " + std::to_string(casino) + " AND RuleID = " + std::to_string(rule) +
           ";";
}

// Boots the app on a store altered by `statements`, then plays at the given casino.
class StoredRules : public ::testing::TestWithParam<StoredRule> {
protected:
    void SetUp() override {
        const std::string statements = GetParam().statements;
        h = std::make_unique<Harness>(harness::HarnessOptions{
            .width = 1138, .height = 640, .start = [statements] {
                const fs::path docs = engine::folderPath(engine::Folder::Documents);
                // The copy must be in place and altered before startApp runs. copy_file throws if
                // the target exists, so the documents folder has to start without a store.
                fs::copy_file(*engine::pathFor(engine::Folder::Resource, DB_INIT), docs / DB_NAME);
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open((docs / DB_NAME).c_str(), &db), SQLITE_OK);
                // A failed ASSERT leaves only this lambda: startApp is then not reached, and SetUp
                // carries on to its wait for the main menu.
                ASSERT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr),
                          SQLITE_OK);
                sqlite3_close(db);
                startApp();
            }});
        ASSERT_TRUE(h->updateUntil(300, [] { return scene::currentScene() == SCENE_MAIN_MENU; }));
        info[INFO_ENTER_CASINO] = 1;
        interfaceSettings[INTERFACE_AUTOMATIC_BET] = 0;
        dealerSettings[DEALER_NEXT_DEAL] = 1;
        // A casino that is already chosen is not read again here; its log line must then come from
        // the start itself.
        if (GetParam().casino != Global.chosenCasino) {
            // As the casino chooser does.
            Global.chosenCasino = GetParam().casino;
            readCasinoSettings(Global.chosenCasino);
        }
    }
    RoundEngine& round() { return game->round(); }
    RoundState& roundState() { return testkit::RoundAccess::state(game->round()); }
    TableView& view() { return game->tableView(); }
    // Either button counts, as the next round can begin from both: playRound taps "bet" first if
    // it is shown, then a chip if the bet screen is up, then "deal".
    bool roundOver() { return view().buttonShown("deal") || view().buttonShown("bet"); }
    void tapAndWait(const std::string& name, TimeMs ms) {
        ASSERT_TRUE(h->tap(name)) << name;
        h->advance(ms);
    }
    // One round from the bet: a 25 chip, the deal, STAND on every decision (No to questions),
    // until the round is settled.
    void playRound() {
        // The steps before the deal depend on where the last round left the table, so each looks
        // at the state afresh after the tap before it. Only the deal is tapped every time.
        if (roundState().currentScreen == TableScreen::dealer) tapAndWait("game.play", 1200);
        if (view().buttonShown("bet")) tapAndWait("game.bet", 1500);
        if (roundState().currentScreen == TableScreen::bet) tapAndWait("game.chip.25", 600);
        tapAndWait("game.deal", 1500);
        // The condition also plays: each pass answers an open question, stands if it can, and only
        // then checks for the end, so a round with several decisions needs no count of them.
        ASSERT_TRUE(h->updateUntil(
            3000,
            [this] {
                if (isMsgBoxOpen() && h->find("msgBox.button2")) {
                    h->tap("msgBox.button2");
                    h->advance(50);
                }
                if (view().buttonShown("stand")) {
                    h->tap("game.stand");
                    h->advance(600);
                }
                return roundOver();
            },
            16))
            << "the round did not end";
        h->advance(1500);
    }

    std::unique_ptr<Harness> h;
    // Null until the test body has opened the table; round(), roundState() and view() go through
    // it and must not be called earlier.
    Game* game = nullptr;
};

TEST_P(StoredRules, RoundsArePlayedOnTheSeedsValue) {
    const StoredRule& c = GetParam();
    // Checked before the table opens: the rules were already read during SetUp.
    EXPECT_TRUE(h->logContains(c.logged));
    scene::gotoScene(SCENE_GAME);
    ASSERT_TRUE(h->updateUntil(200, [] { return Game::current() != nullptr; }));
    h->advance(2000);
    game = Game::current();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(c.playsTheSeed(roundState().rules, round()));
    // Enough rounds to see the one-deck shoe cut and shuffled again.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("round " + std::to_string(n));
        playRound();
        // An ASSERT that fails inside playRound or tapAndWait returns from that helper only, so
        // the loop has to stop here itself.
        if (HasFatalFailure()) return;
        EXPECT_EQ(roundState().handsThisVisit, n);
    }
}

const std::string BURN = std::to_string(CASINO_BURN_CARDS);

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, StoredRules,
    ::testing::Values(
        StoredRule{"BurnCardsByTheHundredMillion", 1, setRule(1, CASINO_BURN_CARDS, "100000000"),
                   "casino 1 rule " + BURN + " (Burn cards) holds 100000000",
                   [](const TableRules& r, const RoundEngine&) { return r.numBurnCards == 2; }},
        StoredRule{"MoreBurnCardsThanOneDeckHolds", 1,
                   setRule(1, CASINO_NUMBER_DECKS, "1") + setRule(1, CASINO_BURN_CARDS, "118"),
                   "casino 1 rule " + BURN + " (Burn cards) holds 118",
                   [](const TableRules& r, const RoundEngine&) { return r.numBurnCards == 2; }},
        StoredRule{"BurnTimePastInt", 1, setRule(1, CASINO_BURN_CARDS, "4294968"),
                   "(Burn cards) holds 4294968",
                   [](const TableRules& r, const RoundEngine&) { return r.numBurnCards == 2; }},
        StoredRule{"TheLargestCharlie", 1, setRule(1, CASINO_CHARLIE, "2147483647"),
                   "(Charlie) holds 2147483647",
                   [](const TableRules& r, const RoundEngine&) { return r.charlie == 3; }},
        StoredRule{"DecksPastADouble", 1, setRule(1, CASINO_NUMBER_DECKS, "9e999"),
                   "(Number of decks) holds inf",
                   [](const TableRules&, const RoundEngine&) {
                       // Looks at the setting as read, not at the round's rules. 9e999 is beyond a
                       // double's range and SQLite takes it as infinity, hence "inf" in the
                       // expected log.
                       return casinoSettings[CASINO_NUMBER_DECKS].value == 4;
                   }},
        StoredRule{"DoublesOutsideInt", 1,
                   setRule(1, CASINO_DOUBLEDOWN_N_TIMES, "9223372036854775807"),
                   "(Doubles per hand) holds 9223372036854775808",
                   [](const TableRules& r, const RoundEngine&) { return r.dDownNTimes == 1; }},
        StoredRule{"ThePlayersCasinoTakesCasinoOnes", PLAYERS_CASINO,
                   "INSERT INTO CASINOSETTINGS (CasinoID, RuleID, Value) SELECT 8, RuleID, Value "
                   "FROM CASINOSETTINGS WHERE CasinoID = 7;" +
                       setRule(PLAYERS_CASINO, CASINO_BURN_CARDS, "100000000") +
                       setRule(PLAYERS_CASINO, CASINO_DOUBLEDOWN_ON, "'any'"),
                   "casino 8 rule " + BURN + " (Burn cards) holds 100000000",
                   [](const TableRules& r, const RoundEngine&) {
                       // Two rules of this casino are spoilt, one by a huge number and one by a
                       // text. The log is searched for the first only; the second is proved by
                       // dDown alone.
                       return r.numBurnCards == 2 && r.dDown == 5;
                   }}),
    [](const ::testing::TestParamInfo<StoredRule>& info) { return std::string(info.param.what); });

}  // namespace
