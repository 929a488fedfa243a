#pragma once
// The achievement rules of the table: which achievement each event advances, and the
// tests behind them, as data and pure functions. The round engine calls them from its
// ach* steps; achievementProcess applies the gates and the unlocking.

#include <array>
#include <map>
#include <string>

#include "app/records.h"

namespace bj {

// Achievements advanced by one event each.
inline constexpr int ACH_TWO_21S_IN_A_DEAL = 13;
inline constexpr int ACH_TWO_DOUBLES_WON_IN_A_DEAL = 16;
inline constexpr int ACH_BLACKJACKS_IN_A_ROW = 19;
inline constexpr int ACH_INSURANCE_WON = 21;
inline constexpr int ACH_FOUR_HANDS = 33;
inline constexpr int ACH_PLAY_DAYS = 43;
inline constexpr int ACH_BLACKJACK_OF_SPADES = 46;
inline constexpr int ACH_THREE_SEVENS = 47;

// Achievements advanced together by one event.
inline constexpr std::array<int, 5> ACH_HANDS_PLAYED{2, 12, 22, 32, 42};
inline constexpr std::array<int, 3> ACH_BANKROLL{3, 23, 52};
inline constexpr std::array<int, 2> ACH_DOUBLES_WON{5, 39};
inline constexpr std::array<int, 3> ACH_SPLITS_WON{6, 27, 40};
inline constexpr std::array<int, 3> ACH_SURRENDERS{10, 30, 41};

// An achievement and the number its rule compares with.
struct AchievementRule {
    double threshold;
    int id;
};

// A won hand that brings the win streak to exactly the threshold: "Hat trick" (3), "On fire"
// (6), "Unstoppable" (9).
inline constexpr std::array<AchievementRule, 3> ACH_WIN_STREAK{{{3, 1}, {6, 18}, {9, 35}}};
// A won hand whose net result is at least the threshold.
inline constexpr std::array<AchievementRule, 3> ACH_WIN_IN_ONE_HAND{
    {{300, 7}, {1000, 28}, {2000, 49}}};
// Set to the number of career casinos whose winnings reach the threshold.
inline constexpr std::array<AchievementRule, 3> ACH_CASINO_PROFITS{
    {{200, 8}, {2000, 31}, {10000, 51}}};
inline constexpr std::array<AchievementRule, 1> ACH_CASINO_HANDS{{{20, 11}}};
inline constexpr std::array<AchievementRule, 1> ACH_CASINO_WINNINGS{{{120, 29}}};
// A timed decision while the average think time is below the threshold, in ms.
inline constexpr std::array<AchievementRule, 3> ACH_THINKING{{{6000, 9}, {4000, 37}, {2000, 48}}};
// After a settlement while the run of hands without a bust is above the threshold.
inline constexpr std::array<AchievementRule, 2> ACH_NO_BUST{{{11, 15}, {19, 45}}};
// A player hand of exactly that many cards found not bust.
inline constexpr std::array<AchievementRule, 3> ACH_CHARLIE_LENGTH{{{5, 20}, {6, 25}, {7, 38}}};

// The win-streak achievement a streak reaches exactly; 0 for none.
int winStreakAchievement(int winStreak);

// The achievements a rule table gives for a value, without allocating (a settlement runs
// them for every hand).
struct AchievementIds {
    std::array<int, 3> ids{};
    int count = 0;
    const int* begin() const { return ids.data(); }
    const int* end() const { return ids.data() + count; }
};
// For each rule of a table, how many of something reach its threshold.
using AchievementCounts = std::array<int, 3>;
// Rules whose threshold the value reaches (at least it).
template <size_t N>
AchievementIds achievementsReached(const std::array<AchievementRule, N>& rules, double value) {
    static_assert(N <= 3);
    AchievementIds out;
    for (const AchievementRule& r : rules)
        if (value >= r.threshold) out.ids[out.count++] = r.id;
    return out;
}
// The think-time achievements an average earns; none before any decision was timed.
AchievementIds thinkingAchievements(double totalMs, double decisions);
// How many career casinos (ids 1..6) have a counter at least each threshold of the rules.
template <size_t N>
AchievementCounts careerCasinosWith(const std::map<int, CasinoListEntry>& casinos,
                                    double CasinoListEntry::*counter,
                                    const std::array<AchievementRule, N>& rules) {
    AchievementCounts counts{};
    for (auto it = casinos.lower_bound(1); it != casinos.end() && it->first <= CAREER_CASINOS_COUNT;
         ++it)
        for (size_t i = 0; i < N; ++i)
            if (it->second.*counter >= rules[i].threshold) ++counts[i];
    return counts;
}

// Unlocked when the progress has reached the target.
inline bool isUnlocked(const AchievementEntry& a) { return a.value >= a.destination; }
// Hidden while the achievement it names as its secret is still locked.
inline bool isHidden(const IdTable<AchievementEntry, ACHIEVEMENTS_COUNT>& all, int id) {
    const int secret = all[id].secret;
    return all.contains(secret) && !isUnlocked(all[secret]);
}

// The popup: a line per achievement (its description on one line; achievement 43's cut to
// 42 characters and "..."), under a title that counts them.
inline constexpr int POPUP_MAX_LINES = 3;
std::string popupLine(int id, const std::string& description);
std::string popupTitle(int lines);

}  // namespace bj
