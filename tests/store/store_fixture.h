#pragma once
// A fresh documents folder per test, opened from the seed the build produced; helpers to look at
// the working file directly.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/names.h"
#include "app/records.h"
#include "engine/log.h"
#include "store/db.h"
#include "store/stored_tables.h"

namespace bj::testkit {

// The lines the app logs while fn runs.
inline std::vector<std::string> logDuring(const std::function<void()>& fn) {
    std::vector<std::string> lines;
    auto previous = engine::setLogHook([&](const std::string& line) { lines.push_back(line); });
    fn();
    engine::setLogHook(previous);
    return lines;
}

inline std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        documents = std::filesystem::temp_directory_path() /
                    ("bj_store_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(documents);
        std::filesystem::create_directories(documents);
    }
    void TearDown() override {
        closeDB();
        std::filesystem::remove_all(documents);
    }

    // Opens the store as start-up does and reads every table into memory.
    void start(const std::string& resources = BJ_RESOURCE_DIR) {
        resetAppState();
        ASSERT_TRUE(openDB(documents.string(), resources));
        readStoredTables();
    }
    // Closes and opens again, with the in-memory tables back at their start values.
    void restart() {
        closeDB();
        start();
    }

    std::filesystem::path working() const { return documents / DB_NAME; }
    static std::filesystem::path seed() { return std::filesystem::path(BJ_RESOURCE_DIR) / DB_INIT; }

    void exec(const std::string& statements) {
        char* error = nullptr;
        int rc = sqlite3_exec(db.handle(), statements.c_str(), nullptr, nullptr, &error);
        ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << statements;
    }
    // The first column of the first row, as text ("" when there is none).
    std::string query(const std::string& select) {
        sql::Statement statement(db, select);
        return statement.step() ? statement.text(0) : std::string();
    }
    std::int64_t changes() const { return db.totalChanges(); }

    std::filesystem::path documents;
};

}  // namespace bj::testkit
