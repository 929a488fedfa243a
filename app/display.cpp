/*
 * Copies the engine's content area into a GlobalRecord, whose scale and margins buildCardSettings
 * then uses to place the cards.
 */
#include "app/display.h"

#include "engine/display.h"

namespace bj {

void setScreenMetrics(GlobalRecord& global, const engine::ContentMetrics& m) {
    global.screenWidth = m.viewableContentWidth;
    global.screenHeight = m.viewableContentHeight;
    global.visakX = m.marginX();
    global.visakY = m.marginY();
    // A content width of 640 gives 640 / 960, about 0.667.
    global.sc = m.contentWidth / DESIGN_WIDTH;
    global.top = m.contentHeight * 0.5;
    global.bottom = m.contentHeight * 1.5;
    global.dealY = m.contentHeight * 0.5 + 100;
}

void readDisplayMetrics() { setScreenMetrics(Global, engine::display::metrics()); }

}  // namespace bj
