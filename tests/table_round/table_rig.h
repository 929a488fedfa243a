/*
 * Lets a test drive one RoundEngine by hand and then read back what the engine asked of its
 * surroundings. The engine reaches the presenter and the store through Ports, and the overrides
 * here keep each call as a log line, a count or a stored value. Overrides that receive a
 * Continuation pass it to done under WorkList::tableTransitions, which is how the round moves on
 * to its next step. TableRig owns the fakes and the engine, so a test needs only this one object.
 */
#pragma once
// A round engine on the test doubles of round_fakes, with a presenter that also records
// and finishes at once the animations of the player's turn, the dealer and settlement.

#include <memory>
#include <string>
#include <vector>

#include "app/records.h"
#include "support/round_fakes.h"
#include "table/round.h"

namespace bj::testkit {

class TablePresenter : public ImmediatePresenter {
public:
    using ImmediatePresenter::ImmediatePresenter;

    struct Actions {
        bool surrender, split, hit, stand, doubleDown;
    };
    std::vector<Actions> offered;  // every showActions, hiding them included
    // The times a decision was offered (STAND is part of every one).
    int decisionsOffered() const {
        int n = 0;
        // The bool adds as 0 or 1: calls with stand true, false, true give 2, so calls that hide
        // the buttons do not count.
        for (const Actions& a : offered) n += a.stand;
        return n;
    }
    // One entry for each popup shown, so back() is the latest and its size is the number of lines
    // on it.
    std::vector<std::vector<std::string>> popups;
    int bestBankrolls = 0;
    int peeks = 0;
    int flips = 0;

    void showActions(bool surrender, bool split, bool hit, bool stand, bool doubleDown) override {
        offered.push_back({surrender, split, hit, stand, doubleDown});
    }
    void showInsurance(const std::string& text) override { log.push_back("showInsurance " + text); }
    void hideInsuranceText() override { log.push_back("hideInsuranceText"); }
    void peekHoleCard(Continuation onDone) override {
        // Counted before done, so a continuation that runs at once already sees the new count.
        ++peeks;
        done(WorkList::tableTransitions, std::move(onDone));
    }
    void flipHoleCard(int cardId, Continuation onDone) override {
        ++flips;
        done(WorkList::tableTransitions, std::move(onDone));
    }
    void moveSplitCard(int fromHand, int newHand, Continuation onDone) override {
        log.push_back("moveSplitCard " + std::to_string(fromHand) + " " + std::to_string(newHand));
        done(WorkList::tableTransitions, std::move(onDone));
    }
    void slideSplitHandUp(int hand, Continuation onDone) override {
        log.push_back("slideSplitHandUp " + std::to_string(hand));
        done(WorkList::tableTransitions, std::move(onDone));
    }
    void printBust(int side, int hand) override {
        log.push_back("printBust " + std::to_string(side) + " " + std::to_string(hand));
    }
    void collectHandCards(int hand, Continuation onDone) override {
        log.push_back("collectHandCards " + std::to_string(hand));
        done(WorkList::tableTransitions, std::move(onDone));
    }
    void animateBestBankroll() override { ++bestBankrolls; }
    void showAchievementPopup(const std::string& title,
                              const std::vector<std::string>& lines) override {
        popups.push_back(lines);
        log.push_back("popup " + title);
    }
    void hideAchievementPopup(Continuation onGone) override {
        done(WorkList::tableTransitions, std::move(onGone));
    }
};

class TableStoreFake : public RecordingStore {
public:
    std::vector<int> coins;  // every shopCoinEarn
    int playDayUpdates = 0;
    void shopCoinEarn(int n) override { coins.push_back(n); }
    void updateLastEnters() override {
        // No date is checked: each call adds a day to the streak.
        ++playDayUpdates;
        info[INFO_CONSECUTIVE_ENTERS] += 1;
    }
    int coinsEarned() const {
        int sum = 0;
        for (int c : coins) sum += c;
        return sum;
    }
};

// Member order matters: loop is built before the presenter and dialogs that take it, and round,
// declared last, is destroyed before the fakes it was given.
struct TableRig {
    ManualScheduler loop;
    TablePresenter presenter{loop};
    ScriptedDialogs dialogs{loop};
    RecordingAudio audio;
    TableStoreFake store;
    ScriptedRandom random;
    TablePlatform platform;
    std::unique_ptr<RoundEngine> round;

    TableRig() {
        // The same loop fills two ports, so one manual clock drives both.
        round = std::make_unique<RoundEngine>(
            Ports{presenter, dialogs, loop, loop, random, audio, store, platform});
    }
};

}  // namespace bj::testkit
