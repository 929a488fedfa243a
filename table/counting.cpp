#include "table/counting.h"

#include <array>
#include <experimental/simd>
#include <string>
#include <vector>

#include "app/records.h"
#include "app/setting_ids.h"
#include "table/round.h"

namespace bj {

// Columns: 2, 3, 4, 5, 6, 7, 8, 9, 10, A, J, Q, K; the faces carry the ten's tag.
const IdTable<IdTable<int, COUNT_RANKS>, COUNT_SYSTEMS> countS = {
    {0, 0, 0, 1, 0, 0, 0, 0, 0, -1, 0, 0, 0},      {1, 1, 1, 1, 1, 1, 0, 0, -1, -1, -1, -1, -1},
    {0, 1, 1, 1, 1, 1, 0, 0, -1, -1, -1, -1, -1},  {1, 1, 1, 1, 1, 0, 0, 0, -1, -1, -1, -1, -1},
    {0, 1, 1, 1, 1, 0, 0, 0, -1, 0, -1, -1, -1},   {1, 1, 2, 2, 1, 1, 0, 0, -2, 0, -2, -2, -2},
    {1, 2, 2, 2, 2, 1, 0, -1, -2, -1, -2, -2, -2}, {1, 1, 2, 2, 2, 1, 0, 0, -2, -1, -2, -2, -2},
    {1, 2, 2, 2, 2, 1, 0, 0, -2, -1, -2, -2, -2},  {1, 1, 2, 2, 2, 1, 0, -1, -2, 0, -2, -2, -2},
    {1, 2, 2, 2, 2, 1, 0, 0, -2, -2, -2, -2, -2},  {1, 2, 2, 3, 2, 2, 1, -1, -3, 0, -3, -3, -3},
    {2, 2, 2, 3, 2, 1, 0, -1, -2, -2, -2, -2, -2}, {1, 2, 2, 3, 2, 1, 0, -1, -2, -2, -2, -2, -2},
    {2, 3, 3, 4, 3, 2, 0, -1, -3, -4, -3, -3, -3},
};

int countStart(int system, int decks) {
    if (system == 2 || system == 9) return -4 * (decks - 1);
    if (system == 13) return -2 * decks;
    return 0;
}

std::optional<int> trueCount(int running, int decks, int cardsUsed) {
    const int cardsLeft = decks * 52 - cardsUsed;
    if (cardsLeft <= 0) return std::nullopt;
    // running * 52 / cardsLeft + 1/2, floored, in whole numbers so a half is exact. The
    // division truncates towards zero: a negative quotient with a remainder is one too high.
    const int num = 2 * 52 * running + cardsLeft;
    const int den = 2 * cardsLeft;
    return num / den - (num % den < 0);
}

void resetCounts(CountTable& countRun, CountTable& countTrue, int decks) {
    for (int s = 1; s <= COUNT_SYSTEMS; ++s) countRun[s] = countStart(s, decks);
    countTrue.fill(0);
}

void addCardToCounts(CountTable& countRun, CountTable& countTrue, int cardValue, int decks,
                     int cardsUsed) {
    if (cardValue < 2 || cardValue > 14) return;
    const int column = cardValue - 1;
    for (int s = 1; s <= COUNT_SYSTEMS; ++s) {
        countRun[s] += countS[s][column];
        if (auto t = trueCount(countRun[s], decks, cardsUsed)) countTrue[s] = *t;
    }
}

void Counts::reset(int decks) {
    for (int s = 1; s <= COUNT_SYSTEMS; ++s) run_[s] = countStart(s, decks);
    mode_ = TrueCounts::zero;
}

namespace {
// A card's tags in every system side by side, slot 0 unused: a row adds to the running counts
// a vector at a time.
using Lanes = std::experimental::fixed_size_simd<int, COUNT_SYSTEMS + 1>;
const auto TAGS_BY_VALUE = [] {
    std::array<std::array<int, COUNT_SYSTEMS + 1>, 15> byValue{};
    for (int value = 2; value <= 14; ++value)
        for (int s = 1; s <= COUNT_SYSTEMS; ++s) byValue[value][s] = countS[s][value - 1];
    return byValue;
}();
}  // namespace

void Counts::keepTrueCounts() {
    for (int s = 1; s <= COUNT_SYSTEMS; ++s) kept_[s] = trueCount(s);
    mode_ = TrueCounts::kept;
}

void Counts::add(int cardValue, int decks, int cardsUsed) {
    if (cardValue < 2 || cardValue > 14) return;
    const bool fullCardLeft = decks * 52 - cardsUsed > 0;
    // No full card left: the true counts stay what they were before this card.
    if (!fullCardLeft && mode_ == TrueCounts::fromRunning) keepTrueCounts();
    constexpr auto aligned = std::experimental::element_aligned;
    Lanes run(run_.data(), aligned);
    run += Lanes(TAGS_BY_VALUE[cardValue].data(), aligned);
    run.copy_to(run_.data(), aligned);
    if (fullCardLeft) {
        decks_ = decks;
        cardsUsed_ = cardsUsed;
        mode_ = TrueCounts::fromRunning;
    }
}

int Counts::trueCount(int system) const {
    switch (mode_) {
        case TrueCounts::zero:
            return 0;
        case TrueCounts::kept:
            return kept_[system];
        case TrueCounts::fromRunning:
            break;
    }
    return bj::trueCount(run_[system], decks_, cardsUsed_).value_or(0);
}

// ---- the table's counts

void RoundEngine::initCount() {
    counts_.reset(decks());
    printCounts();
}

void RoundEngine::countCard(int cardValue) {
    counts_.add(cardValue, decks(), cardsUsed);
    printCounts();
}

void RoundEngine::initCountOnTable() {
    const std::vector<int>& dealer = hand(SIDE_DEALER, 1).cardNumber;
    for (size_t i = 0; i < dealer.size(); ++i) {
        // The hole card is counted when it is turned.
        if (i == 1 && showFacedown) continue;
        countCard(card[dealer[i]].value);
    }
    for (int h = 1; h <= PLAYER_HANDS; ++h)
        for (int id : hand(SIDE_PLAYER, h).cardNumber) countCard(card[id].value);
}

int RoundEngine::countingSystem() const {
    const int system = static_cast<int>(tutorSettings[TUTOR_COUNTING_SYSTEM]);
    return CountTable::contains(system) ? system : 1;
}

void RoundEngine::printCounts() {
    if (isChallange) return;
    const int s = countingSystem();
    if (tutorSettings[TUTOR_TRUE_COUNT] == 1)
        ports_.presenter.printCountTrue(isBalanced(s) ? std::to_string(countTrue(s)) : "x");
    if (tutorSettings[TUTOR_RUNNING_COUNT] == 1) ports_.presenter.printCountRun(countRun(s));
}

}  // namespace bj
