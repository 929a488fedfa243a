// A value of the wrong type reads as its default.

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

std::vector<std::string> logDuring(const std::function<void()>& fn) {
    std::vector<std::string> lines;
    auto previous = engine::setLogHook([&](const std::string& line) { lines.push_back(line); });
    fn();
    engine::setLogHook(previous);
    return lines;
}

constexpr double PLAYED_BANKROLL = 2345.5;
constexpr int CUSTOM_ID = 8;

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
        readCasinoSettings(1);
        casinoSettings[CASINO_NAME].text = "Back Room";
        casinoSettings[CASINO_MIN_BET].value = 25;
        ASSERT_TRUE(insertNewCustomCasino());  // id 8
        ASSERT_TRUE(deleteCasinoID(7));
        ASSERT_TRUE(finishOfflineGame("5120", "77", 1180, 12, 1));
        closeDB();
    }

    // Runs SQL on the closed working file, as another program would.
    void alter(const std::string& statements) {
        sqlite3* handle = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2(working().string().c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(handle, statements.c_str(), nullptr, nullptr, &error);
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
        sqlite3_prepare_v2(handle, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1,
                           &select, nullptr);
        sqlite3_bind_text(select, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
        int page = sqlite3_column_int(select, 0);
        sqlite3_finalize(select);
        sqlite3_close(handle);
        ASSERT_GT(page, 1);
        std::string bytes = fileBytes(working());
        std::size_t offset = std::size_t(page - 1) * 4096;
        ASSERT_LT(offset + 4096, bytes.size()) << "the page sits in the middle of the file";
        std::fill_n(bytes.begin() + offset, 4096, '\xA5');
        std::ofstream(working(), std::ios::binary | std::ios::trunc) << bytes;
    }

    // Starts as the app does and returns what the store logged.
    std::vector<std::string> startLogged() {
        return logDuring([this] {
            closeDB();
            resetAppState();
            EXPECT_TRUE(openDB(documents.string(), BJ_RESOURCE_DIR));
            readStoredTables();
            getOfflineGame();
        });
    }

    std::vector<fs::path> setAside() const {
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

// A value of the wrong type reads as missing: the seed's value of its row stands, a log line
// names the value, and a save puts a number in its place.
TEST_F(RepairTest, ValueOfTheWrongTypeReadsAsItsDefault) {
    struct Odd {
        const char* what;
        std::string statement;
        std::function<double()> read;
        double expected;
        std::string logged;
    };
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
        for (std::string& line : logDuring([&] { value = c.read(); })) lines.push_back(line);
        EXPECT_EQ(value, c.expected);
        EXPECT_TRUE(logged(lines, c.logged)) << joinedLines(lines);
        EXPECT_TRUE(setAside().empty()) << "odd values are no damaged store";
        EXPECT_EQ(info[INFO_HANDS], 0);
        closeDB();
        fs::remove(working());
    }
    // What a save writes back is the default, not a 0.
    play();
    alter("UPDATE INFO SET Value = 'lots' WHERE ID = " + std::to_string(INFO_BANKROLL));
    startLogged();
    ASSERT_TRUE(updateInfo());
    EXPECT_EQ(query("SELECT Value FROM INFO WHERE ID = " + std::to_string(INFO_BANKROLL)), "1000");
    std::vector<std::string> lines = startLogged();
    EXPECT_FALSE(logged(lines, "INFO ID " + std::to_string(INFO_BANKROLL))) << joinedLines(lines);
}

}  // namespace
}  // namespace bj::testkit
