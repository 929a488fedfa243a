#pragma once
// The stored casinos: 44 CASINOSETTINGS rows per casino, addressed by CasinoID and RuleID. The
// current casino's rules live in casinoSettings, the summary of every casino in casinoList.
// A casino's name is stored as bytes that no column affinity converts, so "007" reads back as
// typed.

namespace bj {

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
// Sets the hands and winnings counters of every casino to 0.
bool resetCasinoStatistics();

}  // namespace bj
