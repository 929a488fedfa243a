// The tutor's marks: the hinted button, the sign card of a wrong decision and the strip of
// strategy lights.
#include "table/table_view.h"

#include <algorithm>
#include <vector>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "table/round.h"
#include "table/view_parts.h"

namespace bj {

using namespace engine;
using namespace tableview;

namespace {

// The tutor's hinted button grows to this and back, 500 ms each way.
constexpr double HINT_PULSE_SCALE = 1.05;
constexpr int HINT_PULSE_MS = 500;
// The sign card lies turned: 140 wide; it keeps this far from the counts.
constexpr double SIGN_HALF_WIDTH = 70, SIGN_GAP = 12;

}  // namespace

void TableView::pulse(const GroupPtr& button) {
    hintPulse_.to(button, {.xScale = HINT_PULSE_SCALE,
                           .yScale = HINT_PULSE_SCALE,
                           .time = HINT_PULSE_MS,
                           .onComplete = [this, button](DisplayObject&) {
                               hintPulse_.to(button, {.xScale = 1,
                                                      .yScale = 1,
                                                      .time = HINT_PULSE_MS,
                                                      .onComplete = [this, button](DisplayObject&) {
                                                          pulse(button);
                                                      }});
                           }});
}

void TableView::tutorHintButton(int code) {
    const char* part = code == action::H   ? "hit"
                       : code == action::S ? "stand"
                       : code == action::P ? "split"
                       : code == action::D ? "double"
                                           : "surrender";
    // The latest hint pulses; an earlier one keeps its green face.
    hintPulse_.end();
    for (auto& [other, on] : hinted_) buttons_[other]->xScale = buttons_[other]->yScale = 1;
    GroupPtr b = buttons_[part];
    b->child(0)->setFillColor(0, 1, 0);
    hinted_[part] = 1;
    pulsing_ = b;
    pulse(b);
}

void TableView::resetButtonColor() {
    hintPulse_.end();
    pulsing_ = nullptr;
    const int felt = round_->visitSetup().look.tableColor;
    for (auto& [part, on] : hinted_) {
        GroupPtr b = buttons_[part];
        tint(*b->child(0), felt > 3 ? feltColour(felt) : BUTTON_BEIGE);
        b->xScale = b->yScale = 1;
    }
    hinted_.clear();
}

void TableView::printFall4(int signIndex) {
    if (signIndex < 1 || signIndex > 5) return;
    GroupPtr sign = display::newGroup(strip_);
    sign->name = "game.signCard";
    auto cardImage = display::newImageRect(sign, ACH_CARD, 110, 140);
    cardImage->rotation = 90;
    GroupPtr letter = createBox({.text = strActionSign[signIndex],
                                 .width = 120,
                                 .height = 90,
                                 .fontSize = 70,
                                 .colour = RGBAction[signIndex]},
                                2);
    sign->insert(letter);
    letter->x = -60, letter->y = -45;
    sign->x = layout_.signPlace().x, sign->y = layout_.signPlace().y;
    // The card drops from the top edge and rises back to it: it keeps left of the counts' panel
    // beside the shoe, so it never passes over the counts.
    if (counterPanel_ && counterPanel_->isVisible) {
        const double panelLeft = counterPanel_->contentBounds().xMin;
        const double signRight = strip_->contentToLocal(panelLeft, 0).x - SIGN_GAP;
        sign->x = std::min(sign->x, signRight - SIGN_HALF_WIDTH);
    }
    sign->alpha = 0;
    work_.to(WorkList::hintTransitions, sign,
             {.y = layout_.signShownY(), .alpha = 0.9, .time = 300});
    work_.to(WorkList::hintTransitions, sign,
             {.y = layout_.signGoneY(),
              .alpha = 0,
              .time = 300,
              .delay = 2300,
              .onComplete = [](DisplayObject& o) { o.removeSelf(); }});
}

void TableView::addStrategyLight(bool right) {
    if (!strategyLights_) return;
    // The newest light is leftmost; the oldest drop off the strip's right end.
    const std::vector<ObjectPtr> older = strategyLights_->children();
    for (const ObjectPtr& old : older) {
        old->x += TableLayout::LIGHT_STEP;
        if (old->x > layout_.lightsEnd(lightsMargin_)) old->removeSelf();
    }
    auto light = display::newImageRect(nullptr, "images/icons/light.png", TableLayout::LIGHT_SIZE,
                                       TableLayout::LIGHT_SIZE);
    strategyLights_->insert(0, light);
    light->name = "game.light";
    light->setFillColor(right ? 0 : 1, right ? 1 : 0, 0);
    light->alpha = 0.9;
    light->x = 0;
}

}  // namespace bj
