/*
 * Decides whether a working database is damaged and moves what can still be read into a fresh copy
 * of the seed. storeDamage compares an open file with the seed and returns a description of the
 * problems, or nothing. copyReadableRows expects db to be open on the fresh file already; it
 * attaches the damaged file to that connection, collects the readable values in memory, and then
 * writes them in one transaction. Each table has a Ledger that carries its values from the reading
 * step to the writing step and then logs what was kept and lost. A value that is not copied leaves
 * the seed's value in place, except for custom casinos, which are replaced as a group.
 */
#include "store/repair.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "app/records.h"
#include "app/setting_ids.h"
#include "engine/log.h"
#include "store/casinos.h"
#include "store/db.h"
#include "store/pending.h"

namespace bj {

namespace fs = std::filesystem;

namespace {

struct Column {
    std::string name;
    std::string type;
};

// A table that does not exist gives an empty list and no error, which storeDamage uses to
// recognise a missing table. Ordering by cid keeps the declared order of the columns.
std::vector<Column> columnsOf(const sql::Database& file, const std::string& table) {
    sql::Statement select(file, "SELECT name, type FROM pragma_table_info(?1) ORDER BY cid");
    select.bind(1, table);
    std::vector<Column> columns;
    while (select.step()) columns.push_back({select.text(0), select.text(1)});
    return columns;
}

// SQLite compares names and declared types without regard to case.
bool sameText(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Position and number count as well: the same columns in another order, or one column more, make
// the tables different.
bool sameColumns(const std::vector<Column>& a, const std::vector<Column>& b) {
    return std::ranges::equal(a, b, [](const Column& x, const Column& y) {
        return sameText(x.name, y.name) && sameText(x.type, y.type);
    });
}

std::string listed(const std::vector<Column>& columns) {
    std::string text = "(";
    for (const Column& c : columns)
        text += (text.size() > 1 ? ", " : "") + c.name + (c.type.empty() ? "" : " " + c.type);
    return text + ")";
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : std::string(separator)) + part;
    return text;
}

// SQLite's own words from an sql::Error, without the statement it quotes.
std::string reason(const sql::Error& e) {
    std::string_view what = e.what();
    // The mark searched for is a closing quote, a colon and a space, three characters, hence the +
    // 3. A text ending in `FROM INFO": disk I/O error` gives `disk I/O error`; a text without the
    // mark is returned whole.
    std::size_t quoted = what.find("\": ");
    return std::string(quoted == std::string_view::npos ? what : what.substr(quoted + 3));
}

// How a copied value must read.
enum class Kind { Number, Whole, Text, Rule };

// Whether the damaged file's row addresses something the store reads.
enum class Use { Copy, Stray, Ignore };

// One value that read cleanly from the damaged file, with the keys of its row.
struct Found {
    // In the order of TableCopy::keys, so the last one is the row's own id and, with two keys, the
    // first is its group or casino.
    std::vector<std::int64_t> keys;
    std::string column;
    double number = 0;
    std::string text;
    bool isText = false;
};

// What one table gave: the values to copy, and what was lost on the way.
struct Ledger {
    std::string table;
    std::vector<Found> found;
    std::vector<std::string> lost;
    std::vector<std::pair<std::string, std::string>> failedColumns;  // column, why
    // The number of value columns tried. It stays 0 for the outbox, which is read by a single
    // statement, so log() does not sum up its failure as "all of it".
    int columns = 0;
    int stray = 0;  // rows whose key is not a number or indexes nothing the store reads
    // Filled in while writing, not while reading, so log() has to come after the table's write
    // step.
    int kept = 0;
    std::string unit = "value";
    std::string note;

    void log() const {
        std::string line =
            table + ": kept " + std::to_string(kept) + " " + unit + (kept == 1 ? "" : "s") + note;
        std::vector<std::string> items;
        // When every column failed for the same reason, as with a missing table, one item replaces
        // a list that repeats the reason for each column. The test for columns > 0 also guards
        // failedColumns[0] below, because all_of is true for an empty list.
        bool allFailedAlike = columns > 0 && static_cast<int>(failedColumns.size()) == columns &&
                              std::ranges::all_of(failedColumns, [&](const auto& f) {
                                  return f.second == failedColumns[0].second;
                              });
        if (allFailedAlike)
            items.push_back("all of it (" + failedColumns[0].second + ")");
        else
            for (const auto& [column, why] : failedColumns)
                items.push_back(column + " (" + why + ")");
        items.insert(items.end(), lost.begin(), lost.end());
        if (stray > 0)
            items.push_back(std::to_string(stray) + (stray == 1
                                                         ? " row whose key indexes nothing"
                                                         : " rows whose key indexes nothing"));
        if (!items.empty()) {
            // Caps the line for a badly damaged table: of 9 items, six are named and "and 3 more"
            // follows.
            constexpr std::size_t SHOWN = 6;
            line += "; lost ";
            for (std::size_t i = 0; i < std::min(SHOWN, items.size()); ++i)
                line += (i > 0 ? ", " : "") + items[i];
            if (items.size() > SHOWN)
                line += " and " + std::to_string(items.size() - SHOWN) + " more";
            line += ": the seed's values stand there";
        }
        engine::logMessage("store: repair: " + line);
    }
};

// Each pair ends in a space so that a column name can follow directly: keys 1 and 5 of SETTINGS
// give "GroupID 1 ID 5 ".
std::string place(const std::vector<std::string_view>& keyColumns,
                  const std::vector<std::int64_t>& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i)
        text += std::string(keyColumns[i]) + " " + std::to_string(keys[i]) + " ";
    return text;
}

// Takes the value at `index` as `kind`; false when it does not read as one.
bool take(Kind kind, const sql::Statement& row, int index, Found& found) {
    // The values of one casino column differ in type by rule, so the rule id, the last key,
    // decides how this value must read. The keys must therefore be complete before take() is
    // called.
    if (kind == Kind::Rule) kind = found.keys.back() == CASINO_NAME ? Kind::Text : Kind::Number;
    switch (kind) {
        case Kind::Number:
            if (auto value = row.asNumber(index)) {
                found.number = *value;
                return true;
            }
            return false;
        case Kind::Whole:
            if (auto value = row.asWholeNumber(index)) {
                found.number = static_cast<double>(*value);
                return true;
            }
            return false;
        default:
            // Only NULL is refused as text; a value of another type is accepted in its text form.
            if (row.type(index) == sql::ValueType::Null) return false;
            found.text = row.text(index);
            found.isText = true;
            return true;
    }
}

// A table of the damaged file read column by column, so one column lost keeps the others.
struct TableCopy {
    std::string_view table;
    std::vector<std::string_view> keys;  // a group column before the id column
    std::vector<std::pair<std::string, Kind>> values;
    // Called only with a complete set of keys, which is why the functions given here may index
    // them without checking the size.
    std::function<Use(const std::vector<std::int64_t>&)> use;
};

// Reads the table; true when at least one of its columns could be read.
bool scan(const TableCopy& copy, Ledger& ledger) {
    ledger.table = std::string(copy.table);
    ledger.columns = static_cast<int>(copy.values.size());
    bool anyRead = false;
    // Each value column gets a SELECT of its own with the keys in front, so the value's index
    // equals the number of keys. For SETTINGS that is "SELECT GroupID, ID, Value FROM
    // damaged.SETTINGS" with the value at index 2.
    for (const auto& [column, kind] : copy.values) {
        std::string select = "SELECT ";
        for (std::string_view key : copy.keys) select += std::string(key) + ", ";
        select += column + " FROM damaged." + std::string(copy.table);
        int rows = 0;
        int stray = 0;
        try {
            sql::Statement statement(db, select);
            int index = static_cast<int>(copy.keys.size());
            while (statement.step()) {
                ++rows;
                Found found{{}, column};
                for (int k = 0; k < index; ++k) {
                    std::optional<std::int64_t> key = statement.asWholeNumber(k);
                    // Stopping here leaves the list of keys short, and the size comparison below
                    // then makes the row a stray.
                    if (!key) break;
                    found.keys.push_back(*key);
                }
                Use use = found.keys.size() == copy.keys.size() ? copy.use(found.keys) : Use::Stray;
                if (use != Use::Copy) {
                    // Adds 1 for a stray row and 0 for an ignored one, so an ignored row leaves no
                    // trace in the log.
                    stray += use == Use::Stray;
                    continue;
                }
                if (take(kind, statement, index, found))
                    ledger.found.push_back(std::move(found));
                else
                    ledger.lost.push_back(place(copy.keys, found.keys) + column + " (" +
                                          statement.kind(index) + ")");
            }
            // Reaching the end counts as read even when there were no rows. For the casinos this
            // makes an empty table mean "no custom casinos", not "unknown".
            anyRead = true;
        } catch (const sql::Error& e) {
            // Values found before the failure stay in the ledger and are still copied, so a column
            // that breaks off after row 40 keeps what its first 40 rows gave.
            anyRead = anyRead || rows > 0;
            ledger.failedColumns.emplace_back(
                rows == 0 ? column : column + " after row " + std::to_string(rows), reason(e));
        }
        // Every column passes over the same rows again, so the largest count is taken, not the
        // sum: 2 stray rows in ACHIEVEMENTS, met once for Value and once for Seen, are reported as
        // 2.
        ledger.stray = std::max(ledger.stray, stray);
    }
    return anyRead;
}

void bindFound(sql::Statement& statement, int parameter, const Found& found) {
    if (found.isText)
        statement.bind(parameter, std::string_view(found.text));
    else
        statement.bind(parameter, found.number);
}

// Each value into its row of the fresh file, which holds every row the seed has.
void writeKeyed(const TableCopy& copy, Ledger& ledger) {
    for (const Found& found : ledger.found) {
        RowFamily family{copy.table, copy.keys.back()};
        if (copy.keys.size() == 2) {
            family.groupColumn = copy.keys[0];
            family.group = found.keys[0];
        }
        // Passing true for `exists` makes this an update of a row the seed supplied. When the
        // damaged table holds a key twice, the row read later wins.
        writeRow(family, static_cast<int>(found.keys.back()), true, {found.column},
                 [&](sql::Statement& s, int first) { bindFound(s, first, found); });
        ++ledger.kept;
    }
}

void writeStatistics(Ledger& ledger) {
    for (const Found& found : ledger.found) {
        // Every row is written in turn, so the last row's values stay, as a read takes them.
        sql::Statement update(db, "UPDATE STATISTICS SET " + found.column + " = ?1");
        bindFound(update, 1, found);
        update.run();
    }
    // Counts distinct columns, not writes: two rows with 3 readable columns cause 6 updates but
    // are reported as 3 values kept.
    std::map<std::string, bool> columns;
    for (const Found& found : ledger.found) columns[found.column] = true;
    ledger.kept = static_cast<int>(columns.size());
}

// The career casinos row by row; the custom casinos whole, when the damaged table could be read:
// the player's own, with a rule that did not read taken from the seed (the casino's own rule where
// the seed has the casino, else casino 1's). A rule whose value it does not allow is copied as
// that seed value too.
void writeCasinos(Ledger& ledger, bool tableRead) {
    // The pointers lead into ledger.found, which must not grow or be reordered while this map is
    // in use; only the ledger's other fields change below. A repeated casino and rule keeps the
    // value read last.
    std::map<std::int64_t, std::map<int, const Found*>> byCasino;
    for (const Found& found : ledger.found)
        byCasino[found.keys[0]][static_cast<int>(found.keys[1])] = &found;
    auto bindRule = [](sql::Statement& s, int rule, const Found& found) {
        // A name goes in as bytes, which the column's affinity leaves as typed.
        if (rule == CASINO_NAME)
            s.bind(1, sql::Blob{found.text});
        else
            s.bind(1, allowedRule("repair", static_cast<int>(found.keys[0]), rule, found.number));
    };
    sql::Statement update(
        db, "UPDATE CASINOSETTINGS SET Value = ?1 WHERE CasinoID = ?2 AND RuleID = ?3");
    for (const auto& [casino, rules] : byCasino) {
        // Career casinos are only updated, so a rule that did not read simply keeps the seed's
        // row.
        if (casino > CAREER_CASINOS_COUNT) continue;
        for (const auto& [rule, found] : rules) {
            bindRule(update, rule, *found);
            update.bind(2, casino).bind(3, rule).run();
            ++ledger.kept;
        }
    }
    // Without a readable table nobody can tell which custom casinos existed, so those of the seed
    // are left as they are.
    if (!tableRead) return;

    // The seed's custom casinos go first, so that one absent from the damaged file does not come
    // back and the inserts below do not add second rows for the same rules.
    sql::Statement remove(db, "DELETE FROM CASINOSETTINGS WHERE CasinoID > ?1");
    remove.bind(1, CAREER_CASINOS_COUNT).run();
    // The value is ?1 here as in the update above, because bindRule binds the value to parameter 1
    // for both statements.
    sql::Statement insert(
        db, "INSERT INTO CASINOSETTINGS (CasinoID, RuleID, Value) VALUES (?2, ?3, ?1)");
    std::vector<std::string> customs;
    for (const auto& [casino, rules] : byCasino) {
        if (casino <= CAREER_CASINOS_COUNT) continue;
        if (!rules.contains(CASINO_NAME)) {
            ledger.lost.push_back("casino " + std::to_string(casino) + " (no name reads)");
            continue;
        }
        int fromDefaults = 0;
        for (int rule = 1; rule <= CASINO_RULES_COUNT; ++rule) {
            auto own = rules.find(rule);
            // Carries its keys because bindRule takes the casino number from them. It is declared
            // outside the branch since `found` may point to it until the insert has run.
            Found seed{{casino, rule}, "Value"};
            const Found* found = nullptr;
            if (own != rules.end()) {
                found = own->second;
                ++ledger.kept;
            } else if (std::optional<double> value = seedRule(static_cast<int>(casino), rule)) {
                seed.number = *value;
                found = &seed;
                ++fromDefaults;
            }
            // With neither an own value nor a seed value, no row is written for this rule.
            if (!found) continue;
            bindRule(insert, rule, *found);
            insert.bind(2, casino).bind(3, rule).run();
        }
        customs.push_back(std::to_string(casino) +
                          (fromDefaults > 0
                               ? " (" + std::to_string(fromDefaults) + " rules from the defaults)"
                               : ""));
    }
    ledger.note =
        customs.empty() ? ", no custom casino" : ", custom casinos " + joined(customs, ", ");
}

// The outbox row by row: a report is copied only whole, since a part of one is a wrong report.
std::vector<PendingChallengeRecord> scanReports(Ledger& ledger) {
    ledger.table = "ONLINEGAME";
    ledger.unit = "pending result";
    std::vector<PendingChallengeRecord> reports;
    int rows = 0;
    try {
        // Rowid order is insertion order, so the reports are inserted again in the same sequence
        // and the newest stays the newest, which is the one getOfflineGame returns.
        sql::Statement select(db,
                              "SELECT gameID, playerID, score, hands, isHost, status "
                              "FROM damaged.ONLINEGAME ORDER BY rowid");
        while (select.step()) {
            ++rows;
            std::string gameID = select.text(0);
            const char* const names[] = {"gameID", "playerID", "score",
                                         "hands",  "isHost",   "status"};
            // The index of the first column that does not read as needed. Once it is empty, all
            // six have passed, so the optionals below can be dereferenced.
            std::optional<int> odd;
            if (select.type(0) == sql::ValueType::Null)
                odd = 0;
            else if (select.type(1) == sql::ValueType::Null)
                odd = 1;
            else if (!select.asNumber(2))
                odd = 2;
            else if (!select.asNumber(3))
                odd = 3;
            else if (!select.asWholeNumber(4))
                odd = 4;
            else if (!select.asWholeNumber(5))
                odd = 5;
            if (odd) {
                ledger.lost.push_back("the report of game " + gameID + " (" + names[*odd] +
                                      " holds " + select.kind(*odd) + ")");
                continue;
            }
            reports.push_back({gameID, select.text(1), *select.asNumber(2), *select.asNumber(3),
                               static_cast<int>(*select.asWholeNumber(4)),
                               static_cast<int>(*select.asWholeNumber(5))});
        }
    } catch (const sql::Error& e) {
        ledger.failedColumns.emplace_back(
            rows == 0 ? "the reports" : "the reports after row " + std::to_string(rows), reason(e));
    }
    return reports;
}

// An unknown group has 0 settings, so idUpTo accepts no id in it and its rows count as strays.
int settingsCount(std::int64_t group) {
    switch (group) {
        case DB_TABLE_SETTINGS_GROUP_DEALER:
            return DEALER_SETTINGS_COUNT;
        case DB_TABLE_SETTINGS_GROUP_SOUND:
            return SOUND_SETTINGS_COUNT;
        case DB_TABLE_SETTINGS_GROUP_INTERFACE:
            return INTERFACE_SETTINGS_COUNT;
        case DB_TABLE_SETTINGS_GROUP_TUTOR:
            return TUTOR_SETTINGS_COUNT;
        default:
            return 0;
    }
}

Use idUpTo(std::int64_t id, int count) { return id >= 1 && id <= count ? Use::Copy : Use::Stray; }

}  // namespace

// Only a failure to open the seed is caught here; an sql::Error from reading `file` itself passes
// to the caller.
std::optional<std::string> storeDamage(const sql::Database& file, const fs::path& seedFile) {
    std::vector<std::string> problems;
    {
        // The 5 limits how many problems SQLite reports. An intact file gives the single row "ok".
        sql::Statement check(file, "PRAGMA quick_check(5)");
        while (check.step()) {
            std::string result = check.text(0);
            if (result != "ok") problems.push_back(result);
        }
    }
    // Returns before the tables are compared, so the column check only runs on a file whose
    // structure passed.
    if (!problems.empty()) return "quick check: " + joined(problems, "; ");

    sql::Database seed;
    try {
        seed = sql::Database::openReadOnly(seedFile);
    } catch (const sql::Error& e) {
        engine::logMessage(std::string("store: openDB: the tables go unchecked: ") + e.what());
        // Without a seed there is nothing to compare with, so a file that passed the quick check
        // counts as undamaged.
        return std::nullopt;
    }
    // The name filter leaves out SQLite's internal tables. Only the seed's tables are looked up,
    // so an additional table in the file is no problem.
    sql::Statement tables(seed,
                          "SELECT name FROM sqlite_master WHERE type = 'table' "
                          "AND name NOT LIKE 'sqlite%' ORDER BY rowid");
    while (tables.step()) {
        std::string table = tables.text(0);
        std::vector<Column> expected = columnsOf(seed, table);
        std::vector<Column> actual = columnsOf(file, table);
        if (actual.empty())
            problems.push_back("table " + table + " is missing");
        else if (!sameColumns(actual, expected))
            problems.push_back("table " + table + " has the columns " + listed(actual) +
                               " instead of " + listed(expected));
    }
    if (!problems.empty()) return joined(problems, "; ");
    return std::nullopt;
}

void copyReadableRows(const fs::path& damaged) {
    try {
        sql::Statement attach(db, "ATTACH DATABASE ?1 AS damaged");
        attach.bind(1, damaged.string()).run();
    } catch (const sql::Error& e) {
        engine::logMessage("store: repair: nothing reads (" + reason(e) +
                           "): the seed's values stand everywhere");
        return;
    }
    auto oneKey = [](int count) {
        // `count` is captured by value because the returned function is stored in the table below
        // and called after oneKey has returned.
        return [count](const std::vector<std::int64_t>& k) { return idUpTo(k[0], count); };
    };
    const TableCopy keyed[] = {
        {"SETTINGS",
         {"GroupID", "ID"},
         {{"Value", Kind::Number}},
         [](const std::vector<std::int64_t>& k) { return idUpTo(k[1], settingsCount(k[0])); }},
        {"INFO", {"ID"}, {{"Value", Kind::Number}}, oneKey(INFO_COUNT)},
        // The store keeps no password.
        {"ONLINE",
         {"ID"},
         {{"Value", Kind::Text}},
         [](const std::vector<std::int64_t>& k) {
             // Ignore, not Stray, so the row is neither copied nor mentioned in the log as lost.
             return k[0] == ONLINE_PASSWORD ? Use::Ignore : idUpTo(k[0], ONLINE_COUNT);
         }},
        {"ACHIEVEMENTS",
         {"ID"},
         {{"Value", Kind::Number}, {"Seen", Kind::Whole}},
         oneKey(ACHIEVEMENTS_COUNT)},
    };
    // This table has no key columns, so every row arrives with an empty key list and is accepted.
    TableCopy statistics{"STATISTICS", {}, {}, [](const auto&) { return Use::Copy; }};
    for (int id = 1; id <= STATISTICS_COUNT; ++id)
        statistics.values.emplace_back("F" + std::to_string(id), Kind::Number);
    const TableCopy casinos{
        "CASINOSETTINGS",
        {"CasinoID", "RuleID"},
        {{"Value", Kind::Rule}},
        [](const std::vector<std::int64_t>& k) {
            // Casino ids are later cast to int, so a larger one is turned away here before it
            // could become another casino's number.
            return k[0] >= 1 && k[0] <= INT32_MAX ? idUpTo(k[1], CASINO_RULES_COUNT) : Use::Stray;
        }};

    // Everything is read before anything is written: a read of the damaged file that fails
    // must not take the fresh file's transaction with it.
    std::vector<Ledger> keyedLedgers(std::size(keyed));
    for (std::size_t i = 0; i < std::size(keyed); ++i) scan(keyed[i], keyedLedgers[i]);
    Ledger statisticsLedger;
    scan(statistics, statisticsLedger);
    Ledger casinosLedger;
    bool casinosRead = scan(casinos, casinosLedger);
    Ledger reportsLedger;
    std::vector<PendingChallengeRecord> reports = scanReports(reportsLedger);

    // One transaction for all tables: if any write fails, none of the copied values stay. The
    // tables' log lines may already be out by then, so the message after it has the last word.
    bool copied = storeWrite("repair", [&] {
        for (std::size_t i = 0; i < std::size(keyed); ++i) {
            writeKeyed(keyed[i], keyedLedgers[i]);
            keyedLedgers[i].log();
        }
        writeStatistics(statisticsLedger);
        statisticsLedger.log();
        writeCasinos(casinosLedger, casinosRead);
        casinosLedger.log();
        for (const PendingChallengeRecord& r : reports) {
            // The result is not tested because a failure inside an outer storeWrite propagates to
            // it and undoes the whole copy. Each call also refreshes pendingChallenge.
            insertOfflineGame(r.gameID, r.playerID, r.score, r.hands, r.isHost, r.status);
            ++reportsLedger.kept;
        }
        reportsLedger.log();
    });
    if (!copied) engine::logMessage("store: repair: the copy failed: the seed's values stand");
    try {
        sql::Statement(db, "DETACH DATABASE damaged").run();
    } catch (const sql::Error&) {
        // Closing the connection detaches it as well.
    }
}

}  // namespace bj
