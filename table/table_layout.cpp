/*
 * Turns the device's measurements into coordinates by arithmetic alone; nothing is drawn or stored
 * here. Strip places count from the strip's own origin, and stripY gives the strip position that
 * brings one screen into view, while most panel places add the content's middle themselves.
 * Several places build on others: cards carry the badges, badges carry the bust texts and the shoe
 * carries the decision buttons, so moving one moves its followers.
 */
#include "table/table_layout.h"

#include <algorithm>

#include "app/records.h"
#include "table/chips.h"
#include "table/rules.h"

namespace bj {

using engine::Point;

double TableLayout::screenW() const { return Global.screenWidth > 0 ? Global.screenWidth : W; }

double TableLayout::screenH() const { return Global.screenHeight > 0 ? Global.screenHeight : H; }

double TableLayout::banner() const { return Global.bannerHeight; }

// The strip moves opposite to the screen it shows: with H 600 the bet screen's top edge lies at
// 300 in the strip, so a strip y of -300 brings it to 0. The dealer's screen is the default case.
double TableLayout::stripY(TableScreen screen) const {
    switch (screen) {
        case TableScreen::bet:
            return -0.5 * H;
        case TableScreen::table:
            return 0.5 * H;
        default:
            return 1.5 * H;
    }
}

// ---- the dealer's screen ----

Point TableLayout::rackPlace() const { return {0, -1.5 * H + 55}; }

Point TableLayout::paperPlace() const { return {PAPER_X, -1.5 * H + 55}; }

Point TableLayout::logoPlace() const { return {0, -H + 40}; }

Point TableLayout::placardPlace() const { return {-halfW() + 170, -H + 150}; }

Point TableLayout::playPlace() const { return {0, -1.5 * H + 190}; }

// ---- the table screen ----

Point TableLayout::shoePlace() const { return {halfW() - 85, -0.5 * H + 105}; }

// One step is 98 units, so column 2 stands 196 left of the shoe's middle; any row but 0 lies 98
// lower.
Point TableLayout::decisionPlace(int column, int row) const {
    const double step = BUTTON_SIZE + BUTTON_GAP;
    const double row1 = -0.5 * H + 270;
    return {shoePlace().x - column * step, row == 0 ? row1 : row1 + step};
}

// x0 is the row's left edge, hence the half card width to reach a card's middle. The shifts add
// up: times Global.sc, hand 2 moves right by 408, hand 3 by 178.5 and hand 4 by both, 586.5. Hands
// 3 and 4 also lie 40 lower.
Point TableLayout::cardPlace(int side, int hand, int index) const {
    const double space = cardSettings.spaceNextCard * 0.8;
    double x0 = cardSettings.firstCardLeftX * 0.85;
    double y = side == SIDE_DEALER ? cardSettings.Y[1] * 0.95 : cardSettings.Y[2] * 0.9;
    if (side == SIDE_PLAYER) {
        if (hand == 2 || hand == 4) x0 += 480 * Global.sc * 0.85;
        if (hand >= 3) x0 += 210 * Global.sc * 0.85, y += 40;
    }
    return {x0 + cardW / 2 + index * space, y};
}

Point TableLayout::badgePlace(int side, int hand) const {
    const Point first = cardPlace(side, hand, 0);
    return {first.x - cardW / 2 - 34, first.y + cardH / 2 - 20};
}

Point TableLayout::waitingPlace(int hand) const {
    // Between the dealer's row and the player's, 410 units down the table screen.
    return {cardPlace(SIDE_PLAYER, hand, 0).x, 410 - Global.bannerHeight - H / 2};
}

// 65 is half of SHOE_W, which leaves 12 units between the shoe and the card's right edge.
Point TableLayout::cutCardPlace(double shoeX) const {
    return {shoeX - 65 - cardW / 2 - 12, cardPlace(SIDE_DEALER, 1, 0).y};
}

Point TableLayout::collectPlace() const { return {-W / 2 - cardW, -0.5 * H + 60}; }

double TableLayout::infoLineY(int slot) const {
    return (slot == 2 ? -100 : slot == 3 ? 100 : 0) - Global.bannerHeight / 2;
}

// The text goes right of the badge, but left of it for the player's hands 3 and 4.
Point TableLayout::bustPlace(int side, int hand) const {
    const Point b = badgePlace(side, hand);
    const double dx = side == SIDE_PLAYER && hand >= 3 ? -100 : 100;
    return {b.x + dx, b.y - 12};
}

// ---- the bet screen ----

Point TableLayout::boxPlace(int box) const {
    const double y = H - Global.bannerHeight / 2 - 20;
    return {box == 1 ? 0.0 : -230.0, y};
}

Point TableLayout::woodPlace() const { return {0, 1.5 * H - banner() - 60}; }

double TableLayout::woodWidth() const { return screenW() + 2 * Global.visakX; }

// The gap shrinks below 140 on narrow screens. Slots 3 and 4 lie half a gap either side of the
// middle.
Point TableLayout::trayPlace(int slot) const {
    const double sw = screenW();
    const double gap = std::min(140.0, (sw - 100) / CHIP_SLOTS);
    return {(slot - 3.5) * gap, 1.5 * H - Global.bannerHeight - 62};
}

Point TableLayout::dealOnBetPlace() const { return {boxPlace(1).x + 190, boxPlace(1).y}; }

Point TableLayout::payoutPlace(int stackIndex, int offset) const {
    return {120 + stackIndex * 80.0, 0.5 * H - Global.bannerHeight - 60 - 4 * offset};
}

// ---- the fixed panels ----

Point TableLayout::statusPanelPlace() const {
    return {engine::display::contentCenterX() + halfW() - 130, H - banner()};
}

Point TableLayout::counterPanelPlace() const {
    return {engine::display::contentCenterX() + halfW() - 260, 30 - Global.visakY};
}

Point TableLayout::lightsPlace() const { return {-halfW() + 90, -screenH() / 2 + 10}; }

Point TableLayout::eyePlace() const { return {engine::display::contentCenterX(), 60}; }

Point TableLayout::popupPlace() const {
    return {engine::display::contentCenterX(), POPUP_HIDDEN_Y - Global.visakY};
}

double TableLayout::messageY(double yOffset) const {
    return yOffset == FALL_AT_TOP ? FALL_TOP_Y : H / 2 - yOffset;
}

double TableLayout::messageRoom() const {
    return (Global.screenWidth > 0 ? Global.screenWidth : W) + 2 * Global.visakX - 300;
}

Point TableLayout::notNowPlace() const {
    return {engine::display::contentCenterX(), 50 - Global.visakY};
}

// Win and loss start on opposite sides of the middle, each already towards the edge that floatToY
// sends it past.
Point TableLayout::floatFrom(bool win) const {
    const double x = engine::display::contentCenterX() - Global.bannerHeight / 2;
    return {win ? x - 110 : x, win ? H / 2 + 170 : H / 2 - 150};
}

Point TableLayout::signPlace() const { return {W / 2 - 296, -screenH() / 2}; }

double TableLayout::signGoneY() const { return -Global.visakY - screenH() / 2 - 110; }

// Gives the paper's middle, not its edge: with visakY 0 and shown 132 the middle is at -68, and
// half the 400 high paper below that is 132.
double TableLayout::popupShownY(double shown) const {
    return -Global.visakY - POPUP_PAPER_H / 2 + shown;
}

double TableLayout::popupHiddenY() const { return POPUP_HIDDEN_Y - Global.visakY; }

}  // namespace bj
