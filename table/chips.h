#pragma once
// Chips: tray values, the three ways an amount is laid out in chips, the bet limits.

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
// The chips laid for an amount, largest first. Payout and insurance chips stop below 1
// (a fraction shows no chip); a rebet lays whole chips for the whole amount.
std::vector<int> chipsFor(ChipLaying laying, double amount);

// The table limits, in the order they are tested; empty when the deal may start.
std::string betLimitMessage(double handBet, double baseBet, double sideBet, int minBet, int maxBet);

// An amount as the table shows it: rounded half up to one decimal, no ".0".
std::string amountText(double amount);

}  // namespace bj
