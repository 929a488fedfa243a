#include "table/achievements_table.h"

#include <algorithm>

namespace bj {

int winStreakAchievement(int winStreak) {
  for (const AchievementRule& r : ACH_WIN_STREAK)
    if (winStreak == r.threshold) return r.id;
  return 0;
}

std::vector<int> achievementsReached(const AchievementRule* rules, int count, double value) {
  std::vector<int> ids;
  for (int i = 0; i < count; ++i)
    if (value >= rules[i].threshold) ids.push_back(rules[i].id);
  return ids;
}

std::vector<int> thinkingAchievements(double totalMs, double decisions) {
  std::vector<int> ids;
  if (decisions <= 0) return ids;
  const double average = totalMs / decisions;
  for (const AchievementRule& r : ACH_THINKING)
    if (average < r.threshold) ids.push_back(r.id);
  return ids;
}

int careerCasinosWith(const std::map<int, CasinoListEntry>& casinos, double CasinoListEntry::*counter,
                      double threshold) {
  int n = 0;
  for (int id = 1; id <= CAREER_CASINOS_COUNT; ++id) {
    const auto it = casinos.find(id);
    if (it != casinos.end() && it->second.*counter >= threshold) ++n;
  }
  return n;
}

bool isUnlocked(const AchievementEntry& a) { return a.value >= a.destination; }

bool isHidden(const IdTable<AchievementEntry, ACHIEVEMENTS_COUNT>& all, int id) {
  const int secret = all[id].secret;
  return all.contains(secret) && !isUnlocked(all[secret]);
}

std::string popupLine(int id, const std::string& description) {
  std::string line = description;
  std::erase(line, '\n');
  std::erase(line, '\r');
  constexpr size_t CUT = 42;
  if (id == ACH_PLAY_DAYS) line = line.substr(0, CUT) + "...";
  return line;
}

std::string popupTitle(int lines) {
  if (lines <= 1) return "Achievement unlocked!";
  return std::to_string(lines) + " achievements unlocked!";
}

}  // namespace bj
