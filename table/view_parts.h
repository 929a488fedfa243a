#pragma once
// What the table view's files share: the sizes more than one role uses (from the layout), the
// colours and the casino's look (felt colour, chip images). Inside the table view only.

#include <string>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "engine/display.h"
#include "table/table_layout.h"

namespace bj::tableview {

// The sizes more than one role uses; they belong to the table's layout.
constexpr double CARD_SCALE = TableLayout::CARD_SCALE;
constexpr double BUTTON_SIZE = TableLayout::BUTTON_SIZE;
constexpr double CHIP_SIZE = TableLayout::CHIP_SIZE;
constexpr double PAPER_W = TableLayout::PAPER_W, PAPER_H = TableLayout::PAPER_H;
constexpr double PAPER_SLIDE = TableLayout::PAPER_SLIDE;
constexpr double POPUP_PAPER_H = TableLayout::POPUP_PAPER_H;
constexpr double POPUP_LINE_ROOM = TableLayout::POPUP_LINE_ROOM;
constexpr double POPUP_HIDDEN_Y = TableLayout::POPUP_HIDDEN_Y;
constexpr double POPUP_MARGIN = TableLayout::POPUP_MARGIN;
constexpr double INSURANCE_MARKER_X = TableLayout::INSURANCE_MARKER_X;
// How long the refill paper and the achievement popup slide.
constexpr int PAPER_SLIDE_MS = 1000;
constexpr int POPUP_SLIDE_MS = 600;

inline const Rgb DEAL_GREEN{60, 179, 113};
inline const Rgb BUTTON_BEIGE{205, 192, 176};

inline void tint(engine::DisplayObject& o, const Rgb& c) {
    o.setFillColor(c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

inline std::string chipFile(int value) {
    return "images/tokens/token" + std::to_string(value) + PNG;
}

// The felt of a table colour (deskColor's first for one out of range).
inline Rgb feltColour(int tableColor) {
    return deskColor[tableColor >= 1 && tableColor <= 8 ? tableColor : 1];
}

}  // namespace bj::tableview
