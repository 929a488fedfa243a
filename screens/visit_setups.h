#pragma once
// The setups the table scene hands a visit: from the casino's stored rules and the player's
// settings, or for a challenge from the lobby's shoe.

#include <vector>

#include "app/records.h"
#include "table/visit_setup.h"

namespace bj {

using CasinoRules = IdTable<CasinoRule, CASINO_RULES_COUNT>;

// The rule copy's inputs: the casino's rules and the player's table settings.
RuleInputs ruleInputsOf(const CasinoRules& casino);
// The inputs from the rules casinoSettings holds.
RuleInputs ruleInputsFromSettings();

// A visit at a casino with these rules: its bet limits, its shoe shuffled here.
VisitSetup casinoVisitSetup(const CasinoRules& casino);
// A challenge at a casino with these rules (casino 1's): 10 to 20 a hand, the lobby's shoe
// dealt as it stands, never a true-random order.
VisitSetup challengeVisitSetup(const CasinoRules& casino, std::vector<int> shoe);

}  // namespace bj
