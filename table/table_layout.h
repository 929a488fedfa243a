#pragma once
// Every place on the table, for the device the table is shown on: the content size, the visible
// width and height (a phone's wide screen shows more than the content), the letterbox margins
// (Global.visakX, visakY), the advert banner's room at the bottom (Global.bannerHeight, 0 on
// desktops) and the card rows the start-up measured (cardSettings, with or without adverts).
// Changing the table's layout is changing this file and table_layout.cpp.
//
// The strip holds three screens one above the other, each H high, its x 0 at the content's
// middle: the dealer's screen at y -1.5H .. -0.5H, the table at -0.5H .. 0.5H, the bet at
// 0.5H .. 1.5H. The fixed panels are placed in content coordinates.
//
// Places read the device's values when asked: a banner that comes or goes while the table is
// shown moves what is placed after it.

#include "engine/display.h"
#include "engine/geometry.h"
#include "table/ports.h"

namespace bj {

struct TableLayout {
    double W = 0, H = 0;          // the content size
    double cardW = 0, cardH = 0;  // a card as it lies on the felt

    // A card on the felt is this share of the card images' size.
    static constexpr double CARD_SCALE = 0.6;
    static constexpr double BUTTON_SIZE = 92;  // a round button
    static constexpr double BUTTON_GAP = 6;    // between two round buttons
    static constexpr double CHIP_SIZE = 70;    // a chip in a box

    // ---- the device ----
    double screenW() const;  // the visible width (the content's when unknown)
    double screenH() const;
    double halfW() const { return screenW() / 2; }
    double banner() const;

    // ---- the strip ----
    double stripY(TableScreen screen) const;

    // ---- the dealer's screen ----
    // The rack and, tucked under it, the refill paper beside its middle (clear of PLAY when out).
    static constexpr double RACK_W = 520, RACK_H = 110;
    static constexpr double PAPER_W = 160, PAPER_H = 104, PAPER_X = 170;
    static constexpr double PAPER_SLIDE = 100;  // how far the paper slides out
    engine::Point rackPlace() const;
    engine::Point paperPlace() const;
    static constexpr double LOGO_W = 360, LOGO_H = 180;
    static constexpr double LOGO_TEXT_WIDTH = 185;  // a custom casino's name on its logo
    engine::Point logoPlace() const;
    static constexpr double PLACARD_W = 260, PLACARD_H = 150;
    engine::Point placardPlace() const;
    engine::Point playPlace() const;

    // ---- the table screen ----
    // The printed table texts, one under another from this y, at this x.
    static constexpr double TABLE_TEXT_X = -60, TABLE_TEXT_Y = -70, TABLE_TEXT_GAP = 28;
    static constexpr double TABLE_TEXT_SCALE = 0.8;
    // The insurance text where a table prints none.
    static constexpr double INSURANCE_TEXT_X = -60, INSURANCE_TEXT_Y = 20;
    static constexpr double SHOE_W = 130, SHOE_H = 195;
    engine::Point shoePlace() const;
    // In the shoe: the next card's back, the top of the fill, the cards-left count, the lamp.
    static constexpr double SHOE_BACK_Y = 8, SHOE_FILL_Y = -90, CARDS_LEFT_Y = 110;
    static constexpr double LAMP_X = -52, LAMP_Y = -85, LAMP_SIZE = 18;
    // The decision buttons beside the shoe: SPLIT, Double Down, HIT over SURRENDER and STAND;
    // column 0 under the shoe, counting leftwards.
    engine::Point decisionPlace(int column, int row) const;
    engine::Point cardPlace(int side, int hand, int index) const;
    engine::Point badgePlace(int side, int hand) const;
    static constexpr double BADGE_W = 58, BADGE_H = 34;  // the soft total stands BADGE_H higher
    // Where the moved card of a new hand 3 or 4 waits for its turn.
    engine::Point waitingPlace(int hand) const;
    // The cut card, out of the shoe standing at shoeX, waits beside it in the dealer's row.
    engine::Point cutCardPlace(double shoeX) const;
    // Collected cards leave by the table screen's left edge; a cut card by the top.
    engine::Point collectPlace() const;
    double cutCardGoneY() const { return -H; }
    // The info lines in the middle of the table (slot 1 the middle, 2 above it, 3 under it).
    double infoLineY(int slot) const;
    // A bust text beside its hand's badge.
    engine::Point bustPlace(int side, int hand) const;

    // ---- the bet screen ----
    engine::Point boxPlace(int box) const;
    static constexpr double MAIN_BOX_W = 200, MAIN_BOX_H = 150, SIDE_BOX_W = 140, SIDE_BOX_H = 110;
    static constexpr double WOOD_H = 120;
    engine::Point woodPlace() const;
    double woodWidth() const;
    engine::Point trayPlace(int slot) const;
    // DEAL on the bet screen, above the tray right of the main box.
    engine::Point dealOnBetPlace() const;
    // Chips stack this much higher for every chip under them.
    static constexpr double STACK_STEP = 4;
    // A paid chip comes from above the dealer's screen to its stack right of the main box.
    double payoutFromY() const { return -1.5 * H; }
    engine::Point payoutPlace(int stackIndex, int offset) const;
    // An insurance chip rises from the bet screen to the middle of the table screen; collected,
    // it leaves to the dealer (up) or to the player (down).
    engine::Point insuranceChipFrom() const { return {-120, 0.5 * H}; }
    double insuranceChipY(int offset) const { return 40 - 4.0 * offset; }
    double insuranceGoneY(bool toDealer) const { return toDealer ? -H : H; }

    // ---- the fixed panels ----
    // Bankroll and bet, bottom right; on the bet screen it stands higher.
    engine::Point statusPanelPlace() const;
    static constexpr double STATUS_PANEL_BET_RISE = 150;
    static constexpr double ICON_SIZE = 34, ICON_X = -70, BANKROLL_Y = -28, BET_Y = -68;
    static constexpr double PANEL_TEXT_X = 20, PANEL_TEXT_SIZE = 28;
    static constexpr double MARK_SIZE = 26, INSURANCE_MARKER_X = -105, LIGHTNING_X = -105;
    // The counts, left of the shoe, which takes the top right corner.
    engine::Point counterPanelPlace() const;
    // In it: the true count's icon and text, then the running count's (which takes the true
    // count's place when it shows alone).
    static constexpr double COUNT_ICON_SIZE = 30, COUNT_TEXT_SIZE = 24;
    static constexpr double TRUE_COUNT_ICON_X = -60, TRUE_COUNT_X = -20;
    static constexpr double RUN_COUNT_ICON_X = 30, RUN_COUNT_X = 70;
    // The strategy lights, top left; their strip ends clear of the counter panel.
    engine::Point lightsPlace() const;
    static double lightsMargin(bool counterPanel) { return counterPanel ? 400 : 230; }
    engine::Point eyePlace() const;  // the peek's eye, top middle
    static constexpr double EYE_W = 90, EYE_H = 60;
    // The passing message: yOffset above the middle of the screen (FALL_AT_TOP: this far down),
    // as wide as the visible screen leaves room for.
    static constexpr double FALL_TOP_Y = 40;
    double messageY(double yOffset) const;
    double messageRoom() const;
    // "You can not ... at this point", near the top.
    engine::Point notNowPlace() const;
    // A settled hand's amount: a win sinks towards the chips, a loss rises towards the dealer.
    engine::Point floatFrom(bool win) const;
    double floatToY(bool win) const { return win ? H + 100 : -100.0; }
    // The tutor's sign card drops from the top edge, right of the middle, and rises back.
    engine::Point signPlace() const;
    double signShownY() const { return -screenH() / 2 + 160; }
    double signGoneY() const;
    // A strategy light pushes the older ones this far right; they drop off at lightsEnd.
    static constexpr double LIGHT_SIZE = 18, LIGHT_STEP = 18;
    double lightsEnd(double margin) const { return screenW() - 90 - margin; }
    // The achievement popup: a paper whose lower edge shows 66 units per line below the top edge.
    static constexpr double POPUP_PAPER_W = 420, POPUP_PAPER_H = 400, POPUP_LINE_ROOM = 66;
    static constexpr double POPUP_HIDDEN_Y = -260, POPUP_MARGIN = 120;
    engine::Point popupPlace() const;
    // Shown, the paper's lower edge stands `shown` below the top of the screen.
    double popupShownY(double shown) const;
    double popupHiddenY() const;
};

}  // namespace bj
