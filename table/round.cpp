#include "table/round.h"

#include <vector>

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "table/shoe.h"

namespace bj {

RoundEngine::RoundEngine(const Ports& ports) : RoundState(ports.random), ports_(ports) {}

// ---- work lists ----

void RoundEngine::cancelWork(WorkList list) {
    ++workGeneration_[static_cast<size_t>(list)];
    ports_.scheduler.cancel(list);
}

// ---- the visit ----

void RoundEngine::initVisit(const VisitSetup& setup) {
    setup_ = setup;
    const bool challenge = setup.isChallange;
    isChallange = challenge;
    leavingTable = false;
    const int d = setup.shoe.decks;
    // The card list holds eight decks; a stored value outside 1..8 must not index past it.
    decks_ = d < 1 ? 1 : d > 8 ? 8 : d;
    penetrationOption_ = setup.shoe.penetrationOption;
    noTens_ = setup.shoe.noTens;
    usesCsm_ = !challenge && penetrationOption_ == PENETRATION_CSM;
    minBet = setup.minBet;
    maxBet = setup.maxBet;
    cardPile.clear();
    shoeSize = shoeSizeOf(decks_);
    freshShoeCards_ = shoeCardsOf(shoeSize, decks_, noTens_);
    shuffleMode = !challenge && setup.shoe.trueRandom ? SHUFFLE_INIT_RNG : SHUFFLE_INIT_PRNG;
    penetrationPct = penetrationPctOf(penetrationOption());
    penetrationBorder = penetrationBorderOf(shoeSize, penetrationPct);
    cardsLeft = freshShoeCards();
    currentScreen = TableScreen::dealer;
    previousScreen = TableScreen::none;
    setDealCaption(false);
    countOtherCareerCasinos();
}

// ---- table rules and round state ----

void RoundEngine::initTableRules() {
    hands2 = 0;
    cardsUsed = 0;
    cardsDealt = 0;
    topPileCardIndex = 1;
    activeSide = SIDE_DEALER;
    currentHand = 1;
    blackjackFlags = {};
    insuranceTaken = false;
    splitsDone = 0;
    basicStreak = 0;
    payoutStackIndex = 0;
    noInitDeal = false;
    lastHandBJ = false;

    rules = tableRulesFrom(setup_.rules, penetrationPct, INSURANCE_PAYS);
    wrongPlaySound = toBoolean(tutorSettings[TUTOR_SOUND]);
    cutCardOut = false;

    bankroll = info[INFO_BANKROLL];
    baseBet = minBet;
    lastBet = minBet;
    bet2 = 0;
    ddWin = 0;
    winStreak = lossStreak = tieStreak = noBustStreak = 0;

    initHand();
    resetBet();
    createBasicStrategy();
}

void RoundEngine::initHand() {
    thinkStart = 0;
    // Advice belongs to its deal: a deal settled without a decision point (a blackjack) must
    // not count the savings of the last deal's advice.
    surrenderAdvised = false;
    didSurrender = false;
    cardsDealt = 0;
    activeSide = SIDE_PLAYER;
    currentHand = 1;
    blackjackFlags = {};
    splitsDone = 0;
    isBust = false;
    didPeek = false;
    dealerTurnBegun = false;
    isCharlie = false;
    is777_678 = 0;
    isSuperBonus = false;
    isBonus20_6_cards = false;
    isBonus21_n_cards = 0;
    bb1 = 0;
    ddWin = 0;
    hands21 = 0;
    intLL = 0;
    bustItMultiplier = 0;
    payoutStackIndex = 0;
    payoutChipOffset = 0;
    insuranceTaken = false;
    insurancePaid = false;
    lastHand = 1;
    showFacedown = false;
    doubleDownRescue = false;
    ddTimes = 0;
    for (auto& side : tableHands)
        for (HandRecord& h : side) h.reset();
    // A split hand darkened last round must not start this one darkened.
    ports_.badges.valBoxLightenAll();
}

namespace {
// A hand's cards read in place as the counts its totals need (a plain range rather than
// std::views::transform, which clang cannot compile over libstdc++ 12).
struct HandCounts {
    const std::vector<int>& ids;
    struct Iterator {
        std::vector<int>::const_iterator at;
        CardCount operator*() const {
            const CardRecord& c = card[*at];
            return CardCount{c.gameValues, c.gameValue1};
        }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at != other.at; }
    };
    Iterator begin() const { return {ids.begin()}; }
    Iterator end() const { return {ids.end()}; }
};
}  // namespace

void RoundEngine::handValue(int side, int index) {
    HandRecord& h = hand(side, index);
    h.value = handTotals(HandCounts{h.cardNumber}, h.preDouble);
}

int RoundEngine::handsLeft() const {
    int n = 0;
    for (const HandRecord& h : tableHands[SIDE_PLAYER])
        if (!h.cardNumber.empty()) ++n;
    return n;
}

}  // namespace bj
