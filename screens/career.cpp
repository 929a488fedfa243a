// The career chooser: six casino logos, the first tap on one makes it current and the second
// plays it; Info shows the current casino's rules, Custom Casinos the player's own.

#include <cmath>

#include "app/records.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/input.h"
#include "screens/casinos.h"
#include "screens/frame.h"

namespace bj {

using namespace engine;

namespace {

constexpr double LOGO_SIZE = 150;
// CHOSEN_SCALE is also the mark of the chosen logo: the tap handler compares it with the logo's
// scale rounded to one decimal. A new value therefore needs at most one decimal; with 1.45 the
// second tap would never match.
constexpr double CHOSEN_SCALE = 1.4, CHOSEN_ALPHA = 1, OTHER_ALPHA = 0.7;

class CareerMode : public Screen {
public:
    CareerMode()
        : Screen({.title = CHOOSE,
                  .help = HelpLink{.page = "chooseCasino",
                                   .title = PLAY_CAREER,
                                   .webPage = "chooseCasino_mac"},
                  .parent = {SCENE_MAIN_MENU, ANIM_FADE, 250}}) {}

protected:
    // No logo is enlarged here, although a casino is already current. The Play button thus works
    // at once, while a first tap on that casino's logo still just selects it.
    void build() override {
        // The id and the rules in memory belong together, whatever ran before (a challenge
        // plays under casino 1's rules and leaves another casino chosen).
        makeCasinoCurrent(Global.chosenCasino);
        double cx = display::contentWidth() / 2, cy = display::contentHeight() / 2;
        for (int n = 1; n <= CAREER_CASINOS_COUNT; ++n) {
            ImagePtr logo = display::newImageRect(view(), CASINO_LOGOS + std::to_string(n) + PNG,
                                                  LOGO_SIZE, LOGO_SIZE);
            logo->name = nameOf("logo" + std::to_string(n));
            // The column term (n - 1) % 3 - 1 gives -1, 0 or 1, so logo 4 stands 225 left of the
            // centre, logo 5 on it and logo 6 225 right of it.
            logo->x = cx + 225 * ((n - 1) % 3 - 1);
            logo->y = n <= 3 ? cy - 100 : cy + 80;
            logo->alpha = OTHER_ALPHA;
            // The logo's size shows the choice: the press leaves it alone.
            DisplayObject* raw = logo.get();
            makePressable(logo,
                          [this, raw, n] {
                              if (round(raw->xScale, 1) == CHOSEN_SCALE) {
                                  playCurrentCasino();
                              } else {
                                  choose(n);
                              }
                          },
                          {.scale = 1, .blocked = [this] { return covered(); }});
            // Pushed in order of n, so logo n sits at index n - 1; choose() relies on that.
            logos_.push_back(logo);
        }
        // The bottom row is shared out in quarters: Info takes one from 0, Custom Casinos two from
        // w, Play one from 3 * w.
        double w = bottomButtonUnit();
        auto blocked = [this] { return covered(); };
        addBottomButton(view(),
                        {.name = nameOf("info"),
                         .caption = LBL_INFO,
                         .width = w,
                         .onRelease = [] { showWithScroll(2, 0); }},
                        blocked);
        addBottomButton(view(),
                        {.name = nameOf("customCasinos"),
                         .caption = CUSTOM_CASINOS,
                         .x = w,
                         .width = 2 * w,
                         .onRelease =
                             [this] {
                                 moveTo({SCENE_CUSTOM_CASINO, ANIM_SLIDE_UP, 300});
                             }},
                        blocked);
        addBottomButton(view(),
                        {.name = nameOf("play"),
                         .caption = LBL_PLAY,
                         .x = 3 * w,
                         .width = w,
                         .fontSize = 70,
                         .onRelease = [] { playCurrentCasino(); }},
                        blocked);
    }
    void entered() override { logEvent("Enter Career Mode", 2); }

private:
    // Sets the scale and alpha of all the logos, not just the tapped one, so the earlier choice
    // shrinks back and one logo at a time carries the mark that the tap handler looks for.
    void choose(int n) {
        for (int i = 1; i <= int(logos_.size()); ++i) {
            ImagePtr& logo = logos_[std::size_t(i - 1)];
            logo->xScale = logo->yScale = i == n ? CHOSEN_SCALE : 1;
            logo->alpha = i == n ? CHOSEN_ALPHA : OTHER_ALPHA;
        }
        // Has to come before the title, which reads the name of the casino just loaded into
        // casinoSettings.
        makeCasinoCurrent(n);
        titleText->setText(casinoSettings[CASINO_NAME].text);
        fitTitle(titleText);
    }
    std::vector<ImagePtr> logos_;
};

}  // namespace

std::unique_ptr<Scene> careerMode() { return std::make_unique<CareerMode>(); }

}  // namespace bj
