#pragma once
// A thin RAII layer over the SQLite C API: a connection, a prepared statement with bound
// parameters, and a transaction that rolls back unless committed. Failures throw sql::Error so a
// multi-statement write can be abandoned as a whole; the store's public functions catch it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace bj::sql {

class Error : public std::runtime_error {
public:
    Error(const std::string& what, int code) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Bytes bound as a BLOB: no column affinity converts them.
struct Blob {
    std::string_view bytes;
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file for reading and writing; never creates one.
    static Database openExisting(const std::filesystem::path& file);
    // Opens an existing file that is only read (the seed among the resources).
    static Database openReadOnly(const std::filesystem::path& file);
    // Opens a file for reading and writing, creating an empty database where there is none.
    static Database openOrCreate(const std::filesystem::path& file);

    bool isOpen() const { return handle_ != nullptr; }
    sqlite3* handle() const { return handle_; }
    void close();

    // Rows changed by every statement since the connection opened.
    std::int64_t totalChanges() const;

private:
    explicit Database(sqlite3* handle) : handle_(handle) {}
    static Database open(const std::filesystem::path& file, int flags);
    sqlite3* handle_ = nullptr;
};

// Column types as SQLite reports them for one value.
enum class ValueType { Integer, Real, Text, Blob, Null };

class Statement {
public:
    Statement(const Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in SQL ("?1").
    Statement& bind(int index, double value);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, Blob blob);

    // Advances to the next row; false when the statement is done.
    bool step();
    // Runs a statement that returns no rows, then resets it so it can be bound and run again.
    void run();
    void reset();

    ValueType type(int column) const;
    bool isNumber(int column) const;
    std::int64_t integer(int column) const;
    double number(int column) const;
    // Text of a TEXT or BLOB value; numbers come back in SQLite's own text form.
    std::string text(int column) const;
    // The value as an integer when it is stored as a whole number, otherwise nothing.
    std::optional<std::int64_t> wholeNumber(int column) const;
    // The value as a number: a stored number, or a text that reads wholly as one (what a column
    // of numeric affinity keeps as a number). Nothing for other texts, blobs and NULL.
    std::optional<double> asNumber(int column) const;
    // asNumber() when it is a whole number.
    std::optional<std::int64_t> asWholeNumber(int column) const;
    // What the value is, for a log line: "a number", "text", "a blob", "no value".
    const char* kind(int column) const;

private:
    void check(int rc, const char* what) const;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A savepoint: the outermost one begins a transaction, inner ones nest inside it. Unless commit()
// is called, the destructor undoes every change made since the savepoint was taken.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    const Database& db_;
    bool done_ = false;
};

}  // namespace bj::sql
