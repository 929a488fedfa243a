#pragma once
// The shared layers above every screen: the loading layer, the countdown curtain and the two
// short hints; and the calls that open the help page view and the statistics and rules overlay.
// None of them belongs to a screen: the screen that showed the loading layer or started the
// countdown removes it itself.
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/scene_params.h"
#include "engine/timer.h"

namespace bj {

// The loading layer ([1] the dimming, [2] the text), or null.
extern engine::GroupPtr loadingPage;
// The countdown ([1] the curtain, [2] the text), or null; its pending tick.
extern engine::GroupPtr countDownText;
extern engine::Timer countDownTimer;

// The label is the text in capitals ("" a blank one), "LOADING..." when none is given. Does
// nothing while a layer exists (also one fading out). The layer takes every touch; a tap runs
// onTap, or removes the layer when there is none and removeOnTap is true.
void showLoading(const std::optional<std::string>& text = std::nullopt,
                 std::function<void()> onTap = nullptr, bool removeOnTap = false);
// Fades the layer out over 500 ms, then removes it; harmless when none or already fading.
void removeLoading();
void hideLoading();
void unHideLoading();
void removeLoadingText();
bool isLoadingShown();

// A black curtain with the title; 2500 ms later the seconds count down one a second, then the
// countdown removes itself and calls onDone.
void countDown(const std::string& title, int seconds, std::function<void()> onDone);
void countDownCancel();

void printSaving();
// In parent when one is given (a screen's view: the hint goes with the screen), else the stage.
void printScroll(double yOffset = 0, const std::string& text = "SCROLL FOR MORE",
                 double scale = 0.65, const engine::GroupPtr& parent = nullptr);

// The help page view is made by the help viewer, which registers here: it gets the page's
// address in the resource folder and where the view goes (centre and size).
struct HtmlViewPlace {
    double x, y, width, height;
};
using HtmlViewFactory =
    std::function<engine::ObjectPtr(const std::string& address, const HtmlViewPlace& place)>;
void setHtmlViewFactory(HtmlViewFactory factory);
// page + ".html" (+ "#" + anchor); null when no viewer is registered or the path is unsafe.
engine::ObjectPtr showHTML(const std::string& page,
                           const std::optional<std::string>& anchor = std::nullopt);
// The address showHTML opens, or nothing for a page outside the resource folder.
std::optional<std::string> htmlAddress(const std::string& page,
                                       const std::optional<std::string>& anchor);

// Statistics (mode 1) or the current casino's rules (2, and 3 during a challenge) over the screen;
// fromGame, when given, is the overlay's parameter of that name (1: the table's info comes back
// when it closes).
void showWithScroll(int mode, std::optional<int> fromGame = std::nullopt);
// The params of that overlay (SCENE_SHOW_WITH_SCROLL).
struct ShowWithScrollParams {
    std::optional<int> fromGame;  // none: 1
    static constexpr auto fields =
        std::tuple{engine::field("fromGame", &ShowWithScrollParams::fromGame)};
};
// What the statistics and rules overlay asks of the table beneath it, installed by the table
// while it is up: the statistics reset's zeroing of its streaks, and bringing its text layer
// back to an alpha (visibilityInfo) when the overlay closes.
extern std::function<void()> resetTableStreaks;
extern std::function<void(double alpha)> visibilityInfo;

// Forgets the layers without touching the display (a restarted engine, tests).
void resetOverlays();

}  // namespace bj
