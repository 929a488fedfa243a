/*
 * Passes the next-action countdown on to the small countdown and wraps a slide of the strip in the
 * start and end hooks.
 */
#include "table/game_view.h"

#include <memory>

#include "table/countdown.h"

namespace bj {

namespace {
const std::string NEXT_ACTION_PREFIX = "next action in: ";
}

void GameView::startNextActionCountdown(int seconds, const Continuation& onExpired) {
    // Below one second nothing starts and onExpired is not run.
    if (seconds < 1) return;
    auto action = std::make_shared<Continuation>(std::move(onExpired));
    // The strip is centred on the content area; the table screen lies at its middle.
    countDownSmall(
        {.strip = strip(), .tableScreenX = -engine::display::contentCenterX(), .centreY = 0},
        NEXT_ACTION_PREFIX, seconds, [action] {
            if (*action) (*action)();
        });
}

void GameView::cancelNextActionCountdown() { countDownSmallCancel(); }

void GameView::slideToScreen(TableScreen target, const Continuation& onArrived) {
    if (onSlideStart) onSlideStart();
    arrived_ = std::move(onArrived);
    TableView::slideToScreen(target, [this] {
        // The slot is emptied before the callbacks run, so an arrival that starts another slide
        // can store its own continuation there.
        Continuation arrived = std::move(arrived_);
        arrived_ = nullptr;
        if (onSlideEnd) onSlideEnd();
        if (arrived) arrived();
    });
}

}  // namespace bj
