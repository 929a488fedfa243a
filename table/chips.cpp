/*
 * Converts between tray slots, chips and amounts, and words the bet limits, without keeping state.
 * chipFor chooses a single chip; forEachChip in the header calls it again with what is left after
 * each step, and chipsFor collects the result.
 */
#include "table/chips.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace bj {

int chipValue(int slot) {
    static constexpr int kValues[] = {0, 1, 5, 25, 100, 500, 1000};
    return slot >= 1 && slot <= CHIP_SLOTS ? kValues[slot] : 0;
}

int chipSlot(int value) {
    for (int slot = 1; slot <= CHIP_SLOTS; ++slot)
        if (chipValue(slot) == value) return slot;
    return 0;
}

int chipFor(ChipLaying laying, double rest) {
    // A fraction also gets a 1 chip, which is how a rebet of 2.5 ends up as three of them.
    if (rest < 5) return 1;
    if (rest < 25) return 5;
    if (rest < 100) return 25;
    if (rest < 500) return 100;
    // A rebet and insurance never lay chips above 500; payouts show 500 and 1000 chips.
    if (rest == 500) return laying == ChipLaying::payout ? 500 : 100;
    if (rest < 1000) return 500;
    // For 1200 a payout shows 1000, 100, 100, while a rebet lays 500, 500, 100, 100.
    return laying == ChipLaying::payout ? 1000 : 500;
}

std::vector<int> chipsFor(ChipLaying laying, double amount) {
    std::vector<int> chips;
    forEachChip(laying, amount, [&](int value) { chips.push_back(value); });
    return chips;
}

std::string betLimitMessage(double handBet, double baseBet, double sideBet, int minBet,
                            int maxBet) {
    if (handBet < minBet) return "MINIMUM BET IS " + std::to_string(minBet) + "!";
    if (handBet > maxBet) return "MAXIMUM BET IS " + std::to_string(maxBet) + "!";
    // The side bet is held against baseBet, while the table limits above test handBet.
    if (sideBet > baseBet) return "SIDEBET CANNOT BE GREATER THAN BET!";
    if (sideBet > 50) return "SIDEBET CANNOT BE GREATER THAN 50!";
    return "";
}

std::string amountText(double amount) {
    const double tenths = std::floor(amount * 10 + 0.5);
    // Decided after rounding: 7.96 becomes 80 tenths and prints as "8", 12.25 becomes 123 and
    // prints as "12.3".
    const int decimals = std::fmod(tenths, 10) == 0 ? 0 : 1;
    // to_chars writes what printf's "%.0f" / "%.1f" would, at a fraction of its cost; the
    // buffer holds the largest double in full.
    char text[std::numeric_limits<double>::max_exponent10 + 8];
    const auto end = std::to_chars(std::begin(text), std::end(text), tenths / 10,
                                   std::chars_format::fixed, decimals)
                         .ptr;
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(text, end);
}

}  // namespace bj
