#pragma once
// What the table's screens and input may ask of the round: the visit's steps, the player's
// actions and the table's own steps. Each acts only while the round allows it.

#include "table/ports.h"

namespace bj {

class RoundInput {
public:
    virtual ~RoundInput() = default;

    // ==== the visit ====
    // The rule copy and the round state (the scene's entry), then the first shoe.
    virtual void initTableRules() = 0;
    virtual void fillFirstShoe() = 0;
    // Leaving the table: every open hand is lost, with the money in play; a stake no card was
    // dealt for goes back to the bankroll instead.
    virtual void processUndeclaredHands() = 0;
    // The table is being left: no settlement starts anything new.
    virtual void leaveTable() = 0;
    // A challenge plays from its own bankroll, and ends with the one its clock leaves.
    virtual void setBankroll(double amount) = 0;
    // The challenge's last seconds: no new deal.
    virtual void refuseNewDeals() = 0;
    // The lists of running work (the scene's exit cancels them all).
    virtual void cancelTableTransitions() = 0;
    virtual void cancelCardFlights() = 0;
    virtual void cancelHintTransitions() = 0;
    virtual void cancelMenuTransitions() = 0;
    virtual void cancelRoundTimers() = 0;
    virtual void removeClockTimer() = 0;

    // ==== the player's actions (buttons, the in-game menu, strokes, taps, shake) ====
    virtual void ac_hit() = 0;
    virtual void ac_stand(bool autoStand = false, bool silent = false) = 0;
    virtual void ac_doubledown() = 0;
    virtual void ac_split() = 0;
    virtual void ac_surrender() = 0;
    // The answer to the surrender question a gesture asks first: 1 surrenders.
    virtual void afterSurrenderMsgBox(int answer) = 0;
    // DEAL/NEXT, and BET (the return to the bet screen).
    virtual void deal() = 0;
    virtual void goBet() = 0;
    // The bet screen: the box chips go to, a touch on a tray chip (slot 1..6) and on a placed
    // chip (by its token id).
    virtual void selectBet(int box) = 0;
    virtual void onTrayChipTouch(int slot) = 0;
    virtual void onBetChipTouch(int tokenId) = 0;
    // The chips of a box back to the tray, their money back unless keepMoney (shaken off).
    virtual void removeAllBetTokens(int box, bool keepMoney) = 0;

    // ==== the table's steps ====
    // The strip's slides between the screens.
    virtual void slideToScreen(TableScreen target) = 0;
    // Without a caller (0) the automatic out-of-money window; 1 the rack or the paper.
    virtual void showRefillBankrollWindow(int caller = 0) = 0;
    // The displays a fresh table fills: the bet box and the bankroll; the chosen system's
    // counts in the counter panel (also after a system switch).
    virtual void printBet() = 0;
    virtual void printBankroll() = 0;
    virtual void printCounts() = 0;
    // The achievement popup slides away.
    virtual void unShowAchievement() = 0;
};

}  // namespace bj
