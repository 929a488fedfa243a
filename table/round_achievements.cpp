// Statistics, achievements and shop coins at the table: the gates, the rules each event
// runs, the decision timer and the popup.
#include <algorithm>

#include "app/records.h"
#include "app/setting_ids.h"
#include "table/achievements_table.h"
#include "table/round.h"

namespace bj {

namespace {
constexpr long long THINK_TIME_CAP_MS = 30000;
}  // namespace

void RoundEngine::progressAchievement(int id, std::optional<double> increment, double value) {
    AchievementEntry& a = achievements[id];
    a.value = increment ? a.value + *increment : value;
    if (a.value >= a.destination) {
        shopCoinEarn(a.coins);
        unlockAchievement(id);
    }
}

void RoundEngine::unlockAchievement(int id) {
    achievements[id].value = achievements[id].destination;
    ports_.sounds.soundEffect(GE_ACHIEVEMENT, Sound.sndAchievementUnlocked);
    showAchievement(id);
}

void RoundEngine::showAchievement(int id) {
    // A fourth unlock while three lines show is unlocked without a line.
    if (popupLines >= POPUP_MAX_LINES) return;
    popupLines += 1;
    popupTexts.push_back(popupLine(id, achievements[id].description));
    ports_.texts.showAchievementPopup(popupTitle(popupLines), popupTexts);
}

void RoundEngine::unShowAchievement() {
    if (popupLines == 0) return;
    ports_.texts.hideAchievementPopup([this] {
        popupLines = 0;
        popupTexts.clear();
    });
}

void RoundEngine::shopCoinEarn(int coins) {
    if (coins > 0) ports_.store.shopCoinEarn(coins);
}

void RoundEngine::thinkEnd() {
    if (thinkStart == 0) return;
    const long long duration = std::min(ports_.clock.nowMs() - thinkStart, THINK_TIME_CAP_MS);
    thinkStart = 0;
    addStatistic(STATISTICS_OVERALL_THINK_TIME, static_cast<double>(std::max(0LL, duration)));
    addStatistic(STATISTICS_HIDDEN_THINK_NUM, 1);
    achThinking();
}

// ---- the rules ----

void RoundEngine::achWinStreak() {
    // The streaks rise in order: one shorter than the first (most streaks) reaches none of them.
    if (winStreak < ACH_WIN_STREAK.front().threshold) return;
    if (const int id = winStreakAchievement(winStreak)) achievementProcess(id, 1);
}

void RoundEngine::achPlayHands() {
    for (int id : ACH_HANDS_PLAYED) achievementProcess(id, 1);
}

void RoundEngine::achBankrollTo() {
    for (int id : ACH_BANKROLL) achievementProcess(id, std::nullopt, bankroll);
}

void RoundEngine::achDD() {
    for (int id : ACH_DOUBLES_WON) achievementProcess(id, 1);
}

// The hand being settled comes from the settlement, which has looked it up already.
void RoundEngine::achHandSum21(const HandRecord& settled) {
    if (bestTotal(settled.value) == 21) hands21 += 1;
    if (hands21 == 2) achievementProcess(ACH_TWO_21S_IN_A_DEAL, 1);
}

void RoundEngine::achSplit() {
    for (int id : ACH_SPLITS_WON) achievementProcess(id, 1);
}

void RoundEngine::achWinAmmount1Hand(double net) {
    // The amounts rise in order: a win below the first (most wins) reaches none of them.
    if (net < ACH_WIN_IN_ONE_HAND.front().threshold) return;
    for (int id : achievementsReached(ACH_WIN_IN_ONE_HAND, net)) achievementProcess(id, 1);
}

// At a table only the chosen casino's counters change (addCasinoHand, addCasinoWinnings), so
// the other career casinos are counted once, when the visit begins, and each settlement adds
// the chosen one.
void RoundEngine::countOtherCareerCasinos() {
    otherCasinos_ = {};
    for (auto it = casinoList.lower_bound(1);
         it != casinoList.end() && it->first <= CAREER_CASINOS_COUNT; ++it) {
        if (it->first == setup_.casinoId) continue;
        const CasinoListEntry& c = it->second;
        otherCasinos_.hands += c.hands >= ACH_CASINO_HANDS[0].threshold;
        otherCasinos_.winnings += c.bankroll >= ACH_CASINO_WINNINGS[0].threshold;
        for (size_t i = 0; i < ACH_CASINO_PROFITS.size(); ++i)
            otherCasinos_.profits[i] += c.bankroll >= ACH_CASINO_PROFITS[i].threshold;
    }
}

const CasinoListEntry* RoundEngine::chosenCareerCasino() const {
    if (setup_.casinoId < 1 || setup_.casinoId > CAREER_CASINOS_COUNT) return nullptr;
    const auto it = casinoList.find(setup_.casinoId);
    return it == casinoList.end() ? nullptr : &it->second;
}

// The counts are worked out before anything is asked of the achievements: one set to the
// count it holds already is not asked whether it is open, and that is the usual case.
void RoundEngine::achCasinoHands() {
    const CasinoListEntry* chosen = chosenCareerCasino();
    const int hands =
        otherCasinos_.hands + (chosen && chosen->hands >= ACH_CASINO_HANDS[0].threshold);
    const int winnings =
        otherCasinos_.winnings + (chosen && chosen->bankroll >= ACH_CASINO_WINNINGS[0].threshold);
    achievementProcess(ACH_CASINO_HANDS[0].id, std::nullopt, hands);
    achievementProcess(ACH_CASINO_WINNINGS[0].id, std::nullopt, winnings);
}

void RoundEngine::achCasinoProfits() {
    const CasinoListEntry* chosen = chosenCareerCasino();
    for (size_t i = 0; i < ACH_CASINO_PROFITS.size(); ++i)
        achievementProcess(ACH_CASINO_PROFITS[i].id, std::nullopt,
                           otherCasinos_.profits[i] +
                               (chosen && chosen->bankroll >= ACH_CASINO_PROFITS[i].threshold));
}

void RoundEngine::achThinking() {
    // Once a player has thought fast for a while all three are unlocked: the decision leaves
    // here, without a frame for the average's achievements.
    if (std::none_of(ACH_THINKING.begin(), ACH_THINKING.end(),
                     [this](const AchievementRule& r) { return achievementOpen(r.id); }))
        return;
    achThinkingAverage();
}

[[gnu::noinline]] void RoundEngine::achThinkingAverage() {
    for (int id : thinkingAchievements(statistics[STATISTICS_OVERALL_THINK_TIME].value,
                                       statistics[STATISTICS_HIDDEN_THINK_NUM].value))
        achievementProcess(id, 1);
}

void RoundEngine::achSurrender() {
    for (int id : ACH_SURRENDERS) achievementProcess(id, 1);
}

void RoundEngine::achHandsConsecutiveDays() {
    if (isChallange) return;
    handsThisVisit += 1;
    AchievementEntry& days = achievements[ACH_PLAY_DAYS];
    if (handsThisVisit != 30 || isUnlocked(days)) return;
    ports_.store.updateLastEnters();
    days.value = info[INFO_CONSECUTIVE_ENTERS];
    if (isUnlocked(days)) unlockAchievement(ACH_PLAY_DAYS);
}

void RoundEngine::achNoBust() {
    // The runs rise in order: one no longer than the first (most runs) reaches none of them.
    if (noBustStreak <= ACH_NO_BUST.front().threshold) return;
    for (const AchievementRule& r : ACH_NO_BUST)
        if (noBustStreak > r.threshold) achievementProcess(r.id, 1);
}

void RoundEngine::achCharlie() {
    // The lengths rise in order: a hand shorter than the first (most hands) is none of them, and
    // leaves without a frame for an achievement's progress.
    constexpr auto SHORTEST = static_cast<size_t>(ACH_CHARLIE_LENGTH.front().threshold);
    const size_t cards = tableHands[SIDE_PLAYER][currentHand].cardNumber.size();
    if (cards < SHORTEST) return;
    achCharlieLength(static_cast<double>(cards));
}

[[gnu::noinline]] void RoundEngine::achCharlieLength(double cards) {
    for (const AchievementRule& r : ACH_CHARLIE_LENGTH)
        if (cards == r.threshold) achievementProcess(r.id, 1);
}

}  // namespace bj
