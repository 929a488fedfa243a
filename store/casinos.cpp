/*
 * Moves casinos between CASINOSETTINGS rows and two in-memory records: casinoSettings, the rules
 * of one casino, and casinoList, a summary per casino. Numbers read from the store pass through
 * allowedRule before they stay in memory, while names skip that check. updateCasinoID and
 * insertNewCustomCasino take their values from casinoSettings, so it must hold the intended rules
 * before either runs. Work on db runs inside storeRead or storeWrite, whose outermost call logs a
 * failure and returns false.
 */
#include "store/casinos.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

#include "app/records.h"
#include "app/setting_ids.h"
#include "engine/log.h"
#include "store/db.h"

namespace bj {

namespace {

// The casino whose rules a new casino starts from.
constexpr int CASINO_OF_TEMPLATES = 1;

// A whole number in full (100000000, not 1e+08), any other in its shortest form.
std::string numberText(double value) {
    // Below 1e15 a double holds whole numbers exactly and the cast cannot overflow. The isfinite
    // test comes first to keep infinities and NaN away from the cast; 2.5 fails the floor test and
    // goes to to_chars.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

RowFamily casinoFamily(int casinoId) {
    return RowFamily{"CASINOSETTINGS", "RuleID", "CasinoID", casinoId};
}

// A stored rule value: a number, or the text of a name.
struct StoredRule {
    std::optional<double> number;
    std::string text;
};

// Text stored for a name. Older stores let the column's numeric affinity turn a name such as
// "007" into the number 7; such a value comes back in the number's shortest form.
std::string nameFrom(const sql::Statement& row, int column) {
    if (auto whole = row.wholeNumber(column)) return std::to_string(*whole);
    return row.text(column);
}

StoredRule storedRule(int ruleId, const sql::Statement& row) {
    if (ruleId == CASINO_NAME) return {std::nullopt, nameFrom(row, 1)};
    // The number stays empty when the column holds none, which sameRule treats as a difference, so
    // updateCasinoID overwrites such a row.
    return {row.asNumber(1), {}};
}

void bindRule(sql::Statement& statement, int parameter, int ruleId) {
    const CasinoRule& rule = casinoSettings[ruleId];
    if (ruleId == CASINO_NAME)
        statement.bind(parameter, sql::Blob{rule.text});
    else
        statement.bind(parameter, rule.value);
}

bool sameRule(int ruleId, const StoredRule& stored) {
    const CasinoRule& rule = casinoSettings[ruleId];
    if (ruleId == CASINO_NAME) return stored.text == rule.text;
    return stored.number && *stored.number == rule.value;
}

// Calls fn(casinoId, row) for every casino's row of one rule, in casino order.
template <class Fn>
void forEachCasinoValue(int ruleId, Fn fn) {
    sql::Statement select(db,
                          "SELECT CasinoID, Value FROM CASINOSETTINGS WHERE RuleID = ?1 "
                          "ORDER BY CasinoID");
    select.bind(1, ruleId);
    while (select.step()) {
        std::optional<std::int64_t> id = select.asWholeNumber(0);
        // Rows with an unusable id are skipped, and the upper bound keeps the cast to int from
        // overflowing.
        if (id && *id >= 1 && *id <= INT32_MAX) fn(static_cast<int>(*id), select);
    }
}

// The order in which the seed writes a casino's rules: the two counters, then rules 1 to 42.
std::array<int, CASINO_RULES_COUNT> seedRuleOrder() {
    // Both counter ids must lie within 1 to CASINO_RULES_COUNT. The loop then skips exactly two
    // ids and fills the 42 places left of 44; with a counter id outside that range, next would run
    // past the array.
    std::array<int, CASINO_RULES_COUNT> order{};
    order[0] = CASINO_HAND_PLAYED;
    order[1] = CASINO_BANKROLL;
    int next = 2;
    for (int id = 1; id <= CASINO_RULES_COUNT; ++id)
        if (id != CASINO_HAND_PLAYED && id != CASINO_BANKROLL) order[next++] = id;
    return order;
}

int nextCasinoId() {
    sql::Statement select(db, "SELECT MAX(CasinoID) FROM CASINOSETTINGS");
    // MAX over an empty table still yields one row, holding NULL, so the first id is 1. With 7 as
    // the highest id the result is 8.
    std::optional<std::int64_t> highest = select.step() ? select.wholeNumber(0) : std::nullopt;
    return highest && *highest >= 0 && *highest < INT32_MAX ? static_cast<int>(*highest) + 1 : 1;
}

}  // namespace

std::optional<double> seedRule(int casinoId, int ruleId) {
    // The comparison in ORDER BY is 1 for the casino's own row and 0 for the template's, so DESC
    // puts its own first, and seedNumber reads just the first row. For a casino 9 that the seed
    // lacks, only casino 1's row matches.
    return seedNumber(
        "SELECT Value FROM CASINOSETTINGS WHERE RuleID = ?2 AND CasinoID IN (?1, ?3) "
        "ORDER BY CasinoID = ?1 DESC",
        {casinoId, ruleId, CASINO_OF_TEMPLATES});
}

double allowedRule(std::string_view what, int casinoId, int ruleId, double value) {
    const CasinoRule& rule = casinoSettings[ruleId];
    if (ruleId == CASINO_NAME || rule.allows(value)) return value;
    // The seed's value is checked as well, since it may break the rule too; only then does
    // safeValue() step in.
    std::optional<double> seed = seedRule(casinoId, ruleId);
    bool fromSeed = seed && rule.allows(*seed);
    double used = fromSeed ? *seed : rule.safeValue();
    engine::logMessage("store: " + std::string(what) + ": casino " + std::to_string(casinoId) +
                       " rule " + std::to_string(ruleId) + " (" + rule.name + ") holds " +
                       numberText(value) + ", outside " + rule.allowedText() + "; " +
                       (fromSeed ? "the seed's " : "") + numberText(used) + " takes its place");
    return used;
}

// casinoSettings is changed whatever casinoId says, so the id must be that of the casino loaded
// there. An id missing from casinoList changes no summary.
void countCasinoHand(int casinoId) {
    casinoSettings[CASINO_HAND_PLAYED].value += 1;
    if (auto it = casinoList.find(casinoId); it != casinoList.end()) it->second.hands += 1;
}

void countCasinoWinnings(int casinoId, double amount) {
    casinoSettings[CASINO_BANKROLL].value += amount;
    if (auto it = casinoList.find(casinoId); it != casinoList.end()) it->second.bankroll += amount;
}

void readCasinoSettings(int casinoId) {
    storeRead("readCasinoSettings", [casinoId] {
        RowFamily family = casinoFamily(casinoId);
        forEachRow(
            family, CASINO_RULES_COUNT, "Value",
            [&](int ruleId, const sql::Statement& row) {
                CasinoRule& rule = casinoSettings[ruleId];
                if (ruleId == CASINO_NAME) {
                    rule.text = nameFrom(row, 1);
                    return;
                }
                // The seed is looked up only if the row holds no number, and the value already in
                // memory is the last resort. allowedRule then checks whichever was chosen.
                double value = numberOr("readCasinoSettings", rowName(family, ruleId), "Value", row,
                                        1, rule.value, [&] { return seedRule(casinoId, ruleId); });
                rule.value = allowedRule("readCasinoSettings", casinoId, ruleId, value);
            },
            "readCasinoSettings");
    });
}

void readCasinoList() {
    // Filled aside and moved into casinoList only after a complete read, so a failure halfway
    // leaves the previous list whole.
    std::map<int, CasinoListEntry> list;
    bool read = storeRead("readCasinoList", [&list] {
        // Names go first because they create the entries; the counters below only fill existing
        // ones.
        forEachCasinoValue(CASINO_NAME, [&](int id, const sql::Statement& row) {
            list[id] = CasinoListEntry{nameFrom(row, 1), id, 0, 0};
        });
        auto counter = [&](int ruleId, double CasinoListEntry::*field) {
            forEachCasinoValue(ruleId, [&](int id, const sql::Statement& row) {
                auto entry = list.find(id);
                if (entry == list.end()) return;
                double& value = entry->second.*field;
                // A counter that holds no number falls back to the entry's initial 0.
                value = allowedRule("readCasinoList", id, ruleId,
                                    numberOr("readCasinoList", rowName(casinoFamily(id), ruleId),
                                             "Value", row, 1, value));
            });
        };
        counter(CASINO_HAND_PLAYED, &CasinoListEntry::hands);
        counter(CASINO_BANKROLL, &CasinoListEntry::bankroll);
    });
    if (read) casinoList = std::move(list);
}

int getNextCasinoID() {
    int id = 1;
    storeRead("getNextCasinoID", [&id] { id = nextCasinoId(); });
    return id;
}

// True means the transaction went through, not that rows changed: a casinoId without rows also
// gives true.
bool updateCasinoID(int casinoId) {
    return storeWrite("updateCasinoID", [casinoId] {
        RowFamily family = casinoFamily(casinoId);
        std::map<int, StoredRule> stored;
        forEachRow(family, CASINO_RULES_COUNT, "Value", [&](int ruleId, const sql::Statement& row) {
            stored[ruleId] = storedRule(ruleId, row);
        });
        // A casino with no rows is not there to update: writing would conjure up a partial one.
        if (stored.empty()) return;
        for (int ruleId = 1; ruleId <= CASINO_RULES_COUNT; ++ruleId) {
            auto row = stored.find(ruleId);
            bool exists = row != stored.end();
            if (exists && sameRule(ruleId, row->second)) continue;
            // A rule without a row is inserted, a differing one updated.
            writeRow(family, ruleId, exists, {"Value"},
                     [ruleId](sql::Statement& s, int first) { bindRule(s, first, ruleId); });
        }
    });
}

bool insertNewCustomCasino() {
    return storeWrite("insertNewCustomCasino", [] {
        // Chosen inside the transaction that inserts the rows, so the id and its rows belong to
        // one unit.
        int id = nextCasinoId();
        sql::Statement insert(db,
                              "INSERT INTO CASINOSETTINGS (CasinoID, RuleID, Value) "
                              "VALUES (?1, ?2, ?3)");
        for (int ruleId : seedRuleOrder()) {
            insert.bind(1, id).bind(2, ruleId);
            bindRule(insert, 3, ruleId);
            insert.run();
        }
    });
}

bool deleteCasinoID(int casinoId) {
    // Also turns away zero and negative ids, before the store is touched.
    if (casinoId <= CAREER_CASINOS_COUNT) return false;
    return storeWrite("deleteCasinoID", [casinoId] {
        sql::Statement remove(db, "DELETE FROM CASINOSETTINGS WHERE CasinoID = ?1");
        remove.bind(1, casinoId).run();
    });
}

// Changes stored rows only. casinoSettings and casinoList keep their counts until read again, and
// an updateCasinoID before that would write the old counters back.
bool resetCasinoStatistics() {
    return storeWrite("resetCasinoStatistics", [] {
        sql::Statement reset(db, "UPDATE CASINOSETTINGS SET Value = 0 WHERE RuleID = ?1");
        reset.bind(1, CASINO_HAND_PLAYED).run();
        reset.bind(1, CASINO_BANKROLL).run();
    });
}

}  // namespace bj
