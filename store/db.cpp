#include "store/db.h"

#include <sqlite3.h>

#include <charconv>
#include <ctime>
#include <filesystem>

#include "app/names.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "engine/files.h"
#include "engine/log.h"
#include "store/repair.h"
#include "store/stored_tables.h"

namespace bj {

sql::Database db;

namespace fs = std::filesystem;

namespace {

// The seed that openDB was given: the defaults of stored values that cannot be read.
fs::path seedFile;

// Nesting depth of storeWrite/storeRead: inner ones pass failures outwards.
int storeDepth = 0;

// Whether openDB failed to open the working file (the seed may be open read-only in its stead),
// and whether the player has been told since.
bool workingFileMissing = false;
bool unwritableTold = false;
std::function<void()> unwritableListener;

void logStore(std::string_view what, const std::string& message) {
    engine::logMessage("store: " + std::string(what) + ": " + message);
}

// Failures that say the file or its folder takes no writes, as opposed to a statement that fails.
bool isUnwritable(const std::exception& e) {
    const auto* failure = dynamic_cast<const sql::Error*>(&e);
    if (!failure) return false;
    switch (failure->code() & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

void tellUnwritable(std::string_view what) {
    if (unwritableTold) return;
    unwritableTold = true;
    logStore(what, "the store cannot be written; progress is not saved");
    if (unwritableListener) unwritableListener();
}

bool runGuarded(std::string_view what, const std::function<void()>& fn, bool transaction) {
    bool nested = storeDepth > 0;
    if (!nested && !db.isOpen()) {
        // Reads keep the start values quietly; a write that cannot happen is worth a line.
        if (transaction) {
            logStore(what, "no open database");
            if (workingFileMissing) tellUnwritable(what);
        }
        return false;
    }
    ++storeDepth;
    struct Leave {
        ~Leave() { --storeDepth; }
    } leave;
    auto body = [&] {
        if (!transaction) return fn();
        sql::Transaction whole(db);
        fn();
        whole.commit();
    };
    if (nested) {
        body();  // a failure goes to the outermost call, which undoes all of it
        return true;
    }
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        logStore(what, e.what());
        if (transaction && isUnwritable(e)) tellUnwritable(what);
        return false;
    }
}

bool isDamagedFile(const sql::Error& e) {
    int primary = e.code() & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Journal and WAL files belong to the database file they sit beside; left next to a replacement
// they would be played into it.
void removeCompanions(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
}

// Moves a database file with its companions; false when the file itself could not be moved.
bool moveDatabase(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return false;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(from.string() + suffix, ignored))
            fs::rename(from.string() + suffix, to.string() + suffix, ignored);
    }
    return true;
}

// "<file>.damaged-YYYYMMDD-HHMMSS" in the same folder (local time), with a count added when that
// name is taken.
fs::path asideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file.string() + ".damaged-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

bool openWorking(const fs::path& working) {
    try {
        db = sql::Database::openExisting(working);
        return true;
    } catch (const sql::Error& e) {
        logStore("openDB", e.what());
        return false;
    }
}

// Copies the seed to the target in one piece (the target is created, or replaced whole once the
// copy is complete). A failure is told on the console only: the target could not be opened, the
// source could not be read, or the content could not be written.
bool copyFile(const fs::path& source, const fs::path& target) {
    engine::AtomicFile out(target.string());
    if (!out.good()) {
        engine::logMessage("writeFileName open error!");
        return false;
    }
    std::optional<std::string> content = engine::readFile(source.string());
    if (!content) {
        engine::logMessage("read error!");
        return false;
    }
    if (!out.write(content->data(), content->size()) || !out.commit()) {
        engine::logMessage("write error!");
        return false;
    }
    return true;
}

// Builds the repaired store beside the damaged one, then swaps them: the damaged file keeps its
// name until the fresh one is whole, so a stop at any point leaves the damaged bytes on disk and
// the next start either repairs again or finds the finished repair (see openDB).
bool repairStore(const fs::path& working, const fs::path& repaired, const std::string& damage) {
    logStore("openDB", working.string() + " is damaged (" + damage +
                           "): copying what still reads into a fresh store");
    std::error_code ec;
    fs::remove(repaired, ec);
    removeCompanions(repaired);
    bool built = copyFile(seedFile, repaired);
    if (built) {
        try {
            db = sql::Database::openExisting(repaired);
            copyReadableRows(working);
        } catch (const sql::Error& e) {
            logStore("openDB", e.what());
            built = false;
        }
        closeDB();
    }
    if (!built) {
        // Without a fresh store the damaged one is all there is: open it as it stands.
        logStore("openDB", "no fresh store could be made; the damaged file stays in use");
        fs::remove(repaired, ec);
        return openWorking(working);
    }
    fs::path aside = asideName(working);
    if (!moveDatabase(working, aside)) {
        logStore("openDB", "the damaged file could not be set aside; it stays in use");
        fs::remove(repaired, ec);
        return openWorking(working);
    }
    logStore("openDB", "the damaged file is set aside as " + aside.string());
    if (!moveDatabase(repaired, working)) {
        logStore("openDB", "the repaired store could not take its place: " + repaired.string());
        return false;
    }
    return openWorking(working);
}

std::string whereClause(const RowFamily& family, int firstParameter) {
    std::string where =
        " WHERE " + std::string(family.keyColumn) + " = ?" + std::to_string(firstParameter);
    if (!family.groupColumn.empty())
        where +=
            " AND " + std::string(family.groupColumn) + " = ?" + std::to_string(firstParameter + 1);
    return where;
}

void bindKey(sql::Statement& statement, const RowFamily& family, int key, int firstParameter) {
    statement.bind(firstParameter, key);
    if (!family.groupColumn.empty()) statement.bind(firstParameter + 1, family.group);
}

bool openWorkingDB(const std::string& documentsFolder, const std::string& resourceFolder) {
    fs::path working = fs::path(documentsFolder) / DB_NAME;
    fs::path repaired = working.string() + ".repair";
    seedFile = fs::path(resourceFolder) / DB_INIT;
    std::error_code ec;
    if (!fs::exists(working, ec) && fs::exists(repaired, ec)) {
        // A repair stopped between setting the damaged file aside and putting its result in
        // place; the result was whole before the damaged file moved.
        logStore("openDB", "putting the repaired store in place");
        moveDatabase(repaired, working);
    }
    if (fs::exists(working, ec) && fs::file_size(working, ec) > 0) {
        std::optional<std::string> damage;
        try {
            sql::Database existing = sql::Database::openExisting(working);
            damage = storeDamage(existing, seedFile);
            if (!damage) {
                db = std::move(existing);
                return true;
            }
        } catch (const sql::Error& e) {
            if (!isDamagedFile(e)) {
                // Locked, unreadable or the like: the file may well be sound, so leave it be.
                logStore("openDB", e.what());
                return false;
            }
            damage = e.what();
        }
        return repairStore(working, repaired, *damage);
    }
    // No store yet, or an empty file that holds nothing to keep.
    removeCompanions(working);
    if (!copyFile(seedFile, working)) return false;
    return openWorking(working);
}

// The seed, read-only, in place of a working file that cannot be had: reads give the seed's
// values, every write fails and the player is told.
bool openSeedInstead() {
    workingFileMissing = true;
    try {
        db = sql::Database::openReadOnly(seedFile);
        logStore("openDB", "no working store; the seed's values are read and nothing is saved");
    } catch (const sql::Error& e) {
        logStore("openDB", e.what());
    }
    return false;
}

}  // namespace

bool storeWrite(std::string_view what, const std::function<void()>& fn) {
    return runGuarded(what, fn, true);
}

bool storeRead(std::string_view what, const std::function<void()>& fn) {
    return runGuarded(what, fn, false);
}

bool openDB() {
    return openDB(engine::folderPath(engine::Folder::Documents),
                  engine::folderPath(engine::Folder::Resource));
}

bool openDB(const std::string& documentsFolder, const std::string& resourceFolder) {
    closeDB();
    unwritableTold = false;
    if (openWorkingDB(documentsFolder, resourceFolder)) return true;
    closeDB();
    return openSeedInstead();
}

void setUnwritableStoreListener(std::function<void()> listener) {
    unwritableListener = std::move(listener);
}

void closeDB() {
    db.close();
    workingFileMissing = false;
}

std::string rowName(const RowFamily& family, int key) {
    std::string name(family.table);
    if (!family.groupColumn.empty())
        name += " " + std::string(family.groupColumn) + " " + std::to_string(family.group);
    return name + " " + std::string(family.keyColumn) + " " + std::to_string(key);
}

std::optional<double> seedNumber(std::string_view select,
                                 std::initializer_list<std::int64_t> keys) {
    if (seedFile.empty()) return std::nullopt;
    try {
        sql::Database seed = sql::Database::openReadOnly(seedFile);
        sql::Statement statement(seed, select);
        int index = 1;
        for (std::int64_t key : keys) statement.bind(index++, key);
        return statement.step() ? statement.asNumber(0) : std::nullopt;
    } catch (const sql::Error& e) {
        logStore("seed", e.what());
        return std::nullopt;
    }
}

double numberOr(std::string_view what, const std::string& place, std::string_view column,
                const sql::Statement& row, int index, double current,
                const std::function<std::optional<double>()>& seedDefault, bool whole) {
    std::optional<double> value = row.asNumber(index);
    if (value && (!whole || row.asWholeNumber(index))) return *value;
    std::optional<double> fallback = seedDefault ? seedDefault() : std::nullopt;
    double used = fallback.value_or(current);
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, used).ptr;
    std::string held = value ? "a fraction" : row.kind(index);
    logStore(what, place + ": " + std::string(column) + " holds " + held + ", not a " +
                       (whole ? "whole number" : "number") + "; it reads as missing, " +
                       (fallback ? "the default " : "") + std::string(text, end) + " stays");
    return used;
}

std::optional<double> familySeed(const RowFamily& family, int key, std::string_view column) {
    std::string select = "SELECT " + std::string(column) + " FROM " + std::string(family.table) +
                         whereClause(family, 1);
    if (family.groupColumn.empty()) return seedNumber(select, {key});
    return seedNumber(select, {key, family.group});
}

double familyNumber(std::string_view what, const RowFamily& family, int key,
                    std::string_view column, const sql::Statement& row, int index, double current,
                    bool whole) {
    return numberOr(
        what, rowName(family, key), column, row, index, current,
        [&] { return familySeed(family, key, column); }, whole);
}

void forEachRow(const RowFamily& family, int count, std::string_view valueColumns,
                const std::function<void(int key, const sql::Statement& row)>& row,
                std::string_view what) {
    std::string query = "SELECT " + std::string(family.keyColumn) + ", " +
                        std::string(valueColumns) + " FROM " + std::string(family.table);
    if (!family.groupColumn.empty()) query += " WHERE " + std::string(family.groupColumn) + " = ?1";
    query += " ORDER BY " + std::string(family.keyColumn);
    sql::Statement select(db, query);
    if (!family.groupColumn.empty()) select.bind(1, family.group);
    while (select.step()) {
        std::optional<std::int64_t> key = select.asWholeNumber(0);
        if (key && *key >= 1 && *key <= count) {
            row(static_cast<int>(*key), select);
        } else if (!key && !what.empty()) {
            logStore(what, std::string(family.table) + ": a row whose " +
                               std::string(family.keyColumn) + " holds " + select.kind(0) +
                               " indexes nothing and is skipped");
        }
    }
}

std::map<int, std::optional<double>> storedNumbers(const RowFamily& family, int count) {
    std::map<int, std::optional<double>> values;
    forEachRow(family, count, "Value",
               [&](int key, const sql::Statement& row) { values[key] = row.asNumber(1); });
    return values;
}

void writeRow(const RowFamily& family, int key, bool exists,
              std::initializer_list<std::string_view> columns,
              const std::function<void(sql::Statement&, int first)>& bind) {
    std::string text;
    int n = static_cast<int>(columns.size());
    if (exists) {
        text = "UPDATE " + std::string(family.table) + " SET ";
        int i = 1;
        for (std::string_view column : columns) {
            if (i > 1) text += ", ";
            text += std::string(column) + " = ?" + std::to_string(i++);
        }
        text += whereClause(family, n + 1);
        sql::Statement update(db, text);
        bind(update, 1);
        bindKey(update, family, key, n + 1);
        update.run();
        return;
    }
    text = "INSERT INTO " + std::string(family.table) + " (" + std::string(family.keyColumn);
    if (!family.groupColumn.empty()) text += ", " + std::string(family.groupColumn);
    for (std::string_view column : columns) text += ", " + std::string(column);
    int keys = family.groupColumn.empty() ? 1 : 2;
    text += ") VALUES (";
    for (int i = 1; i <= keys + n; ++i) text += (i > 1 ? ", ?" : "?") + std::to_string(i);
    text += ")";
    sql::Statement insert(db, text);
    bindKey(insert, family, key, 1);
    bind(insert, keys + 1);
    insert.run();
}

void insertIfAbsent(const RowFamily& family, int key, double value) {
    std::string text = "SELECT 1 FROM " + std::string(family.table) + whereClause(family, 1);
    sql::Statement present(db, text);
    bindKey(present, family, key, 1);
    if (present.step()) return;
    writeRow(family, key, false, {"Value"},
             [value](sql::Statement& s, int first) { s.bind(first, value); });
}

bool version2update() {
    bool upgraded = storeWrite("version2update", [] {
        insertIfAbsent(settingsFamily(DB_TABLE_SETTINGS_GROUP_DEALER), DEALER_ASK_INSURANCE, 1);
        insertIfAbsent(settingsFamily(DB_TABLE_SETTINGS_GROUP_TUTOR), TUTOR_BS, 0);
        insertIfAbsent(settingsFamily(DB_TABLE_SETTINGS_GROUP_INTERFACE), INTERFACE_DISABLE_KIIP,
                       0);
        // On every device: a store without the row could never keep its shop coins.
        insertIfAbsent(INFO_FAMILY, INFO_COINS, 0);
        insertIfAbsent(INFO_FAMILY, INFO_SHARED_COINS, 0);
        info[INFO_VERSION] = 2;
        updateInfo();
    });
    readInfo();
    readDealerSettings();
    readTutorSettings();
    readInterfaceSettings();
    return upgraded;
}

}  // namespace bj
