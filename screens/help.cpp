/*
 * Shows one HTML page inside the standard screen frame. configure() copies the parameters into
 * help_ and adapts the frame, then build() creates the page view and starts its fade-in. The
 * entering_ and closing_ flags bracket the time in which back may act. Both onBack() and
 * destroyed() end in removePage(), which copes with being called twice.
 */
#include "screens/help.h"

#include "app/records.h"
#include "app/texts.h"
#include "engine/display.h"
#include "engine/scene.h"

namespace bj {

using namespace engine;

Help::Help() : Screen({.title = HELP, .backPresses = Presses::Every, .overlayCloseTime = 500}) {}

void Help::configure(ScreenSpec& spec) {
    help_ = paramsAs<HelpParams>();
    if (help_.title) spec.title = *help_.title;
    if (help_.needBackGround) spec.backdrop = Backdrop::Desk;
}

void Help::build() {
    entering_ = true;
    if (help_.medal) {
        medal_ = display::findByName(*help_.medal);
        if (medal_) medal_->isVisible = false;
    }
    // Windows Phone has no web view: the header and the back button only.
    if (device.isWindowsPhone) return;
    page_ = std::dynamic_pointer_cast<HtmlView>(showHTML(help_.url, help_.anchor));
    if (!page_) return;
    view()->insert(page_);
    // The page shows once it has started loading.
    if (!page_->page().empty()) fadeIn_ = animate(page_, {.alpha = 1, .time = 300, .delay = 100});
}

void Help::entered() { entering_ = false; }

void Help::onBack() {
    // Presses::Every lets repeated presses through, so closing_ stops a second one from starting
    // another move while the first runs.
    if (entering_ || closing_) return;
    if (page_ && page_->canGoBack()) {
        page_->goBack();
        return;
    }
    closing_ = true;
    // The fade is cancelled first so that it does not go on animating a page that is gone.
    transition::cancel(fadeIn_);
    removePage();
    if (isOverlay()) {
        leave();
        return;
    }
    SceneId previous = scene::previousScene();
    moveTo({previous.empty() ? SCENE_MAIN_MENU : previous, ANIM_FADE, 500});
}

void Help::leaving() {
    if (backButton) backButton->onTouch = nullptr;
    // Undoes the hiding in build(); the medal belongs to the screen beneath.
    if (medal_) medal_->isVisible = true;
}

void Help::destroyed() { removePage(); }

void Help::removePage() {
    if (page_ && !page_->isRemoved()) page_->removeSelf();
    page_ = nullptr;
}

ObjectPtr helpPageView(const std::string& address, const HtmlViewPlace& place) {
    HtmlViewPtr view = newHtmlView(nullptr, {.name = SCENE_HELP.str() + ".page",
                                             .x = place.x,
                                             .y = place.y,
                                             .width = place.width,
                                             .height = place.height});
    view->open(address);
    return view;
}

}  // namespace bj
