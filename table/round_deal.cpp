// The shoe, the one road of every card, burn cards, the initial deal and the reshuffles.
#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/deck.h"
#include "table/round.h"
#include "table/shoe.h"

namespace bj {

namespace {
constexpr int RESHUFFLE_RETRY_MS = 2000;
constexpr int BURN_CARD_MS = 500;
constexpr int AFTER_BURN_MS = 700;
constexpr int SHUFFLE_PULSES = 4;
constexpr int SHUFFLE_PULSE_MS = 300;
}  // namespace

int RoundEngine::cardsOnTable() const {
    int onTable = 0;
    for (const auto& side : tableHands)
        for (const HandRecord& h : side) onTable += static_cast<int>(h.cardNumber.size());
    return onTable;
}

void RoundEngine::shuffleShoe(int mode) {
    const int result = shuffle(cardPile, noTens(), mode, shoeSize);
    // The shuffle writes the cards not on the table (a shoe without tens has none of its pip
    // tens); the positions after them keep an older shoe and must never be dealt.
    pileCards_ = freshShoeCards() - cardsOnTable();
    initCount();
    ports_.cards.showShuffleLamp(result);
    if (shuffleMode == SHUFFLE_INIT_RNG) ports_.store.fetchRandomList(shoeSize);
}

void RoundEngine::fillFirstShoe() {
    if (setup_.shoe.given) {
        // The given shoe (the lobby's), dealt as it is: it came from outside, so only its
        // leading run of real card ids is ever dealt; a spent shoe is then shuffled here.
        cardPile.clear();
        for (int id : *setup_.shoe.given) cardPile.add(id);
        pileCards_ = 0;
        while (pileCards_ < cardPile.count() && card.contains(cardPile[pileCards_ + 1]))
            ++pileCards_;
        initCount();
        return;
    }
    makeDeck(setup_.shoe.aceOnly11);
    const int result = shuffle(cardPile, noTens(), shuffleMode, shoeSize);
    pileCards_ = freshShoeCards();
    ports_.cards.showShuffleLamp(result);
    if (usesCsm()) {
        std::vector<int> shoe;
        shoe.reserve(pileCards_);
        for (int i = 1; i <= pileCards_; ++i) shoe.push_back(cardPile[i]);
        csm.CSM_initCompartments(shoeSize, shoe);
    } else if (shuffleMode == SHUFFLE_INIT_RNG) {
        ports_.store.fetchRandomList(shoeSize);
    }
    initCount();
}

void RoundEngine::shuffleVibration() {
    ports_.sounds.vibrate(VIBR_SHUFFLE);
    for (int pulse = 1; pulse < SHUFFLE_PULSES; ++pulse)
        after(WorkList::roundTimers, pulse * SHUFFLE_PULSE_MS,
              [this] { ports_.sounds.vibrate(VIBR_SHUFFLE); });
}

// ---- dealing ----

void RoundEngine::dealCard(int side, bool sideways, Step onLanded, int faceMode) {
    // The shoe's ends first: with cards left the machine is never asked about.
    if ((topPileCardIndex > pileCards_ || cardsUsed >= freshShoeCards()) && !usesCsm()) {
        // A used-up shoe never stops the round: the cards not on the table are shuffled
        // and the same card is dealt a little later.
        reShuffleBeforeEnd();
        after(WorkList::roundTimers, RESHUFFLE_RETRY_MS,
              [this, onLanded, side, faceMode, sideways] {
                  dealCard(side, sideways, onLanded, faceMode);
              });
        return;
    }
    ports_.sounds.soundEffect(GE_CARDS, Sound.sndDealCard);
    const int index = side == SIDE_DEALER ? 1 : currentHand;
    cardsUsed += 1;
    // The machine's number is the cards it holds, given back ones included; a shoe counts down.
    // Worked out where the card is taken, shown once it flies.
    int cardId;
    if (usesCsm()) {
        cardId = csm.CSM_dealCardOrRefill();
        cardsLeft = freshShoeCards() - cardsUsed;
    } else {
        int& top = cardPile[topPileCardIndex];
        cardId = top;
        top = -1;
        cardsLeft -= 1;
    }
    CardRecord& dealt = card[cardId];
    const bool faceUp = dealsFaceUp(faceMode, rules.noHole, rules.doubleAttack, cardsDealt);
    if (faceUp)
        countCard(dealt.value);
    else
        showFacedown = true;

    // The dealer's one hand is a fixed place: only a player hand is looked up.
    HandRecord& h = side == SIDE_DEALER ? hand(SIDE_DEALER, 1) : hand(side, index);
    h.cardNumber.push_back(cardId);
    const int cards = static_cast<int>(h.cardNumber.size());
    dealt.player = side;
    topPileCardIndex += 1;
    cardsDealt += 1;
    // The dealer's hand is number 1: the index, asked first, rules out most cards.
    if (index >= 3 && side == SIDE_PLAYER && (index == 3 || cards < 5))
        ports_.badges.slideHandValue(index);
    // The totals are known before the card lands.
    addCard(h.value, CardCount{dealt.gameValues, dealt.gameValue1}, cards, h.preDouble);

    // The card's flight, and the shoe it leaves.
    ports_.sounds.vibrate(VIBR_DEAL);
    ports_.cards.showCardsLeft(cardsLeft);
    if (cardsLeft == penetrationBorder && penetrationPct > 0) {
        cutCardOut = true;
        ports_.cards.showCutCard();
    }
    ports_.cards.dealCardFlight(side, index, cardId, sideways, faceUp,
                                guard(WorkList::cardFlights, [this, side, index, onLanded] {
                                    ports_.sounds.sayHandValue(side, index);
                                    onLanded();
                                }));
    if (penetrationPct > 0) ports_.cards.showShoeLevel(cardsLeft, false);
}

// ---- burn cards ----

void RoundEngine::burnCards() {
    ports_.texts.printFall2("BURNING CARDS...");
    const int faceMode = rules.showBurnCards ? FACE_UP : FACE_DOWN;
    for (int i = 1; i <= rules.numBurnCards; ++i) {
        const bool last = i == rules.numBurnCards;
        auto burn = [this, last, faceMode] {
            dealCard(SIDE_DEALER, false,
                     last ? Step([this] { animateRemoveBurnCards(); }) : nullptr, faceMode);
        };
        if (i == 1)
            burn();
        else
            after(WorkList::roundTimers, (i - 1) * BURN_CARD_MS, burn);
    }
}

void RoundEngine::animateRemoveBurnCards() {
    animateRemoveCardsDealer();
    ports_.sounds.playSound(Sound.sndCardCollect);
    after(WorkList::roundTimers, AFTER_BURN_MS, [this] { initialDeal1(); });
}

// ---- the initial deal ----

void RoundEngine::initialDeal1() {
    if (cardsLeft < 4 && !usesCsm()) {
        reShuffleBeforeEnd();
        after(WorkList::roundTimers, RESHUFFLE_RETRY_MS, [this] { initialDeal1(); });
        return;
    }
    isInitDeal = true;
    if (cardsUsed == 0 && rules.numBurnCards > 0) {
        burnCards();
        return;
    }
    initHand();
    achPlayHands();
    lastBet = handBets[1];
    if (rules.doubleAttack) {
        ports_.chips.showDoubleAttackMark(false);
        dealCard(
            SIDE_DEALER, false,
            [this] {
                ports_.sounds.sayCardValue(dealerUpCard());
                if (lastBet > bankroll)
                    afterDoubleAttack(2);
                else
                    ports_.dialogs.askYesNo("Double Attack", "Double the bet ?",
                                            guardAnswer(WorkList::roundTimers,
                                                        [this](int a) { afterDoubleAttack(a); }));
            },
            FACE_UP);
        return;
    }
    dealCard(SIDE_PLAYER);
    initialDeal1X();
}

void RoundEngine::initialDeal1X() {
    const int d = setup_.pace.delayOnMove;
    const bool holeCard = rules.noHole == 1;
    after(WorkList::roundTimers, d, [this] { dealCard(SIDE_DEALER); });
    after(WorkList::roundTimers, 2 * d, [this, holeCard] {
        dealCard(SIDE_PLAYER, false, holeCard ? nullptr : Step([this] { initDealEnd(); }));
    });
    if (holeCard)
        after(WorkList::roundTimers, 3 * d, [this] {
            dealCard(
                SIDE_DEALER, false, [this] { initDealEnd(); },
                rules.dealerCardsUp == 1 ? FACE_UP : FACE_BY_RULES);
        });
}

void RoundEngine::afterDoubleAttack(int answer) {
    if (answer == 1) {
        ports_.chips.showDoubleAttackMark(true);
        bankroll -= baseBet;
        baseBet *= 2;
        handBets[1] = baseBet;
        printBet();
        printBankroll();
    }
    initialDeal1Y();
}

void RoundEngine::initialDeal1Y() {
    const int d = setup_.pace.delayOnMove;
    after(WorkList::roundTimers, d, [this] { dealCard(SIDE_PLAYER); });
    after(WorkList::roundTimers, 2 * d,
          [this] { dealCard(SIDE_DEALER, false, nullptr, FACE_DOWN); });
    after(WorkList::roundTimers, 3 * d,
          [this] { dealCard(SIDE_PLAYER, false, [this] { initDealEnd(); }); });
}

// ---- reshuffles ----

void RoundEngine::reShuffle(int delayMs) {
    cutCardOut = false;
    cardsLeft = freshShoeCards();
    ports_.cards.showCardsLeft(cardsLeft);
    cardsUsed = 0;
    cardsDealt = 0;
    topPileCardIndex = 1;
    const int mode = shuffleMode == SHUFFLE_INIT_RNG ? SHUFFLE_INIT_RNG : SHUFFLE_INIT_NONE;
    if (penetrationPct > 0) {
        ports_.cards.shakeShoe();
        shuffleVibration();
        ports_.sounds.shuffleSound();
        ports_.texts.printFall2(SHUFFLING);
        after(WorkList::roundTimers, RESHUFFLE_RETRY_MS, [this] { initialDeal1(); });
        ports_.cards.removeCutCard();
        shuffleShoe(mode);
        ports_.cards.showShoeLevel(cardsLeft, true);
        return;
    }
    shuffleShoe(mode);
    if (delayMs > 0)
        after(WorkList::roundTimers, delayMs, [this] { initialDeal1(); });
    else
        initialDeal1();
}

void RoundEngine::reShuffleBeforeEnd() {
    shuffleVibration();
    cutCardOut = false;
    // Only the cards lying on the table stay out of the new shoe: cards of this round that
    // were collected already go back in, and at a round's start none lie there, whatever the
    // last round dealt, so the shoe is a fresh one.
    const int onTable = cardsOnTable();
    cardsLeft = freshShoeCards() - onTable;
    ports_.cards.showCardsLeft(cardsLeft);
    cardsUsed = onTable;
    topPileCardIndex = 1;
    if (penetrationPct > 0) {
        ports_.cards.shakeShoe();
        ports_.sounds.shuffleSound();
        ports_.texts.printFall2(SHUFFLING);
        ports_.cards.removeCutCard();
        ports_.cards.showShoeLevel(cardsLeft, false);
    }
    shuffleShoe(shuffleMode == SHUFFLE_INIT_RNG ? SHUFFLE_INIT_RNG : SHUFFLE_INIT_NONE);
    initCountOnTable();
}

}  // namespace bj
