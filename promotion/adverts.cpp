/*
 * Runs the adverts around the table from one shared state, driven by the ad network's events and a
 * repeating timer. initAds registers adListener; the init event loads both advert kinds, and the
 * first banner event without an error triggers the house banner at the height just measured. While
 * the control timer runs, each tick asks for the network's banner until it has been displayed, and
 * gives the network up if the connection is then lost. Leaving the table stops the timer, removes
 * the house banner and may show the full-screen advert. resetAdverts clears clientPresent, so it
 * has to run before initAds.
 */
#include "promotion/adverts.h"

#include <algorithm>

#include "app/image_paths.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/sound.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/network.h"
#include "engine/scene.h"
#include "engine/sdk.h"
#include "promotion/cross_promotion.h"

namespace bj {

using namespace engine;

namespace {

constexpr double LOGO_HEIGHT_SHARE = 0.9;
constexpr double LOGO_RATIO = 1.47058;  // the logo's own width over its height
constexpr double LOGO_INSET = 10;
constexpr double BANNER_TEXT_SIZE = 38;

struct AdState {
    bool loaded = false;         // the module exists on this device
    bool clientPresent = false;  // until adsNativeDestroy drops the network
    bool bannerDisplayed = false;
    bool gotBannerHeight = false;
    // From the table's creation until it is left: the table's own calls come while it is being
    // built, before the scene manager makes it the current screen.
    bool tableOpen = false;
    Timer timBannerControl;
    GroupPtr houseBanner;
};
AdState state;

// Null once adsNativeDestroy has run, whatever sdk::ads() would return, so later shows and hides
// do nothing.
sdk::AdNetwork* client() { return state.clientPresent ? sdk::ads() : nullptr; }

std::string adId(std::string_view apple, std::string_view other) {
    return setting(device.isApple ? apple : other);
}

bool atTable() { return state.tableOpen || scene::currentScene() == SCENE_GAME; }

void showBanner() {
    if (sdk::AdNetwork* ads = client()) ads->show(BANNER);
}

void startControlTimer();

// Arms the next tick itself, so the checks go on until bannerClearAll or resetAdverts cancels the
// timer.
void bannerControlTick() {
    bool online = isNetworkOn();
    if (online && !state.bannerDisplayed) {
        showBanner();
    } else if (!online && state.bannerDisplayed) {
        adsNativeDestroy();
    }
    startControlTimer();
}

void startControlTimer() {
    // Cancelling first keeps a single timer running however often bannerStartShowing is called.
    timer::cancel(state.timBannerControl);
    state.timBannerControl = timer::performWithDelay(BANNER_CONTROL_MS, bannerControlTick);
}

void adListener(const sdk::AdEvent& event) {
    sdk::AdNetwork* ads = client();
    if (!ads) return;
    if (event.phase == "init") {
        ads->load(INTERSTITIAL, adId(AD_UNIT_INTERSTITIAL_IOS, AD_UNIT_INTERSTITIAL_ANDROID));
        ads->load(BANNER, adId(AD_UNIT_BANNER_IOS, AD_UNIT_BANNER_ANDROID));
    } else if (event.phase == "closed") {
        ads->load(INTERSTITIAL, adId(AD_UNIT_INTERSTITIAL_IOS, AD_UNIT_INTERSTITIAL_ANDROID));
        // Has to come before the interstitial branch below, which may show the banner again; in
        // the other order that banner would be hidden at once.
        ads->hide();
    }
    if (event.adType == INTERSTITIAL) {
        if (event.isError) logEvent("Interstitial_error", 1);
        bannerStartShowing();
    } else if (event.adType == BANNER && !event.isError) {
        Global.bannerHeight = ads->height();
        if (!state.gotBannerHeight) {
            state.gotBannerHeight = true;
            bannerLocalShow();
        }
        if (event.phase == "displayed") state.bannerDisplayed = true;
    }
}

void removeHouseBanner() {
    if (state.houseBanner) deleteObject(state.houseBanner);
    state.houseBanner = nullptr;
}

}  // namespace

void initAds() {
    sdk::AdNetwork* ads = sdk::ads();
    // Set before init, so that the listener finds a client should an event arrive during the call.
    state.clientPresent = ads != nullptr;
    if (ads) ads->init(adId(AD_APP_ID_IOS, AD_APP_ID_ANDROID), adListener);
}

void bannerStartShowing() {
    if (!atTable() || NoAds) return;
    startControlTimer();
    if (isNetworkOn()) showBanner();
}

void bannerLocalShow() {
    if (!atTable()) return;
    removeHouseBanner();
    double h = Global.bannerHeight;
    double w = display::contentWidth();
    GroupPtr banner = display::newGroup();
    banner->name = HOUSE_BANNER;
    double y = display::contentHeight() - h / 2;
    RectPtr strip = display::newRect(banner, display::contentCenterX(), y, w, h);
    strip->fill = {1, 1, 1, 1};
    double logoH = h * LOGO_HEIGHT_SHARE, logoW = logoH * LOGO_RATIO;
    for (double x : {LOGO_INSET + logoW / 2, w - LOGO_INSET - logoW / 2}) {
        ImagePtr logo = display::newImageRect(banner, VANTOR, logoW, logoH);
        logo->x = x;
        logo->y = y;
    }
    TextPtr text = display::newText(
        banner, {.text = HOUSE_BANNER_TEXT, .font = FONT7, .fontSize = BANNER_TEXT_SIZE});
    text->anchorX = 0.5;
    text->x = display::contentCenterX();
    text->y = y;
    text->fill = color3(25, 25, 112);
    text->name = HOUSE_BANNER + ".text";
    // The whole line between the two logos, however narrow the screen.
    double room = w - 2 * (LOGO_INSET * 2 + logoW);
    // Shrinks the text to fit and never enlarges it; the 1.0 floors prevent a division by zero.
    // With w 640 and h 100 a logo is about 132 wide, which leaves a room of about 335, so a text
    // 500 wide gets a scale of 0.67.
    double fit =
        std::min({1.0, room / std::max(1.0, text->width), h / std::max(1.0, text->height)});
    text->xScale = text->yScale = fit;
    // The handler belongs to the strip, so it holds a raw pointer; a shared one would keep the
    // strip alive through itself.
    strip->onTouch = [raw = strip.get()](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) {
            input::setFocus(raw->ptr(), e.id);
            playSound(Sound.sndClick[1]);
        } else if (e.phase == TouchPhase::Ended && input::focus(e.id) == raw) {
            input::setFocus(nullptr, e.id);
            if (isNetworkOn()) myCrossPromotion::show();
        }
        return true;
    };
    state.houseBanner = banner;
}

void bannerClearAll() {
    timer::cancel(state.timBannerControl);
    state.timBannerControl = {};
    removeHouseBanner();
}

void fullscreenAdShow() {
    if (!isNetworkOn() || NoAds) return;
    sdk::AdNetwork* ads = client();
    if (ads && ads->isLoaded(INTERSTITIAL)) ads->show(INTERSTITIAL);
}

void adsNativeDestroy() {
    if (sdk::AdNetwork* ads = client()) ads->hide();
    state.clientPresent = false;
}

void tableAdvertsStart() {
    if (!state.loaded) return;
    // Set before the calls below, which return at once while atTable is false.
    state.tableOpen = true;
    if (device.isSimulator) {
        bannerLocalShow();
    } else {
        bannerStartShowing();
    }
}

void tableAdvertsEnd() {
    if (!state.loaded) return;
    state.tableOpen = false;
    // Stops the timer before the full-screen advert, so that no control tick asks for a banner
    // over it.
    bannerClearAll();
    fullscreenAdShow();
}

bool advertsLoaded() { return state.loaded; }
bool bannerControlRunning() { return timer::isActive(state.timBannerControl); }

void resetAdverts(bool loaded) {
    // The handle is lost when the state is replaced, so the timer has to be cancelled before that.
    timer::cancel(state.timBannerControl);
    state = AdState{};
    state.loaded = loaded;
}

}  // namespace bj
