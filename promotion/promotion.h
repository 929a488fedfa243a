#pragma once
// Sharing and promotion: the sharing screen, screenshot posting, the rate prompt, the page about
// other devices, the adverts at the table and the maker's cross-promotion panel. Start-up
// registers the screens and lends the lower layers what they call (registerPromotion).
#include <string>

namespace bj {

// The achievement a completed share unlocks when the sharing screen is left.
inline constexpr int SHARE_ACHIEVEMENT = 26;

// ---- the sharing screen (SCENE_SOCIAL) and screenshot posting ----
// Phone popups of these paths (engine::native::showPopup): the system share sheet for the social
// network (Apple devices).
inline const std::string POPUP_FACEBOOK = "facebook";
inline constexpr int SHARE_COINS_SOCIAL = 15;  // a feed post, an invitation, a tweet
inline constexpr int SHARE_COINS_MESSAGE = 5;  // an e-mail or an SMS
inline const std::string PUBLISH_ACTIONS = "publish_actions";

// Posts a capture of the temporary folder to the player's photos on the social network and pays
// the coins through awardCoins ("Success" instead when it pays nothing).
void facebookPostPicture(const std::string& imageFile, int coins);

// ---- the rate prompt ----
inline const std::string MY_RATE = "myRate";
// The full-screen prompt "myRate" over whatever is shown.
void showMyRate();
// Whether the table's entry number `entry` (INFO_ENTER_CASINO after counting it, outside a
// challenge) asks for the rate prompt: every fifth entry until the player rated.
bool rateDue(double entry);

// Start-up: registers the sharing screen and the other-devices page.
void registerPromotion();

}  // namespace bj
