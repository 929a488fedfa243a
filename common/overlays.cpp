/*
 * Builds the layers that lie over whatever screen is up, holding at most one loading layer and one
 * countdown in globals. The loading layer fades in, and on removal fades out and is deleted only
 * then, so its pointer stays set through the fade. The countdown is a chain of one-shot timers: a
 * tick shows its number and schedules the next, until zero tears the layer down and runs the
 * caller's callback. The two hints keep no pointer here and delete themselves once their exit
 * animation ends. Showing a loading layer, starting a countdown or registering the help viewer
 * also arranges for the shared state to be dropped at engine shutdown.
 */
#include "common/overlays.h"

#include <algorithm>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "common/blocks.h"
#include "common/utils.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/transition.h"

namespace bj {

using namespace engine;

GroupPtr loadingPage;
GroupPtr countDownText;
Timer countDownTimer;

namespace {
// True from removeLoading until its fade ends; loadingPage is still set during that time, so the
// pointer alone cannot tell a fading layer from a steady one.
bool loadingFading = false;
HtmlViewFactory htmlFactory;
bool resetOnShutdown = false;

// The layers are objects of one run of the engine.
void forgetAtShutdown() {
    // One registration per run is enough; resetOverlays clears the flag, so the next run registers
    // again.
    if (resetOnShutdown) return;
    resetOnShutdown = true;
    onShutdown(resetOverlays);
}

// Opaque black over the whole screen; the callers lower its alpha themselves.
RectPtr fullScreenRect(const GroupPtr& parent) {
    ScreenRect s = fullScreen();
    RectPtr r = display::newRect(parent, s.x, s.y, s.width, s.height);
    r->fill = {0, 0, 0, 1};
    return r;
}

// Can return null when the text cannot be made, so callers test the result before animating it.
BitmapTextPtr layerText(const GroupPtr& parent, const std::string& text, double scale) {
    BitmapTextPtr t = newBitmapText(parent, FONT2, text, display::contentCenterX(),
                                    display::contentCenterY(), -8);
    if (t) t->xScale = t->yScale = scale;
    return t;
}

// Children count from 0 here: 0 is the dimming, 1 the label.
BitmapTextPtr loadingLabel() {
    return loadingPage ? std::dynamic_pointer_cast<BitmapText>(loadingPage->child(1)) : nullptr;
}
}  // namespace

void showLoading(const std::optional<std::string>& text, std::function<void()> onTap,
                 bool removeOnTap) {
    if (loadingPage) return;
    forgetAtShutdown();
    loadingFading = false;
    loadingPage = display::newGroup(nullptr);
    RectPtr dim = fullScreenRect(loadingPage);
    // The dimming has its own alpha, about 0.78, while the fades drive the group's alpha from 0 to
    // 1; the two multiply, so the fade never disturbs the dimming level.
    dim->alpha = 200.0 / 255.0;
    dim->onTouch = [](const TouchEvent&) { return true; };
    dim->onTap = [onTap, removeOnTap](const TapEvent&) {
        // A given onTap replaces the removal: the layer then stays until the callback or someone
        // else calls removeLoading.
        if (onTap)
            onTap();
        else if (removeOnTap)
            removeLoading();
        return true;
    };
    if (BitmapTextPtr label = layerText(loadingPage, upper(text.value_or("LOADING...")), 1.2))
        label->wobble({.period = 120, .scale = 0, .rotation = 1, .shift = 1});
    loadingPage->alpha = 0;
    TransitionParams in;
    in.alpha = 1;
    in.time = 500;
    transition::to(loadingPage, in);
}

void removeLoading() {
    if (!loadingPage || loadingFading) return;
    loadingFading = true;
    GroupPtr layer = loadingPage;
    // Stops a fade-in that may still be running, which would otherwise pull alpha towards 1
    // against the fade-out.
    transition::cancel(*layer);
    TransitionParams out;
    out.alpha = 0;
    out.time = 500;
    out.onComplete = [layer](DisplayObject&) {
        deleteObject(layer);
        // The globals are cleared only if they still refer to this layer. After resetOverlays a
        // new layer may have taken its place, and that one must keep its pointer and flag.
        if (loadingPage == layer) {
            loadingPage = nullptr;
            loadingFading = false;
        }
    };
    transition::to(layer, out);
}

// Only the visibility changes: the layer still exists, so isLoadingShown stays true and
// showLoading still does nothing.
void hideLoading() {
    if (loadingPage) loadingPage->isVisible = false;
}

void unHideLoading() {
    if (loadingPage) loadingPage->isVisible = true;
}

void removeLoadingText() {
    if (BitmapTextPtr label = loadingLabel()) label->setText("");
}

bool isLoadingShown() { return loadingPage != nullptr; }

namespace {
// Shows one number and schedules the next tick. With remaining at 3 it shows 3, 2 and 1 a second
// apart, and the fourth tick, at 0, finishes without showing anything.
void countDownTick(int remaining, std::function<void()> onDone) {
    if (!countDownText) return;
    if (remaining <= 0) {
        // Tear down before calling onDone: the callback may start another countdown, which a later
        // cancel would destroy.
        countDownCancel();
        if (onDone) onDone();
        return;
    }
    // The cast gives null when the title could not be made and a plain group holds its place; the
    // number is then skipped but the ticking goes on.
    if (auto t = std::dynamic_pointer_cast<BitmapText>(countDownText->child(1))) {
        t->setText(std::to_string(remaining));
        t->setTint(0, 1, 0);
        t->xScale = t->yScale = 1.2;
        t->animateIn({.scale = 0.0, .time = 250, .charDelay = 20});
        t->animateOut({.scale = 0.0, .time = 250, .charDelay = 20, .delay = 500});
    }
    playSoundHook(Sound.sndClock);
    countDownTimer = timer::performWithDelay(
        1000, [remaining, onDone] { countDownTick(remaining - 1, onDone); });
}
}  // namespace

void countDown(const std::string& title, int seconds, std::function<void()> onDone) {
    // A countdown already running is replaced, and its onDone is never called.
    countDownCancel();
    forgetAtShutdown();
    countDownText = display::newGroup(nullptr);
    RectPtr curtain = fullScreenRect(countDownText);
    curtain->alpha = 0;
    curtain->onTouch = [](const TouchEvent&) { return true; };
    TransitionParams fade;
    fade.alpha = 1;
    // For 3 seconds the curtain is fully black at 5000 ms, while the last tick comes at 2500 + 3 x
    // 1000 = 5500 ms, so onDone runs behind a black screen. A negative count is taken as 0 here,
    // and the first tick then ends the countdown.
    fade.time = 2000 + TimeMs(std::max(0, seconds)) * 1000;
    transition::to(curtain, fade);
    if (BitmapTextPtr t = layerText(countDownText, upper(title), 1.2)) {
        t->wobble({.period = 300, .scale = 0.01, .rotation = 0.5, .shift = 0.5});
        t->animateIn({.scale = 0.0, .time = 500, .charDelay = 20});
        t->animateOut({.scale = 0.0, .time = 500, .charDelay = 20, .delay = 1000});
    } else {
        // Without the charset the countdown still keeps its times.
        display::newGroup(countDownText);
    }
    countDownTimer =
        timer::performWithDelay(2500, [seconds, onDone] { countDownTick(seconds, onDone); });
}

// Stops the countdown without calling onDone; does nothing when none is running.
void countDownCancel() {
    if (countDownTimer) timer::cancel(countDownTimer);
    countDownTimer = {};
    if (countDownText) deleteObject(countDownText);
    countDownText = nullptr;
}

void printSaving() {
    BitmapTextPtr t =
        newBitmapText(nullptr, FONT2, "SAVING", display::contentCenterX(), 30 - Global.visakY, 0);
    if (!t) return;
    t->xScale = t->yScale = 0.9;
    t->wobble({.period = 400, .scale = 0.02, .rotation = 1, .shift = 1});
    double drop = -display::contentHeight() / 2;
    // The callbacks hold the text weakly: a strong pointer stored in the text's own animation
    // could keep it alive, and a text already gone by then is simply skipped.
    std::weak_ptr<BitmapText> weak = t;
    t->animateIn({.dy = drop,
                  .alpha = 0.0,
                  .time = 500,
                  .charDelay = 0,
                  .easing = easing::inOutExpo,
                  .onComplete = [weak, drop] {
                      auto s = weak.lock();
                      if (!s) return;
                      s->animateOut({.dy = drop,
                                     .alpha = 0.0,
                                     .time = 500,
                                     .charDelay = 40,
                                     .delay = 2000,
                                     .easing = easing::inOutExpo,
                                     .onComplete = [weak] { deleteBitmapText(weak.lock()); }});
                  }});
}

void printScroll(double yOffset, const std::string& text, double scale,
                 const engine::GroupPtr& parent) {
    std::string shown = text;
    // On these desktops the caller's text and scale are both overridden; the longer sentence needs
    // the smaller scale.
    if (device.isMac || device.isLinux) {
        shown = "SCROLL WITH WHEEL OR HOLD LEFT BUTTON AND SWIPE";
        scale = 0.4;
    }
    BitmapTextPtr t = newBitmapText(parent, FONT2, shown, display::contentCenterX(),
                                    display::contentHeight() - 22 - yOffset, 0);
    if (!t) return;
    t->xScale = t->yScale = scale;
    t->wobble({.period = 400, .scale = 0.02, .rotation = 1, .shift = 1});
    std::weak_ptr<BitmapText> weak = t;
    t->animateIn({.dy = 100,
                  .time = 100,
                  .charDelay = 20,
                  .easing = easing::inOutExpo,
                  .onComplete = [weak] {
                      auto s = weak.lock();
                      if (!s) return;
                      s->animateOut({.dy = 100,
                                     .alpha = 0.0,
                                     .time = 100,
                                     .charDelay = 20,
                                     .delay = 2000,
                                     .easing = easing::inOutExpo,
                                     .onComplete = [weak] { deleteBitmapText(weak.lock()); }});
                  }});
}

void setHtmlViewFactory(HtmlViewFactory factory) {
    // Registering counts as use of the shared state, so the factory is dropped at shutdown even if
    // no layer was ever shown.
    forgetAtShutdown();
    htmlFactory = std::move(factory);
}

std::optional<std::string> htmlAddress(const std::string& page,
                                       const std::optional<std::string>& anchor) {
    std::optional<std::string> file = pathFor(Folder::Resource, page + ".html");
    if (!file) return std::nullopt;
    // The anchor is added after the path is resolved, so it takes no part in finding the file:
    // page "help" with anchor "bets" looks up help.html and returns its path followed by #bets.
    return anchor ? *file + "#" + *anchor : *file;
}

ObjectPtr showHTML(const std::string& page, const std::optional<std::string>& anchor) {
    std::optional<std::string> address = htmlAddress(page, anchor);
    if (!address || !htmlFactory) return nullptr;
    HtmlViewPlace place{display::contentCenterX(), display::contentCenterY() + 55,
                        display::contentWidth() + 2, display::contentHeight() - 100};
    // At the table the page moves up into the room the advert banner takes from the bottom;
    // without a banner it stays below the header, as everywhere.
    if (scene::currentScene() == SCENE_GAME && Global.bannerHeight > 0) {
        // The place is given by its centre, so a shorter page moves both edges. Without a banner
        // the top is at 105; with a banner 50 high it is at 15 + (100 + 50) / 2 = 90, and the
        // bottom is 60 above the content's lower edge.
        place.y = display::contentCenterY() + 15;
        place.height -= Global.bannerHeight;
    }
    ObjectPtr view = htmlFactory(*address, place);
    // The view is handed over invisible; the caller has to raise its alpha to show it.
    if (view) view->alpha = 0;
    return view;
}

// Both are empty until installed and again after resetOverlays; calling an empty std::function
// throws, so test them first.
std::function<void()> resetTableStreaks;
std::function<void(double alpha)> visibilityInfo;

void showWithScroll(int mode, std::optional<int> fromGame) {
    // The mode travels through Global, not in the overlay's params, so it is set before the
    // overlay is opened.
    Global.SWSMode = mode;
    SceneOptions o;
    o.effect = ANIM_FADE;
    o.time = 400;
    o.params = toParams(ShowWithScrollParams{.fromGame = fromGame});
    scene::showOverlay(SCENE_SHOW_WITH_SCROLL, o);
}

// Pointers are dropped without deleteObject and the timer without a cancel, so a pending
// countdown's onDone is not called from here.
void resetOverlays() {
    loadingPage = nullptr;
    loadingFading = false;
    countDownText = nullptr;
    countDownTimer = {};
    htmlFactory = nullptr;
    resetTableStreaks = nullptr;
    visibilityInfo = nullptr;
    resetOnShutdown = false;
}

}  // namespace bj
