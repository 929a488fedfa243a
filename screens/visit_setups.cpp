/*
 * Translates stored casino rules and the player's settings into the plain structs that a table
 * visit runs on. ruleInputsOf() makes the rule part, casinoVisitSetup() adds bet limits, shoe,
 * pace and look around it, and challengeVisitSetup() takes such a setup and overrides what a
 * challenge fixes. The casino comes in as a parameter, but the player's settings are read from the
 * global arrays at the time of the call, so a setup does not follow later edits.
 */
#include "screens/visit_setups.h"

#include <utility>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "table/shoe.h"

namespace bj {

namespace {
constexpr int CASINO_OF_CHALLENGES = 1;
constexpr int CHALLENGE_MIN_BET = 10;
constexpr int CHALLENGE_MAX_BET = 20;
}  // namespace

RuleInputs ruleInputsOf(const CasinoRules& casino) {
    const auto rule = [&casino](int id) { return static_cast<int>(casino[id].value); };
    RuleInputs in;
    in.dealerFirstCardsFaceUp = rule(CASINO_DEALER_FIRST_CARDS_FACE_UP);
    in.dealerAskInsurance = rule(CASINO_DEALER_ASK_INSURANCE);
    in.blackjackPays = rule(CASINO_BLACKJACK_PAYS);
    in.surrenderOptions = rule(CASINO_SURRENDER_OPTIONS);
    in.dealerPeeksOn = rule(CASINO_DEALER_PEAKS_ON);
    in.noHoleCard = rule(CASINO_NO_HOLE_CARD);
    in.doubledownOn = rule(CASINO_DOUBLEDOWN_ON);
    in.doubledownAfterSplit = rule(CASINO_DOUBLEDOWN_AFTER_SPLIT);
    in.doubledownOnAnyNumberOfCards = rule(CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS);
    in.doubledownNTimes = rule(CASINO_DOUBLEDOWN_N_TIMES);
    in.doubledownRescue = rule(CASINO_DOUBLEDOWN_RESCUE);
    in.twoAcesBlackjack = rule(CASINO_2_ACES_BLACKJACK);
    in.dealerHitsOnSoft17 = rule(CASINO_DEALER_HITS_ON_SOFT17);
    in.hitSplitAces = rule(CASINO_HIT_SPLIT_ACES);
    in.splitHandsAllowed = rule(CASINO_SPLIT_HANDS_ALLOWED);
    in.blackjackOptions = rule(CASINO_BLACKJACK_OPTIONS);
    in.burnCards = rule(CASINO_BURN_CARDS);
    in.players21AlwaysWins = rule(CASINO_PLAYERS_21_ALWAYS_WINS);
    in.charlie = rule(CASINO_CHARLIE);
    in.bonus777_678 = rule(CASINO_777_678);
    in.superBonus = rule(CASINO_SUPER_BONUS);
    in.card5_21Pays = rule(CASINO_5_CARD_21_PAYS);
    in.card6_21Pays = rule(CASINO_6_CARD_21_PAYS);
    in.card7_21Pays = rule(CASINO_7_CARD_21_PAYS);
    in.cards6Totaling20Pays = rule(CASINO_6_CARDS_TOTALING_20_PAYS);
    in.sideBet = rule(CASINO_SIDE_BET);
    in.bustPushOn = rule(CASINO_BUST_PUSH_ON);
    in.dealerWinsTies = rule(CASINO_DEALER_WINS_TIES);
    in.ace1InPredouble = rule(CASINO_ACE_1_IN_PREDOUBLE);
    in.charliePays = rule(CASINO_CHARLIE_PAYS);
    in.playerPaysOnDealerBlackjack = rule(CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK);
    in.showBurnCards = rule(CASINO_SHOW_BURN_CARDS);
    // From here on the inputs come from the player's settings and not from the casino passed in,
    // so two calls with the same casino can give different results. Insurance has an input on each
    // side, the casino's rule above and this setting; both are handed on without being combined
    // here.
    in.askInsuranceSetting = static_cast<int>(dealerSettings[DEALER_ASK_INSURANCE]);
    in.basicStrategyTutor = static_cast<int>(tutorSettings[TUTOR_BASIC_STRATEGY]);
    in.automaticBet = static_cast<int>(interfaceSettings[INTERFACE_AUTOMATIC_BET]);
    in.shakeSensitivity = static_cast<int>(interfaceSettings[INTERFACE_SHAKE_SENSITIVITY]);
    return in;
}

RuleInputs ruleInputsFromSettings() { return ruleInputsOf(casinoSettings); }

VisitSetup casinoVisitSetup(int casinoId, const CasinoRules& casino) {
    const auto rule = [&casino](int id) { return static_cast<int>(casino[id].value); };
    VisitSetup s;
    s.casinoId = casinoId;
    s.rules = ruleInputsOf(casino);
    // The caption is looked up by the option number already converted in s.rules, so the rules
    // must be filled in first.
    s.playerPaysCaption = casino[CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK].optionCaption(
        s.rules.playerPaysOnDealerBlackjack);
    s.minBet = rule(CASINO_MIN_BET);
    s.maxBet = rule(CASINO_MAX_BET);
    s.shoe.decks = rule(CASINO_NUMBER_DECKS);
    s.shoe.penetrationOption = rule(CASINO_PENETRATION);
    // Either condition is enough to leave the tens out: the casino's Spanish deck flag, or double
    // attack as its side bet.
    s.shoe.noTens = toBoolean(casino[CASINO_SPANISH_DECK].value) ||
                    rule(CASINO_SIDE_BET) == SIDE_BET_DOUBLE_ATTACK;
    s.shoe.aceOnly11 = rule(CASINO_ACE_ONLY_11);
    // The setting counts as on only at exactly 1, as does DEALER_SAY_ACTION below.
    s.shoe.trueRandom = dealerSettings[DEALER_TRG] == 1;
    s.pace.delayOnMove = static_cast<int>(dealerSettings[DEALER_DELAY_ON_MOVE]);
    s.pace.nextDeal = static_cast<int>(dealerSettings[DEALER_NEXT_DEAL]);
    s.pace.sayAction = dealerSettings[DEALER_SAY_ACTION] == 1;
    s.look = {.tableColor = rule(CASINO_TABLE_COLOR),
              .cardBack = rule(CASINO_CARD_BACKFACE),
              .cutCardColor = rule(CASINO_CUTCARD_COLOR),
              .name = casino[CASINO_NAME].text};
    return s;
}

VisitSetup challengeVisitSetup(const CasinoRules& casino1, std::vector<int> shoe) {
    // This call fills the whole setup, so the overrides have to come after it. What they do not
    // touch stays as for an ordinary visit: the rules, the pace, the look and the remaining shoe
    // options, including those that come from the player's own settings.
    VisitSetup s = casinoVisitSetup(CASINO_OF_CHALLENGES, casino1);
    s.isChallange = true;
    s.minBet = CHALLENGE_MIN_BET;
    s.maxBet = CHALLENGE_MAX_BET;
    // casinoVisitSetup() has just copied the player's DEALER_TRG setting into this flag; without
    // the override a player who has it at 1 would carry it into the challenge.
    s.shoe.trueRandom = false;
    // The vector was taken by value and is moved on, so a caller that moves its own in pays for no
    // copy of the cards.
    s.shoe.given = std::move(shoe);
    return s;
}

}  // namespace bj
