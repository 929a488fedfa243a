#pragma once
// The stored settings, counters, statistics and achievements: each in-memory table (app/records.h)
// is read once at start-up and written back on request. Rows are matched by their ID, so a
// missing row never shifts the others; it reads as the seed's value of that row (logged). An
// update writes only the rows whose value changed and inserts a row the store lacks. Each update
// runs as one transaction. A stored value of the wrong type (text where a number belongs) reads as
// missing: the seed's value of its row takes its place and a log line names it, so a save writes
// that default back, never a 0.

#include "store/db.h"

namespace bj {

RowFamily settingsFamily(int group);
inline constexpr RowFamily INFO_FAMILY{"INFO"};

void readSoundSettings();
void readInterfaceSettings();
void readDealerSettings();
void readTutorSettings();
void readInfo();
// The password row is never loaded, and one left by an older version is blanked: no password is
// kept in the store.
void readOnline();
void readStatistics();
void readAchievements();

// Start-up's reads, in their order: the four settings families, the chosen casino's rules, the
// casino list, info, online, statistics and achievements.
void readStoredTables();

// Change-only updates: true when the changed rows (if any) were written.
bool updateDealerSettings();
bool updateSoundSettings();
bool updateInterfaceSettings();
bool updateTutorSettings();
bool updateInfo();
bool updateAchievements();
// Writes all 27 statistics every time (the row is created when missing).
bool updateStatistics();

// The table's save on leaving: info (bankroll, counters), achievements, statistics and the
// casino's counters in one transaction, so a crash never keeps half of a visit.
bool saveTableState(int casinoId);

}  // namespace bj
