#pragma once
// Chips: tray values, the three ways an amount is laid out in chips, the bet limits.

#include <algorithm>
#include <string>
#include <vector>

namespace bj {

inline constexpr int CHIP_SLOTS = 6;
// The chip value of tray slot 1..6: 1, 5, 25, 100, 500, 1000; 0 outside.
int chipValue(int slot);
// The tray slot of a chip value; 0 for no chip of that value.
int chipSlot(int value);

enum class ChipLaying {
    rebet,      // chips laid for an automatic rebet (initBet)
    payout,     // payout chips of a won hand (scoreToken)
    insurance,  // insurance chips (insuranceToken)
};

// The chip that shows the rest of an amount, for each laying.
int chipFor(ChipLaying laying, double rest);
// The chips laid for an amount, largest first, each handed to layChip(value) in turn. Payout
// and insurance chips stop below 1 (a fraction shows no chip); a rebet lays whole chips for
// the whole amount.
template <class LayChip>
void forEachChip(ChipLaying laying, double amount, LayChip&& layChip) {
    double rest = amount;
    if (laying == ChipLaying::rebet) {
        // As many chips of the chosen value as fit, at most 1000 steps.
        for (int step = 0; step < 1000 && rest > 0; ++step) {
            const int value = chipFor(laying, rest);
            const int count = std::max(1, static_cast<int>(rest / value));
            for (int i = 0; i < count; ++i) layChip(value);
            rest -= static_cast<double>(count) * value;
        }
        return;
    }
    while (rest >= 1) {
        const int value = chipFor(laying, rest);
        layChip(value);
        rest -= value;
    }
}
// The same chips as a list.
std::vector<int> chipsFor(ChipLaying laying, double amount);

// The table limits, in the order they are tested; empty when the deal may start.
std::string betLimitMessage(double handBet, double baseBet, double sideBet, int minBet, int maxBet);

// An amount as the table shows it: rounded half up to one decimal, no ".0".
std::string amountText(double amount);

}  // namespace bj
