// The stored settings, counters, statistics and achievements: the seed values, values that come
// back as written, change-only writes, missing rows, and the table's save surviving a kill.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "engine/log.h"
#include "store/casinos.h"
#include "tests/store/store_fixture.h"

namespace bj::testkit {
namespace {

// SetUp leaves an empty documents folder, so start() finds no working file and what lands in
// memory comes from the seed.
TEST_F(StoreTest, FirstStartReadsTheSeedIntoEveryTable) {
    start();
    struct Expect {
        const char* name;
        double actual;
        double seed;
    };
    // The initialisers copy each number as the array is built, so it has to come after start();
    // built earlier, it would hold the values from before the read.
    const Expect values[] = {
        {"DEALER_DEAL_SPEED", dealerSettings[DEALER_DEAL_SPEED], 900},
        {"DEALER_DELAY_ON_MOVE", dealerSettings[DEALER_DELAY_ON_MOVE], 600},
        {"DEALER_PRECISION", dealerSettings[DEALER_PRECISION], 2},
        {"DEALER_SWIRL", dealerSettings[DEALER_SWIRL], 0},
        {"DEALER_FLIP_TIME", dealerSettings[DEALER_FLIP_TIME], 90},
        {"DEALER_NEXT_DEAL", dealerSettings[DEALER_NEXT_DEAL], 1},
        {"DEALER_SAY", dealerSettings[DEALER_SAY], 29671},
        {"DEALER_GENDER", dealerSettings[DEALER_GENDER], 2},
        {"DEALER_TRG", dealerSettings[DEALER_TRG], 0},
        {"DEALER_ASK_INSURANCE", dealerSettings[DEALER_ASK_INSURANCE], 1},
        {"SOUND_MUTE_SOUNDS", soundSettings[SOUND_MUTE_SOUNDS], 0},
        {"SOUND_MUTE_MUSIC", soundSettings[SOUND_MUTE_MUSIC], 0},
        {"SOUND_SOUND_VOLUME", soundSettings[SOUND_SOUND_VOLUME], 70},
        {"SOUND_MUSIC_VOLUME_INTRO", soundSettings[SOUND_MUSIC_VOLUME_INTRO], 70},
        {"SOUND_MUSIC_VOLUME_IN_GAME", soundSettings[SOUND_MUSIC_VOLUME_IN_GAME], 0},
        {"SOUND_GAME_EFFECTS", soundSettings[SOUND_GAME_EFFECTS], 1023},
        {"INTERFACE_SKIP_INTRO", interfaceSettings[INTERFACE_SKIP_INTRO], 0},
        {"INTERFACE_KEEP_SCREEN_ON", interfaceSettings[INTERFACE_KEEP_SCREEN_ON], 1},
        {"INTERFACE_AUTOMATIC_BET", interfaceSettings[INTERFACE_AUTOMATIC_BET], 1},
        {"INTERFACE_CONFIRM_EXIT", interfaceSettings[INTERFACE_CONFIRM_EXIT], 1},
        {"INTERFACE_PHONE_SHAKE", interfaceSettings[INTERFACE_PHONE_SHAKE], 1},
        {"INTERFACE_SHAKE_SENSITIVITY", interfaceSettings[INTERFACE_SHAKE_SENSITIVITY], 70},
        {"INTERFACE_VIBRATION", interfaceSettings[INTERFACE_VIBRATION], 1},
        {"INTERFACE_INPUT_METHOD", interfaceSettings[INTERFACE_INPUT_METHOD], 1},
        {"INTERFACE_GESTURE_LINE", interfaceSettings[INTERFACE_GESTURE_LINE], 0},
        {"INTERFACE_GESTURE_TEXT", interfaceSettings[INTERFACE_GESTURE_TEXT], 1},
        {"INTERFACE_TABLE_TEXT", interfaceSettings[INTERFACE_TABLE_TEXT], 1},
        {"INTERFACE_DISABLE_KIIP", interfaceSettings[INTERFACE_DISABLE_KIIP], 0},
        {"TUTOR_SHOW_HAND_VALUE", tutorSettings[TUTOR_SHOW_HAND_VALUE], 1},
        {"TUTOR_RUNNING_COUNT", tutorSettings[TUTOR_RUNNING_COUNT], 0},
        {"TUTOR_TRUE_COUNT", tutorSettings[TUTOR_TRUE_COUNT], 0},
        {"TUTOR_COUNTING_SYSTEM", tutorSettings[TUTOR_COUNTING_SYSTEM], 1},
        {"TUTOR_BASIC_STRATEGY", tutorSettings[TUTOR_BASIC_STRATEGY], 1},
        {"TUTOR_SURRENDING", tutorSettings[TUTOR_SURRENDING], 0},
        {"TUTOR_SOUND", tutorSettings[TUTOR_SOUND], 1},
        {"TUTOR_CARDS_LEFT", tutorSettings[TUTOR_CARDS_LEFT], 0},
        {"TUTOR_BS", tutorSettings[TUTOR_BS], 0},
        {"INFO_ENTER", info[INFO_ENTER], 0},
        {"INFO_LAST_CASINO", info[INFO_LAST_CASINO], 1},
        {"INFO_BANKROLL", info[INFO_BANKROLL], 1000},
        {"INFO_CONSECUTIVE_ENTERS", info[INFO_CONSECUTIVE_ENTERS], 1},
        {"INFO_ENTER_CASINO", info[INFO_ENTER_CASINO], 0},
        {"INFO_VERSION", info[INFO_VERSION], 2},
        {"INFO_LAST_DD_ID", info[INFO_LAST_DD_ID], 0},
        {"INFO_LAST_BANNER_ID", info[INFO_LAST_BANNER_ID], 0},
        {"INFO_FLURRY", info[INFO_FLURRY], 2},
        {"INFO_FULLSCREEN_IN", info[INFO_FULLSCREEN_IN], 4},
        {"INFO_FULLSCREEN_OUT", info[INFO_FULLSCREEN_OUT], 10},
        {"INFO_REFRESH_BANNERS", info[INFO_REFRESH_BANNERS], 30},
        {"INFO_RATED", info[INFO_RATED], 0},
        {"INFO_HANDS", info[INFO_HANDS], 0},
        {"INFO_COINS", info[INFO_COINS], 0},
        {"INFO_SHARED_COINS", info[INFO_SHARED_COINS], 0},
        {"STATISTICS_HIGHEST_BANKROLL", statistics[STATISTICS_HIGHEST_BANKROLL].value, 1000},
    };
    // EXPECT rather than ASSERT, so one run reports each setting that differs, by name, instead of
    // stopping at the first.
    for (const Expect& v : values) EXPECT_EQ(v.actual, v.seed) << v.name;
    // Checked as a range, both ends included, where the other info values have a fixed number in
    // the list above.
    EXPECT_GE(info[INFO_LAST_ENTER_DATE], 1);
    EXPECT_LE(info[INFO_LAST_ENTER_DATE], 366);
    // The highest bankroll is left to the list above because it starts at 1000, while the
    // statistics in this range start at 0.
    for (int id = STATISTICS_PROFIT; id <= STATISTICS_COUNT; ++id)
        EXPECT_EQ(statistics[id].value, 0) << "statistic " << id;
    // Achievement ids start at 1 and run up to and including the count, so slot 0 is not looked
    // at.
    for (int n = 1; n <= ACHIEVEMENTS_COUNT; ++n) {
        EXPECT_EQ(achievements[n].value, 0) << "achievement " << n;
        EXPECT_EQ(achievements[n].seen, 0) << "achievement " << n;
    }
    EXPECT_EQ(online[ONLINE_USERNAME], "");
    EXPECT_EQ(online[ONLINE_PASSWORD], "");
    EXPECT_EQ(online[ONLINE_AUTOLOGIN], "ON");
    // One table holds four settings families: 10 dealer, 6 sound, 12 interface and 9 tutor rows
    // make 37.
    EXPECT_EQ(query("SELECT count(*) FROM SETTINGS"), "37");
    EXPECT_EQ(query("SELECT count(*) FROM ONLINEGAME"), "0");
    // query() returns only the first column of the first row, so both columns are joined into one
    // text to be compared together.
    EXPECT_EQ(query("SELECT ID || ',' || Value FROM UPDATES"), "1,1");
}

// The info and interface reads print each position with its value: "position:value" and
// "position value".
TEST_F(StoreTest, InfoAndInterfaceReadsPrintEveryPosition) {
    start();
    // A fraction shows that the printed line keeps the decimals. It must be saved first, because
    // readInfo() takes its values from the store and not from memory.
    info[INFO_BANKROLL] = 997.5;
    ASSERT_TRUE(updateInfo());
    std::vector<std::string> lines;
    // The hook goes in after start() and the save, so their own log lines are not counted among
    // those of the two reads.
    auto previous = engine::setLogHook([&](const std::string& line) { lines.push_back(line); });
    readInfo();
    readInterfaceSettings();
    engine::setLogHook(previous);
    // One line for each position and nothing else: an extra message, such as one about a missing
    // row, would break this count too.
    EXPECT_EQ(lines.size(), std::size_t(INFO_COUNT + INTERFACE_SETTINGS_COUNT));
    auto line = [](int position, char separator, const char* value) {
        return std::to_string(position) + separator + value;
    };
    const std::string expected[] = {
        line(INFO_ENTER, ':', "0"),
        line(INFO_BANKROLL, ':', "997.5"),
        line(INFO_VERSION, ':', "2"),
        line(INFO_SHARED_COINS, ':', "0"),
        line(INTERFACE_KEEP_SCREEN_ON, ' ', "1"),
        line(INTERFACE_SHAKE_SENSITIVITY, ' ', "70"),
        line(INTERFACE_DISABLE_KIIP, ' ', "0"),
    };
    // Whole lines are compared, and the separator tells the tables apart: an info line with a
    // colon can't be taken for an interface line with a space at the same position.
    for (const std::string& l : expected) EXPECT_EQ(std::ranges::count(lines, l), 1) << l;
}

// Halves are exact in binary floating point, so the values can be compared with plain equality
// after the trip through the store.
TEST_F(StoreTest, FractionalValuesComeBackAsWritten) {
    start();
    info[INFO_BANKROLL] = 997.5;
    statistics[STATISTICS_PROFIT].value = -2.5;
    achievements[5].value = 0.5;
    // casinoSettings holds one casino at a time; the values reach casino 1's rows through the id
    // passed to updateCasinoID() below.
    casinoSettings[CASINO_BANKROLL].value = 35.5;
    ASSERT_TRUE(updateInfo());
    ASSERT_TRUE(updateStatistics());
    ASSERT_TRUE(updateAchievements());
    ASSERT_TRUE(updateCasinoID(1));
    restart();
    EXPECT_EQ(info[INFO_BANKROLL], 997.5);
    EXPECT_EQ(statistics[STATISTICS_PROFIT].value, -2.5);
    EXPECT_EQ(achievements[5].value, 0.5);
    EXPECT_EQ(casinoSettings[CASINO_BANKROLL].value, 35.5);
    // The casino list keeps its own copy of the bankroll, so it is checked besides the casino's
    // settings.
    EXPECT_EQ(casinoList[1].bankroll, 35.5);
}

// Each settings screen saves its family on leaving; only changed rows may be written.
TEST_F(StoreTest, SettingsSaveWritesOnlyTheRowsThatChanged) {
    // Ties a live in-memory setting, by reference, to the function that saves its family, so the
    // loop can change the one and call the other without knowing the family.
    struct Family {
        const char* name;
        double& value;
        bool (*update)();
    };
    start();
    const Family families[] = {
        {"dealer", dealerSettings[DEALER_FLIP_TIME], updateDealerSettings},
        {"sound", soundSettings[SOUND_SOUND_VOLUME], updateSoundSettings},
        {"interface", interfaceSettings[INTERFACE_SHAKE_SENSITIVITY], updateInterfaceSettings},
        {"tutor", tutorSettings[TUTOR_CARDS_LEFT], updateTutorSettings},
        {"info", info[INFO_COINS], updateInfo},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        std::int64_t before = changes();
        // SQLite counts a row as changed even when an UPDATE writes the value it already had, so a
        // difference of 0 means that no row was written at all, not merely that the values stayed
        // equal.
        ASSERT_TRUE(f.update());
        EXPECT_EQ(changes() - before, 0) << "unchanged screen wrote rows";

        double stored = f.value;
        f.value = stored + 15;
        before = changes();
        ASSERT_TRUE(f.update());
        EXPECT_EQ(changes() - before, 1);

        // For the flip time, memory goes from 105 to 120 and back to 105, which is what the store
        // holds. A save that went by a "touched" mark instead of comparing values would write a
        // row here.
        f.value = stored + 30;
        f.value = stored + 15;  // changed and put back before the save
        before = changes();
        ASSERT_TRUE(f.update());
        EXPECT_EQ(changes() - before, 0);
    }
    restart();
    // Each family ends at its seed value plus 15: 90 gives 105, 70 gives 85 and 0 gives 15.
    EXPECT_EQ(dealerSettings[DEALER_FLIP_TIME], 105);
    EXPECT_EQ(soundSettings[SOUND_SOUND_VOLUME], 85);
    EXPECT_EQ(interfaceSettings[INTERFACE_SHAKE_SENSITIVITY], 85);
    EXPECT_EQ(tutorSettings[TUTOR_CARDS_LEFT], 15);
    EXPECT_EQ(info[INFO_COINS], 15);
    // The other families' rows with the same ids were left alone.
    EXPECT_EQ(dealerSettings[DEALER_SWIRL], 0);
    EXPECT_EQ(tutorSettings[TUTOR_SOUND], 1);
}

TEST_F(StoreTest, AchievementSeenFlagAloneWritesItsRowWithBothColumns) {
    start();
    // Only the flag changes and the value stays 0, so a save that compared values alone would miss
    // this row.
    achievements[12].seen = 1;
    std::int64_t before = changes();
    ASSERT_TRUE(updateAchievements());
    EXPECT_EQ(changes() - before, 1);
    EXPECT_EQ(query("SELECT Value || ',' || Seen FROM ACHIEVEMENTS WHERE ID = 12"), "0,1");
    before = changes();
    ASSERT_TRUE(updateStatistics());
    EXPECT_EQ(changes() - before, 1) << "statistics are written whole, changed or not";
}

// One row lost from a family must not shift the values of the rows after it.
TEST_F(StoreTest, MissingRowLeavesEveryOtherValueInItsPlace) {
    start();
    // The GroupID is part of the condition because the families share the table and reuse the same
    // ids; the ID alone would delete rows of other families.
    exec("DELETE FROM SETTINGS WHERE GroupID = " + std::to_string(DB_TABLE_SETTINGS_GROUP_DEALER) +
         " AND ID = " + std::to_string(DEALER_PRECISION));
    exec("DELETE FROM INFO WHERE ID = " + std::to_string(INFO_LAST_CASINO));
    exec("DELETE FROM ACHIEVEMENTS WHERE ID = 3");
    // Marks the row right after the deleted one. A read that filled slots in row order would put
    // this 4 into achievement 3.
    exec("UPDATE ACHIEVEMENTS SET Value = 4 WHERE ID = 4");
    exec("DELETE FROM CASINOSETTINGS WHERE CasinoID = 2 AND RuleID = " +
         std::to_string(CASINO_PENETRATION));
    restart();
    // A lost row reads as the seed's value of that row.
    EXPECT_EQ(dealerSettings[DEALER_PRECISION], 2);
    EXPECT_EQ(info[INFO_LAST_CASINO], 1);
    EXPECT_EQ(dealerSettings[DEALER_DELAY_ON_MOVE], 600);
    EXPECT_EQ(dealerSettings[DEALER_FLIP_TIME], 90);
    EXPECT_EQ(dealerSettings[DEALER_SAY], 29671);
    EXPECT_EQ(dealerSettings[DEALER_ASK_INSURANCE], 1);
    EXPECT_EQ(info[INFO_BANKROLL], 1000);
    EXPECT_EQ(info[INFO_FULLSCREEN_OUT], 10);
    EXPECT_EQ(achievements[4].value, 4);
    // casinoSettings holds a single casino, so casino 2 has to be loaded before its rules can be
    // checked and, further down, saved.
    readCasinoSettings(2);
    EXPECT_EQ(casinoSettings[CASINO_NUMBER_DECKS].value, 6);
    EXPECT_EQ(casinoSettings[CASINO_MAX_BET].value, 500);

    // Saving puts the lost rows back instead of writing into nothing.
    dealerSettings[DEALER_PRECISION] = 3;
    // The new values differ from the seed's. If the save failed to put a row back, the next read
    // would fall back to the seed value and the checks below would notice.
    info[INFO_LAST_CASINO] = 4;
    casinoSettings[CASINO_PENETRATION].value = 5;
    ASSERT_TRUE(updateDealerSettings());
    ASSERT_TRUE(updateInfo());
    ASSERT_TRUE(updateAchievements());
    // Writes whatever casinoSettings holds under the given id, so it must run while casino 2 is
    // still the one loaded.
    ASSERT_TRUE(updateCasinoID(2));
    restart();
    readCasinoSettings(2);
    EXPECT_EQ(dealerSettings[DEALER_PRECISION], 3);
    EXPECT_EQ(info[INFO_LAST_CASINO], 4);
    // Nothing changed achievement 3 in memory, yet its row is back: a missing row counts as one to
    // write, even with an unchanged value.
    EXPECT_EQ(query("SELECT count(*) FROM ACHIEVEMENTS WHERE ID = 3"), "1");
    EXPECT_EQ(casinoSettings[CASINO_PENETRATION].value, 5);
    // Back to exactly 37: the lost row was added once and no existing row was doubled.
    EXPECT_EQ(query("SELECT count(*) FROM SETTINGS"), "37");
}

TEST_F(StoreTest, StatisticsRowIsCreatedWhenMissing) {
    start();
    exec("DELETE FROM STATISTICS");
    statistics[STATISTICS_WINS].value = 7;
    // With the table empty an UPDATE matches no row and still succeeds in SQLite, so the save has
    // to insert the row for the 7 to survive the restart.
    ASSERT_TRUE(updateStatistics());
    restart();
    EXPECT_EQ(statistics[STATISTICS_WINS].value, 7);
    EXPECT_EQ(query("SELECT count(*) FROM STATISTICS"), "1");
}

TEST_F(StoreTest, PasswordIsNeverKept) {
    start();
    // Planted with SQL directly in the store, past the app's own save, so the restart meets a
    // password that is already on disk.
    exec("UPDATE ONLINE SET Value = 'hunter2' WHERE ID = " + std::to_string(ONLINE_PASSWORD));
    exec("UPDATE ONLINE SET Value = 'ann' WHERE ID = " + std::to_string(ONLINE_USERNAME));
    restart();
    EXPECT_EQ(online[ONLINE_PASSWORD], "");
    EXPECT_EQ(online[ONLINE_USERNAME], "ann");
    // Looks in the store itself, since clearing only the memory would satisfy the check above.
    // query() also gives an empty text when there is no row, so either outcome passes.
    EXPECT_EQ(query("SELECT Value FROM ONLINE WHERE ID = " + std::to_string(ONLINE_PASSWORD)), "");
}

// Leaving the table writes bankroll, counters, achievements, statistics and the casino's counters
// together; a process killed in the middle keeps the previous visit's values, all of them.
TEST_F(StoreTest, KilledTableSaveLeavesThePreviousValues) {
    start();
    // The working file must exist before the fork, but no connection may be open across it: SQLite
    // connections must not be carried into a child process.
    closeDB();
    // Differs from the child's other exit codes, 1 for a failed open and 0 for a completed save,
    // so the parent can tell the three endings apart.
    constexpr int KILLED = 42;
    for (int rowsBeforeKill : {1, 3, 5}) {
        SCOPED_TRACE(rowsBeforeKill);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            resetAppState();
            // _exit ends the child without running destructors or the rest of the test; a normal
            // return would go on into TearDown and delete the folder the parent still uses.
            if (!openDB(documents.string(), BJ_RESOURCE_DIR)) _exit(1);
            readStoredTables();
            // Six values in four tables differ from the stored ones, so even the fifth row write
            // comes before the save is complete.
            info[INFO_BANKROLL] = 50;
            info[INFO_HANDS] = 99;
            achievements[1].value = 1;
            statistics[STATISTICS_WINS].value = 40;
            casinoSettings[CASINO_HAND_PLAYED].value = 99;
            casinoSettings[CASINO_BANKROLL].value = -950;
            // Static because the hook is a plain C function pointer: its lambda can capture
            // nothing, but it can reach a static variable.
            static int left;
            left = rowsBeforeKill;
            sqlite3_update_hook(
                db.handle(),
                [](void*, int, const char*, const char*, sqlite3_int64) {
                    // SQLite calls the hook for each row written. Starting from 3, the first two
                    // calls leave 2 and 1, and the third reaches 0 and ends the process inside the
                    // still uncommitted save.
                    if (--left == 0) _exit(KILLED);
                },
                nullptr);
            saveTableState(1);
            _exit(0);
        }
        int status = 0;
        // The child must be gone before the store is reopened, so that its file locks are
        // released.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), KILLED) << "the save ended before the kill";

        // Opening and reading the store lets SQLite roll back what the dead process left
        // unfinished, so each value below must be the one from before the save.
        start();
        EXPECT_EQ(info[INFO_BANKROLL], 1000);
        EXPECT_EQ(info[INFO_HANDS], 0);
        EXPECT_EQ(achievements[1].value, 0);
        EXPECT_EQ(statistics[STATISTICS_WINS].value, 0);
        EXPECT_EQ(casinoSettings[CASINO_HAND_PLAYED].value, 0);
        EXPECT_EQ(casinoSettings[CASINO_BANKROLL].value, 0);
        closeDB();
    }
    // The same save, not interrupted, keeps every value.
    start();
    info[INFO_BANKROLL] = 50;
    statistics[STATISTICS_WINS].value = 40;
    casinoSettings[CASINO_BANKROLL].value = -950;
    ASSERT_TRUE(saveTableState(1));
    restart();
    EXPECT_EQ(info[INFO_BANKROLL], 50);
    EXPECT_EQ(statistics[STATISTICS_WINS].value, 40);
    EXPECT_EQ(casinoSettings[CASINO_BANKROLL].value, -950);
}

TEST_F(StoreTest, FailedStatementUndoesTheWholeSave) {
    start();
    // Makes just the statistics write fail, while the other tables still accept theirs. ABORT
    // undoes only the failing statement and leaves the transaction open, so undoing the other
    // writes is up to the save itself.
    exec(
        "CREATE TRIGGER no_statistics BEFORE UPDATE ON STATISTICS BEGIN "
        "SELECT RAISE(ABORT, 'disk full'); END");
    info[INFO_BANKROLL] = 50;
    casinoSettings[CASINO_BANKROLL].value = -950;
    EXPECT_FALSE(saveTableState(1));
    // Dropped before the restart, so the store is reopened with its usual tables and no extra
    // trigger.
    exec("DROP TRIGGER no_statistics");
    restart();
    // Read back from disk after the restart; the 50 and -950 set in memory would hide a partly
    // kept save.
    EXPECT_EQ(info[INFO_BANKROLL], 1000);
    EXPECT_EQ(casinoSettings[CASINO_BANKROLL].value, 0);
}

}  // namespace
}  // namespace bj::testkit
