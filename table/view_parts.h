#pragma once
// What the table view's files share: the sizes and colours more than one role uses, and the
// casino's look (felt colour, chip images). Inside the table view only.

#include <string>

#include "app/records.h"
#include "app/strings.h"
#include "engine/display.h"

namespace bj::tableview {

constexpr double CARD_SCALE = 0.6;
constexpr double BUTTON_SIZE = 92;
constexpr double CHIP_SIZE = 70;
// The refill paper beside the middle of the rack, clear of PLAY when it is out.
constexpr double PAPER_W = 160, PAPER_H = 104, PAPER_X = 170;
constexpr double PAPER_SLIDE = 100;
constexpr int PAPER_SLIDE_MS = 1000;
// The achievement popup: a paper whose lower edge shows 66 units per line below the top edge.
constexpr double POPUP_PAPER_H = 400, POPUP_LINE_ROOM = 66, POPUP_HIDDEN_Y = -260;
constexpr double POPUP_MARGIN = 120;
constexpr int POPUP_SLIDE_MS = 600;
constexpr double INSURANCE_MARKER_X = -105;  // in the status panel, beside the bet icon

inline const Rgb DEAL_GREEN{60, 179, 113};
inline const Rgb BUTTON_BEIGE{205, 192, 176};

inline void tint(engine::DisplayObject& o, const Rgb& c) {
    o.setFillColor(c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

inline int rule(int id) { return static_cast<int>(casinoSettings[id].value); }

inline std::string chipFile(int value) {
    return "images/tokens/token" + std::to_string(value) + PNG;
}

inline Rgb feltColour() {
    const int c = rule(CASINO_TABLE_COLOR);
    return deskColor[c >= 1 && c <= 8 ? c : 1];
}

}  // namespace bj::tableview
