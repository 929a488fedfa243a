#pragma once
// The table view with the scene's own additions to the presenter: the next-action countdown
// (one slot, on the strip beside the table screen) and the challenge's hands counter, which the
// challenge panel draws.

#include <functional>

#include "table/table_view.h"

namespace bj {

class GameView : public TableView {
public:
    using TableView::TableView;

    // Who draws the challenge's hands counter (none outside a challenge).
    std::function<void(int handsPlayed)> onHandPlayed;
    // Every slide between the screens starts and ends (strokes and taps are off meanwhile).
    std::function<void()> onSlideStart, onSlideEnd;

    void slideToScreen(TableScreen target, const Continuation& onArrived) override;

    void startNextActionCountdown(int seconds, const Continuation& onExpired) override;
    void cancelNextActionCountdown() override;
    void printHand2(int handsPlayed) override {
        if (onHandPlayed) onHandPlayed(handsPlayed);
    }

private:
    Continuation arrived_;  // the slide's own arrival, run after onSlideEnd
};

}  // namespace bj
