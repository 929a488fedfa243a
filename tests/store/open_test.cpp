// Opening the store: the first-run copy of the seed, what counts as a working file, and the
// upgrade of data version 1.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/store/store_fixture.h"

namespace bj::testkit {
namespace {

namespace fs = std::filesystem;

// A resource folder of the test's own, holding a seed that can be changed or left out.
class OpenTest : public StoreTest {
protected:
    fs::path resources() const { return documents / "resources"; }
    void makeResources(bool withSeed) {
        fs::create_directories(resources());
        if (withSeed) fs::copy_file(seed(), resources() / DB_INIT);
    }
    bool openWith(const fs::path& resourceFolder) {
        resetAppState();
        bool opened = openDB(documents.string(), resourceFolder.string());
        readStoredTables();
        return opened;
    }
};

TEST_F(OpenTest, FirstStartCopiesTheSeedByteForByte) {
    start();
    closeDB();
    ASSERT_TRUE(fs::exists(working()));
    EXPECT_EQ(fileBytes(working()), fileBytes(seed()));
    EXPECT_FALSE(fs::exists(working().string() + ".part"));
}

TEST_F(OpenTest, LaterStartKeepsTheWorkingFileEvenWhenTheSeedChanged) {
    makeResources(true);
    ASSERT_TRUE(openWith(resources()));
    info[INFO_BANKROLL] = 1234;
    ASSERT_TRUE(updateInfo());
    closeDB();
    {
        sqlite3* seedDb = nullptr;
        ASSERT_EQ(sqlite3_open((resources() / DB_INIT).string().c_str(), &seedDb), SQLITE_OK);
        sqlite3_exec(seedDb, "UPDATE INFO SET Value = 5 WHERE ID = 3", nullptr, nullptr, nullptr);
        sqlite3_close(seedDb);
    }
    ASSERT_TRUE(openWith(resources()));
    EXPECT_EQ(info[INFO_BANKROLL], 1234);
}

TEST_F(OpenTest, FailedCopyLeavesNoFileAndTheNextStartCopiesAgain) {
    makeResources(false);
    EXPECT_FALSE(openWith(resources()));
    EXPECT_FALSE(fs::exists(working()));
    EXPECT_FALSE(fs::exists(working().string() + ".part"));
    // Nothing open: reads keep the start values, writes report failure.
    EXPECT_EQ(info[INFO_BANKROLL], 0);
    EXPECT_FALSE(updateInfo());

    fs::copy_file(seed(), resources() / DB_INIT);
    ASSERT_TRUE(openWith(resources()));
    EXPECT_EQ(info[INFO_BANKROLL], 1000);
}

// The first-run copy tells its failures on the console, each in its own words.
TEST_F(OpenTest, AFailedCopySaysWhatFailedOnTheConsole) {
    struct Case {
        const char* what;
        bool withSeed;
        bool documentsThere;
        const char* line;
    };
    const Case cases[] = {
        {"no seed among the resources", false, true, "read error!"},
        {"no documents folder to write to", true, false, "writeFileName open error!"},
    };
    for (const Case& k : cases) {
        fs::remove_all(resources());
        makeResources(k.withSeed);
        const fs::path folder = k.documentsThere ? documents : documents / "missing";
        std::vector<std::string> lines;
        engine::LogHook before =
            engine::setLogHook([&lines](const std::string& line) { lines.push_back(line); });
        resetAppState();
        const bool opened = openDB(folder.string(), resources().string());
        engine::setLogHook(before);
        EXPECT_FALSE(opened) << k.what;
        EXPECT_NE(std::find(lines.begin(), lines.end(), k.line), lines.end()) << k.what;
        EXPECT_FALSE(fs::exists(folder / DB_NAME)) << k.what;
    }
}

// A working file that cannot hold the player's data is replaced by the seed.
TEST_F(OpenTest, WorkingFileWithoutTheTablesIsSeededAgain) {
    struct Case {
        const char* what;
        std::string content;
    };
    std::string otherDatabase;
    {
        fs::path other = documents / "other.db";
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(other.string().c_str(), &handle), SQLITE_OK);
        sqlite3_exec(handle, "CREATE TABLE notes (x)", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
        otherDatabase = fileBytes(other);
    }
    for (const Case& c :
         {Case{"empty file", ""}, Case{"database of other tables", otherDatabase}}) {
        SCOPED_TRACE(c.what);
        closeDB();
        std::ofstream(working(), std::ios::binary | std::ios::trunc) << c.content;
        start();
        EXPECT_EQ(info[INFO_BANKROLL], 1000);
        EXPECT_EQ(casinoList.size(), 7u);
    }
}

// A store of data version 1 lacks the five rows that version 2 added.
class UpgradeTest : public StoreTest {
protected:
    void makeVersion1Store(bool withCoinsRow) {
        start();
        exec("DELETE FROM SETTINGS WHERE (GroupID, ID) IN (VALUES (" +
             std::to_string(DB_TABLE_SETTINGS_GROUP_DEALER) + ", " +
             std::to_string(DEALER_ASK_INSURANCE) + "), (" +
             std::to_string(DB_TABLE_SETTINGS_GROUP_TUTOR) + ", " + std::to_string(TUTOR_BS) +
             "), (" + std::to_string(DB_TABLE_SETTINGS_GROUP_INTERFACE) + ", " +
             std::to_string(INTERFACE_DISABLE_KIIP) + "))");
        exec("DELETE FROM INFO WHERE ID = " + std::to_string(INFO_SHARED_COINS));
        if (!withCoinsRow) exec("DELETE FROM INFO WHERE ID = " + std::to_string(INFO_COINS));
        exec("UPDATE INFO SET Value = 1 WHERE ID = " + std::to_string(INFO_VERSION));
        // Values the version-1 player had; they must survive the upgrade.
        exec("UPDATE INFO SET Value = 4321 WHERE ID = " + std::to_string(INFO_BANKROLL));
        exec("UPDATE SETTINGS SET Value = 700 WHERE GroupID = " +
             std::to_string(DB_TABLE_SETTINGS_GROUP_DEALER) +
             " AND ID = " + std::to_string(DEALER_DEAL_SPEED));
        restart();
    }
    int rows(const std::string& table, const std::string& where) {
        return std::stoi(query("SELECT count(*) FROM " + table + " WHERE " + where));
    }
    void expectUpgradedOnce() {
        EXPECT_EQ(rows("SETTINGS", "GroupID = " + std::to_string(DB_TABLE_SETTINGS_GROUP_DEALER) +
                                       " AND ID = " + std::to_string(DEALER_ASK_INSURANCE)),
                  1);
        EXPECT_EQ(rows("SETTINGS", "GroupID = " + std::to_string(DB_TABLE_SETTINGS_GROUP_TUTOR) +
                                       " AND ID = " + std::to_string(TUTOR_BS)),
                  1);
        EXPECT_EQ(
            rows("SETTINGS", "GroupID = " + std::to_string(DB_TABLE_SETTINGS_GROUP_INTERFACE) +
                                 " AND ID = " + std::to_string(INTERFACE_DISABLE_KIIP)),
            1);
        EXPECT_EQ(rows("INFO", "ID = " + std::to_string(INFO_COINS)), 1);
        EXPECT_EQ(rows("INFO", "ID = " + std::to_string(INFO_SHARED_COINS)), 1);
        EXPECT_EQ(rows("INFO", "ID = " + std::to_string(INFO_VERSION) + " AND Value = 2"), 1);
    }
};

TEST_F(UpgradeTest, Version1StoreGainsTheNewRowsOnceOnEveryDevice) {
    for (bool withCoinsRow : {false, true}) {
        SCOPED_TRACE(withCoinsRow ? "coins row present (Apple)" : "coins row absent");
        makeVersion1Store(withCoinsRow);
        ASSERT_EQ(info[INFO_VERSION], 1);
        dealerSettings[DEALER_ASK_INSURANCE] = -1;  // not read from the store: no row yet
        ASSERT_TRUE(version2update());
        expectUpgradedOnce();
        // The re-read tables hold the new rows at their places, the old values unchanged.
        EXPECT_EQ(info[INFO_VERSION], 2);
        EXPECT_EQ(dealerSettings[DEALER_ASK_INSURANCE], 1);
        EXPECT_EQ(dealerSettings[DEALER_DEAL_SPEED], 700);
        EXPECT_EQ(info[INFO_BANKROLL], 4321);

        // Run again (as a start that meets the rows already there would): nothing doubles.
        ASSERT_TRUE(version2update());
        expectUpgradedOnce();
        restart();
        EXPECT_EQ(info[INFO_VERSION], 2);
        closeDB();
        fs::remove(working());
    }
}

}  // namespace
}  // namespace bj::testkit
