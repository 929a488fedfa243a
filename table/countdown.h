#pragma once
// The table's next-action countdown ("NEXT ACTION IN: 5 SEC"), read upward at the left edge of
// the table screen. It has one slot: starting one while another runs replaces it, so there is
// always at most one text, one pending tick and one action to run.

#include <functional>
#include <string>

#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/timer.h"

namespace bj {

extern engine::BitmapTextPtr countdownText;
extern engine::Timer countdownTick;

// Where the text stands: on the strip that slides the table's screens, tableScreenX the left
// edge of the table screen within it (the text 30 units from the physical edge), centreY the
// screen's vertical centre.
struct CountdownPlace {
    engine::GroupPtr strip;
    double tableScreenX = 0;
    double centreY = 0;
};

// Shows prefix + n + " sec" for 1500 ms, then each lower number for 1000 ms down to 1, and runs
// the action 500 + 1000 x n ms after the start. A running countdown is cancelled first.
void countDownSmall(const CountdownPlace& place, const std::string& prefix, int n,
                    std::function<void()> action);
// Stops the pending tick and removes the text; nothing when none runs.
void countDownSmallCancel();

}  // namespace bj
