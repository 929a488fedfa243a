#pragma once
// The table's two overlays: the strategy chart (SCENE_BS_CHART) and the state of every counting
// system (SCENE_COUNTING_STATE). They are screens of the screens layer, registered under those
// ids; the table opens them here, over itself with a 300 ms fade, and they read the visit's
// round given to the opening call: its chart, its counts, and (counting state) the switch of
// the system the table shows.

#include <functional>

#include "table/round.h"

namespace bj {

struct TableOverlaySubject {
    RoundEngine* round = nullptr;
    // When the overlay closes (the table's text layer comes back).
    std::function<void()> onClosed;
};

void showStrategyChart(RoundEngine& round, std::function<void()> onClosed = nullptr);
void showCountingState(RoundEngine& round, std::function<void()> onClosed = nullptr);
// What the overlay being shown reads; its round is null when none was opened.
const TableOverlaySubject& tableOverlaySubject();

}  // namespace bj
