#pragma once
// The table's copy of the casino's house rules: plain values the round reads instead of
// the rule records, with the meaning of every option value fixed here.

#include <string>

namespace bj {

// The two sides of the table; also a card's holder while it lies on the table, and the
// outcome of a settlement (with WINNER_PUSH).
inline constexpr int SIDE_DEALER = 1;
inline constexpr int SIDE_PLAYER = 2;
inline constexpr int WINNER_PUSH = 3;

// The casino rule options that the table reads, by the option's 1-based position.
inline constexpr int PENETRATION_NO_CUT_CARD = 1;  // reshuffle after every round
inline constexpr int PENETRATION_CSM = 11;         // continuous shuffling machine
inline constexpr int SIDE_BET_DOUBLE_ATTACK = 2;
inline constexpr int SIDE_BET_LUCKY_LADIES = 3;
inline constexpr int SIDE_BET_SUPER_7 = 4;
inline constexpr int SIDE_BET_BLACKJACK = 5;

// A switch rule is on when its value is 1; any other value is off.
inline bool toBoolean(double value) { return value == 1; }

// Rule option 1..6 to the multiplier of the stake: 0, 1, 1.2, 1.5, 2, 3; 0 outside.
inline double payoutMultipliers(int option) {
    static constexpr double MULTIPLIERS[] = {0, 0, 1, 1.2, 1.5, 2, 3};
    return option >= 1 && option <= 6 ? MULTIPLIERS[option] : 0;
}

// The acceleration (in g) above which a shake counts, for a sensitivity of 1..100
// (INTERFACE_SHAKE_SENSITIVITY): 0.8 at 100, the most sensitive.
double shakeThreshold(double sensitivity);

// The raw values the rule copy reads: the casino's rules, named after their ids, and
// the few player settings that shape a visit.
struct RuleInputs {
    int dealerFirstCardsFaceUp = 0;
    int dealerAskInsurance = 1;
    int blackjackPays = 4;
    int surrenderOptions = 1;
    int dealerPeeksOn = 1;
    int noHoleCard = 1;
    int doubledownOn = 5;
    int doubledownAfterSplit = 1;
    int doubledownOnAnyNumberOfCards = 0;
    int doubledownNTimes = 1;
    int doubledownRescue = 0;
    int twoAcesBlackjack = 0;
    int dealerHitsOnSoft17 = 0;
    int hitSplitAces = 0;
    int splitHandsAllowed = 3;
    int blackjackOptions = 1;
    int burnCards = 0;
    int players21AlwaysWins = 0;
    int charlie = 0;
    int bonus777_678 = 0;
    int superBonus = 0;
    int card5_21Pays = 0;
    int card6_21Pays = 0;
    int card7_21Pays = 0;
    int cards6Totaling20Pays = 0;
    int sideBet = 0;
    int bustPushOn = 1;
    int dealerWinsTies = 0;
    int ace1InPredouble = 0;
    int charliePays = 0;
    int playerPaysOnDealerBlackjack = 0;
    int showBurnCards = 0;
    // Player settings.
    int askInsuranceSetting = 1;  // DEALER_ASK_INSURANCE
    int basicStrategyTutor = 0;   // TUTOR_BASIC_STRATEGY
    int automaticBet = 0;         // INTERFACE_AUTOMATIC_BET
    int shakeSensitivity = 50;    // INTERFACE_SHAKE_SENSITIVITY
};

// The rule copy, under the names the round engine uses.
struct TableRules {
    int dealerCardsUp = 0;
    bool offerInsurance = false;
    int blackJackPay = 2;
    int surrenderRule = 1;
    int peekRule = 1;
    int noHole = 1;
    int dDown = 1;
    bool dDownSplit = false;
    bool dDownAnyNumCards = false;
    int dDownNTimes = 1;
    bool ddRescue = false;
    bool aceAceBJ = false;
    bool h17 = false;
    bool hsa = false;
    int splitHandsAllowed = 0;
    int bjWin = 1;
    int numBurnCards = 0;
    bool player21alwaysWin = false;
    int charlie = 0;
    bool bonus777_678 = false;
    bool bonusSuper = false;
    int bonus21_n_cards[4] = {0, 0, 0, 0};  // [1] five, [2] six, [3] seven cards
    int bonus20_6_cards = 0;
    bool doubleAttack = false;
    bool sbLuckyL = false;
    bool sbSuper7 = false;
    bool sbBlackjack = false;
    int bustPushOn = 1;  // 1 a bust loses at once; 2, 3 it waits for the dealer and may push
    bool dealerWinsTies = false;
    bool acePreDouble = false;  // aces held before a double count only 1
    int charliePays = 0;
    int playerPaysOnDealerBJ = 0;  // above 1: the option of the extra payment
    bool showBurnCards = false;
    double insurancePays = 2;
    std::string insuranceText;
    int basicTutor = 0;
    bool reBet = false;
    double shakeThreshold = 0;
};

// The rule copy of a visit. penetrationPct is the visit's (0 without a cut card);
// insurancePaysText is the "INSURANCE PAYS" caption the two ratios are appended to.
TableRules tableRulesFrom(const RuleInputs& in, int penetrationPct,
                          const std::string& insurancePaysText);

// The Double Attack table's overrides, applied after the copy.
void doubleAttackRules(TableRules& rules, const std::string& insurancePaysText);

}  // namespace bj
