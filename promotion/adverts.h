#pragma once
// The advert module: the ad network's banner at the table, the house banner that invites to the
// maker's other games, and the full-screen advert when the table is left. Desktops never load
// it (Global.bannerHeight is 0 there); NoAds stops the network's banners and full-screen adverts.
#include <string>

#include "engine/timer.h"

namespace bj {

inline const std::string BANNER = "banner";
inline const std::string INTERSTITIAL = "interstitial";
// Between two looks at the network while the table is shown.
inline constexpr engine::TimeMs BANNER_CONTROL_MS = 10000;
// The house banner's group on the stage.
inline const std::string HOUSE_BANNER = "houseBanner";

// Initialises the ad network (when one is installed) with this platform's application id.
void initAds();
// At the table only, NoAds off: (re)starts the control timer and shows the banner when online.
void bannerStartShowing();
// At the table only: the house banner in the bottom strip, replacing one drawn before.
void bannerLocalShow();
// Stops the control timer and removes the house banner.
void bannerClearAll();
// Online, NoAds off and the network present: the loaded full-screen advert, if one is.
void fullscreenAdShow();
// Hides the network's adverts and drops the network for the rest of the run.
void adsNativeDestroy();

// What the table calls, skipped where the module is not loaded: when it is created (the house
// banner instead of the network's in the simulator) and when it is left or a challenge ends.
void tableAdvertsStart();
void tableAdvertsEnd();

// The module's state, for the run and for tests.
bool advertsLoaded();
bool bannerControlRunning();
// Start-up: loaded or not (a desktop); forgets the network, the flags and the timer.
void resetAdverts(bool loaded);

}  // namespace bj
