#pragma once
// Two small stores of their own: the outbox of online challenges (ONLINEGAME), which keeps a
// challenge's report until the server confirms it, and the consecutive-play-day counter in info.

#include <ctime>
#include <optional>
#include <string>

#include "app/records.h"

namespace bj {

// Suspends counted while the table runs an online challenge: the lobby sets it to 0 when a
// challenge starts, the life cycle adds one per suspend and ends the challenge after the fourth.
extern int challengePaused;

// Every outbox operation leaves pendingChallenge equal to the row inserted last (or empty).

// The number of reports in the outbox.
int offlineGameExists();
bool insertOfflineGame(const std::string& gameID, const std::string& playerID, double score,
                       double hands, int isHost, int status);
// Removes the report of that game only: a newer challenge's report stays.
bool deleteOfflineGame(const std::string& gameID);
// The report inserted last, or nothing when the outbox is empty.
std::optional<PendingChallengeRecord> getOfflineGame();
// The end of a challenge: that game's report becomes its finished result (CHALLENGE_FINISHED),
// in one transaction, so the result is never lost between a delete and an insert.
bool finishOfflineGame(const std::string& gameID, const std::string& playerID, double score,
                       double hands, int isHost);

// Whole days since 1970-01-01 of the local date at `when`.
int localDayNumber(std::time_t when);
// Counts the local date of `now` as a play day: the day after the last counted one adds 1 to
// info[INFO_CONSECUTIVE_ENTERS], any other new day starts again at 1, the same day changes
// nothing. The last day is kept as a day number; a value of 366 or less (a day of the year, from
// an older store) is taken as the latest date up to today that is that day of its year.
void updateLastEnters(std::time_t now = std::time(nullptr));

}  // namespace bj
