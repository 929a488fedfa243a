/*
 * Wraps SQLite connections, prepared statements and savepoints so that their handles are released
 * by destructors and failures are thrown as Error. A Database owns the connection, while a
 * Statement compiled from it keeps only the raw handle and a Transaction a reference to the
 * Database, which must therefore outlive it. A statement is bound, stepped and read column by
 * column; run() does the stepping and the reset for statements whose rows are not wanted. The
 * column readers range from SQLite's own lenient conversions to strict ones that return nothing
 * when the value does not fit.
 */
#include "store/sqlite.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <utility>

namespace bj::sql {

namespace {

[[noreturn]] void fail(sqlite3* db, int rc, const std::string& what) {
    std::string message = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    throw Error(message, rc);
}

}  // namespace

Database::~Database() { close(); }

Database::Database(Database&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Database Database::open(const std::filesystem::path& file, int flags) {
    sqlite3* handle = nullptr;
    // SQLite usually hands back a handle even when opening fails. It has to be closed here, and
    // only after the message is copied, because the text belongs to the handle.
    int rc = sqlite3_open_v2(file.string().c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message =
            "open " + file.string() + ": " + (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        sqlite3_close(handle);
        throw Error(message, rc);
    }
    // From here on, errors carry the detailed code: a failed read gives 266 (SQLITE_IOERR_READ)
    // instead of plain 10 (SQLITE_IOERR). Code that compares Error::code() with a primary code
    // must mask it first: 266 & 0xff = 10.
    sqlite3_extended_result_codes(handle, 1);
    return Database(handle);
}

Database Database::openExisting(const std::filesystem::path& file) {
    return open(file, SQLITE_OPEN_READWRITE);
}

Database Database::openReadOnly(const std::filesystem::path& file) {
    return open(file, SQLITE_OPEN_READONLY);
}

Database Database::openOrCreate(const std::filesystem::path& file) {
    return open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Database::close() {
    if (handle_) {
        // The v2 call accepts a connection that still has live statements and frees it once the
        // last of them is finalized.
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
}

std::int64_t Database::totalChanges() const { return handle_ ? sqlite3_total_changes(handle_) : 0; }

Statement::Statement(const Database& db, std::string_view sql) : db_(db.handle()) {
    if (!db_) throw Error("no open database", SQLITE_MISUSE);
    // Only the first statement in the text is compiled; anything after it is ignored. On failure
    // stmt_ stays null, so nothing leaks although the destructor does not run.
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) fail(db_, rc, "prepare \"" + std::string(sql) + "\"");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::check(int rc, const char* what) const {
    if (rc != SQLITE_OK) fail(db_, rc, what);
}

Statement& Statement::bind(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

// SQLite takes its own copy (SQLITE_TRANSIENT), so the caller's text may vanish before the step. A
// view whose data pointer is null, such as a default-constructed one, binds NULL and not an empty
// text.
Statement& Statement::bind(int index, std::string_view text) {
    check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT),
          "bind");
    return *this;
}

Statement& Statement::bind(int index, Blob blob) {
    check(sqlite3_bind_blob(stmt_, index, blob.bytes.data(), static_cast<int>(blob.bytes.size()),
                            SQLITE_TRANSIENT),
          "bind");
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string sql = sqlite3_sql(stmt_);
    // The SQL text is copied before this. The reset ends the failed execution and reports the same
    // error again, so fail() still finds the right message.
    sqlite3_reset(stmt_);
    fail(db_, rc, "step \"" + sql + "\"");
}

void Statement::run() {
    while (step()) {}
    reset();
}

// Parameters not bound again before the next run count as NULL.
void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

ValueType Statement::type(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return ValueType::Integer;
        case SQLITE_FLOAT:
            return ValueType::Real;
        case SQLITE_TEXT:
            return ValueType::Text;
        case SQLITE_BLOB:
            return ValueType::Blob;
        default:
            return ValueType::Null;
    }
}

bool Statement::isNumber(int column) const {
    ValueType t = type(column);
    return t == ValueType::Integer || t == ValueType::Real;
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::number(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::text(int column) const {
    // The type is asked first, since fetching a value as text may convert it in place. In both
    // branches the size is fetched after the pointer, so it measures the form just returned, and
    // zero bytes inside the value survive.
    if (type(column) == ValueType::Blob) {
        const void* bytes = sqlite3_column_blob(stmt_, column);
        int size = sqlite3_column_bytes(stmt_, column);
        return bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
    }
    const unsigned char* chars = sqlite3_column_text(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    return chars ? std::string(reinterpret_cast<const char*>(chars), size) : std::string();
}

std::optional<std::int64_t> Statement::wholeNumber(int column) const {
    ValueType t = type(column);
    if (t == ValueType::Integer) return integer(column);
    if (t == ValueType::Real) {
        double value = number(column);
        // Below 9.0e15, which is under 2^53 (about 9.007e15), a double holds whole numbers exactly
        // and the cast cannot overflow. 3.0 gives 3; 3.5 gives nothing.
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
            return static_cast<std::int64_t>(value);
    }
    return std::nullopt;
}

std::optional<double> Statement::asNumber(int column) const {
    if (isNumber(column)) return number(column);
    if (type(column) != ValueType::Text) return std::nullopt;
    std::string value = text(column);
    double parsed = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The whole text must be consumed: "12" gives 12, while "12abc", " 12" and an empty text give
    // nothing. "inf" and "nan" do parse, hence the check for a finite result.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
        !std::isfinite(parsed))
        return std::nullopt;
    return parsed;
}

// Goes through a double, so unlike wholeNumber() it accepts the text "7" but refuses even a stored
// integer from 9.0e15 up.
std::optional<std::int64_t> Statement::asWholeNumber(int column) const {
    std::optional<double> value = asNumber(column);
    if (!value || *value != std::floor(*value) || std::fabs(*value) >= 9.0e15) return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

const char* Statement::kind(int column) const {
    switch (type(column)) {
        case ValueType::Integer:
        case ValueType::Real:
            return "a number";
        case ValueType::Text:
            return "text";
        case ValueType::Blob:
            return "a blob";
        default:
            return "no value";
    }
}

// Every level uses the same savepoint name. SQLite resolves it to the innermost one, so nested
// transactions must end in reverse order, as scoped objects do.
Transaction::Transaction(const Database& db) : db_(db) {
    Statement(db_, "SAVEPOINT store_write").run();
}

Transaction::~Transaction() {
    if (done_ || !db_.isOpen()) return;
    // Undo, then drop the savepoint; neither may throw out of a destructor.
    sqlite3_exec(db_.handle(), "ROLLBACK TO store_write; RELEASE store_write", nullptr, nullptr,
                 nullptr);
}

// The flag is set only after the release succeeds. If releasing the outermost savepoint throws,
// the destructor still rolls back. An inner release only merges its changes into the enclosing
// savepoint, which can still undo them.
void Transaction::commit() {
    Statement(db_, "RELEASE store_write").run();
    done_ = true;
}

}  // namespace bj::sql
