// Settlement: one hand against the dealer, the dealer's blackjack, the bonus hands, the
// side bets, and the hands left open when the table is left.
#include <algorithm>
#include <string>

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/utils.h"
#include "table/achievements_table.h"
#include "table/dealer_rules.h"
#include "table/round.h"
#include "table/settlement.h"

namespace bj {

namespace {
constexpr int OUTCOME_PHRASE_MS = 600;

CardFace faceOf(int cardId) { return CardFace{card[cardId].value, card[cardId].suit}; }
}  // namespace

// ---- casino counters ----

void RoundEngine::addCasinoHand() { ports_.store.addCasinoHand(setup_.casinoId); }

void RoundEngine::addCasinoWinnings(double amount) {
    ports_.store.addCasinoWinnings(setup_.casinoId, amount);
}

// ---- the dealer's blackjack ----

bool RoundEngine::checkBlackJackDealer() {
    if (!isBlackjackHand(hand(SIDE_DEALER, 1))) {
        if (insuranceTaken && !insuranceDecided) {
            insuranceDecided = true;
            addStatistic(STATISTICS_INSURANCES_LOST, 1);
        }
        blackjackFlags.dealer = false;
        return false;
    }
    settleDealerBlackjack();
    return true;
}

// Out of line: a dealer hand that is no blackjack is checked without the frame its settlement
// needs.
[[gnu::noinline]] void RoundEngine::settleDealerBlackjack() {
    activeSide = SIDE_DEALER;
    blackjackFlags.dealer = true;
    const HandRecord& h = hand(SIDE_PLAYER, currentHand);
    // A hand already settled (a bust on a table without a hole card, waiting for the
    // insurance) is not settled again: the blackjack decides only the insurance then.
    const bool settles = !h.isDeclared && !h.cardNumber.empty();
    std::string suffix;
    const int pays = rules.playerPaysOnDealerBJ;
    if (settles && pays > 1) {
        bankroll -= baseBet * payoutMultipliers(pays);
        suffix = " - YOU PAY " + setup_.playerPaysCaption + "!";
        printBankroll();
    }
    ports_.sounds.soundEffect(GE_DEALERS_BLACKJACK, Sound.sndBJ_dealer);
    ports_.sounds.dealerPhrase(DEALER_SOUNDS_BLACKJACK, DS_DEALER_BLACKJACK);
    ports_.texts.printFall(TextLine::upper, BLACKJACK + suffix, LineColour::yellow);
    skipNextHandValue = true;
    if (insuranceTaken) {
        if (!insurancePaid && rules.peekRule == 3 && rules.noHole == 1) insuranceDo();
        if (!insuranceDecided) {
            insuranceDecided = true;
            addStatistic(STATISTICS_INSURANCES_WON, 1);
        }
    }
    addStatistic(STATISTICS_DEALER_BJ, 1);
    // The top prize rises only while the side bet is still to be paid with a hand.
    if (rules.sbLuckyL && intLL == LUCKY_LADIES_TOP && sideBetOpen) {
        intLL = luckyLadiesAgainstDealerBlackjack(intLL);
        ports_.texts.printFall(TextLine::lower,
                               "LUCKY LADIES BONUS X " + std::to_string(intLL) + "!",
                               LineColour::yellow);
        payoutStackIndex = 1;
    }
    if (settles)
        declareWinner(dealerBlackjackOutcome(rules.bjWin, totalsAre21(h.value),
                                             blackjackFlags.player, rules.player21alwaysWin));
    if (rules.noHole == 1) dealerShowFacedown();
}

// ---- bonus hands ----

bool RoundEngine::checkBonusHands() {
    // Every bonus hand holds three cards or more: a hand of two asks none of them.
    const int cards = static_cast<int>(hand(SIDE_PLAYER, currentHand).cardNumber.size());
    if (cards < 3) return false;
    return checkLongHand(cards);
}

// Out of line: a hand of two cards leaves checkBonusHands without a frame.
[[gnu::noinline]] bool RoundEngine::checkLongHand(int cards) {
    // A bonus is looked for only under its own rule and for the number of cards it counts: most
    // tables pay none of them, and the hand is then asked without a call.
    if (ddTimes == 0 && cards == 6 && rules.bonus20_6_cards > 1 && check20_6_cards()) return true;
    if (splitsDone == 0) {
        // Of the n-card 21 bonuses only the one of the hand's own number of cards can apply.
        if (cards >= 5 && cards <= 7 && rules.bonus21_n_cards[cards - 4] > 1 &&
            check21_n_cards(cards))
            return true;
        if (isCharlieF() && checkCharlie()) return true;
    }
    return ddTimes == 0 && check777_678();
}

// Asked of a hand of six cards under the rule that pays the six-card 20.
bool RoundEngine::check20_6_cards() {
    if (!isHandValue(SIDE_PLAYER, 20)) return false;
    isBonus20_6_cards = true;
    ports_.texts.printFall(TextLine::upper, "6 - CARD 20 BONUS !", LineColour::plain);
    declareWinner(SIDE_PLAYER);
    return true;
}

// Asked of a hand of n cards (5 to 7) under the rule that pays the n-card 21.
bool RoundEngine::check21_n_cards(int n) {
    if (!isHandValue(SIDE_PLAYER, 21)) return false;
    isBonus21_n_cards = n;
    ports_.texts.printFall(TextLine::upper, std::to_string(n) + "- CARD 21 BONUS !",
                           LineColour::plain);
    declareWinner(SIDE_PLAYER);
    return true;
}

bool RoundEngine::isCharlieF() const {
    return rules.charlie > 1 &&
           static_cast<int>(tableHands[SIDE_PLAYER][currentHand].cardNumber.size()) ==
               rules.charlie + 4;
}

// Settles a hand that is a Charlie (isCharlieF): it wins at once.
bool RoundEngine::checkCharlie() {
    isCharlie = true;
    activeSide = SIDE_DEALER;
    ports_.texts.printFall(TextLine::lower, CHARLIE, LineColour::yellow);
    ports_.sounds.dealerPhrase(DEALER_SOUNDS_CHARLIE, DS_CHARLIE);
    declareWinner(SIDE_PLAYER);
    dealerShowFacedown();
    return true;
}

bool RoundEngine::check777_678() {
    const HandRecord& h = hand(SIDE_PLAYER, currentHand);
    if (h.cardNumber.size() < 3) return false;
    // Both hands are made of sixes, sevens and eights: a hand with any other card among its
    // first three is neither, and its suits need not be read.
    const auto sixToEight = [&h](size_t i) {
        const int value = card[h.cardNumber[i]].value;
        return value >= 6 && value <= 8;
    };
    const bool sixesToEights = sixToEight(0) && sixToEight(1) && sixToEight(2);
    // Neither hand, on a table that pays neither: most hands leave here.
    if (!sixesToEights && !rules.bonus777_678 && !rules.bonusSuper) return false;
    return checkSevensHand(h, sixesToEights);
}

// Out of line: a hand that leaves check777_678 early needs no frame for the bonus.
[[gnu::noinline]] bool RoundEngine::checkSevensHand(const HandRecord& h, bool sixesToEights) {
    SevensHand sevens;
    if (sixesToEights) {
        const CardFace first[] = {faceOf(h.cardNumber[0]), faceOf(h.cardNumber[1]),
                                  faceOf(h.cardNumber[2])};
        sevens = evaluateSevens(first);
    }
    if (sevens.threeSevens) achievementProcess(ACH_THREE_SEVENS, 1);
    if (!rules.bonus777_678 && !rules.bonusSuper) return false;
    if (sevens.threeSevens && rules.bonusSuper && sevens.suitClass == 3 && dealerUpCard() > 0 &&
        card[dealerUpCard()].value == 7 && splitsDone == 0 && !isDoubled[currentHand]) {
        ports_.texts.printFall(TextLine::upper, " SUPER BONUS !!!", LineColour::plain);
        isSuperBonus = true;
        declareWinner(SIDE_PLAYER);
        return true;
    }
    if (!sevens.threeSevens && !sevens.sixSevenEight) {
        is777_678 = 0;
        return false;
    }
    if (!rules.bonus777_678) return false;
    is777_678 = sevens.suitClass;
    static const char* const RATIO[] = {"", "3:2", "2:1", "3:1"};
    ports_.texts.printFall(
        TextLine::upper,
        std::string(sevens.threeSevens ? "7-7-7" : "6-7-8") + " BONUS " + RATIO[is777_678] + " !",
        LineColour::plain);
    declareWinner(SIDE_PLAYER);
    return true;
}

void RoundEngine::announcePlayerBlackjack() {
    ports_.sounds.soundEffect(GE_PLAYERS_BLACKJACK, Sound.sndBJ_player);
    ports_.sounds.dealerPhrase(DEALER_SOUNDS_BLACKJACK, DS_PLAYER_BLACKJACK);
    ports_.texts.printFall(TextLine::lower, BLACKJACK, LineColour::yellow);
}

// ---- side bets ----

SideBetKind RoundEngine::sideBetKind() const {
    if (rules.doubleAttack) return SideBetKind::BustIt;
    if (rules.sbLuckyL) return SideBetKind::LuckyLadies;
    if (rules.sbSuper7) return SideBetKind::Super7;
    if (rules.sbBlackjack) return SideBetKind::Blackjack;
    return SideBetKind::None;
}

void RoundEngine::checkLuckyLadies() {
    const HandRecord& h = hand(SIDE_PLAYER, 1);
    intLL = 0;
    if (h.cardNumber.size() < 2) return;
    intLL = luckyLadiesMultiplier(isHandValue(SIDE_PLAYER, 20), faceOf(h.cardNumber[0]),
                                  faceOf(h.cardNumber[1]));
    if (intLL > 0)
        ports_.texts.printFall(TextLine::lower, "LUCKY LADIES BONUS X " + std::to_string(intLL),
                               LineColour::yellow);
}

void RoundEngine::checkSuper7() {
    const HandRecord& h = hand(SIDE_PLAYER, 1);
    intLL = 0;
    if (h.cardNumber.empty()) return;
    intLL = super7Multiplier(faceOf(h.cardNumber[0]));
    if (intLL > 0)
        ports_.texts.printFall(TextLine::lower, "SUPER SEVEN BONUS X " + std::to_string(intLL),
                               LineColour::yellow);
}

void RoundEngine::calcBustIt() {
    bustItMultiplier = 0;
    if (!rules.doubleAttack || bet2 <= 0) return;
    std::vector<CardFace> dealer;
    for (int id : tableHands[SIDE_DEALER][1].cardNumber) dealer.push_back(faceOf(id));
    bustItMultiplier = bj::bustItMultiplier(dealer.data(), static_cast<int>(dealer.size()));
}

// ---- one hand's settlement ----

void RoundEngine::declareWinner(int outcome) {
    HandRecord& h = hand(SIDE_PLAYER, currentHand);
    // A settled hand is never settled again.
    if (h.isDeclared) return;
    cancelTableTransitions();
    cancelRoundTimers();
    cancelCardFlights();
    ports_.cards.hideEye();
    if (leavingTable) return;
    const int nextDeal = setup_.pace.nextDeal;
    if (nextDeal > 1 && bankroll >= lastBet)
        ports_.buttons.startNextActionCountdown(nextDeal,
                                                guard(WorkList::roundTimers, [this] { deal(); }));
    achHandSum21(h);
    thinkStart = 0;
    h.isDeclared = true;
    h.isDone = true;
    if (outcome == WINNER_PUSH && rules.dealerWinsTies) outcome = SIDE_DEALER;
    ports_.texts.printFall(TextLine::outcome, WIN_TEXT[outcome], LineColour::plain);
    newDealButtons();
    if (countsCasino()) addCasinoHand();
    achCasinoHands();
    achHandsConsecutiveDays();
    ports_.chips.showSplitBet(false);
    if (isChallange) {
        hands2 += 1;
        ports_.texts.printHand2(hands2);
    }

    const int index = currentHand;
    const bool doubled = isDoubled[index];
    SettlementInput in;
    in.outcome = outcome;
    in.handIndex = index;
    in.handBet = handBets[index];
    in.doubleBet = doubleBets[index];
    in.baseBet = baseBet;
    in.split = h.isSplit;
    in.settledAtBust = bustSettlement;
    const BonusMarkers bonus{isBonus20_6_cards,     isBonus21_n_cards, isCharlie,
                             blackjackFlags.player, is777_678,         isSuperBonus};
    in.bonus = bonus;
    // What a bonus pays is worked out only for a hand that won one.
    const bool bonusWon = outcome == SIDE_PLAYER && isBonusWin(bonus);
    if (bonusWon) {
        BonusPrices prices;
        prices.sixCard20 = payoutMultipliers(rules.bonus20_6_cards);
        prices.nCard21 = {payoutMultipliers(rules.bonus21_n_cards[1]),
                          payoutMultipliers(rules.bonus21_n_cards[2]),
                          payoutMultipliers(rules.bonus21_n_cards[3])};
        prices.charlie = payoutMultipliers(rules.charliePays);
        prices.blackjack = payoutMultipliers(rules.blackJackPay);
        in.bonusWinnings = bonusWinnings(bonus, prices, baseBet);
    }
    // The side bet's kind and multiplier are read only while it is due: settleHand weighs them
    // for a due side bet only.
    in.sideBetDue = sideBetOpen && bet2 > 0;
    in.bet2 = bet2;
    if (in.sideBetDue) in.sideBet = sideBetKind();
    switch (in.sideBet) {
        case SideBetKind::LuckyLadies:
        case SideBetKind::Super7:
            in.sideMultiplier = intLL;
            break;
        case SideBetKind::Blackjack:
            in.sideMultiplier = blackjackFlags.player ? BLACKJACK_SIDE_BET_PAYS : 0;
            break;
        case SideBetKind::BustIt:
            in.sideMultiplier = bustItMultiplier;
            break;
        case SideBetKind::None:
            break;
    }
    in.dealerBlackjack = blackjackFlags.dealer;
    in.noHole = rules.noHole;
    in.blackjackLossTaken = bb1 > 0;
    in.insuranceWon = insuranceTaken && blackjackFlags.dealer;
    // What the insurance pays is shown only when it won.
    if (in.insuranceWon) in.insuranceWinnings = insuranceAmount() * rules.insurancePays;
    const SettlementResult r = settleHand(in);
    // The side bet is settled once per deal, with the deal's first settlement.
    if (in.sideBetDue) sideBetOpen = false;

    bankroll += r.credit;
    handBets[index] = 0;
    doubleBets[index] = 0;
    printBetInPlay();
    if (outcome == SIDE_PLAYER) {
        ports_.sounds.vibrate(VIBR_WIN);
        after(WorkList::roundTimers, OUTCOME_PHRASE_MS,
              [this] { ports_.sounds.dealerPhrase(DEALER_SOUNDS_PLAYER_WIN, DS_YOU_WON); });
        payoutStackIndex += 1;
        winsThisVisit += 1;
        if (winsThisVisit % 5 == 0) shopCoinEarn(1);
        lossStreak = 0;
        tieStreak = 0;
        winStreak += 1;
        noBustStreak += 1;
        addStatistic(STATISTICS_WINS, 1);
        if (doubled) {
            addStatistic(STATISTICS_DD_WINS, 1);
            achDD();
            ddWin += 1;
            if (ddWin > 1) achievementProcess(ACH_TWO_DOUBLES_WON_IN_A_DEAL, 1);
        }
        if (h.isSplit) {
            addStatistic(STATISTICS_SPLIT_WINS, 1);
            achSplit();
        }
        if (winStreak > statistics[STATISTICS_WIN_STREAK].value)
            setStatistic(STATISTICS_WIN_STREAK, winStreak);
        achWinStreak();
        if (r.sideBetPaid) {
            ports_.texts.printFall(TextLine::lower,
                                   "BUST BONUS X " + std::to_string(bustItMultiplier),
                                   LineColour::yellow);
            bustItMultiplier = 0;
        }
        if (bonusWon) {
            shopCoinEarn(2);
            isBonus20_6_cards = false;
            isBonus21_n_cards = 0;
            isCharlie = false;
            is777_678 = 0;
            isSuperBonus = false;
        }
        if (countsCasino()) addCasinoWinnings(r.counted);
        addStatistic(STATISTICS_PROFIT, r.counted);
        score(r.floating);
        // Only a best bankroll that the statistics keep is celebrated.
        if (statisticsCount() && bankroll > statistics[STATISTICS_HIGHEST_BANKROLL].value) {
            animateBestBankroll();
            setStatistic(STATISTICS_HIGHEST_BANKROLL, bankroll);
        }
        if (surrenderAdvised) addStatistic(STATISTICS_SURRENDERING_SAVINGS, r.savings);
        achBankrollTo();
        achWinAmmount1Hand(r.net);
    } else if (outcome == SIDE_DEALER) {
        ports_.sounds.vibrate(VIBR_LOSS);
        after(WorkList::roundTimers, OUTCOME_PHRASE_MS,
              [this] { ports_.sounds.dealerPhrase(DEALER_SOUNDS_DEALER_WIN, DS_DEALER_WON); });
        winStreak = 0;
        tieStreak = 0;
        lossStreak += 1;
        if (lossStreak > statistics[STATISTICS_LOSS_STREAK].value)
            setStatistic(STATISTICS_LOSS_STREAK, lossStreak);
        if (doubled) addStatistic(STATISTICS_DD_LOSES, 1);
        if (h.isSplit) addStatistic(STATISTICS_SPLIT_LOSES, 1);
        if (!h.isBust) noBustStreak += 1;
        if (r.blackjackLossTaken) bb1 = 1;
        if (surrenderAdvised) addStatistic(STATISTICS_SURRENDERING_SAVINGS, r.savings);
        addStatistic(STATISTICS_LOSES, 1);
        if (countsCasino()) addCasinoWinnings(r.counted);
        addStatistic(STATISTICS_PROFIT, r.counted);
        score(r.floating);
    } else {
        after(WorkList::roundTimers, OUTCOME_PHRASE_MS,
              [this] { ports_.sounds.dealerPhrase(DEALER_SOUNDS_PUSH, DS_PUSH); });
        winStreak = 0;
        lossStreak = 0;
        tieStreak += 1;
        if (surrenderAdvised) addStatistic(STATISTICS_SURRENDERING_SAVINGS, r.savings);
        if (tieStreak > statistics[STATISTICS_TIE_STREAK].value)
            setStatistic(STATISTICS_TIE_STREAK, tieStreak);
        if (doubled) addStatistic(STATISTICS_DD_TIES, 1);
        if (h.isSplit) addStatistic(STATISTICS_SPLIT_TIES, 1);
        addStatistic(STATISTICS_TIES, 1);
        score(r.floating);
    }

    achNoBust();
    achCasinoProfits();
    bankroll = round(bankroll, 1);
    printBankroll();
    if (bankroll < minBet) showRefillBankrollWindow();
}

void RoundEngine::processUndeclaredHands() {
    // Nothing was played for chips that no card was dealt for: they are the player's again.
    if (const double undealt = undealtStake(); undealt > 0) {
        bankroll += undealt;
        resetBet();
        bet2 = 0;
        sideBetOpen = false;
        return;
    }
    for (int i = 1; i <= PLAYER_HANDS; ++i) {
        const HandRecord& h = tableHands[SIDE_PLAYER][i];
        if (h.cardNumber.empty() || h.isDeclared) continue;
        winStreak = 0;
        tieStreak = 0;
        lossStreak += 1;
        if (isDoubled[i]) addStatistic(STATISTICS_DD_LOSES, 1);
        if (h.isSplit) addStatistic(STATISTICS_SPLIT_LOSES, 1);
        addStatistic(STATISTICS_LOSES, 1);
        if (countsCasino()) addCasinoHand();
    }
    // A side bet already settled with this deal is no money in play.
    const double lost = openStake();
    if (countsCasino()) addCasinoWinnings(-lost);
    addStatistic(STATISTICS_PROFIT, -lost);
    if (lossStreak > statistics[STATISTICS_LOSS_STREAK].value)
        setStatistic(STATISTICS_LOSS_STREAK, lossStreak);
}

void RoundEngine::animateBestBankroll() {
    ports_.sounds.soundEffect(GE_HIGH_SCORE, Sound.sndBestBankroll);
    ports_.chips.animateBestBankroll();
}

}  // namespace bj
