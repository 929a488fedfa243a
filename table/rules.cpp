#include "table/rules.h"

#include "app/records.h"
#include "app/setting_ids.h"

namespace bj {

double shakeThreshold(double sensitivity) { return 0.8 + 0.025 * (100 - sensitivity); }

void doubleAttackRules(TableRules& r, const std::string& insurancePaysText) {
    r.doubleAttack = true;
    r.noHole = 1;
    r.peekRule = 2;
    r.insurancePays = 2.5;
    r.insuranceText = insurancePaysText + " 5:2";
    r.h17 = false;
    r.surrenderRule = 5;
    r.charlie = 1;
    r.dDown = 5;
    r.dDownSplit = true;
    r.hsa = false;
    r.splitHandsAllowed = 3;
    r.dealerCardsUp = 0;
    r.blackJackPay = 2;
}

RuleInputs ruleInputsFromSettings() {
    const auto rule = [](int id) { return static_cast<int>(casinoSettings[id].value); };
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
    in.askInsuranceSetting = static_cast<int>(dealerSettings[DEALER_ASK_INSURANCE]);
    in.basicStrategyTutor = static_cast<int>(tutorSettings[TUTOR_BASIC_STRATEGY]);
    in.automaticBet = static_cast<int>(interfaceSettings[INTERFACE_AUTOMATIC_BET]);
    in.shakeSensitivity = static_cast<int>(interfaceSettings[INTERFACE_SHAKE_SENSITIVITY]);
    return in;
}

TableRules tableRulesFrom(const RuleInputs& in, int penetrationPct,
                          const std::string& insurancePaysText) {
    TableRules r;
    r.dealerCardsUp = in.dealerFirstCardsFaceUp;
    r.offerInsurance = toBoolean(in.dealerAskInsurance);
    r.blackJackPay = in.blackjackPays == 1 ? 2 : in.blackjackPays;
    r.surrenderRule = in.surrenderOptions;
    r.peekRule = in.dealerPeeksOn;
    r.noHole = in.noHoleCard;
    r.dDown = in.doubledownOn;
    r.dDownSplit = toBoolean(in.doubledownAfterSplit);
    r.dDownNTimes = in.doubledownNTimes;
    r.dDownAnyNumCards = toBoolean(in.doubledownOnAnyNumberOfCards) || r.dDownNTimes > 1;
    r.ddRescue = toBoolean(in.doubledownRescue);
    r.aceAceBJ = toBoolean(in.twoAcesBlackjack);
    r.h17 = toBoolean(in.dealerHitsOnSoft17);
    r.hsa = toBoolean(in.hitSplitAces);
    r.splitHandsAllowed = in.splitHandsAllowed;
    r.bjWin = in.blackjackOptions;
    r.numBurnCards = penetrationPct == 0 ? 0 : in.burnCards;
    r.player21alwaysWin = toBoolean(in.players21AlwaysWins);
    r.charlie = in.charlie;
    r.bonus777_678 = toBoolean(in.bonus777_678);
    r.bonusSuper = toBoolean(in.superBonus);
    r.bonus21_n_cards[1] = in.card5_21Pays;
    r.bonus21_n_cards[2] = in.card6_21Pays;
    r.bonus21_n_cards[3] = in.card7_21Pays;
    r.bonus20_6_cards = in.cards6Totaling20Pays;
    r.bustPushOn = in.bustPushOn;
    r.dealerWinsTies = toBoolean(in.dealerWinsTies);
    r.acePreDouble = toBoolean(in.ace1InPredouble);
    r.charliePays = in.charliePays;
    r.playerPaysOnDealerBJ = in.playerPaysOnDealerBlackjack;
    r.showBurnCards = toBoolean(in.showBurnCards);
    r.basicTutor = in.basicStrategyTutor;
    r.reBet = toBoolean(in.automaticBet);
    r.shakeThreshold = shakeThreshold(in.shakeSensitivity);

    r.insurancePays = 2;
    r.insuranceText = insurancePaysText + " 2:1";
    switch (in.sideBet) {
        case SIDE_BET_DOUBLE_ATTACK:
            doubleAttackRules(r, insurancePaysText);
            break;
        case SIDE_BET_LUCKY_LADIES:
            r.sbLuckyL = true;
            break;
        case SIDE_BET_SUPER_7:
            r.sbSuper7 = true;
            break;
        case SIDE_BET_BLACKJACK:
            r.sbBlackjack = true;
            break;
        default:
            break;
    }
    // Face-up dealer cards leave nothing to insure and nothing to peek at.
    if (r.dealerCardsUp == 1) {
        r.peekRule = 3;
        r.offerInsurance = false;
    }
    if (in.askInsuranceSetting == 0) r.offerInsurance = false;
    return r;
}

}  // namespace bj
