#pragma once
// Values that are settings: server addresses, store pages, keys and SDK ids.
// They come from three places, the later winning: settings.json in the resource
// folder (the defaults), settings.json in the documents folder, and environment
// variables named BJ_ followed by the key (BJ_GAME_SERVER_URL). Values are never
// logged: a key's value may be a secret.
#include <optional>
#include <string>
#include <string_view>

namespace bj {

inline constexpr std::string_view SETTINGS_FILE = "settings.json";
inline constexpr std::string_view SETTINGS_ENV_PREFIX = "BJ_";

// Keys of the settings file beyond the PHP_URL_ endpoints and the addresses and
// keys named in app/names.h (HTML_URL, ORVANE_URL, PRODUCT_PAGE_URL,
// MASTER_KEY, FB_ID_KEY).
inline constexpr std::string_view GAME_SERVER_URL = "GAME_SERVER_URL";
inline constexpr std::string_view RANDOM_SEQUENCE_URL = "RANDOM_SEQUENCE_URL";
inline constexpr std::string_view REACHABILITY_URL = "REACHABILITY_URL";
inline constexpr std::string_view MAKER_PICTURE_URL = "MAKER_PICTURE_URL";
inline constexpr std::string_view SOCIAL_PICTURE_URL = "SOCIAL_PICTURE_URL";
inline constexpr std::string_view CROSS_PROMOTION_URL = "CROSS_PROMOTION_URL";
inline constexpr std::string_view APPLE_APP_ID = "APPLE_APP_ID";
inline constexpr std::string_view ANALYTICS_KEY = "ANALYTICS_KEY";
inline constexpr std::string_view PARSE_APP_ID = "PARSE_APP_ID";
inline constexpr std::string_view PARSE_REST_KEY = "PARSE_REST_KEY";
inline constexpr std::string_view AD_APP_ID_ANDROID = "AD_APP_ID_ANDROID";
inline constexpr std::string_view AD_APP_ID_IOS = "AD_APP_ID_IOS";
inline constexpr std::string_view AD_UNIT_BANNER_ANDROID = "AD_UNIT_BANNER_ANDROID";
inline constexpr std::string_view AD_UNIT_BANNER_IOS = "AD_UNIT_BANNER_IOS";
inline constexpr std::string_view AD_UNIT_INTERSTITIAL_ANDROID = "AD_UNIT_INTERSTITIAL_ANDROID";
inline constexpr std::string_view AD_UNIT_INTERSTITIAL_IOS = "AD_UNIT_INTERSTITIAL_IOS";

// The value of key, or the empty text when no source names it.
std::string setting(std::string_view key);
std::optional<std::string> findSetting(std::string_view key);

// The address of a game-server endpoint (a PHP_URL_ key): a full address as it
// stands, a relative one joined to GAME_SERVER_URL.
std::string serverUrl(std::string_view endpointKey);

// The product's page at a store (a STORE_ code), "" for an unknown code.
std::string storePage(int storeCode);

// Reads the sources again (the loader runs by itself on first use).
void reloadSettings();
// Sets a value above every source until the next reload (tests point the app
// at their loopback servers with it).
void overrideSetting(std::string_view key, std::string value);

}  // namespace bj
