// The state of every counting system over the table: each system's running and true count as
// they stand when the overlay opens, the chosen system first. Tapping another system asks
// whether the table should show that one; the switch lives in the tutor settings in memory and
// reaches the store only when those settings are saved.

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/colors.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/msg_box.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "screens/frame.h"
#include "screens/table_overlays.h"
#include "table/counting.h"
#include "table/overlays.h"

namespace bj {

using namespace engine;

namespace {

constexpr double HEAD_HEIGHT = 100;
constexpr double LINE_HEIGHT = 80;
constexpr double SCROLL_TOP = HEAD_HEIGHT + 10;
const Rgb CHOSEN{100, 251, 100}, OTHER{250, 250, 210};

// Lays out five columns' worth of width as three for the caption and one each for the running and
// the true count. All figures are turned into text while the lines are built, so a line is never
// updated afterwards. The subject's round may be null; then the counts show "0" and system 1
// stands first.
class CountingStateOverlay : public Screen {
public:
    CountingStateOverlay()
        : Screen({.help = HelpLink{.page = "counting", .title = LBL_CS_HELP_TITLE},
                  .backdrop = Backdrop::Tiles,
                  .overlayCloseTime = 300}) {}

protected:
    void build() override {
        // The unit must be set before the header and the list, since both place their columns by
        // it. A width of 1000 gives 200; 1003 gives 200.6, rounded to 201. The two buttons are
        // raised last because the head boxes and the list are added to the view after them.
        const ScreenRect s = fullScreen();
        unit_ = std::round(s.width / 5);
        buildHeader();
        buildList();
        backButton->toFront();
        infoButton->toFront();
    }
    void leaving() override {
        // The callback is optional, so an opener that needs no notice can leave it empty.
        if (tableOverlaySubject().onClosed) tableOverlaySubject().onClosed();
    }

private:
    void buildHeader() {
        const double left = -Global.visakX, top = -Global.visakY;
        // Here x counts from the left edge of the head, not of the view; the offset is added when
        // the box is placed.
        struct Head {
            std::string text, second;
            double x, width;
        };
        const Head heads[] = {
            {LBL_CS_SYSTEM, LBL_CS_TAP_HINT, 0, 3 * unit_},
            {LBL_CS_RUNNING, LBL_CS_COUNT, 3 * unit_, unit_},
            // Its words stay clear of the info button in the corner.
            {LBL_CS_TRUE, LBL_CS_COUNT, 4 * unit_, unit_ - 100},
        };
        // The band lies behind all three heads and is placed by its centre, hence 2.5 units and
        // half the height, while the boxes are placed by their left top corner. It fills the gap
        // the last head leaves: with a unit of 192 that box is only 92 wide, and the remaining 100
        // are still yellow.
        const RectPtr band = display::newRect(view(), left + 2.5 * unit_, top + HEAD_HEIGHT / 2,
                                              5 * unit_, HEAD_HEIGHT);
        band->fill = color3(255, 255, 0);
        int i = 0;
        for (const Head& h : heads) {
            GroupPtr head = createBox({.text = h.text,
                                       .secondText = h.second,
                                       .width = h.width,
                                       .height = HEAD_HEIGHT,
                                       .fontSize = 28,
                                       .colour = {255, 255, 0},
                                       .tone = TextTone::Dark},
                                      0);
            head->x = left + h.x, head->y = top;
            head->name = nameOf("head." + std::to_string(++i));
            view()->insert(head);
        }
    }

    void buildList() {
        const int n = settingsList[COUNTING_SYSTEM].count();
        // The height covers every line plus 40 units and the banner height, which leaves empty
        // space below the last line. Ten systems give 800 + 40 = 840, plus the banner.
        scroll_ = addScrollView({.top = SCROLL_TOP,
                                 .contentHeight = n * LINE_HEIGHT + 40 + Global.bannerHeight,
                                 .wheelCut = 100});
        scroll_->name = nameOf("scroll");
        RoundEngine* round = tableOverlaySubject().round;
        // The chosen system comes from the round, not from the settings. System ids run from 1 to
        // n, and the loop skips the one already added, so no system appears twice: with four
        // systems and 3 chosen the order is 3, 1, 2, 4.
        const int chosen = round ? round->countingSystem() : 1;
        int line = 0;
        addLine(chosen, line++, true);
        for (int s = 1; s <= n; ++s)
            if (s != chosen) addLine(s, line++, false);
    }

    void addLine(int system, int line, bool chosen) {
        const RoundEngine* round = tableOverlaySubject().round;
        const std::string running = round ? std::to_string(round->countRun(system)) : "0";
        // The balance test comes first, so an unbalanced system shows its label instead of a true
        // count even when there is no round.
        const std::string trueCount = !isBalanced(system) ? LBL_CS_UNBALANCED
                                      : round             ? std::to_string(round->countTrue(system))
                                                          : "0";
        const std::string caption = settingsList[COUNTING_SYSTEM][system].caption;
        const Rgb tint = chosen ? CHOSEN : OTHER;
        const double y = line * LINE_HEIGHT;
        struct Tile {
            std::string part, text;
            double x, width;
        };
        const Tile tiles[] = {{"caption", caption, 0, 3 * unit_},
                              {"running", running, 3 * unit_, unit_},
                              {"true", trueCount, 4 * unit_, unit_}};
        for (const Tile& t : tiles) {
            GroupPtr tile = createBoxCS({.text = t.text,
                                         .width = t.width,
                                         .height = LINE_HEIGHT,
                                         .fontSize = 50,
                                         .colour = tint,
                                         // White would not read on the pale yellow.
                                         .tone = chosen ? TextTone::Light : TextTone::Dark});
            // The text may fill the tile less 24 units: with a unit of 192 the caption tile is 576
            // wide and its text at most 552.
            fitText(tile, t.width - 24);
            tile->x = t.x, tile->y = y;
            tile->name = nameOf("line." + std::to_string(line) + "." + t.part);
            scroll_->insertContent(tile);
            // Only the caption tiles of the other systems ask; the count tiles and the whole
            // chosen line get no handler.
            if (t.part == "caption" && !chosen) listen(tile, system);
        }
    }

    // A long caption shrinks to stay inside its tile.
    static void fitText(const GroupPtr& tile, double maxWidth) {
        // A box may hold several children, so each is tried and those that are not texts are
        // skipped. The width compared is the one shown, with the scale applied: 600 at scale 1 in
        // a room of 552 gives a factor of 0.92. Both scales take the same factor to keep the
        // proportions, and a text that fits is never enlarged.
        for (std::size_t i = 0; i < tile->numChildren(); ++i) {
            auto t = std::dynamic_pointer_cast<Text>(tile->child(i));
            if (!t || t->width * t->xScale <= maxWidth) continue;
            const double k = maxWidth / (t->width * t->xScale);
            t->xScale *= k, t->yScale *= k;
        }
    }

    // A tap asks; a touch that moves more than 10 units up or down scrolls the list instead.
    void listen(const GroupPtr& tile, int system) {
        // The handler is stored in the tile itself, so holding a shared pointer here would make
        // the tile keep itself alive.
        DisplayObject* raw = tile.get();
        tile->onTouch = [this, raw, system](const TouchEvent& e) {
            if (covered()) return true;
            switch (e.phase) {
                case TouchPhase::Began:
                    input::setFocus(raw->ptr(), e.id);
                    break;
                case TouchPhase::Moved:
                    // A move from 300 to 311 hands the touch over, one to 310 does not. The scroll
                    // view first gets a made-up start at the point where the finger landed, then
                    // the real move, so it sees a complete drag. Once it holds the focus, this
                    // test fails and the tile stays out of the rest of the touch.
                    if (input::focus(e.id) == raw && std::abs(e.y - e.yStart) > 10) {
                        TouchEvent start = e;
                        start.phase = TouchPhase::Began;
                        start.y = e.yStart, start.x = e.xStart;
                        scroll_->onTouch(start);  // the view takes the focus
                        scroll_->onTouch(e);
                    }
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Cancelled:
                    // Checked before the focus is cleared: after a handover it belongs to the
                    // scroll view and must not be taken away. A cancelled touch gives up the focus
                    // but asks nothing.
                    if (input::focus(e.id) != raw) break;
                    input::setFocus(nullptr, e.id);
                    if (e.phase == TouchPhase::Ended) {
                        soundEffectHook(GE_INTERFACE_SOUNDS, Sound.sndClick[2]);
                        showChangeMethod(system);
                    }
                    break;
            }
            return true;
        };
    }

    void showChangeMethod(int system) {
        msgBox(LBL_CS_CHANGE, settingsList[COUNTING_SYSTEM][system].caption,
               [this, system](int button) {
                   if (button != 1) return;
                   // The setting is written before the counts are printed, so that the table
                   // prints them for the new system. The round is looked up again at the answer,
                   // not kept from the time of the question, and may be null.
                   tutorSettings[TUTOR_COUNTING_SYSTEM] = system;
                   // Every system is always counted: the table only shows another one.
                   if (RoundEngine* round = tableOverlaySubject().round) round->printCounts();
                   leave();
               },
               {.height = 0.5, .width = 0.9});
    }

    // Replaced at the start of build; 192 is a fifth of a width of 960.
    double unit_ = 192;
    ScrollViewPtr scroll_;
};

}  // namespace

void registerCountingOverlay() { scene::registerScene<CountingStateOverlay>(SCENE_COUNTING_STATE); }

}  // namespace bj
