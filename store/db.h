#pragma once
// The local database: the one connection, the first-run copy of the seed file, the data upgrade,
// and the row access that every stored table shares. Every value reaches SQLite as a bound
// parameter; table and column names are fixed texts of this folder.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "store/sqlite.h"

namespace bj {

// The one open connection; closed before openDB and after closeDB.
extern sql::Database db;

// Makes sure the working database DB_NAME exists in the documents folder and opens it. The seed
// DB_INIT is copied from the resource folder when the working file is missing or empty; the copy
// goes to a temporary name and is renamed into place, so a failed copy never leaves a half file.
// An existing file is checked first (SQLite's quick check, then every table of the seed with its
// columns) and opened unchanged when it passes. One that fails is repaired: what still reads
// cleanly is copied into a fresh copy of the seed, the damaged file is set aside under a dated
// name, and the fresh file takes its place. Returns whether the working database is open. When it
// cannot be opened or made (a folder in its place, a folder that cannot be written), the seed is
// opened read-only in its stead: the game plays on the seed's values and no write succeeds.
bool openDB();
bool openDB(const std::string& documentsFolder, const std::string& resourceFolder);
void closeDB();

// Called once for each openDB, on the first write that fails because the store cannot be written
// (a read-only file or folder, no working file, a full disk), so the player can be told that
// progress is not being saved. A write that fails for any other reason does not call it.
void setUnwritableStoreListener(std::function<void()> listener);

// Brings a data-version-1 store to version 2: adds the rows that version 2 introduced where they
// are absent, stores the new version, and reads the changed tables again.
bool version2update();

// The seed's number that `select` picks (first column of the first row), with `keys` bound from
// ?1 on: the default of a stored value that cannot be read. Nothing without a seed or a row.
std::optional<double> seedNumber(std::string_view select,
                                 std::initializer_list<std::int64_t> keys = {});

// A stored value of the wrong type reads as missing: the line logged under `what` names it
// (`place` and `column`, such as "INFO ID 3" and "Value"), and its default takes its place: what
// seedDefault gives, else `current`. `whole` asks for a whole number. Returns the value to use.
double numberOr(std::string_view what, const std::string& place, std::string_view column,
                const sql::Statement& row, int index, double current,
                const std::function<std::optional<double>()>& seedDefault = {}, bool whole = false);

// Runs the statements of fn as one transaction: either all of them are kept or, when one fails,
// none. Failures are logged under `what`; the result says whether fn's changes were kept. Called
// inside another storeWrite, a failure propagates to the outer one, which then keeps nothing.
bool storeWrite(std::string_view what, const std::function<void()>& fn);
// Runs a read; a failure is logged and leaves whatever fn had filled so far.
bool storeRead(std::string_view what, const std::function<void()>& fn);

// One family of keyed rows: the rows of `table` whose `groupColumn` holds `group` (every row when
// groupColumn is empty), each addressed by the integer in `keyColumn`.
struct RowFamily {
    std::string_view table;
    std::string_view keyColumn = "ID";
    std::string_view groupColumn = {};
    std::int64_t group = 0;
};

// "INFO ID 3", "SETTINGS GroupID 1 ID 5": the row, for log lines.
std::string rowName(const RowFamily& family, int key);

// Calls row(key, statement) for each row of the family whose key is an id from 1 to count, in key
// order; the statement's columns from 1 on are `valueColumns` (a fixed list such as "Value").
// Rows with any other key are skipped: they index nothing. A key that is not a number is logged
// under `what` when it is given.
void forEachRow(const RowFamily& family, int count, std::string_view valueColumns,
                const std::function<void(int key, const sql::Statement& row)>& row,
                std::string_view what = {});

// The seed's value in `column` of the family's row `key`; nothing without a seed or that row.
std::optional<double> familySeed(const RowFamily& family, int key, std::string_view column);

// numberOr() for the row `key` of the family: the seed's value of that row is the default.
double familyNumber(std::string_view what, const RowFamily& family, int key,
                    std::string_view column, const sql::Statement& row, int index, double current,
                    bool whole = false);

// The family's rows by key: the stored number, or nothing for a row whose value is not a number.
std::map<int, std::optional<double>> storedNumbers(const RowFamily& family, int count);

// Writes one row's `columns` (fixed names such as "Value"): updates the row when it exists,
// inserts it with its key (and group) otherwise, so a value is never lost to a missing row.
// bind(statement, first) binds the values in column order from parameter `first` on.
void writeRow(const RowFamily& family, int key, bool exists,
              std::initializer_list<std::string_view> columns,
              const std::function<void(sql::Statement&, int first)>& bind);
// Inserts the row (key, value) unless the family already holds that key.
void insertIfAbsent(const RowFamily& family, int key, double value);

}  // namespace bj
