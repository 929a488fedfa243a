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

// The value of key, or the empty text when no source names it.
std::string setting(std::string_view key);
std::optional<std::string> findSetting(std::string_view key);

// The address of a game-server endpoint (a PHP_URL_ key): a full address as it
// stands, a relative one joined to GAME_SERVER_URL.
std::string serverUrl(std::string_view endpointKey);

// Reads the sources again (the loader runs by itself on first use).
void reloadSettings();
// Sets a value above every source until the next reload (tests point the app
// at their loopback servers with it).
void overrideSetting(std::string_view key, std::string value);

}  // namespace bj
