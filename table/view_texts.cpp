// The texts: the passing messages, the info lines, the bust texts, the floating amount, the
// achievement popup and the counts.
#include "table/table_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "engine/bitmap_text.h"
#include "table/chips.h"
#include "table/round.h"
#include "table/view_parts.h"

namespace bj {

using namespace engine;
using namespace tableview;

namespace {

// The floating amount of a settled hand.
constexpr int FLOAT_LOSS_MS = 3000, FLOAT_WIN_MS = 4000, FLOAT_WOBBLE_MS = 3000;

}  // namespace

// Gives null when no text could be made, so callers check before they name, tint or animate it.
// Placing it in a slot or deleting it later is up to them.
BitmapTextPtr TableView::fallText(const GroupPtr& parent, const std::string& text, double x,
                                  double y, double scale) {
    // The gold charset has capitals only: "Dealer wins" would show as its "D".
    std::string capitals = text;
    // The character goes in as unsigned char because std::toupper is undefined for negative
    // values, which a plain char above 127 can be.
    std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    BitmapTextPtr t = newBitmapText(parent, FONT2, capitals, x, y, -8);
    if (!t) return nullptr;
    t->xScale = t->yScale = scale;
    return t;
}

// Sides run from 1 to 2 and hands from 1 to 4, the part of bust_ and badges_ used here; other
// values are ignored. A bust text already in the slot is deleted before the new one is made.
void TableView::printBust(int side, int hand) {
    if (side < 1 || side > 2 || hand < 1 || hand > 4) return;
    finishBadge(badges_[side][hand]);
    const Point p = layout_.bustPlace(side, hand);
    deleteBitmapText(bust_[side][hand]);
    BitmapTextPtr t = newBitmapText(strip_, FONT2, "BUST", p.x, p.y, -4);
    if (!t) return;
    // The dealer's text is numbered 0 whatever the hand, the player's by hand from 1 to 4, so the
    // names do not clash.
    t->name = "game.bust." + std::to_string(side == SIDE_DEALER ? 0 : hand);
    t->xScale = t->yScale = 0.8;
    t->setTint(1, 0, 0);
    t->animateIn(
        {.dy = -H_ / 2, .alpha = 0, .time = 400, .charDelay = 40, .easing = easing::outQuad});
    t->wobble({});
    bust_[side][hand] = t;
}

// The message falls in letter by letter, stays for showMs, leaves the way it came and is then
// deleted. No slot holds it, so a second message does not replace the first.
void TableView::printFall2(const std::string& text, double yOffset, int showMs) {
    const double cx = display::contentCenterX();
    const double y = layout_.messageY(yOffset);
    BitmapTextPtr t = fallText(textLayer_, text, cx, y, 1.2);
    if (!t) return;
    t->name = "game.message";
    const double room = layout_.messageRoom();
    // Squeezes a line that is too long in width only. A text 500 wide in a room of 400 gets the
    // factor 0.8, so xScale goes from 1.2 to 0.96 while yScale stays 1.2.
    if (t->textWidth() > room && t->textWidth() > 0) t->xScale *= room / t->textWidth();
    t->wobble({});
    // The callbacks capture a bare pointer, so they do not keep the text alive; an owning one is
    // fetched through ptr() for the deletion. They must therefore run only while the text exists.
    BitmapText* raw = t.get();
    const double dy = -H_ / 2;
    t->animateIn(
        {.dy = dy, .alpha = 0, .time = 500, .charDelay = 50, .onComplete = [raw, dy, showMs] {
             raw->animateOut({.dy = dy,
                              .alpha = 0,
                              .time = 500,
                              .charDelay = 50,
                              .delay = showMs,
                              .onComplete = [raw] {
                                  deleteBitmapText(
                                      std::static_pointer_cast<BitmapText>(raw->ptr()));
                              }});
         }});
}

// The action goes into the sentence as it is: "split" shows as "YOU CAN NOT SPLIT AT THIS POINT".
// The text stays 1000 ms, then rises out and deletes itself.
void TableView::printFall5(const std::string& action) {
    BitmapTextPtr t = fallText(textLayer_, "You can not " + action + " at this point",
                               layout_.notNowPlace().x, layout_.notNowPlace().y, 0.7);
    if (!t) return;
    BitmapText* raw = t.get();
    t->wobble({.period = 300, .scale = 0.01});
    t->animateIn(
        {.dy = -100, .time = 500, .charDelay = 10, .onComplete = [raw] {
             raw->animateOut(
                 {.dy = -150, .time = 300, .charDelay = 5, .delay = 1000, .onComplete = [raw] {
                      deleteBitmapText(std::static_pointer_cast<BitmapText>(raw->ptr()));
                  }});
         }});
}

// TextLine::all is no line of its own: it clears the lines, ignores the text and must return
// before its value is used as a slot. For a real line the old text is replaced; a colour not
// tested below keeps the font's own gold.
void TableView::printFall(TextLine line, const std::string& text, LineColour colour) {
    if (line == TextLine::all) {
        removeInfo(TextLine::all);
        return;
    }
    // The outcome comes as a settlement has cancelled the table's transitions: a badge caught
    // fading shows its totals as they end.
    if (line == TextLine::outcome) finishBadges();
    const int slot = static_cast<int>(line);
    deleteBitmapText(info_[slot]);
    const double y = layout_.infoLineY(slot);
    BitmapTextPtr t = fallText(strip_, text, 0, y, 1.2);
    // Stored before the null check, so that a failed text leaves the slot empty and not pointing
    // at the deleted one.
    info_[slot] = t;
    if (!t) return;
    t->name = "game.info." + std::to_string(slot);
    if (colour == LineColour::red) t->setTint(1, 0, 0);
    if (colour == LineColour::yellow) t->setTint(1, 1, 0);
    if (colour == LineColour::darkYellow) t->setTint(220 / 255.0, 220 / 255.0, 0);
    t->animateIn({.dy = -H_ / 2, .alpha = 0, .time = 400, .charDelay = 25});
    t->wobble({});
}

void TableView::removeInfo(TextLine line) {
    for (int s = 1; s <= 3; ++s) {
        if (line != TextLine::all && s != static_cast<int>(line)) continue;
        deleteBitmapText(info_[s]);
        info_[s] = nullptr;
    }
}

// Messages and floating amounts are children of textLayer_ and go with it. The bust texts stand on
// strip_, so they are deleted one by one; the info lines stay until removeInfo.
void TableView::clearTextLayer() {
    if (textLayer_) textLayer_->removeChildren();
    for (auto& side : bust_)
        for (auto& t : side) {
            deleteBitmapText(t);
            t = nullptr;
        }
}

// Bringing the layer back to full strength is refused while another screen than the table is
// shown; dimming it works on any screen. Bust texts and info lines, being on strip_, do not fade
// with it.
void TableView::visibilityInfo(double alpha) {
    if (alpha >= 1 && shown_ != TableScreen::table) return;
    work_.to(WorkList::tableTransitions, textLayer_, {.alpha = alpha, .time = 500});
}

void TableView::floatAmount(double amount) {
    if (amount == 0) return;
    // The amount without its sign, in the table's font: a loss rises towards the dealer, a win
    // sinks towards the player's chips.
    const bool win = amount > 0;
    const Point from = layout_.floatFrom(win);
    BitmapTextPtr t = fallText(textLayer_, amountText(std::abs(amount)), from.x, from.y, 1);
    if (!t) return;
    t->name = "game.float";
    t->wobble({});
    // Its own motion: the settlement of the next split hand must not stop it half way.
    std::weak_ptr<BitmapText> held = t;
    // The callbacks hold the text weakly, as it may be gone before they run. A loss ends at 3000
    // ms, just as its wobble does; a win drifts on without wobbling for its last 1000 ms.
    floatMotion_.timer(FLOAT_WOBBLE_MS, [held] {
        if (auto text = held.lock()) text->stopWobble();
    });
    floatMotion_.to(t, {.y = layout_.floatToY(win),
                        .time = win ? FLOAT_WIN_MS : FLOAT_LOSS_MS,
                        .onComplete = [held](DisplayObject&) { deleteBitmapText(held.lock()); }});
}

// Lines beyond the popup's own text objects are dropped. At least one line is needed, since the
// strip's height comes from the lines alone and the title adds nothing to it.
void TableView::showAchievementPopup(const std::string& title,
                                     const std::vector<std::string>& lines) {
    const std::size_t n = std::min(lines.size(), popupLines_.size());
    popupTitle_->setText(title);
    double widest = popupTitle_->width;
    for (std::size_t i = 0; i < popupLines_.size(); ++i) {
        // Unused lines are emptied, or an earlier popup's words would stay; they are also left out
        // of the width.
        popupLines_[i]->setText(i < n ? lines[i] : "");
        if (i < n) widest = std::max(widest, popupLines_[i]->width);
    }
    popupPaper_->width = widest + POPUP_MARGIN;
    // The paper's lower edge shows below the top of the screen, 66 units for every line: the
    // title and the lines stand in that strip.
    const double shown = POPUP_LINE_ROOM * static_cast<double>(n);
    // The paper's lower edge, measured from its middle; title and lines are placed upwards from
    // here.
    const double bottom = POPUP_PAPER_H / 2;
    // The paper's own lower border keeps the last line a little higher.
    const double pitch = (shown - 24) / (static_cast<double>(n) + 1);
    popupTitle_->y = bottom - shown + 2 + pitch / 2;
    for (std::size_t i = 0; i < n; ++i)
        popupLines_[i]->y = popupTitle_->y + pitch * static_cast<double>(i + 1);
    popup_->toFront();
    // A hide still under way is stopped, or both slides would set the popup's y.
    popupSlide_.end();
    popupSlide_.to(
        popup_,
        {.y = layout_.popupShownY(shown), .time = POPUP_SLIDE_MS, .easing = easing::inExpo});
}

// onGone runs after the slide, not at once, and may be empty.
void TableView::hideAchievementPopup(const Continuation& onGone) {
    auto done = std::make_shared<Continuation>(std::move(onGone));
    popupSlide_.end();
    popupSlide_.to(popup_, {.y = layout_.popupHiddenY(),
                            .time = POPUP_SLIDE_MS,
                            .easing = easing::inExpo,
                            .onComplete = [done](DisplayObject&) {
                                Continuation run = std::move(*done);
                                if (run) run();
                            }});
}

// The true count comes as finished text, the running count as a whole number; without their text
// objects both calls do nothing.
void TableView::printCountTrue(const std::string& text) {
    if (countTrueText_) countTrueText_->setText(text);
}

void TableView::printCountRun(int value) {
    if (countRunText_) countRunText_->setText(std::to_string(value));
}

}  // namespace bj
