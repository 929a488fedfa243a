// The chips and the bet: the tray, the boxes, the chips placed, paid and insured, and the
// status panel of bankroll and bet with its marks.
#include "table/table_view.h"

#include <algorithm>
#include <memory>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "table/chips.h"
#include "table/round.h"
#include "table/view_parts.h"

namespace bj {

using namespace engine;
using namespace tableview;

namespace {

// The insurance marker: slides in, and turns once every 800 ms while won insurance lies there.
constexpr int MARKER_SLIDE_MS = 500, MARKER_TURN_MS = 800;

}  // namespace

Point TableView::trayPlace(int slot) const { return layout_.trayPlace(slot); }

Point TableView::boxPlace(int box) const { return layout_.boxPlace(box); }

// Slots count from 1; an index outside 1 to CHIP_SLOTS, 0 included, gives null instead of reading
// past the tray.
ObjectPtr TableView::trayChip(int slot) const {
    return slot >= 1 && slot <= CHIP_SLOTS ? tray_[slot] : nullptr;
}

ObjectPtr TableView::box(int id) const { return id == 1 || id == 2 ? boxes_[id] : nullptr; }

// chipToTray takes the entry out before its flight, so a chip on its way back is no longer found
// here.
ObjectPtr TableView::placedChip(int tokenId) const {
    auto it = placed_.find(tokenId);
    return it == placed_.end() ? nullptr : it->second;
}

// A side bet of 0 leaves the main amount alone; otherwise the two are joined by a plus sign.
void TableView::printBet(double bet, double sideBet) {
    betText_->setText(amountText(bet) + (sideBet > 0 ? " + " + amountText(sideBet) : ""));
}

void TableView::printBankroll(double bankroll) { bankrollText_->setText(amountText(bankroll)); }

// A number other than 1 or 2 dims both boxes.
void TableView::selectBox(int box) {
    for (int b = 1; b <= 2; ++b)
        if (boxes_[b]) boxes_[b]->alpha = b == box ? 1 : 0.6;
}

// The chip is entered in placed_ before it lands, so placedChip and chipToTray can already reach
// it in flight. onLanded runs when the 400 ms are over and is called without a check, so it must
// not be empty.
void TableView::chipToBox(const BetToken& token, const Continuation& onLanded) {
    const int value = token.value;
    auto chip = display::newImageRect(chipLayer_, chipFile(value), CHIP_SIZE, CHIP_SIZE * 1.09);
    chip->name = "game.placed";
    const Point from = trayPlace(token.slot);
    chip->x = from.x, chip->y = from.y;
    int n = 0;
    // Counts the chips of the same kind before this one joins placed_: that is its height in the
    // stack. With 3 there it lands 3 steps up; from 20 on the height stays at 20 steps, so a long
    // stack stops growing.
    for (auto& [id, img] : placed_)
        if (img->name == (token.isSidebet ? "game.placed.side" : "game.placed.main")) ++n;
    chip->name = token.isSidebet ? "game.placed.side" : "game.placed.main";
    placed_[token.id] = chip;
    // Captures the token's id and not the chip, which would otherwise own itself through its
    // handler. With no onPlacedChipTouch set the touch is still taken.
    chip->onTouch = [this, id = token.id](const TouchEvent& e) {
        return onPlacedChipTouch ? onPlacedChipTouch(id, e) : true;
    };
    const Point to = boxPlace(token.isSidebet ? 2 : 1);
    auto done = std::make_shared<Continuation>(std::move(onLanded));
    work_.to(WorkList::tableTransitions, chip,
             {.x = to.x,
              .y = to.y - TableLayout::STACK_STEP * std::min(n, 20),
              .time = 400,
              .easing = easing::outQuad,
              .onComplete = [done](DisplayObject&) {
                  // Moved into a local first, so the continuation outlives this callback should
                  // running it drop the callback.
                  Continuation run = std::move(*done);
                  run();
              }});
}

// A token without a placed chip is ignored, so a second call for the same token does nothing.
void TableView::chipToTray(const BetToken& token) {
    auto it = placed_.find(token.id);
    if (it == placed_.end()) return;
    // A pointer of its own, as the erase below destroys the one in the map.
    ImagePtr chip = it->second;
    placed_.erase(it);
    chip->name.clear();
    // On its way back it takes no more touches (nor lets them through to the box).
    chip->onTouch = [](const TouchEvent&) { return true; };
    const Point to = trayPlace(token.slot);
    work_.to(WorkList::tableTransitions, chip,
             {.x = to.x, .y = to.y, .time = 400, .onComplete = [](DisplayObject& o) {
                  o.removeSelf();
              }});
}

// The chip starts at the main box's x but at the payout's own height, and stays in payout_ until
// collectPayoutChips removes it.
void TableView::payoutChip(int stackIndex, int offset, int value) {
    auto chip = display::newImageRect(chipLayer_, chipFile(value), CHIP_SIZE, CHIP_SIZE * 1.09);
    chip->name = "game.payout";
    const Point start = boxPlace(1);
    chip->x = start.x, chip->y = layout_.payoutFromY();
    payout_.push_back(chip);
    const Point to = layout_.payoutPlace(stackIndex, offset);
    const double x = to.x, y = to.y;
    work_.to(WorkList::tableTransitions, chip, {.x = x, .y = y, .time = 200});
}

void TableView::insuranceChip(int offset, int value, const Continuation& onLanded) {
    // Smaller than a bet's chip in the same proportion: 0.8 of 1.09 is about 0.87.
    auto chip =
        display::newImageRect(chipLayer_, chipFile(value), CHIP_SIZE * 0.8, CHIP_SIZE * 0.87);
    chip->name = "game.insuranceChip";
    chip->x = layout_.insuranceChipFrom().x, chip->y = layout_.insuranceChipFrom().y;
    insurance_.push_back(chip);
    auto done = std::make_shared<Continuation>(std::move(onLanded));
    // Only y moves; the offset picks the height at which the chip comes to rest.
    work_.to(
        WorkList::tableTransitions, chip,
        {.y = layout_.insuranceChipY(offset), .time = 200, .onComplete = [done](DisplayObject&) {
             Continuation run = std::move(*done);
             run();
         }});
}

// Removes the chips at once, without a flight.
void TableView::collectPayoutChips() {
    for (ImagePtr& c : payout_) c->removeSelf();
    payout_.clear();
}

void TableView::collectInsuranceChips(int side) {
    // The marker goes with the chips, and with it the spin of a won insurance.
    spinInsuranceMarker(false);
    insuranceMarker_->isVisible = false;
    // The side decides which way the chips leave: the dealer's or the player's.
    const double y = layout_.insuranceGoneY(side == SIDE_DEALER);
    for (ImagePtr& c : insurance_) {
        c->name.clear();
        work_.to(WorkList::tableTransitions, c,
                 {.y = y, .time = 400, .onComplete = [](DisplayObject& o) { o.removeSelf(); }});
    }
    // Emptied while the chips still fly: each removes itself on arrival, and insurance chips laid
    // meanwhile start a new list.
    insurance_.clear();
}

void TableView::showSplitBet(bool split) { betIconSplit_->isVisible = split; }

void TableView::showDoubleAttackMark(bool shown) { lightning_->isVisible = shown; }

void TableView::showInsurance(const std::string& text) {
    // The marker comes in from beyond the right edge of the screen.
    const double place = INSURANCE_MARKER_X;
    // A marker still turning from an earlier insurance would start its next turn during the slide.
    markerMotion_.end();
    insuranceMarker_->isVisible = true;
    insuranceMarker_->rotation = 0;
    // Turns the screen's right edge into the status panel's coordinates, plus 40. With the edge at
    // 500 and the panel at 100 the marker starts at 440, which is 540 on the screen.
    insuranceMarker_->x = display::screenBounds().xMax - statusPanel_->x + 40;
    markerMotion_.to(insuranceMarker_, {.x = place, .time = MARKER_SLIDE_MS});
    if (insuranceText_) {
        // An empty text keeps the words set before.
        if (!text.empty()) insuranceText_->setText(text);
        insuranceText_->isVisible = true;
        insuranceText_->alpha = 0;
        work_.to(WorkList::tableTransitions, insuranceText_, {.alpha = 0.9, .time = 400});
    }
}

void TableView::hideInsuranceText() {
    if (insuranceText_) insuranceText_->isVisible = false;
    markerMotion_.end();
    insuranceMarker_->isVisible = false;
    // Set outright, as the slide may have been stopped part way.
    insuranceMarker_->x = INSURANCE_MARKER_X;
}

// Each turn starts the next from its own completion, until markerMotion_ is ended. The rotation
// goes back to 0 first; from 360 to 360 there would be nothing left to turn.
void TableView::spinMarker() {
    insuranceMarker_->rotation = 0;
    markerMotion_.to(insuranceMarker_, {.rotation = 360,
                                        .time = MARKER_TURN_MS,
                                        .onComplete = [this](DisplayObject&) { spinMarker(); }});
}

// Ends the running motion before a new one, so switching on twice does not set two loops turning.
// Switching off leaves the marker upright in its place and does not hide it.
void TableView::spinInsuranceMarker(bool on) {
    markerMotion_.end();
    insuranceMarker_->x = INSURANCE_MARKER_X;
    insuranceMarker_->rotation = 0;
    // A turn every 800 ms for as long as the won insurance lies on the table.
    if (on) spinMarker();
}

void TableView::animateBestBankroll() {
    starMotion_.end();
    star_->isVisible = true;
    star_->xScale = star_->yScale = 0.1;
    star_->alpha = 0;
    starMotion_.to(star_, {.xScale = 2, .yScale = 2, .alpha = 1, .time = 1000});
    // Waits out the first motion's 1000 ms, so the two never pull at the star together: it grows
    // and appears for 1 s, shrinks and fades for 1.5 s, and is hidden after 2.5 s.
    starMotion_.to(star_, {.xScale = 0.0001,
                           .yScale = 0.0001,
                           .alpha = 0,
                           .time = 1500,
                           .delay = 1000,
                           .onComplete = [](DisplayObject& o) { o.isVisible = false; }});
}

}  // namespace bj
