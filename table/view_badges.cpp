// The badges: a hand's totals beside its first card, the soft total above the hard one.
#include "table/table_view.h"

#include <string>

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

Point TableView::badgePlace(int side, int hand) const { return layout_.badgePlace(side, hand); }

// Builds both boxes of a badge at one x, the upper one BADGE_H higher, and leaves them hidden
// until showHandValue. In each group the picture goes in before the text: lightHand and
// valBoxLightenAll tint child 0 and count on that order.
TableView::Badge TableView::makeBadge(int side, int hand) {
    Badge b;
    const Point p = badgePlace(side, hand);
    for (int i = 0; i < 2; ++i) {
        GroupPtr g = display::newGroup(strip_);
        g->name =
            "game.value." + std::to_string(side) + "." + std::to_string(hand) + (i ? ".up" : "");
        g->x = p.x, g->y = p.y - i * TableLayout::BADGE_H;
        display::newImageRect(g, VAL_PIC, TableLayout::BADGE_W, TableLayout::BADGE_H);
        auto t = display::newText(g, {.text = "", .x = 0, .y = 0, .font = FONT5, .fontSize = 22});
        t->setFillColor(0, 0, 0);
        g->isVisible = false;
        (i ? b.up : b.down) = g;
        (i ? b.upText : b.downText) = t;
    }
    return b;
}

void TableView::showHandValue(int side, int hand) {
    if (tutorSettings[TUTOR_SHOW_HAND_VALUE] == 0) return;
    if (side < 1 || side > 2 || hand < 1 || hand > 4) return;
    const HandTotals& v = round_->state().tableHands[side][hand].value;
    Badge& b = badges_[side][hand];
    if (!b.down) return;
    // A soft total over 21 is no total the hand can have: only the hard one shows.
    const int hard = v[1], soft = v[2] > 21 ? v[1] : v[2];
    // A badge already on the table fades to its new totals; a hidden one gets them at once. Totals
    // of 15 and 25 arrive here as 15 and 15, and an equal pair shows no upper box.
    if (b.down->isVisible) {
        fadeHandValue(b, hard, soft);
        return;
    }
    b.changing = false;
    b.hard = hard, b.soft = soft;
    b.downText->setText(std::to_string(hard));
    b.down->isVisible = true;
    b.down->alpha = 1;
    if (hard != soft) {
        b.upText->setText(std::to_string(soft));
        b.up->isVisible = true;
        b.up->alpha = 1;
        // The better total stands out and the other is dimmed: 7 and 17 leave the lower text at
        // 0.6 and the upper at 1.
        const bool hardBetter = hard > soft || soft > 21;
        b.downText->alpha = hardBetter ? 1 : 0.6;
        b.upText->alpha = hardBetter ? 0.6 : 1;
    } else {
        b.up->isVisible = false;
        b.downText->alpha = 1;
    }
}

void TableView::fadeHandValue(Badge& b, int hard, int soft) {
    // Half of the whole change: a deal speed of 400 gives (400 + 200) / 2 = 300 ms to fade out and
    // 300 ms to fade in.
    const int half = (static_cast<int>(dealerSettings[DEALER_DEAL_SPEED]) + 200) / 2;
    const bool differ = hard != soft;
    // The change still running is finished before the new totals are stored. finishBadge writes
    // b.hard and b.soft into the texts, so with the order turned round the new totals would jump
    // in without a fade.
    finishBadge(b);
    b.changing = true;
    b.hard = hard, b.soft = soft;
    if (differ) {
        work_.to(WorkList::tableTransitions, b.upText, {.alpha = 0, .time = half});
    } else {
        b.up->isVisible = false;
    }
    work_.to(WorkList::tableTransitions, b.downText, {.alpha = 0, .time = half});
    // The texts are swapped when both are faded out. The reference to b stays good because the
    // badges sit in a fixed array of the view. finishBadge and hideHandValue clear changing, and
    // while it is false the swap is skipped.
    work_.later(WorkList::tableTransitions, half, [this, &b, half, differ] {
        if (!b.changing || !b.down->isVisible) return;
        b.changing = false;
        b.downText->setText(std::to_string(b.hard));
        if (!differ) {
            work_.to(WorkList::tableTransitions, b.downText, {.alpha = 1, .time = half});
            return;
        }
        b.upText->setText(std::to_string(b.soft));
        // An upper box that was hidden fades in as a whole, from 8 to 8 and 18 for instance; one
        // already on show only changes its text.
        if (!b.up->isVisible) {
            b.up->isVisible = true;
            b.up->alpha = 0;
            work_.to(WorkList::tableTransitions, b.up, {.alpha = 1, .time = half});
        }
        const bool hardBetter = b.hard > b.soft || b.soft > 21;
        work_.to(WorkList::tableTransitions, b.downText,
                 {.alpha = hardBetter ? 1.0 : 0.6, .time = half});
        work_.to(WorkList::tableTransitions, b.upText,
                 {.alpha = hardBetter ? 0.6 : 1.0, .time = half});
    });
}

void TableView::finishBadge(Badge& b) {
    if (!b.down) return;
    // The fades are stopped first, or they would go on moving the alphas set below.
    transition::cancel(*b.downText);
    transition::cancel(*b.upText);
    transition::cancel(*b.up);
    if (b.changing) {
        b.changing = false;
        b.downText->setText(std::to_string(b.hard));
        b.upText->setText(std::to_string(b.soft));
        b.up->isVisible = b.down->isVisible && b.hard != b.soft;
    }
    // Read after the block above, which may just have shown or hidden the upper box.
    const bool differ = b.up->isVisible;
    const bool hardBetter = b.hard > b.soft || b.soft > 21;
    b.up->alpha = 1;
    b.downText->alpha = !differ || hardBetter ? 1 : 0.6;
    b.upText->alpha = differ && hardBetter ? 0.6 : 1;
}

// Slots never built have changing false, so the loop passes over them, the unused index 0 among
// them.
void TableView::finishBadges() {
    for (auto& side : badges_)
        for (Badge& b : side)
            if (b.changing) finishBadge(b);
}

void TableView::hideHandValue(int side, int hand) {
    if (side < 1 || side > 2 || hand < 1 || hand > 4) return;
    Badge& b = badges_[side][hand];
    // Without this the pending half of a fade would still count as wanted if the badge were shown
    // again before its timer ran.
    b.changing = false;
    if (b.down) b.down->isVisible = false;
    if (b.up) b.up->isVisible = false;
}

// Both boxes travel for the same 300 ms to places BADGE_H apart, so the pair stays together on the
// way to where the layout now puts the hand's badge.
void TableView::slideHandValue(int hand) {
    if (hand < 1 || hand > 4) return;
    const Point p = badgePlace(SIDE_PLAYER, hand);
    Badge& b = badges_[SIDE_PLAYER][hand];
    if (b.down) work_.to(WorkList::tableTransitions, b.down, {.x = p.x, .y = p.y, .time = 300});
    if (b.up)
        work_.to(WorkList::tableTransitions, b.up,
                 {.x = p.x, .y = p.y - TableLayout::BADGE_H, .time = 300});
}

void TableView::valBoxLightenAll() {
    for (int h = 1; h <= 4; ++h) {
        Badge& b = badges_[SIDE_PLAYER][h];
        // Takes back the darkening lightHand gives the boxes; the cards of the hand keep their
        // shade.
        for (const GroupPtr& g : {b.down, b.up})
            if (g) g->child(0)->setFillColor(1, 1, 1);
    }
}

}  // namespace bj
