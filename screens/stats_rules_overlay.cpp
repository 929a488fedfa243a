// The statistics and casino-rules overlay: a scrolling list of caption and value rows over the
// screen below; Global.SWSMode chooses the statistics (1), the current casino's rules (2) or the
// rules as an online challenge plays them (3).

#include <algorithm>
#include <cctype>

#include "app/records.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "screens/casinos.h"
#include "screens/frame.h"

namespace bj {

using namespace engine;

namespace {

constexpr double ROW_PITCH = 100;
constexpr double MARGIN = 70;
// The longest part of a casino's name that the title shows, as substr counts it; a shorter name is
// used whole.
constexpr std::size_t NAME_SHOWN = 25;
const std::string RESET_TEXT = "Reset statistics and achievements";
const std::string RESET_TITLE = "Reset";
const std::string RESET_QUESTION = "Do you REALLY want to RESET all statistics and achievements?";

std::string upper(std::string text) {
    // toupper is defined only for values of unsigned char and EOF. A plain char may be negative,
    // so it is converted first.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Runs while the Screen base is being constructed, before mode_ has a value, which is why it reads
// Global.SWSMode itself. Modes 2 and 3 share the title made from the casino's name; only the
// statistics get a help page.
ScreenSpec overlaySpec() {
    bool statisticsMode = Global.SWSMode == 1;
    ScreenSpec spec{
        .title = statisticsMode
                     ? STATISTICS
                     : casinoSettings[CASINO_NAME].text.substr(0, NAME_SHOWN) + " " + RULES,
        .backdrop = Backdrop::Tiles,
        .overlayCloseTime = 600};
    if (statisticsMode) spec.help = HelpLink{.page = "statistics", .title = STATISTICS};
    return spec;
}

class ShowWithScroll : public Screen {
public:
    // The mode is copied once, so the rows, the logged event and the reset button agree even if
    // Global.SWSMode changes while the overlay is open.
    ShowWithScroll() : Screen(overlaySpec()), mode_(Global.SWSMode) {}

protected:
    void build() override {
        // A caller that leaves fromGame unset counts as the game (1), and leaving() will then call
        // visibilityInfo.
        fromGame_ = paramsAs<ShowWithScrollParams>().fromGame.value_or(1);
        // The rules title includes the casino's name and can be long, so it gets a smaller font
        // before it is fitted.
        if (mode_ != 1) {
            titleText->setFontSize(55);
            fitTitle(titleText);
        }
        std::vector<TwoColumnRow> rows = mode_ == 1 ? statisticsRows() : rulesRows(mode_);
        double places = double(rows.size()) + 1;  // the reset button's row, or one free row
        // The banner height is added to the content so that the last place can be scrolled clear
        // of it. With 12 rows there are 13 places, which makes 1300 units plus the banner.
        ScrollViewPtr scroll =
            addScrollView({.contentHeight = places * ROW_PITCH + Global.bannerHeight,
                           .friction = 0.9,
                           .wheelCut = 120});
        GroupPtr page = scroll->content();
        double left = Global.visakX + MARGIN * Global.sc;
        double right = Global.visakX + display::contentWidth() - MARGIN;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TwoColumnRow& row = rows[i];
            // Rows are centred in their pitch: the first at y = 50, the second at 150. The line
            // under a row lies at y + 50, on the border with the next one.
            double y = ROW_PITCH / 2 + ROW_PITCH * double(i);
            std::string part = nameOf("row" + std::to_string(i + 1));
            // An empty second caption marks a section header: it is shown in upper case and in its
            // own colour, and no value text is made for it.
            bool header = row.caption2.empty();
            TextPtr c1 = createText(page, {.text = header ? upper(row.caption1) : row.caption1,
                                           .size = 55,
                                           .x = left,
                                           .y = y,
                                           .align = Align::Left});
            c1->name = part + ".caption1";
            if (header) c1->fill = color3(255, 215, 0);
            if (!header) {
                TextPtr c2 = createText(
                    page,
                    {.text = row.caption2, .size = 58, .x = right, .y = y, .align = Align::Right});
                c2->name = part + ".caption2";
                // A long caption is narrowed rather than run into its value.
                double room = right - left - c2->width * c2->xScale - 30;
                // The value text must exist by now, as its drawn width decides the room left, less
                // a gap of 30. With room 400 a caption 500 wide is scaled to 0.8; one 300 wide
                // would give 1.33, and min keeps its present scale. The test avoids dividing by a
                // width of zero.
                if (c1->width > 0) c1->xScale = std::min(c1->xScale, room / c1->width);
            }
            LinePtr line = display::newLine(page, {{left, y + 50}, {right, y + 50}});
            line->strokeWidth = 2;
        }
        if (mode_ == 1) addResetButton(page, right);
    }
    void entered() override {
        logEvent(mode_ == 1 ? "Enter Statistics" : "Enter Casino Rules", 2);
        // The banner height is passed as the hint's offset only when the current scene is the
        // game.
        printScroll(scene::currentScene() == SCENE_GAME ? Global.bannerHeight : 0,
                    "SCROLL FOR MORE", 0.65, view());
    }
    void leaving() override {
        // visibilityInfo may be unset, so it is tested before the call.
        if (fromGame_ == 1 && visibilityInfo) visibilityInfo(1);
    }

private:
    void addResetButton(const GroupPtr& page, double right) {
        GroupPtr reset = createButton({.text = RESET_TEXT,
                                       .width = 650,
                                       .height = 80,
                                       .fontSize = 50,
                                       .image = HALF_ROUND_BUTTON,
                                       .imageRotation = 180});
        page->insert(reset);
        fitButtonCaption(reset, 650);
        reset->name = nameOf("reset");
        reset->x = right - 650;
        reset->y = 0;
        makePressable(
            reset,
            [this] {
                msgBox(RESET_TITLE, RESET_QUESTION,
                       [this](int answer) {
                           // Any answer other than 1 ends here with nothing reset.
                           if (answer != 1) return;
                           resetStatisticsAndAchievements();
                           // The rows were filled from the figures before the reset and are not
                           // rebuilt, so the overlay closes instead of showing old numbers.
                           leave();
                       },
                       {.height = 0.6});
            },
            {.act = PressAct::OnTouch, .scale = 1, .blocked = [this] { return covered(); }});
    }

    int mode_;
    int fromGame_ = 1;
};

}  // namespace

std::unique_ptr<Scene> showWithScrollOverlay() { return std::make_unique<ShowWithScroll>(); }

}  // namespace bj
