/*
 * Takes a screen through creation, entry, exit and destruction, and cuts off what it started when
 * it goes. Creation copies the event's id, view, params and overlay depth before anything else,
 * because the back key, the chrome and build() rely on them. Exit, destruction and the destructor
 * share end(), which therefore has to stay harmless when repeated. A list of live screens lets a
 * destroyed overlay hand the back key to the screen beneath it.
 */
#include "screens/frame.h"

#include <algorithm>

#include "app/names.h"
#include "app/records.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/input.h"
#include "screens/form.h"

namespace bj {

using namespace engine;

namespace {
// Live screens, oldest first: when an overlay goes, the back key returns to the screen below.
std::vector<Screen*>& liveScreens() {
    static std::vector<Screen*> screens;
    return screens;
}
}  // namespace

Screen::Screen(ScreenSpec spec) : spec_(std::move(spec)) {}

Screen::~Screen() {
    end();
    // Covers a screen deleted without destroyScene, which would leave a dangling pointer in the
    // list; erasing an absent entry does nothing.
    std::erase(liveScreens(), this);
}

std::string Screen::nameOf(const std::string& part) const { return id_.str() + "." + part; }

// Compares depths, so an overlay does not cover itself: with overlayOn at 1 a full screen (depth
// 0) is covered, while the overlay at depth 1 is not.
bool Screen::covered() const { return Global.overlayOn > depth_; }

void Screen::leave() {
    // A second back press during the leaving effect would start another move; the flag drops it
    // until createScene clears it.
    if (leaving_) return;
    leaving_ = true;
    if (isOverlay()) {
        scene::hideOverlay(ANIM_FADE, spec_.overlayCloseTime);
    } else {
        moveTo(spec_.parent);
    }
}

void Screen::moveTo(const Move& move, Params params) const {
    scene::gotoScene(move.id, move.effect, move.time, std::move(params));
}

void Screen::registerBackAction() {
    androidKeyInit([this] { onBack(); });
}

void Screen::createScene(SceneEvent& event) {
    id_ = event.id;
    view_ = event.view;
    params_ = event.params;
    depth_ = event.overlayDepth;
    leaving_ = false;
    liveScreens().push_back(this);
    registerBackAction();
    // Edits the member itself, so a change made here is still there if the same object is created
    // again.
    configure(spec_);
    buildChrome();
    build();
}

void Screen::buildChrome() {
    switch (spec_.backdrop) {
        case Backdrop::None:
            break;
        case Backdrop::Tiles: {
            ScreenRect s = fullScreen();
            ImagePtr tiles = display::newImageRect(view_, LEADERBOARDBACK, s.width, s.height);
            tiles->x = s.x, tiles->y = s.y;
            break;
        }
        case Backdrop::Desk: {
            deskBackdrop = createDesk(view_, IMAGE_DESK, deskColor[1]);
            deskBackdrop->onTouch = [](const TouchEvent&) { return true; };
            deskBackdrop->onTap = [](const TapEvent&) { return true; };
            break;
        }
    }
    if (!spec_.title.empty()) {
        headerBar = createHeader(view_);
        titleText = createTitle(view_, spec_.title, spec_.titleY);
    }
    if (spec_.backButton) {
        backButton = createBtnBack([this] { onBack(); }, 1, spec_.backPresses);
        view_->insert(backButton);
    }
    if (spec_.help) infoButton = createBtnInfo(view_, *spec_.help, [this] { return covered(); });
}

void Screen::enterScene(SceneEvent&) {
    if (spec_.clearsBackGuard) isCreateScene = false;
    if (!isOverlay()) scene::removeHidden();
    entered();
}

void Screen::exitScene(SceneEvent&) {
    leaving_ = true;
    // Ended first: what leaving() starts (a fly-off during the leaving effect) runs until the
    // screen is destroyed.
    end();
    leaving();
}

void Screen::destroyScene(SceneEvent&) {
    end();
    destroyed();
    std::erase(liveScreens(), this);
    // The back key goes back to the screen that is on top now (its guard as it stands).
    if (isOverlay()) {
        SceneId top = scene::topOverlay().empty() ? scene::currentScene() : scene::topOverlay();
        for (Screen* s : liveScreens()) {
            if (s->id_ != top) continue;
            // Registering can change the guard, and the uncovered screen gets no enterScene that
            // would lower it again, so the value is put back.
            bool guard = isCreateScene;
            s->registerBackAction();
            isCreateScene = guard;
        }
    }
}

void Screen::end() {
    life_.end();
    if (form_) form_->closeWindow();
    // Lets go of the wheel only while it is still this screen's; another screen may have hooked
    // its own area since.
    if (wheelView_ && scrollViewMouse == wheelView_) scrollViewMouse = nullptr;
    wheelView_ = nullptr;
}

void Screen::onTouch(std::function<bool(const TouchEvent&)> fn) {
    life_.onTouch([this, fn = std::move(fn)](const TouchEvent& e) { return !covered() && fn(e); });
}

void Screen::onTap(std::function<bool(const TapEvent&)> fn) {
    life_.onTap([this, fn = std::move(fn)](const TapEvent& e) { return !covered() && fn(e); });
}

void Screen::onKey(std::function<bool(const KeyEvent&)> fn) {
    life_.onKey([this, fn = std::move(fn)](const KeyEvent& e) { return !covered() && fn(e); });
}

void Screen::onShake(std::function<void(const AccelerometerEvent&)> fn) {
    life_.onAccelerometer(std::move(fn));
}

ScrollViewPtr Screen::addScrollView(const ScrollSpec& spec) {
    ScreenRect s = fullScreen();
    // Moves the offset from the physical top into content coordinates: top 100 with visakY 40
    // gives y 60.
    double top = spec.top - Global.visakY;
    ScrollViewOptions o;
    o.x = -Global.visakX;
    o.y = top;
    o.width = spec.width.value_or(s.width);
    o.height = spec.height.value_or(s.height - spec.top);
    o.contentHeight = spec.contentHeight;
    o.friction = spec.friction;
    o.theme = THEME_1;
    ScrollViewPtr view = widget::newScrollView(view_, o);
    if (device.isDesktop && spec.wheelCut > 0) {
        scrollViewMouse = view.get();
        heightScroll = display::contentHeight() - spec.wheelCut;
        view->onMouse = [](const MouseEvent& e) { return mouseScrollwheelEventHandler(e); };
        wheelView_ = view.get();
    }
    return view;
}

Form& Screen::addForm(const FormSpec& spec) {
    ScrollSpec scroll = spec.scroll;
    // Two rows at pitch 100 give 20 + 300 + 10 = 330.
    scroll.contentHeight = 20 + spec.layout.pitch * (spec.rows + 1) + 10;
    // The screen owns one form: a second call destroys the first, and form() may be used only
    // after this has run.
    form_ = std::make_unique<Form>(id_.str(), addScrollView(scroll), spec,
                                   [this] { return covered(); });
    return *form_;
}

Form& Screen::form() { return *form_; }

}  // namespace bj
