/*
 * Keeps the reports of online challenges in ONLINEGAME and counts consecutive play days in info.
 * The three functions that change the outbox go through outboxWrite, which runs the change as a
 * storeWrite and then reads the table again, so pendingChallenge is refreshed from what the table
 * really holds. The play-day part turns local calendar dates into day numbers, so that
 * neighbouring days differ by exactly 1 even across a new year.
 */
#include "store/pending.h"

#include <chrono>
#include <cmath>

#include "app/setting_ids.h"
#include "store/db.h"
#include "store/stored_tables.h"

namespace bj {

int challengePaused = 0;

namespace {

std::optional<PendingChallengeRecord> lastReport() {
    // Insertion order is rowid order; the table declares no key of its own.
    sql::Statement select(db,
                          "SELECT gameID, playerID, score, hands, isHost, status FROM ONLINEGAME "
                          "ORDER BY rowid DESC LIMIT 1");
    if (!select.step()) return std::nullopt;
    PendingChallengeRecord report;
    report.gameID = select.text(0);
    report.playerID = select.text(1);
    std::string place = "ONLINEGAME gameID " + report.gameID;
    // No seed default is given for these columns, so a score or hands value that is not a number
    // is logged and becomes 0, while the rest of the report is still used.
    report.score = numberOr("getOfflineGame", place, "score", select, 2, 0);
    report.hands = numberOr("getOfflineGame", place, "hands", select, 3, 0);
    report.isHost =
        static_cast<int>(numberOr("getOfflineGame", place, "isHost", select, 4, 0, {}, true));
    // Anything but a finished result is reported as a disconnect.
    report.status = numberOr("getOfflineGame", place, "status", select, 5, CHALLENGE_IN_PROGRESS,
                             {}, true) == CHALLENGE_FINISHED
                        ? CHALLENGE_FINISHED
                        : CHALLENGE_IN_PROGRESS;
    return report;
}

void insertReport(const std::string& gameID, const std::string& playerID, double score,
                  double hands, int isHost, int status) {
    sql::Statement insert(db,
                          "INSERT INTO ONLINEGAME (gameID, playerID, score, hands, isHost, status) "
                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.bind(1, gameID)
        .bind(2, playerID)
        .bind(3, score)
        .bind(4, hands)
        .bind(5, isHost)
        .bind(6, status);
    insert.run();
}

void deleteReports(const std::string& gameID) {
    sql::Statement remove(db, "DELETE FROM ONLINEGAME WHERE gameID = ?1");
    remove.bind(1, gameID).run();
}

// The row is read back whether or not the write was kept: after a failed write that was rolled
// back, pendingChallenge shows the older row again and not the one that was refused.
bool outboxWrite(std::string_view what, const std::function<void()>& fn) {
    bool written = storeWrite(what, fn);
    getOfflineGame();
    return written;
}

std::chrono::sys_days firstOfYear(int year) {
    return std::chrono::sys_days(std::chrono::year{year} / std::chrono::January / 1);
}

std::chrono::year_month_day localDate(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return std::chrono::year{local.tm_year + 1900} /
           std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
           std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

// The day number of the latest date up to `now` that is day `dayOfYear` (1..366) of its year:
// this year's, else an earlier year's (day 366 exists in leap years only).
int latestDayOfYear(int dayOfYear, std::time_t now) {
    int today = localDayNumber(now);
    // The loop has no end condition of its own and relies on dayOfYear being 1 to 366, since a
    // larger number fits no year. With today 2 March 2023, day 70 (11 March) is still ahead in
    // 2023, so 2022 is used; day 366 passes over 2023, 2022 and 2021 and gives 31 December 2020.
    for (int year = static_cast<int>(localDate(now).year());; --year) {
        int length = std::chrono::year{year}.is_leap() ? 366 : 365;
        if (dayOfYear > length) continue;
        auto date = firstOfYear(year) + std::chrono::days(dayOfYear - 1);
        int day = static_cast<int>(date.time_since_epoch().count());
        if (day <= today) return day;
    }
}

}  // namespace

int offlineGameExists() {
    int count = 0;
    storeRead("offlineGameExists", [&count] {
        sql::Statement select(db, "SELECT count(*) FROM ONLINEGAME");
        if (select.step()) count = static_cast<int>(select.integer(0));
    });
    return count;
}

bool insertOfflineGame(const std::string& gameID, const std::string& playerID, double score,
                       double hands, int isHost, int status) {
    return outboxWrite("insertOfflineGame",
                       [&] { insertReport(gameID, playerID, score, hands, isHost, status); });
}

bool deleteOfflineGame(const std::string& gameID) {
    return outboxWrite("deleteOfflineGame", [&] { deleteReports(gameID); });
}

// A failed read leaves the report empty, so pendingChallenge is cleared just as it is for an empty
// outbox.
std::optional<PendingChallengeRecord> getOfflineGame() {
    std::optional<PendingChallengeRecord> report;
    storeRead("getOfflineGame", [&report] { report = lastReport(); });
    pendingChallenge = report;
    return report;
}

bool finishOfflineGame(const std::string& gameID, const std::string& playerID, double score,
                       double hands, int isHost) {
    return outboxWrite("finishOfflineGame", [&] {
        // Deleting first also removes duplicates of this game, and matching no row is no error.
        // The inserted row comes last in rowid order, so the finished result is what
        // pendingChallenge then shows.
        deleteReports(gameID);
        insertReport(gameID, playerID, score, hands, isHost, CHALLENGE_FINISHED);
    });
}

// Counts calendar dates, not blocks of 86400 seconds, so the number changes at local midnight and
// a day of 23 or 25 hours still counts as one.
int localDayNumber(std::time_t when) {
    return static_cast<int>(std::chrono::sys_days(localDate(when)).time_since_epoch().count());
}

void updateLastEnters(std::time_t now) {
    int today = localDayNumber(now);
    double stored = info[INFO_LAST_ENTER_DATE];
    double last = std::floor(stored);
    if (stored >= 1 && stored <= 366) last = latestDayOfYear(static_cast<int>(stored), now);
    if (last == today) return;
    // With 20000 stored, day 20001 adds 1 and day 20003 starts again at 1. A clock set back to
    // 19999 gives a difference of -1, which starts again at 1 too.
    info[INFO_CONSECUTIVE_ENTERS] = today - last == 1 ? info[INFO_CONSECUTIVE_ENTERS] + 1 : 1;
    info[INFO_LAST_ENTER_DATE] = today;
    updateInfo();
}

}  // namespace bj
