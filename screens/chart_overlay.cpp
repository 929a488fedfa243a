// The strategy chart over the table: the visit's chart as coloured code tiles, one line per hand
// and one column per dealer up card, scrolling under a fixed header of column heads, and a legend
// panel that slides in from the left edge.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/colors.h"
#include "app/device.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "screens/frame.h"
#include "screens/table_overlays.h"
#include "table/overlays.h"
#include "table/strategy.h"

namespace bj {

using namespace engine;

namespace {

// Tile colours by action code, S to D4.
const std::array<Rgb, 12> codeColour{Rgb{192, 0, 0},     Rgb{0, 90, 0},      Rgb{31, 72, 221},
                                     Rgb{0, 192, 255},   Rgb{200, 200, 200}, Rgb{32, 36, 2},
                                     Rgb{75, 16, 27},    Rgb{10, 162, 255},  Rgb{252, 76, 94},
                                     Rgb{249, 129, 141}, Rgb{0, 192, 192},   Rgb{0, 192, 192}};

// How one legend line is drawn: its fill, whether its text is dark, and the stroke width handed to
// createBox().
struct LegendLine {
    Rgb fill;
    bool dark;
    double stroke;
};
// The order has to match chartLegend, which supplies the text for the same index. The fills repeat
// entries of codeColour, though in another order: the first is code 1, the second code 0. A tile
// colour changed there has to be changed here too. Codes 4, 10 and 11 have no line of their own.
const std::array<LegendLine, 9> legendLines{{{{0, 90, 0}, false, 0},
                                             {{192, 0, 0}, false, 0},
                                             {{31, 72, 221}, false, 0},
                                             {{0, 192, 255}, true, 1},
                                             {{10, 162, 255}, true, 1},
                                             {{32, 36, 2}, false, 1},
                                             {{75, 16, 27}, false, 1},
                                             {{252, 76, 94}, false, 1},
                                             {{249, 129, 141}, false, 1}}};
// Columns count from 1 in the chart, so column c takes entry c - 1: column 1 is the 2 and column
// 10 the ace.
const std::array<const char*, CHART_COLUMNS> columnHeads{"2", "3", "4", "5", "6",
                                                         "7", "8", "9", "T", "A"};

constexpr double HEADER_HEIGHT = 120;  // the back button and the corner's two words fit in it
constexpr double LINE_HEIGHT = 60;
// Both the panel's width and the distance it travels, so that one slide hides or shows the whole
// panel.
constexpr double LEGEND_SLIDE = 500;
constexpr TimeMs LEGEND_TIME = 500;

// The parts are built in drawing order, header, chart, legend, so the legend slides over the
// tiles. The chart is read once from the round in tableOverlaySubject(), which has to be set
// before the overlay opens; later changes to the round do not reach the tiles.
class StrategyChartOverlay : public Screen {
public:
    StrategyChartOverlay() : Screen({.backdrop = Backdrop::Desk, .overlayCloseTime = 300}) {}

protected:
    void build() override {
        const ScreenRect s = fullScreen();
        // Twelve columns fill the width: two for the row heads and ten for the dealer's cards. A
        // width of 960 gives 80 each. The result is whole, so that tiles meet without fractional
        // gaps.
        col_ = std::round(s.width / 12);
        // The physical top left corner, which lies outside the content area by the visak offsets.
        const double left = -Global.visakX, top = -Global.visakY;
        buildHeader(left, top, s.width);
        buildChart();
        buildLegend(left, top, s.height);
        // The back button stays above the header.
        backButton->toFront();
    }
    // In the view, so the hint goes with the overlay.
    void entered() override { printScroll(45, "SCROLL FOR MORE", 0.65, view()); }
    // onClosed is optional; when set, it tells the owner of the table that the overlay is going.
    void leaving() override {
        if (tableOverlaySubject().onClosed) tableOverlaySubject().onClosed();
    }

private:
    void buildHeader(double left, double top, double width) {
        RectPtr bar = display::newRect(view(), left + width / 2, top + HEADER_HEIGHT / 2, width,
                                       HEADER_HEIGHT);
        bar->fill = {0, 0, 0, 1};
        bar->name = nameOf("header");
        for (int c = 1; c <= CHART_COLUMNS; ++c) {
            GroupPtr head = createBox({.text = columnHeads[c - 1],
                                       .width = col_ - 6,
                                       .height = 70,
                                       .fontSize = 40,
                                       .colour = {255, 255, 0},
                                       .tone = TextTone::Dark},
                                      1);
            // Each head is 6 narrower than its column and starts 3 in, which leaves a gap on both
            // sides. With columns of 80, the first head begins at 163 and is 74 wide. Its height
            // of 70 is centred in the bar, 25 from the top.
            head->x = left + (c + 1) * col_ + 3, head->y = top + (HEADER_HEIGHT - 70) / 2;
            head->name = nameOf("column." + std::to_string(c));
            view()->insert(head);
        }
        TextPtr dealer = createText(view(), {.text = LBL_CHART_DEALER,
                                             .size = 22,
                                             .x = left + 2 * col_ - 16,
                                             .y = top + HEADER_HEIGHT / 2});
        dealer->rotation = -90;  // reads upward along the corner cell
        dealer->name = nameOf("dealer");
        TextPtr player = createText(view(), {.text = LBL_CHART_PLAYER,
                                             .size = 22,
                                             .x = left + 2 * col_ - 34,
                                             .y = top + HEADER_HEIGHT - 12,
                                             .align = Align::Right});
        player->name = nameOf("player");
    }

    void buildChart() {
        const RoundEngine* round = tableOverlaySubject().round;
        // The content is higher than the rows by 60 and the banner's height, which leaves free
        // space to scroll into below the last row.
        ScrollViewPtr scroll =
            addScrollView({.top = HEADER_HEIGHT,
                           .contentHeight = CHART_ROWS * LINE_HEIGHT + 60 + Global.bannerHeight,
                           .wheelCut = 100});
        scroll->name = nameOf("scroll");
        // Without a round the tiles are left out, but build() goes on, so the header, an empty
        // scroll area and the legend still appear and the overlay can be closed as usual.
        if (!round) {
            logMessage("strategy chart opened without a table round");
            return;
        }
        for (int r = 1; r <= CHART_ROWS; ++r) {
            const double y = (r - 1) * LINE_HEIGHT;
            GroupPtr head = createBox({.text = chartRowLabel(r),
                                       .width = 2 * col_,
                                       .height = LINE_HEIGHT,
                                       .fontSize = 30,
                                       .colour = {250, 250, 210},
                                       .tone = TextTone::Dark},
                                      1);
            head->y = y;
            head->name = nameOf("row." + std::to_string(r));
            scroll->insertContent(head);
            for (int c = 1; c <= CHART_COLUMNS; ++c) {
                // Row and column are both passed counting from 1, as in the loops.
                const int code = round->state().b.at(r, c);
                // A code outside the labels becomes a grey "?" instead of reading past the array.
                // The check uses the size of chartCodeLabel alone, so codeColour needs at least as
                // many entries as there are labels.
                const bool known = code >= 0 && code < int(chartCodeLabel.size());
                GroupPtr tile = createBox({.text = known ? chartCodeLabel[code] : "?",
                                           .width = col_,
                                           .height = LINE_HEIGHT,
                                           .fontSize = 30,
                                           .colour = known ? codeColour[code] : Rgb{90, 90, 90}},
                                          1);
                // Same column formula as the heads, but without left: positions here are relative
                // to the scroll content. Changing one without the other would shift tiles against
                // their heads.
                tile->x = (c + 1) * col_, tile->y = y;
                tile->name = nameOf("cell." + std::to_string(r) + "." + std::to_string(c));
                scroll->insertContent(tile);
            }
        }
    }

    void buildLegend(double left, double top, double height) {
        // Panel, lines and tab all sit in this one group, so toggle() moves the whole legend by
        // changing a single x. It starts one panel width left of the physical edge, which is out
        // of sight but for the tab.
        legend_ = display::newGroup(view());
        legend_->name = nameOf("legend");
        legend_->x = left - LEGEND_SLIDE;
        const double panelTop = top + HEADER_HEIGHT, panelHeight = height - HEADER_HEIGHT;
        RectPtr panel = display::newRect(legend_, LEGEND_SLIDE / 2, panelTop + panelHeight / 2,
                                         LEGEND_SLIDE, panelHeight);
        panel->fill = {0, 0, 0, 0.92};
        makePressable(panel, [this] { toggle(); }, {.act = PressAct::OnTouch, .scale = 1});
        // Lines move closer together when the panel is too low for nine at 58. A panel height of
        // 470 gives (470 - 20) / 9 = 50, boxes of 42 and a font of 23.1; from 542 on, the pitch
        // stays at 58.
        double pitch = std::min(58.0, (panelHeight - 20) / legendLines.size());
        double boxHeight = pitch - 8;
        // Apple devices keep the full pitch whatever the panel's height.
        if (device.isApple) pitch = 58, boxHeight = 50;
        for (std::size_t i = 0; i < legendLines.size(); ++i) {
            const LegendLine& l = legendLines[i];
            GroupPtr line = createBox({.text = chartLegend[i],
                                       .width = 470,
                                       .height = boxHeight,
                                       .fontSize = std::min(26.0, boxHeight * 0.55),
                                       .colour = l.fill,
                                       .tone = l.dark ? TextTone::Dark : TextTone::Light},
                                      l.stroke);
            line->x = 15, line->y = panelTop + 10 + i * pitch;
            line->name = nameOf("legend." + std::to_string(i + 1));
            legend_->insert(line);
        }
        GroupPtr tab = createButtonG(
            {.text = LBL_CHART_LEGEND, .width = 160, .height = 44, .fontSize = 26}, -90);
        // The button is turned by -90 degrees, so its height of 44 lies across and 22 is half of
        // it: the tab starts right at the panel's edge. With the panel hidden, it covers the first
        // 44 units of the screen and stays within reach.
        tab->x = LEGEND_SLIDE + 22, tab->y = panelTop + panelHeight / 2;
        tab->name = nameOf("legendTab");
        makePressable(tab, [this] { toggle(); }, {.act = PressAct::OnTouch, .scale = 1});
        legend_->insert(tab);
    }

    void toggle() {
        // Taps during a slide are dropped; otherwise a second animation would start on the same
        // group before the first had ended.
        if (sliding_) return;
        sliding_ = true;
        // Flipped before the slide, so out_ names the position being moved to, and the target x
        // below follows from it: the physical left edge when out, 500 further left when in.
        out_ = !out_;
        animate(legend_, {.x = -Global.visakX - (out_ ? 0 : LEGEND_SLIDE),
                          .time = LEGEND_TIME,
                          .easing = easing::inOutQuad,
                          .onComplete = [this](DisplayObject&) { sliding_ = false; }});
    }

    // build() replaces this value before the header and the tiles use it.
    double col_ = 80;
    GroupPtr legend_;
    bool sliding_ = false;
    bool out_ = false;
};

}  // namespace

void registerChartOverlay() { scene::registerScene<StrategyChartOverlay>(SCENE_BS_CHART); }

}  // namespace bj
