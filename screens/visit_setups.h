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

// A visit at casino casinoId, whose rules these are: its bet limits, its shoe shuffled here.
VisitSetup casinoVisitSetup(int casinoId, const CasinoRules& casino);
// A challenge at casino 1, whose rules these are: 10 to 20 a hand, the lobby's shoe dealt as
// it stands, never a true-random order.
VisitSetup challengeVisitSetup(const CasinoRules& casino1, std::vector<int> shoe);

}  // namespace bj
