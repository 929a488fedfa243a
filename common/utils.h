#pragma once
// Small helpers every screen shares: value and text conversions, the FONT3 filter, the three
// bit-mask settings, the board view state file, the back key and mouse-wheel scrolling.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/ids.h"

namespace engine {
class ScrollView;
struct MouseEvent;
struct KeyEvent;
}  // namespace engine

namespace bj {

struct SettingsOption;

// The board view the leaderboard screens show (BOARD_TOP20 or BOARD_MY_POSITION, worldwide or
// the player's country); unset until a board screen or data.txt sets them.
extern std::optional<int> type_current;
extern std::optional<bool> world;

// Back-key guard: true from androidKeyInit until the new screen is entered.
extern bool isCreateScene;

// The scroll view the mouse wheel moves and the visible height of its area (desktops).
extern engine::ScrollView* scrollViewMouse;
extern double heightScroll;

std::string firstToUpper(const std::string& text);
// Every ASCII letter in capitals (the bitmap charsets' texts).
std::string upper(std::string text);
// Day of the year, 1..366.
int getDateString();
// Half up: floor(x * 10^d + 0.5) / 10^d; 2.5 -> 3, -2.5 -> -2, 2.345 to 2 decimals -> 2.35.
// Inline: every settlement rounds the bankroll, and its number of decimals is known there.
inline double round(double x, int decimals = 0) {
    if (decimals > 0) {
        // The usual powers come from a table (the same exact values pow gives).
        static constexpr double POWERS[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
        const double p = decimals < static_cast<int>(std::size(POWERS)) ? POWERS[decimals]
                                                                        : std::pow(10.0, decimals);
        // The product can land a hair below the half (2.345 * 100 = 234.49999...): a nudge of a
        // few units in the last place keeps halves going up as written, and stays far below one
        // unit for any amount a bankroll can reach.
        const double scaled = x * p;
        return std::floor(scaled + 0.5 + std::fabs(scaled) * 8 * DBL_EPSILON) / p;
    }
    return std::floor(x + 0.5);
}
std::string trim(const std::string& text);
bool getBoolFromInt(double v);
// 0 for false, 1 for anything else, a missing value included.
int getIntFromBool(std::optional<bool> b);
std::string getBoolStringFromInt(double v);
// A number in its shortest decimal form: no exponent, no trailing zeros, no thousands separator
// ("1.5", "75", "-35", "1234567").
std::string numberString(double v);
// The most characters of a server's text the player is shown.
inline constexpr std::size_t SERVER_TEXT_LIMIT = 300;
// A text from a server made fit to show the player, wherever it is shown: every run of blanks,
// line ends and tabs becomes one blank, other control and invisible format characters go, the
// ends are trimmed, and a text of more than SERVER_TEXT_LIMIT characters is cut to that many,
// the last being "…". Bytes that are not UTF-8 read as Latin-1, as in every text the app draws.
std::string serverText(const std::string& text);
// The most bytes of a player's name from a server that a list or board shows.
inline constexpr std::size_t SERVER_NAME_BYTES = 30;
// A name from a server as it is shown: serverText, cut to SERVER_NAME_BYTES between characters,
// never inside one.
std::string serverName(const std::string& name);
// Every byte FONT3 cannot draw becomes "?" (a character of several bytes, several "?").
std::string checkTextFont3(const std::string& text);
void print_r(const nlohmann::json& value);

// The header that carries the game server's session proof, both ways.
inline constexpr const char* SESSION_HEADER = "X-Session";
// The header fields that prove the player to the game server: X-Session with me.session when
// the request is for the player logged in (me.id) and that login has a proof; none otherwise.
std::vector<std::pair<std::string, std::string>> sessionHeaders(const std::string& playerID);

// Bit i-1 of a mask belongs to check item i.
std::uint32_t packCheckItems(const IdList<SettingsOption>& items);
void unpackCheckItems(std::int64_t mask, IdList<SettingsOption>& items);
// Unpacks SOUND_GAME_EFFECTS, INTERFACE_VIBRATION and DEALER_SAY into their check items.
void readVibrateAndEffects();

// data.txt in the documents folder: {"type_current": 1|2, "world": bool}.
void saveData();
void loadData();

// The analytics hook; this build has no analytics service.
void logEvent(const std::string& name, int level);

// Each screen's back action, for the back key (Escape on desktops, Back on Android).
void androidKeyInit(std::function<void()> onBack);
// True when the key was handled; false leaves it to the platform.
bool androidKeyHandler(bool isBackKey, bool down);
// The key listener start-up registers: the engine names the back key "back".
bool androidKeyHandler(const engine::KeyEvent& event);

// The last ten wheel events and the step they give.
class WheelHistory {
public:
    static constexpr std::size_t kSize = 10;
    static constexpr double kGain = 1200;
    // A longer gap before an event counts as this long: the pause before a burst would
    // otherwise stay in the mean for ten events and hold the whole burst back.
    static constexpr double kPauseMs = 100;
    // SDL's wheel moves 1 per notch; in the formula's units one notch after a pause moves the
    // content 100 units, about one row of the scrolling lists.
    static constexpr double kNotch = 100 * kPauseMs / kGain;
    // Records an event; the step round(mean distance / mean interval * gain), or nothing when
    // the mean interval is 0.
    std::optional<double> add(double distance, double timeMs);

private:
    struct Entry {
        double distance, interval;
    };
    std::deque<Entry> entries_;
    double lastTime_ = 0;
};

// The content position after a step, kept between the top (0) and the bottom.
double wheelTarget(double current, double step, double visibleHeight, double contentHeight);
// Shared by every screen for the run.
WheelHistory& wheelHistory();
// A mouse event of the scroll view in scrollViewMouse (a plain move has distance 0); the
// distance is positive when the wheel turns towards the user (the page moves on down).
void mouseScrollwheelEventHandler(double wheelDistance, double timeMs);
// The scroll view's mouse listener (onMouse): the engine's wheel is positive away from the user
// and moves 1 per notch (WheelHistory::kNotch in the formula's units); plain moves are ignored.
bool mouseScrollwheelEventHandler(const engine::MouseEvent& event);

}  // namespace bj
