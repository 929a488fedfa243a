/*
 * Stateless lookups in the header's rule tables and popup text helpers, so the calls need no
 * set-up or order.
 */
#include "table/achievements_table.h"

#include <algorithm>

namespace bj {

int winStreakAchievement(int winStreak) {
    for (const AchievementRule& r : ACH_WIN_STREAK)
        if (winStreak == r.threshold) return r.id;
    return 0;
}

AchievementIds thinkingAchievements(double totalMs, double decisions) {
    AchievementIds out;
    if (decisions <= 0) return out;
    const double average = totalMs / decisions;
    // The rules overlap: an average of 3500 ms is below 6000 and 4000, so it gives 9 and 37.
    for (const AchievementRule& r : ACH_THINKING)
        if (average < r.threshold) out.ids[out.count++] = r.id;
    return out;
}

std::string popupLine(int id, const std::string& description) {
    std::string line = description;
    std::erase(line, '\n');
    std::erase(line, '\r');
    constexpr size_t CUT = 42;
    // Line breaks are already gone and don't count towards the cut; even a shorter text gets the
    // dots.
    if (id == ACH_PLAY_DAYS) line = line.substr(0, CUT) + "...";
    return line;
}

std::string popupTitle(int lines) {
    if (lines <= 1) return "Achievement unlocked!";
    return std::to_string(lines) + " achievements unlocked!";
}

}  // namespace bj
