#pragma once
// The stored casinos: 44 CASINOSETTINGS rows per casino, addressed by CasinoID and RuleID. The
// current casino's rules live in casinoSettings, the summary of every casino in casinoList.
// A casino's name is stored as bytes that no column affinity converts, so "007" reads back as
// typed.

#include <optional>
#include <string_view>

namespace bj {

// The seed's value of a rule: the casino's own where the seed holds that casino, casino 1's for one
// the player made (the editor starts every new casino from casino 1's rules). Nothing without a
// seed.
std::optional<double> seedRule(int casinoId, int ruleId);
// A stored rule's number as the table may use it. One the rule does not allow (outside the range
// or the options of its editor row, not whole where it must be, infinite, a counter that is no
// count) gives way to seedRule(), or to the rule's safe value when the seed has none that fits; a
// log line under `what` names the casino, the rule and the value.
double allowedRule(std::string_view what, int casinoId, int ruleId, double value);

// Loads the casino's rules into casinoSettings by rule id; rules the store lacks keep their value.
void readCasinoSettings(int casinoId);
// Rebuilds casinoList: every casino that has a name row, with its two counters.
void readCasinoList();
// The highest casino id present plus one.
int getNextCasinoID();
// Writes the rules of casinoSettings that differ from the casino's stored rows (one transaction).
bool updateCasinoID(int casinoId);
// Stores casinoSettings as a new casino under getNextCasinoID(): all 44 rows or none.
bool insertNewCustomCasino();
// Deletes every row of a custom casino; the career casinos are never deleted.
bool deleteCasinoID(int casinoId);
// A hand played and what it won at the current casino: its counters in casinoSettings and in
// casinoList's entry of casinoId (written to the store with the table's state).
void countCasinoHand(int casinoId);
void countCasinoWinnings(int casinoId, double amount);
// Sets the hands and winnings counters of every casino to 0.
bool resetCasinoStatistics();

}  // namespace bj
