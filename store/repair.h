#pragma once
// The start-up check of the working file, and the salvage of one that fails it: what still reads
// cleanly from the damaged file is copied into a fresh copy of the seed.

#include <filesystem>
#include <optional>
#include <string>

#include "store/sqlite.h"

namespace bj {

// Why `file` cannot serve as the store, or nothing when it can: SQLite's quick check, then every
// table of the seed with its columns (names, declared types and order). A store whose rows are
// fewer or odd passes; reading it copes with that. Throws sql::Error when the file cannot be read
// at all. Without a readable seed only the quick check is made.
std::optional<std::string> storeDamage(const sql::Database& file,
                                       const std::filesystem::path& seed);

// Copies into the open store (db, a fresh copy of the seed) every value that reads cleanly from
// the damaged file: settings, info, online (never a password), statistics, achievements, the
// casinos (custom ones whole, with their 44 rules) and the pending challenge results. Logs a line
// per table with what was kept and what was lost; what is lost keeps the seed's value.
void copyReadableRows(const std::filesystem::path& damaged);

}  // namespace bj
