// The buttons: PLAY, the decision buttons, DEAL and BET.
#include "table/table_view.h"

#include <string>
#include <utility>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "common/blocks.h"
#include "table/round.h"
#include "table/view_parts.h"

namespace bj {

using namespace engine;
using namespace tableview;

// Adds the face as child 0 and the caption as child 1, which showDealButton relies on to change
// the text. The button starts hidden with alpha 0, so its first showing can fade in, and is
// entered in buttons_ under its part.
GroupPtr TableView::roundButton(const std::string& part, const std::string& caption,
                                const std::string& second, double x, double y, bool green) {
    GroupPtr g = display::newGroup(tableObjects_);
    g->name = "game." + part;
    g->x = x, g->y = y;
    auto face = display::newImageRect(g, ROUNDED_BUTTON, BUTTON_SIZE, BUTTON_SIZE);
    const int felt = round_->visitSetup().look.tableColor;
    // Green wins over the felt; otherwise a felt number above 3 gives the button the felt's colour
    // and 1 to 3 leave it beige.
    tint(*face, green ? DEAL_GREEN : felt > 3 ? feltColour(felt) : BUTTON_BEIGE);
    // Only the first line decides the size of both: 6 characters still get 20, 7 or more get 15.
    const double size = caption.size() > 6 ? 15 : 20;
    if (second.empty()) {
        display::newText(g, {.text = caption, .x = 0, .y = 0, .font = FONT5, .fontSize = size});
    } else {
        display::newText(g, {.text = caption, .x = 0, .y = -11, .font = FONT5, .fontSize = size});
        display::newText(g, {.text = second, .x = 0, .y = 11, .font = FONT5, .fontSize = size});
    }
    g->alpha = 0;
    g->isVisible = false;
    buttons_[part] = g;
    return g;
}

GroupPtr TableView::button(const std::string& part) const {
    // A lookup with find leaves the map as it is; operator[] would enter a null button for an
    // unknown part.
    auto it = buttons_.find(part);
    return it == buttons_.end() ? nullptr : it->second;
}

bool TableView::buttonShown(const std::string& part) const {
    GroupPtr b = button(part);
    // A button that has just begun to fade in does not count as shown until its alpha passes 0.05.
    return b && b->isVisible && b->alpha > 0.05;
}

void TableView::showDealButton(const std::string& caption, bool shown) {
    // Needs "deal" and "hit" built already, since both are used without a test for null.
    GroupPtr b = buttons_["deal"];
    if (auto t = std::dynamic_pointer_cast<Text>(b->child(1))) t->setText(caption);
    // On the bet screen DEAL lies above the tray; on the table in HIT's place.
    const bool onBet = shown_ == TableScreen::bet;
    // HIT's place is read at each call, and shown_ decides between the two places, so the screen
    // must be up to date before DEAL is shown.
    b->y = onBet ? layout_.dealOnBetPlace().y : buttons_["hit"]->y;
    b->x = onBet ? layout_.dealOnBetPlace().x : buttons_["hit"]->x;
    if (shown) {
        b->isVisible = true;
        fade(b, 1, 500);
    } else {
        b->isVisible = false;
        b->alpha = 0;
    }
}

void TableView::showBetButton(bool shown) {
    GroupPtr b = buttons_["bet"];
    // Showing takes half a second, hiding is immediate.
    if (shown) {
        b->isVisible = true;
        fade(b, 1, 500);
    } else {
        b->isVisible = false;
        b->alpha = 0;
    }
}

// Sets all five decision buttons at one call, so five times false clears the row. A button that
// was hidden fades from 0 to 0.8, and one already shown stays at 0.8.
void TableView::showActions(bool surrender, bool split, bool hit, bool stand, bool doubleDown) {
    const std::pair<const char*, bool> all[] = {{"surrender", surrender},
                                                {"split", split},
                                                {"hit", hit},
                                                {"stand", stand},
                                                {"double", doubleDown}};
    for (auto [part, on] : all) {
        GroupPtr b = buttons_[part];
        if (on) {
            b->isVisible = true;
            work_.to(WorkList::tableTransitions, b, {.alpha = 0.8, .time = 120});
        } else {
            b->isVisible = false;
            b->alpha = 0;
        }
    }
    // A hidden button's pulse would move nothing the player sees: it ends, the mark stays.
    if (pulsing_ && !pulsing_->isVisible) {
        // The pulse may stop anywhere between 1 and 1.05, so the scale is put back by hand for the
        // button's next showing.
        hintPulse_.end();
        pulsing_->xScale = pulsing_->yScale = 1;
        pulsing_ = nullptr;
    }
}

}  // namespace bj
