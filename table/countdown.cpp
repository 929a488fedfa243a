/*
 * Shows a countdown text and runs an action at its end, using a chain of timers. countDownSmall
 * empties the slot, creates the text and arms the first timer; each tick rewrites the text and
 * arms the next with a count one lower, handing prefix and action along. The two globals are the
 * slot, which cancelling and engine shutdown also empty.
 */
#include "table/countdown.h"

#include "app/names.h"
#include "app/records.h"
#include "common/utils.h"
#include "engine/app.h"
#include "engine/easing.h"

namespace bj {

using namespace engine;

BitmapTextPtr countdownText;
Timer countdownTick;

namespace {

bool forgetRegistered = false;

// The slot holds objects and a timer of one run of the engine.
void forgetAtShutdown() {
    // One handler per engine run; the handler clears the flag, so the next run registers again.
    if (forgetRegistered) return;
    forgetRegistered = true;
    onShutdown([] {
        countdownText = nullptr;
        countdownTick = {};
        forgetRegistered = false;
    });
}

std::string countdownCaption(const std::string& prefix, int n) {
    return upper(prefix + std::to_string(n) + " sec");
}

void tick(std::string prefix, int count, std::function<void()> action) {
    countdownTick = {};
    if (count <= 0) {
        // The slot is emptied before the action runs, so an action may start a new countdown
        // without having it wiped afterwards.
        deleteBitmapText(countdownText);
        countdownText = nullptr;
        if (action) action();
        return;
    }
    if (countdownText) countdownText->setText(countdownCaption(prefix, count));
    countdownTick = timer::performWithDelay(
        1000, [prefix = std::move(prefix), count, action = std::move(action)]() mutable {
            tick(std::move(prefix), count - 1, std::move(action));
        });
}

}  // namespace

void countDownSmall(const CountdownPlace& place, const std::string& prefix, int n,
                    std::function<void()> action) {
    // One slot: a countdown started while one runs replaces it rather than leaving two texts,
    // two ticks and two actions.
    countDownSmallCancel();
    forgetAtShutdown();
    countdownText = newBitmapText(place.strip, FONT2, countdownCaption(prefix, n),
                                  place.tableScreenX + 30 - Global.visakX, place.centreY, -5);
    if (countdownText) {
        countdownText->name = "countdownSmall";
        countdownText->xScale = countdownText->yScale = 0.8;
        countdownText->rotation = -90;  // reads upward
        countdownText->animateIn(
            {.scale = 0.0, .time = 500, .charDelay = 0, .easing = easing::inOutQuad});
        countdownText->wobble({.period = 500, .scale = 0.01, .rotation = 0.5, .shift = 0.5});
    }
    // The first tick gets n itself, not n - 1. For n = 3 the text changes to 2 at 1500 ms and 1 at
    // 2500 ms, and the action runs at 3500 ms.
    countdownTick = timer::performWithDelay(500, [prefix, n, action = std::move(action)]() mutable {
        tick(prefix, n, std::move(action));
    });
}

void countDownSmallCancel() {
    // The pending timer's callback holds the action, so cancelling means it does not run.
    if (countdownTick) timer::cancel(countdownTick);
    countdownTick = {};
    deleteBitmapText(countdownText);
    countdownText = nullptr;
}

}  // namespace bj
