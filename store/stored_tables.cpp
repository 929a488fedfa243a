/*
 * Moves settings, info, online values, statistics and achievements between the store and the
 * shared tables in memory. Reads run inside storeRead and writes inside storeWrite, each handed a
 * lambda that does the work. Most tables hold one row per key counted from 1, and their updates
 * first fetch what is stored and write only the rows that differ; the statistics are a single row
 * with one column per id. readStoredTables loads everything, casinos included, and saveTableState
 * writes back the parts that change together with the chosen casino.
 */
#include "store/stored_tables.h"

#include <bitset>
#include <charconv>

#include "app/records.h"
#include "app/setting_ids.h"
#include "engine/log.h"
#include "store/casinos.h"

namespace bj {

namespace {

constexpr RowFamily ONLINE_FAMILY{"ONLINE"};
constexpr RowFamily ACHIEVEMENTS_FAMILY{"ACHIEVEMENTS"};

// Gives the shortest text that reads back as the same double, so 5.0 becomes "5" and 0.1 stays
// "0.1". Such a text needs at most 24 characters, which is why the result's error code is not
// looked at.
std::string numberText(double value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A row the store lacks reads as the seed's value of that row, as one that holds no number does,
// and the next save puts it back.
template <int N>
void readNumbers(std::string_view what, const RowFamily& family, IdTable<double, N>& table) {
    storeRead(what, [&] {
        // Keys count from 1, so there are N + 1 bits and bit 0 stays unused.
        std::bitset<N + 1> found;
        forEachRow(
            family, N, "Value",
            [&](int key, const sql::Statement& row) {
                // The row counts as found even if its value turns out not to be a number;
                // familyNumber deals with that case, and the loop below only with rows that are
                // absent.
                found.set(key);
                table[key] = familyNumber(what, family, key, "Value", row, 1, table[key]);
            },
            what);
        for (int key = 1; key <= N; ++key) {
            if (found.test(key)) continue;
            std::optional<double> seed = familySeed(family, key, "Value");
            // With no seed value either, the entry keeps what it held before the read, and nothing
            // is logged.
            if (!seed) continue;
            table[key] = *seed;
            engine::logMessage("store: " + std::string(what) + ": " + rowName(family, key) +
                               " is missing; it reads as the seed's " + numberText(*seed));
        }
    });
}

// What a read found, for the console: one line per position, "position<separator>value".
template <int N>
void printPositions(const IdTable<double, N>& table, char separator) {
    for (int key = 1; key <= N; ++key) {
        char text[32];
        auto end = std::to_chars(text, text + sizeof text, table[key]).ptr;
        engine::logMessage(std::to_string(key) + separator + std::string(text, end));
    }
}

template <int N>
bool updateNumbers(std::string_view what, const RowFamily& family,
                   const IdTable<double, N>& table) {
    return storeWrite(what, [&] {
        std::map<int, std::optional<double>> stored = storedNumbers(family, N);
        for (int key = 1; key <= N; ++key) {
            auto row = stored.find(key);
            bool exists = row != stored.end();
            // Three cases lead to a write: the row is missing, its value is not a number, or the
            // number differs. With 0.5 in memory, a stored 0.5 is skipped, while a stored 0.7 or
            // an unreadable text is overwritten, and a missing row goes to writeRow with exists
            // false.
            if (exists && row->second && *row->second == table[key]) continue;
            writeRow(family, key, exists, {"Value"},
                     [&](sql::Statement& s, int first) { s.bind(first, table[key]); });
        }
    });
}

// Lists the columns in id order, "F1, F2, F3" for a count of three, so in a select made from it
// the value of an id sits at column id - 1.
std::string statisticsColumns() {
    std::string columns;
    for (int id = 1; id <= STATISTICS_COUNT; ++id)
        columns += (id > 1 ? ", F" : "F") + std::to_string(id);
    return columns;
}

}  // namespace

// The settings groups share one table and each numbers its IDs from 1, so a row is identified only
// by GroupID and ID together.
RowFamily settingsFamily(int group) { return RowFamily{"SETTINGS", "ID", "GroupID", group}; }

void readSoundSettings() {
    readNumbers("readSoundSettings", settingsFamily(DB_TABLE_SETTINGS_GROUP_SOUND), soundSettings);
}
void readInterfaceSettings() {
    readNumbers("readInterfaceSettings", settingsFamily(DB_TABLE_SETTINGS_GROUP_INTERFACE),
                interfaceSettings);
    // Printed after the read, so the lines show the values in effect, seed values included.
    printPositions(interfaceSettings, ' ');
}
void readDealerSettings() {
    readNumbers("readDealerSettings", settingsFamily(DB_TABLE_SETTINGS_GROUP_DEALER),
                dealerSettings);
}
void readTutorSettings() {
    readNumbers("readTutorSettings", settingsFamily(DB_TABLE_SETTINGS_GROUP_TUTOR), tutorSettings);
}
void readInfo() {
    readNumbers("readInfo", INFO_FAMILY, info);
    printPositions(info, ':');
}

bool updateDealerSettings() {
    return updateNumbers("updateDealerSettings", settingsFamily(DB_TABLE_SETTINGS_GROUP_DEALER),
                         dealerSettings);
}
bool updateSoundSettings() {
    return updateNumbers("updateSoundSettings", settingsFamily(DB_TABLE_SETTINGS_GROUP_SOUND),
                         soundSettings);
}
bool updateInterfaceSettings() {
    return updateNumbers("updateInterfaceSettings",
                         settingsFamily(DB_TABLE_SETTINGS_GROUP_INTERFACE), interfaceSettings);
}
bool updateTutorSettings() {
    return updateNumbers("updateTutorSettings", settingsFamily(DB_TABLE_SETTINGS_GROUP_TUTOR),
                         tutorSettings);
}
bool updateInfo() { return updateNumbers("updateInfo", INFO_FAMILY, info); }

void readOnline() {
    // Set during the read and acted on after it, so the row is not rewritten while the select is
    // still going through the table.
    bool storedPassword = false;
    storeRead("readOnline", [&] {
        forEachRow(
            ONLINE_FAMILY, ONLINE_COUNT, "Value",
            [&](int key, const sql::Statement& row) {
                std::string value = row.text(1);
                // The stored password is only tested for being non-empty and never reaches the
                // online table.
                if (key == ONLINE_PASSWORD) {
                    storedPassword = !value.empty();
                    return;
                }
                online[key] = value;
            },
            "readOnline");
    });
    // Runs whatever the read came to, so a password left in memory from earlier is dropped as
    // well.
    online[ONLINE_PASSWORD].clear();
    if (storedPassword) {
        storeWrite("readOnline", [] {
            // The row was just read, hence exists is true. The default-constructed view binds
            // NULL, which text() returns as an empty string, so the next read finds no password
            // and does not write again.
            writeRow(ONLINE_FAMILY, ONLINE_PASSWORD, true, {"Value"},
                     [](sql::Statement& s, int first) { s.bind(first, std::string_view()); });
        });
    }
}

void readStatistics() {
    storeRead("readStatistics", [] {
        sql::Statement select(db, "SELECT " + statisticsColumns() + " FROM STATISTICS");
        bool found = false;
        // One row is expected. If there are several, each overwrites the one before it, and the
        // last one read stands.
        while (select.step()) {
            found = true;
            for (int id = 1; id <= STATISTICS_COUNT; ++id) {
                std::string column = "F" + std::to_string(id);
                // This select has no key column in front, so F1 is column 0; in the rows from
                // forEachRow the first value is column 1.
                statistics[id].value = numberOr(
                    "readStatistics", "STATISTICS", column, select, id - 1, statistics[id].value,
                    [&] { return seedNumber("SELECT " + column + " FROM STATISTICS"); });
            }
        }
        if (found) return;
        // No row: the seed's, as for a row of any other table.
        int taken = 0;
        for (int id = 1; id <= STATISTICS_COUNT; ++id) {
            std::string column = "F" + std::to_string(id);
            // A column for which the seed gives no number leaves its statistic as it is and is not
            // counted, so the log line appears only when something was really taken.
            if (std::optional<double> seed = seedNumber("SELECT " + column + " FROM STATISTICS")) {
                statistics[id].value = *seed;
                ++taken;
            }
        }
        if (taken > 0)
            engine::logMessage(
                "store: readStatistics: STATISTICS has no row; it reads as the "
                "seed's");
    });
}

bool updateStatistics() {
    return storeWrite("updateStatistics", [] {
        std::string assignments;
        for (int id = 1; id <= STATISTICS_COUNT; ++id)
            assignments +=
                (id > 1 ? ", F" : "F") + std::to_string(id) + " = ?" + std::to_string(id);
        // For two statistics the text would read "F1 = ?1, F2 = ?2". Without a WHERE clause it
        // sets every row of the table, and nothing is compared beforehand.
        sql::Statement update(db, "UPDATE STATISTICS SET " + assignments);
        for (int id = 1; id <= STATISTICS_COUNT; ++id) update.bind(id, statistics[id].value);
        std::int64_t before = db.totalChanges();
        update.run();
        // SQLite counts a row as changed even when the new values equal the old ones, so an
        // unmoved counter means the table is empty. If it stood at 40, one row makes it 41 and the
        // work is done; if it is still 40, the row is inserted below.
        if (db.totalChanges() != before) return;
        std::string parameters;
        for (int id = 1; id <= STATISTICS_COUNT; ++id)
            parameters += (id > 1 ? ", ?" : "?") + std::to_string(id);
        sql::Statement insert(
            db, "INSERT INTO STATISTICS (" + statisticsColumns() + ") VALUES (" + parameters + ")");
        for (int id = 1; id <= STATISTICS_COUNT; ++id) insert.bind(id, statistics[id].value);
        insert.run();
    });
}

void readAchievements() {
    storeRead("readAchievements", [] {
        forEachRow(
            ACHIEVEMENTS_FAMILY, ACHIEVEMENTS_COUNT, "Value, Seen",
            [](int key, const sql::Statement& row) {
                // Works on the entry in place: the values it holds now are passed along as the
                // current ones, and an entry without a row is not touched.
                AchievementEntry& a = achievements[key];
                a.value = familyNumber("readAchievements", ACHIEVEMENTS_FAMILY, key, "Value", row,
                                       1, a.value);
                a.seen = static_cast<int>(familyNumber("readAchievements", ACHIEVEMENTS_FAMILY, key,
                                                       "Seen", row, 2, a.seen, true));
            },
            "readAchievements");
    });
}

bool updateAchievements() {
    return storeWrite("updateAchievements", [] {
        // An empty optional marks a stored value that does not read as a number, or for Seen as a
        // whole number. It compares unequal to any value, so such a row is always rewritten.
        struct Stored {
            std::optional<double> value;
            std::optional<std::int64_t> seen;
        };
        std::map<int, Stored> stored;
        forEachRow(ACHIEVEMENTS_FAMILY, ACHIEVEMENTS_COUNT, "Value, Seen",
                   [&](int key, const sql::Statement& row) {
                       stored[key] = {row.asNumber(1), row.asWholeNumber(2)};
                   });
        for (int key = 1; key <= ACHIEVEMENTS_COUNT; ++key) {
            const AchievementEntry& a = achievements[key];
            auto row = stored.find(key);
            bool exists = row != stored.end();
            if (exists && row->second.value == a.value && row->second.seen == a.seen) continue;
            // Both columns are written even if only one differs: a stored 10 and 0 against 10 and
            // 1 in memory rewrites Value along with Seen.
            writeRow(ACHIEVEMENTS_FAMILY, key, exists, {"Value", "Seen"},
                     [&](sql::Statement& s, int first) {
                         s.bind(first, a.value).bind(first + 1, a.seen);
                     });
        }
    });
}

void readStoredTables() {
    readSoundSettings();
    readInterfaceSettings();
    readDealerSettings();
    readTutorSettings();
    // Takes the chosen casino as it stands at this point, so it has to be set before the tables
    // are loaded.
    readCasinoSettings(Global.chosenCasino);
    readCasinoList();
    readInfo();
    readOnline();
    readStatistics();
    readAchievements();
}

// The info, achievements and statistics updates each enter storeWrite again inside this one. They
// take their values from the shared tables, which must be up to date before the call; only the
// casino's id is passed in.
bool saveTableState(int casinoId) {
    return storeWrite("saveTableState", [casinoId] {
        updateInfo();
        updateAchievements();
        updateStatistics();
        updateCasinoID(casinoId);
    });
}

}  // namespace bj
