// The achievement rules of the table as data: which achievement each event reaches.
#include <gtest/gtest.h>

#include "app/records.h"
#include "table/achievements_table.h"

namespace bj {
namespace {

// Checks the achievement rules by feeding them plain values: streaks, money, think times and
// casino lists go in, and achievement ids or counts come out. The ids helper copies a rule's
// result into a vector, so a test compares the whole list and fails on an extra id, a missing id
// or a changed order. The later tests turn to the table of entries, where one achievement can hide
// another, and to the text of the popup.
std::vector<int> ids(const AchievementIds& a) { return {a.begin(), a.end()}; }

TEST(AchievementRules, AWinStreakCountsOnlyWhenItReachesItsNumberExactly) {
    // Zero stands for no achievement. A streak that grows from 3 to 4 gives 1 and then 0, so one
    // long streak does not report the same achievement twice.
    EXPECT_EQ(winStreakAchievement(2), 0);
    EXPECT_EQ(winStreakAchievement(3), 1);
    EXPECT_EQ(winStreakAchievement(4), 0);
    // Six and nine in a row are the achievements named for them ("On fire", "Unstoppable").
    EXPECT_EQ(winStreakAchievement(6), 18);
    EXPECT_EQ(winStreakAchievement(9), 35);
}

TEST(AchievementRules, AWinInOneHandReachesEveryThresholdItPasses) {
    EXPECT_TRUE(ids(achievementsReached(ACH_WIN_IN_ONE_HAND, 299)).empty());
    EXPECT_EQ(ids(achievementsReached(ACH_WIN_IN_ONE_HAND, 300)), std::vector<int>{7});
    // The thresholds add up: 2000 also passes the ones for 7 and 28, while 299 above misses the
    // first by one.
    EXPECT_EQ(ids(achievementsReached(ACH_WIN_IN_ONE_HAND, 2000)), (std::vector<int>{7, 28, 49}));
}

TEST(AchievementRules, ThinkTimeNeedsATimedDecisionOnRecord) {
    EXPECT_TRUE(ids(thinkingAchievements(0, 0)).empty());
    // 5000 would earn achievement 9, but the second argument of 0 means no decision was timed.
    EXPECT_TRUE(ids(thinkingAchievements(5000, 0)).empty());
    EXPECT_EQ(ids(thinkingAchievements(5000, 1)), std::vector<int>{9});
    EXPECT_EQ(ids(thinkingAchievements(3000, 2)), (std::vector<int>{9, 37, 48}));
    EXPECT_TRUE(ids(thinkingAchievements(6000, 1)).empty());
}

TEST(AchievementRules, CareerCasinosAreOneToSix) {
    std::map<int, CasinoListEntry> casinos;
    for (int id = 1; id <= 8; ++id) casinos[id] = CasinoListEntry{"", id, 25, id * 1000.0};
    EXPECT_EQ(careerCasinosWith(casinos, &CasinoListEntry::hands, ACH_CASINO_HANDS)[0], 6);
    // Winnings of 1000 to 6000 (7000 and 8000 are custom casinos).
    EXPECT_EQ(careerCasinosWith(casinos, &CasinoListEntry::bankroll, ACH_CASINO_PROFITS),
              (AchievementCounts{6, 5, 0}));
    casinos.erase(3);
    // Without casino 3 its winnings of 3000 drop out, so casinos 2, 4, 5 and 6 remain at the
    // second threshold.
    EXPECT_EQ(careerCasinosWith(casinos, &CasinoListEntry::bankroll, ACH_CASINO_PROFITS)[1], 4);
}

TEST(AchievementRules, AnAchievementIsHiddenWhileItsSecretIsLocked) {
    IdTable<AchievementEntry, ACHIEVEMENTS_COUNT> all;
    all[35].secret = 18;
    // The secret stays locked while its value is below its destination; raising value to 1 meets
    // it.
    all[18].destination = 1;
    EXPECT_TRUE(isHidden(all, 35));
    all[18].value = 1;
    EXPECT_FALSE(isHidden(all, 35));
    EXPECT_FALSE(isHidden(all, 1));
    all[2].secret = 99;  // a secret naming no achievement hides nothing
    EXPECT_FALSE(isHidden(all, 2));
}

TEST(AchievementPopup, LinesAndTitle) {
    // The line break goes without a space in its place, because the text already has one after it.
    EXPECT_EQ(popupLine(1, "Win 3 hands\n in a row."), "Win 3 hands in a row.");
    const std::string days = "Play 30 hands a day on 7 days in a row, and keep coming back.";
    EXPECT_EQ(popupLine(ACH_PLAY_DAYS, days), days.substr(0, 42) + "...");
    EXPECT_EQ(popupTitle(1), "Achievement unlocked!");
    EXPECT_EQ(popupTitle(3), "3 achievements unlocked!");
}

}  // namespace
}  // namespace bj
