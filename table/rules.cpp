/*
 * Turns the casino's raw option values and a few player settings into the flat rule copy that a
 * round reads. Most options are carried over or reduced to switches first. Then the side bet may
 * replace part of the table's rules, and face-up dealer cards or the player's own setting may
 * withdraw insurance. These later steps overwrite earlier fields, so their order decides the
 * result.
 */
#include "table/rules.h"

#include "app/setting_ids.h"

namespace bj {

// A lower sensitivity asks for a harder shake: 50 gives 0.8 + 0.025 * 50 = 2.05 g.
double shakeThreshold(double sensitivity) { return 0.8 + 0.025 * (100 - sensitivity); }

// Fields not assigned here, such as numBurnCards, keep what the casino's options gave them.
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
    // Allowing more than one double implies doubling on any number of cards, since the hand has
    // already grown after the first.
    r.dDownAnyNumCards = toBoolean(in.doubledownOnAnyNumberOfCards) || r.dDownNTimes > 1;
    r.ddRescue = toBoolean(in.doubledownRescue);
    r.aceAceBJ = toBoolean(in.twoAcesBlackjack);
    r.h17 = toBoolean(in.dealerHitsOnSoft17);
    r.hsa = toBoolean(in.hitSplitAces);
    r.splitHandsAllowed = in.splitHandsAllowed;
    r.bjWin = in.blackjackOptions;
    // With a penetration of 0 no cards are burned, whatever the option says.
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

    // Set before the switch, because Double Attack replaces both with 2.5 and 5:2.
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
        // Double Attack has reset dealerCardsUp to 0 by now, so its peek rule 2 is not overwritten
        // here.
        r.peekRule = 3;
        r.offerInsurance = false;
    }
    // The player's setting can only withdraw the offer, never add one the casino lacks.
    if (in.askInsuranceSetting == 0) r.offerInsurance = false;
    return r;
}

}  // namespace bj
