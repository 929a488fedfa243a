// A store damaged on disk is set aside and what still reads is copied into a fresh one; a value of
// the wrong type reads as its default; a healthy store is never touched.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <vector>

#include "engine/log.h"
#include "store/casinos.h"
#include "store/pending.h"
#include "tests/store/store_fixture.h"

namespace bj::testkit {
namespace {

namespace fs = std::filesystem;

// Differs from the seed's 1000, so a kept value can't be mistaken for a default. The half would be
// lost if a copy went through an integer, and it is exact in binary, so EXPECT_EQ on doubles is
// sound.
constexpr double PLAYED_BANKROLL = 2345.5;
constexpr int CUSTOM_ID = 8;

// The tests share one sequence: play() builds a store and closes it, alter() or smashPageOf()
// changes the closed file, startLogged() opens it again and collects the log, and setAside() finds
// what was moved away. A test that compares the damaged bytes must read them before startLogged(),
// because a repair puts another file at the working path.
class RepairTest : public StoreTest {
protected:
    // A player's store: a value in every table, a custom casino of their own (the seed's casino 7
    // deleted) and a finished challenge result not yet delivered.
    void play() {
        start();
        info[INFO_BANKROLL] = PLAYED_BANKROLL;
        dealerSettings[DEALER_DEAL_SPEED] = 700;
        statistics[STATISTICS_WINS].value = 12;
        achievements[5].value = 1;
        achievements[5].seen = 1;
        ASSERT_TRUE(updateInfo());
        ASSERT_TRUE(updateDealerSettings());
        ASSERT_TRUE(updateStatistics());
        ASSERT_TRUE(updateAchievements());
        // Loads casino 1's rules into the shared casinoSettings, so the custom casino starts from
        // a full set and differs only in the name and minimum bet set below.
        readCasinoSettings(1);
        casinoSettings[CASINO_NAME].text = "Back Room";
        casinoSettings[CASINO_MIN_BET].value = 25;
        // Inserted while casino 7 still exists, so the new casino can't take the id that is
        // deleted next.
        ASSERT_TRUE(insertNewCustomCasino());  // id 8
        ASSERT_TRUE(deleteCasinoID(7));
        ASSERT_TRUE(finishOfflineGame("5120", "77", 1180, 12, 1));
        closeDB();
    }

    // Runs SQL on the closed working file, as another program would.
    void alter(const std::string& statements) {
        sqlite3* handle = nullptr;
        // Opened without SQLITE_OPEN_CREATE: a missing working file fails here instead of becoming
        // a new, empty database.
        ASSERT_EQ(
            sqlite3_open_v2(working().string().c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(handle, statements.c_str(), nullptr, nullptr, &error);
        // The message is copied before sqlite3_free releases it; it is null when the statements
        // succeeded. The handle is closed before the assertion, which returns from this helper on
        // failure.
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(handle);
        ASSERT_EQ(rc, SQLITE_OK) << message << " in " << statements;
    }

    // Overwrites the page that holds a table's rows with bytes that are no page at all.
    void smashPageOf(const std::string& table) {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(working().string().c_str(), &handle), SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(handle,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) "
                           "FROM sqlite_master WHERE name = ?1",
                           -1, &select, nullptr);
        sqlite3_bind_text(select, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
        int page = sqlite3_column_int(select, 0);
        std::size_t size = sqlite3_column_int(select, 1);
        sqlite3_finalize(select);
        sqlite3_close(handle);
        // Page 1 holds the file header and the schema. Damage there would make the whole file
        // unreadable, not just one table.
        ASSERT_GT(page, 1);
        std::string bytes = fileBytes(working());
        // Pages count from 1, so page 3 of a file with 4096-byte pages starts at byte 8192.
        std::size_t offset = std::size_t(page - 1) * size;
        // The strict comparison also rules out the last page, so intact data follows the damaged
        // part.
        ASSERT_LT(offset + size, bytes.size()) << "the page sits in the middle of the file";
        std::fill_n(bytes.begin() + offset, size, '\xA5');
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before a start reads the file.
        std::ofstream(working(), std::ios::binary | std::ios::trunc) << bytes;
    }

    // Starts as the app does and returns what the store logged.
    std::vector<std::string> startLogged() {
        // The state is reset before opening, so values that play() left in memory can't pass for
        // values read from disk. The reads run inside the logged part too, since odd values are
        // reported when they are read.
        return logDuring([this] {
            closeDB();
            resetAppState();
            EXPECT_TRUE(openDB(documents.string(), BJ_RESOURCE_DIR));
            readStoredTables();
            getOfflineGame();
        });
    }

    std::vector<fs::path> setAside() const {
        // Matches the whole file name: a date of eight digits, a time of six and an optional
        // counter, as in ".damaged-20250411-120000-2". The files come back in directory order,
        // which is unspecified, so callers check the count before using the first.
        static const std::regex dated(std::string(DB_NAME) + R"(\.damaged-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(documents))
            if (std::regex_match(entry.path().filename().string(), dated))
                files.push_back(entry.path());
        return files;
    }
};

bool logged(const std::vector<std::string>& lines, const std::string& part) {
    return std::ranges::any_of(lines, [&](const std::string& l) { return l.find(part) != l.npos; });
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// What the player had that is still found after the start, apart from the damaged table.
struct Survivors {
    // True expects the value play() stored, false the seed's. The cases fill these by position:
    // bankroll, statistics, achievements.
    bool bankroll = true;
    bool statistics = true;
    bool achievements = true;
};

// One way to damage a store. The apply function runs after play() has closed the file; a null
// lostTable means every INFO row must be recovered.
struct Damage {
    const char* what;
    std::function<void()> apply;
    Survivors kept;
    const char* lostTable;  // the table the log names as lost, if any
};

TEST_F(RepairTest, DamagedStoreIsSetAsideAndWhatStillReadsIsKept) {
    const Damage cases[] = {
        {"a malformed page",
         [this] { smashPageOf("STATISTICS"); },
         {true, false, true},
         "STATISTICS"},
        {"a dropped table",
         [this] { alter("DROP TABLE ACHIEVEMENTS"); },
         {true, true, false},
         "ACHIEVEMENTS"},
        {"INFO without its Value column",
         [this] { alter("ALTER TABLE INFO DROP COLUMN Value"); },
         {false, true, true},
         "INFO"},
        {"an ID column holding text",
         [this] {
             // The TEXT column turns each ID into a string, such as '3' for 3. The table is
             // malformed but its values can still be matched to their rows, so nothing is expected
             // to be lost.
             alter(
                 "CREATE TABLE INFO_TEXT (ID TEXT, Value INTEGER);"
                 "INSERT INTO INFO_TEXT SELECT ID, Value FROM INFO; DROP TABLE INFO;"
                 "ALTER TABLE INFO_TEXT RENAME TO INFO");
         },
         {true, true, true},
         nullptr},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        c.apply();
        std::string damaged = fileBytes(working());

        std::vector<std::string> lines = startLogged();
        SCOPED_TRACE(joinedLines(lines));
        std::vector<fs::path> aside = setAside();
        EXPECT_EQ(aside.size(), 1u);
        // The count above is a non-fatal check, so this guard keeps a failed repair from indexing
        // an empty list.
        if (!aside.empty()) {
            EXPECT_EQ(fileBytes(aside[0]), damaged) << "the damaged file is kept as it was";
            EXPECT_TRUE(logged(lines, "set aside as " + aside[0].string()));
        }
        EXPECT_TRUE(logged(lines, "is damaged"));
        EXPECT_TRUE(logged(lines, "repair: ONLINEGAME: kept 1 pending result"));
        if (c.lostTable)
            EXPECT_TRUE(logged(
                lines, std::string("repair: ") + c.lostTable + ": kept 0 values; lost all of it"));
        else
            EXPECT_TRUE(logged(lines, "repair: INFO: kept 17 values"));
        EXPECT_EQ(query("PRAGMA quick_check"), "ok");

        // Run twice, right after the repair and after another start, to show that the recovered
        // values were stored and not merely held in memory.
        auto expectPlayersStore = [&] {
            EXPECT_EQ(info[INFO_BANKROLL], c.kept.bankroll ? PLAYED_BANKROLL : 1000);
            EXPECT_EQ(dealerSettings[DEALER_DEAL_SPEED], 700);
            EXPECT_EQ(statistics[STATISTICS_WINS].value, c.kept.statistics ? 12 : 0);
            EXPECT_EQ(achievements[5].value, c.kept.achievements ? 1 : 0);
            EXPECT_EQ(achievements[5].seen, c.kept.achievements ? 1 : 0);
            // Seven seeded casinos, minus the deleted one, plus the custom one. A repair that
            // merged the seed's casinos back in would give eight.
            EXPECT_EQ(casinoList.size(), 7u);
            EXPECT_FALSE(casinoList.contains(7)) << "the casino the player deleted stays gone";
            EXPECT_EQ(casinoList[CUSTOM_ID].name, "Back Room");
            EXPECT_EQ(getNextCasinoID(), CUSTOM_ID + 1);
            readCasinoSettings(CUSTOM_ID);
            EXPECT_EQ(casinoSettings[CASINO_MIN_BET].value, 25);
            // One row for each rule: fewer would mean an incomplete copy, more would mean doubled
            // rows.
            EXPECT_EQ(query("SELECT count(*) FROM CASINOSETTINGS WHERE CasinoID = 8"), "44");
            auto report = getOfflineGame();
            ASSERT_TRUE(report);
            EXPECT_EQ(report->gameID, "5120");
            EXPECT_EQ(report->score, 1180);
            EXPECT_EQ(report->status, CHALLENGE_FINISHED);
        };
        expectPlayersStore();
        // Writes work again, and the store does not grow.
        info[INFO_HANDS] = 3;
        achievements[6].value = 1;
        EXPECT_TRUE(updateInfo());
        EXPECT_TRUE(updateAchievements());
        // Still the same 17 rows: saving after a repair must update rows, not add them.
        EXPECT_EQ(query("SELECT count(*) FROM INFO"), "17");

        // The next start finds a sound store: nothing set aside again, no damage logged.
        lines = startLogged();
        // The one file is from the first start; a second would mean the repaired store was itself
        // judged damaged.
        EXPECT_EQ(setAside().size(), 1u);
        EXPECT_FALSE(logged(lines, "damaged")) << joinedLines(lines);
        EXPECT_EQ(info[INFO_HANDS], 3);
        expectPlayersStore();

        // Removes the set-aside file along with the store, so the next case again expects exactly
        // one. The database is closed before its file is deleted.
        closeDB();
        fs::remove_all(documents);
        fs::create_directories(documents);
    }
}

// A file that is no database at all keeps nothing, but is still kept itself.
TEST_F(RepairTest, FileThatIsNoDatabaseIsSetAsideAndSeeded) {
    // Filled rather than empty, because SQLite accepts a zero-length file as an empty database.
    std::string garbage(4096, 'x');
    std::ofstream(working(), std::ios::binary) << garbage;
    std::vector<std::string> lines = startLogged();
    EXPECT_EQ(info[INFO_BANKROLL], 1000);
    ASSERT_EQ(setAside().size(), 1u);
    EXPECT_EQ(fileBytes(setAside()[0]), garbage);
    EXPECT_TRUE(logged(lines, "nothing reads")) << joinedLines(lines);
}

// A value of the wrong type reads as missing: the seed's value of its row stands, a log line
// names the value, and a save puts a number in its place.
TEST_F(RepairTest, ValueOfTheWrongTypeReadsAsItsDefault) {
    // A statement that plants the odd value, how the program then reads it, the default expected
    // instead, and a part of the log line that must name it.
    struct Odd {
        const char* what;
        std::string statement;
        std::function<double()> read;
        double expected;
        std::string logged;
    };
    // SQLite keeps a value that can't be converted to its column's type, so 'lots' stays text even
    // in an INTEGER column. The expected numbers are the seed's: 1000 for the bankroll, 900 for
    // the deal speed, 20 for casino 2's minimum bet.
    const Odd cases[] = {
        {"bankroll", "UPDATE INFO SET Value = 'lots' WHERE ID = " + std::to_string(INFO_BANKROLL),
         [] { return info[INFO_BANKROLL]; }, 1000,
         "INFO ID " + std::to_string(INFO_BANKROLL) + ": Value holds text"},
        {"deal speed",
         "UPDATE SETTINGS SET Value = 'fast' WHERE GroupID = " +
             std::to_string(DB_TABLE_SETTINGS_GROUP_DEALER) +
             " AND ID = " + std::to_string(DEALER_DEAL_SPEED),
         [] { return dealerSettings[DEALER_DEAL_SPEED]; }, 900,
         "SETTINGS GroupID " + std::to_string(DB_TABLE_SETTINGS_GROUP_DEALER) + " ID " +
             std::to_string(DEALER_DEAL_SPEED) + ": Value holds text"},
        {"highest bankroll", "UPDATE STATISTICS SET F1 = x'00ff'",
         [] { return statistics[STATISTICS_HIGHEST_BANKROLL].value; }, 1000,
         "STATISTICS: F1 holds a blob"},
        {"achievement seen", "UPDATE ACHIEVEMENTS SET Value = 1, Seen = 0.5 WHERE ID = 9",
         [] { return double(achievements[9].seen); }, 0,
         "ACHIEVEMENTS ID 9: Seen holds a fraction"},
        {"casino minimum bet",
         "UPDATE CASINOSETTINGS SET Value = 'twenty' WHERE CasinoID = 2 AND RuleID = " +
             std::to_string(CASINO_MIN_BET),
         [] {
             // This case reads the store again inside its read function, because a casino's rules
             // are loaded on request.
             readCasinoSettings(2);
             return casinoSettings[CASINO_MIN_BET].value;
         },
         20,
         "CASINOSETTINGS CasinoID 2 RuleID " + std::to_string(CASINO_MIN_BET) +
             ": Value holds text"},
        {"casino hands",
         "UPDATE CASINOSETTINGS SET Value = NULL WHERE CasinoID = 3 AND RuleID = " +
             std::to_string(CASINO_HAND_PLAYED),
         [] { return casinoList[3].hands; }, 0,
         "CasinoID 3 RuleID " + std::to_string(CASINO_HAND_PLAYED) + ": Value holds no value"},
        {"challenge score", "UPDATE ONLINEGAME SET score = 'high'",
         [] { return pendingChallenge ? pendingChallenge->score : -1; }, 0,
         "ONLINEGAME gameID 5120: score holds text"},
    };
    for (const Odd& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        alter(c.statement);
        std::vector<std::string> lines = startLogged();
        double value = 0;
        // Lines logged by the read itself are added to those of the start, so it doesn't matter at
        // which of the two a value is reported.
        for (std::string& line : logDuring([&] { value = c.read(); })) lines.push_back(line);
        EXPECT_EQ(value, c.expected);
        EXPECT_TRUE(logged(lines, c.logged)) << joinedLines(lines);
        EXPECT_TRUE(setAside().empty()) << "odd values are no damaged store";
        // A value play() never sets still reads 0, so one odd value doesn't disturb its
        // neighbours.
        EXPECT_EQ(info[INFO_HANDS], 0);
        closeDB();
        fs::remove(working());
    }
    // What a save writes back is the default, not a 0.
    play();
    alter("UPDATE INFO SET Value = 'lots' WHERE ID = " + std::to_string(INFO_BANKROLL));
    startLogged();
    ASSERT_TRUE(updateInfo());
    // Asks the file directly: the text is gone and the default stands in its place, so the next
    // start has nothing to report for this row.
    EXPECT_EQ(query("SELECT Value FROM INFO WHERE ID = " + std::to_string(INFO_BANKROLL)), "1000");
    std::vector<std::string> lines = startLogged();
    EXPECT_FALSE(logged(lines, "INFO ID " + std::to_string(INFO_BANKROLL))) << joinedLines(lines);
}

// Healthy stores, whatever their age or content, come out of a start exactly as they went in.
TEST_F(RepairTest, HealthyStoreIsLeftByteForByteAlone) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"the seed as copied", [this] { start(); }},
        {"a played store", [this] { play(); }},
        {"a store of data version 1, rows missing",
         [this] {
             play();
             // Rows absent from an older store are not damage, so the start must neither repair
             // the file nor fill them in.
             alter("DELETE FROM INFO WHERE ID = " + std::to_string(INFO_SHARED_COINS) +
                   "; DELETE FROM SETTINGS WHERE GroupID = 4 AND ID = 9; UPDATE INFO SET "
                   "Value = 1 WHERE ID = " +
                   std::to_string(INFO_VERSION));
         }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        make();
        closeDB();
        std::string before = fileBytes(working());
        // The second run would catch a change that the first start made and only the next one
        // reacts to.
        for (int run = 0; run < 2; ++run) {
            std::vector<std::string> lines = startLogged();
            closeDB();
            EXPECT_FALSE(logged(lines, "damaged")) << joinedLines(lines);
        }
        EXPECT_EQ(fileBytes(working()), before);
        EXPECT_TRUE(setAside().empty());
        fs::remove(working());
    }
}

// A repair stopped at any point never loses the damaged file, and the next start finishes it.
TEST_F(RepairTest, RepairStoppedMidwayIsFinishedAtTheNextStart) {
    // The child's exit code when it stops at the wanted log line. A repair that runs to its end
    // exits with 0 instead, so a stop that was never reached is noticed.
    constexpr int KILLED = 42;
    const char* const stops[] = {
        "copying what still reads",  // the fresh file is a bare copy of the seed
        "repair: INFO: kept",        // in the middle of the copy's transaction
        "set aside as",              // the damaged file moved, the fresh one not yet in place
    };
    for (const char* stop : stops) {
        SCOPED_TRACE(stop);
        play();
        alter("DROP TABLE STATISTICS");
        std::string damaged = fileBytes(working());
        // The repair runs in a child process so that it can be cut off for real. Both helpers
        // above have closed the database, so no open SQLite handle is carried across the fork.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            static std::string at;
            at = stop;
            engine::setLogHook([](const std::string& line) {
                // _exit ends the process at once, with no destructors or exit handlers, so an open
                // transaction is neither committed nor rolled back and the files stay as they are
                // at that moment.
                if (line.find(at) != line.npos) _exit(KILLED);
            });
            resetAppState();
            openDB(documents.string(), BJ_RESOURCE_DIR);
            // Also keeps the child from returning into the test runner and running the remaining
            // tests a second time.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), KILLED) << "the repair never reached the stop";
        // The damaged file must be whole in at least one place, under its own name or set aside.
        // The size check on the next line comes first, so an empty list is never indexed.
        bool stillInPlace = fs::exists(working()) && fileBytes(working()) == damaged;
        bool setAsideWhole = setAside().size() == 1 && fileBytes(setAside()[0]) == damaged;
        EXPECT_TRUE(stillInPlace || setAsideWhole);

        // The second start has to recover the player's values from whatever the stopped one left.
        // After the last stop the working path no longer holds the damaged file, and plain seeding
        // would give a bankroll of 1000.
        startLogged();
        EXPECT_EQ(info[INFO_BANKROLL], PLAYED_BANKROLL);
        ASSERT_TRUE(getOfflineGame());
        EXPECT_EQ(casinoList[CUSTOM_ID].name, "Back Room");
        // Exactly one: the interrupted attempt and the one that finishes it must not each leave a
        // set-aside file.
        ASSERT_EQ(setAside().size(), 1u);
        EXPECT_EQ(fileBytes(setAside()[0]), damaged);
        EXPECT_EQ(query("PRAGMA quick_check"), "ok");
        closeDB();
        fs::remove_all(documents);
        fs::create_directories(documents);
    }
}

}  // namespace
}  // namespace bj::testkit
