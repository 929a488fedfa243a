// The round engine's basic-strategy chart for the visit's rules.

#include "table/round.h"
#include "table/strategy.h"

namespace bj {

void RoundEngine::createBasicStrategy() {
    basic0 = bj::createBasic0();
    b = bj::createBasicStrategy(chartRulesOf(rules, decks()));
}

}  // namespace bj
