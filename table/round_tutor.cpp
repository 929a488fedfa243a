// The round engine's tutor: the advice before a decision, its judgement after, the hint.

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "table/round.h"
#include "table/strategy.h"
#include "table/tutor.h"

namespace bj {

using namespace action;

namespace {

// Achievements of a right decision at a streak of at least the first number.
constexpr std::pair<int, int> STREAK_ACHIEVEMENTS[] = {
    {5, 4}, {10, 14}, {20, 24}, {40, 34}, {100, 44}};
// Achievements of any judged decision at an accuracy of at least the first number.
constexpr std::pair<double, int> ACCURACY_ACHIEVEMENTS[] = {{80, 17}, {90, 36}, {95, 50}};

// A doubled hand at a Double Attack table surrenders below 17 against an 8, a 9, a ten or
// an ace, and at 17 against an ace.
bool doubledHandSurrenders(int sum, int upCount, bool upAce) {
    if (sum < 17) return upAce || upCount == 8 || upCount == 9 || upCount == 10;
    return sum == 17 && upAce;
}

// The chart code of a pair, which asks whether the hand may be split: out of line, so that
// the look-up of any other hand saves no registers for the question.
[[gnu::noinline]] int pairChartCode(const RoundEngine& round, const StrategyChart& chart,
                                    int upCount, int card) {
    return basicPlay(chart, upCount, card, card, round.canSplit());
}

}  // namespace

int RoundEngine::currentChartCode() const {
    const HandRecord& h = hand(SIDE_PLAYER, currentHand);
    if (h.cardNumber.size() < 2) return H;
    const int up = dealerUpCard();
    if (up < 0) return -1;
    const int upCount = card[up].gameValue1;
    // A doubled hand at a Double Attack table: its surrender rule outranks the chart, so
    // the hint and the judgement agree.
    if (rules.doubleAttack && isDoubled[currentHand] &&
        doubledHandSurrenders(handSum(SIDE_PLAYER), upCount, isAce(up)))
        return RS;
    // Only a pair asks whether it may be split, and only an even hard total can be one: the
    // cards of any other hand need not be read. Any hand but a pair is looked up by its totals,
    // which for two cards find the cell their cards would.
    if (h.cardNumber.size() == 2 && h.value[1] % 2 == 0) {
        const int card1 = card[h.cardNumber[0]].gameValue1;
        if (card1 == card[h.cardNumber[1]].gameValue1)
            return pairChartCode(*this, b, upCount, card1);
    }
    return basicPlayX(b, upCount, h.value[1], h.value[2]);
}

bool RoundEngine::shouldSurrender() const {
    const HandRecord& h = hand(SIDE_PLAYER, currentHand);
    const int up = dealerUpCard();
    if (h.cardNumber.size() < 2 || up < 0) return false;
    const int upCount = card[up].gameValue1;
    if (rules.doubleAttack && isDoubled[currentHand] &&
        doubledHandSurrenders(handSum(SIDE_PLAYER), upCount, isAce(up)))
        return true;
    // Against an up card whose column calls for no surrender the cards need not be read.
    if (!b.surrendersIn(upColumn(upCount))) return false;
    // The opening two cards decide; a pair is judged as a total only while it could not be split.
    const int card1 = card[h.cardNumber[0]].gameValue1;
    const int card2 = card[h.cardNumber[1]].gameValue1;
    const bool splitOK = card1 != card2 || h.cardNumber.size() > 2 || canSplit();
    const int code = basicPlay(b, upCount, card1, card2, splitOK);
    return code == RH || code == RS;
}

// Inline, for the steps of this file only: the judgement after every decision needs no call
// and saves no registers for it.
[[gnu::always_inline]] inline int RoundEngine::rightPlay(int actionCode) const {
    const int code = currentChartCode();
    bool surrenderOK = false;
    bool doubleOK = false;
    int charlie = 0;
    int cards = 0;
    // Most cells hold a plain S, H or P, which reads neither the options nor the cards.
    if (!chartCodeIsPlain(code)) {
        surrenderOK = chartCodeAsksSurrender(code) && canSurrender();
        doubleOK = chartCodeAsksDouble(code) && canDoubledown(true);
        if (chartCodeCountsCards(code)) {
            // A Charlie is never won once a split was made this round: nothing to hit towards.
            charlie = splitsDone == 0 ? rules.charlie : 0;
            cards = static_cast<int>(hand(SIDE_PLAYER, currentHand).cardNumber.size());
        }
    }
    return basicPlayLabel(actionCode, code, surrenderOK, doubleOK, charlie, cards);
}

void RoundEngine::tutor(int actionCode) {
    labelHint = rightPlay(actionCode);
    // A hint only: nothing is judged, and nothing warns, before the player has acted.
    // The surrender hint (XR) never names anything but SURRENDER.
    if (actionCode == XR) {
        if (labelHint == SR) showTutorHint(SR);
    } else if (rules.basicTutor == 2) {
        showTutorHint(labelHint);
    }
}

void RoundEngine::tutorBefore() {
    if (isChallange || hand(SIDE_PLAYER, currentHand).cardNumber.size() < 2) return;
    surrenderAdvised = shouldSurrender();
    if (rules.basicTutor != 2) {
        if (tutorSettings[TUTOR_SURRENDING] == 1 && surrenderAdvised) tutor(XR);
        return;
    }
    // The hint is the play open now: a hand whose first two cards called for surrender
    // but that has since hit or been split is hinted its chart play, never SURRENDER.
    // A doubled hand is hinted only to surrender, where its cards call for it now.
    if (!isDoubled[currentHand])
        tutor(XX);
    else if (surrenderAdvised)
        tutor(XR);
}

void RoundEngine::tutorAfter(int actionCode) {
    if (isChallange) return;
    labelHint = rightPlay(actionCode);
    if (rules.basicTutor == 3) playWrongPlay();
    const bool right = labelHint == -1;
    if (tutorSettings[TUTOR_BS] == 1) ports_.tutorMarks.addStrategyLight(right);
    if (right) {
        setStatistic(STATISTICS_BASIC_STRATEGY, statistics[STATISTICS_BASIC_STRATEGY].value + 1);
        ++basicStreak;
        if (basicStreak > statistics[STATISTICS_BASIC_STRATEGY_STREAK].value)
            setStatistic(STATISTICS_BASIC_STRATEGY_STREAK, basicStreak);
        // Ordered by streak: once one is out of reach, so is every one after it.
        for (const auto& [streak, id] : STREAK_ACHIEVEMENTS) {
            if (basicStreak < streak) break;
            achievementProcess(id, 1);
        }
    } else {
        setStatistic(STATISTICS_BASIC_STRATEGY_NOT,
                     statistics[STATISTICS_BASIC_STRATEGY_NOT].value + 1);
        basicStreak = 0;
    }
    if (std::none_of(std::begin(ACCURACY_ACHIEVEMENTS), std::end(ACCURACY_ACHIEVEMENTS),
                     [this](const auto& a) { return achievementOpen(a.second); }))
        return;
    if (const auto accuracy = basicStrategyPlay())
        for (const auto& [least, id] : ACCURACY_ACHIEVEMENTS)
            if (*accuracy >= least) achievementProcess(id, 1);
}

std::optional<double> RoundEngine::basicStrategyPlay() const {
    return accuracyOf(statistics[STATISTICS_BASIC_STRATEGY].value,
                      statistics[STATISTICS_BASIC_STRATEGY_NOT].value);
}

void RoundEngine::showTutorHint(int code) {
    if (code < 0) return;
    // With gesture input there are no buttons to light: the sign card drops instead.
    if (interfaceSettings[INTERFACE_INPUT_METHOD] == 2) {
        ports_.tutorMarks.printFall4(code + 1);
        return;
    }
    ports_.tutorMarks.tutorHintButton(code);
}

void RoundEngine::playWrongPlay() {
    if (labelHint < 0) return;
    ports_.tutorMarks.printFall4(labelHint + 1);
    if (wrongPlaySound && rules.basicTutor == 3) ports_.sounds.playSound(Sound.sndError);
}

}  // namespace bj
