/*
 * Gathers helpers for text from the server, number formatting, check items packed into bit masks,
 * the saved view state, the back key and the mouse wheel. The text and number helpers work on
 * their arguments alone, while the last three groups keep state between calls. saveData and
 * loadData carry type_current and world through a JSON file. androidKeyInit stores an action that
 * androidKeyHandler runs when the back key is released, but only once isCreateScene has been
 * cleared. Wheel events feed one shared history, whose mean speed moves scrollViewMouse.
 */
#include "common/utils.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <iostream>
#include <iterator>
#include <numeric>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records.h"
#include "app/setting_ids.h"
#include "engine/bitmap_text.h"
#include "engine/clock.h"
#include "engine/events.h"
#include "engine/files.h"
#include "engine/utf8.h"
#include "engine/widget.h"

namespace bj {

std::optional<int> type_current;
std::optional<bool> world;
bool isCreateScene = false;
engine::ScrollView* scrollViewMouse = nullptr;
double heightScroll = 0;

// Changes ASCII letters only, so a text that starts with a multi-byte character comes back as it
// was.
std::string firstToUpper(const std::string& text) {
    std::string out = text;
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = char(out[0] - 'a' + 'A');
    return out;
}

std::string upper(std::string text) {
    // The cast matters: std::toupper is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Returns the local day of the year, not a string: tm_yday counts from 0, so 1 January gives 1 and
// 31 December gives 365 or 366.
int getDateString() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_yday + 1;
}

std::string trim(const std::string& text) {
    const char* ws = " \t\n\r\f\v";
    std::size_t first = text.find_first_not_of(ws);
    if (first == std::string::npos) return "";
    std::size_t last = text.find_last_not_of(ws);
    return text.substr(first, last - first + 1);
}

namespace {

bool isBlank(std::uint32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x2028 ||
           c == 0x2029;
}

// Controls, and the format characters that draw nothing or turn the text around.
bool isShown(std::uint32_t c) {
    return !(c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
             (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
             (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE);
}

}  // namespace

// Turns each run of blanks into one space and drops characters that are not shown. A blank is only
// remembered, then written when a shown character follows, so both ends come out trimmed: " a \n b
// " gives "a b".
std::string serverText(const std::string& text) {
    constexpr std::uint32_t ELLIPSIS = 0x2026;
    std::vector<std::uint32_t> kept;
    bool blank = false;
    for (std::uint32_t c : engine::decodeText(text)) {
        // Blanks must be tested first: isShown rejects tab and line feed as controls, and they
        // would vanish instead of separating words.
        if (isBlank(c)) {
            blank = !kept.empty();
        } else if (isShown(c)) {
            if (blank) kept.push_back(' ');
            blank = false;
            kept.push_back(c);
            if (kept.size() > SERVER_TEXT_LIMIT) break;  // the rest is never shown
        }
    }
    if (kept.size() > SERVER_TEXT_LIMIT) {
        // Leaves one place for the ellipsis, so the result stays within the limit. The first kept
        // character is never a space, so with a limit of at least 2 the loop below stops before
        // the list is empty.
        kept.resize(SERVER_TEXT_LIMIT - 1);
        while (kept.back() == ' ') kept.pop_back();
        kept.push_back(ELLIPSIS);
    }
    std::string out;
    out.reserve(kept.size());
    for (std::uint32_t c : kept) engine::utf8::append(out, c);
    return out;
}

std::string serverName(const std::string& name) {
    std::string shown = serverText(name);
    if (shown.size() <= SERVER_NAME_BYTES) return shown;
    // The index is in range because the text is longer than the limit here. If a three-byte
    // character starts one byte before the cut, the loop steps back once to its first byte and the
    // whole character is left out.
    std::size_t cut = SERVER_NAME_BYTES;
    // serverText writes whole UTF-8: step back over the continuation bytes of a cut character.
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    return shown.substr(0, cut);
}

// The session goes only with requests about the signed-in player; for another id, or without a
// session, the list is empty.
std::vector<std::pair<std::string, std::string>> sessionHeaders(const std::string& playerID) {
    if (me.session.empty() || me.id.empty() || playerID != me.id) return {};
    return {{SESSION_HEADER, me.session}};
}

bool getBoolFromInt(double v) { return v != 0; }

// An unset value counts as true: only an explicit false gives 0.
int getIntFromBool(std::optional<bool> b) { return b.has_value() && !*b ? 0 : 1; }

std::string getBoolStringFromInt(double v) { return v == 0 ? "no" : "yes"; }

// Writes the shortest decimal that reads back as the same double, without an exponent: 0.1 gives
// "0.1" and 1e21 gives a 1 with 21 zeros. Infinities and NaN give "0".
std::string numberString(double v) {
    if (!std::isfinite(v)) return "0";
    if (v == 0) v = 0;  // no "-0"
    // Fixed notation can be long: the largest double has 309 digits, and the smallest positive one
    // takes 326 characters.
    char text[400];
    auto [end, error] =
        std::to_chars(std::begin(text), std::end(text), v, std::chars_format::fixed);
    return error == std::errc() ? std::string(text, end) : "0";
}

// Works byte by byte, so a character of two UTF-8 bytes becomes two question marks.
std::string checkTextFont3(const std::string& text) {
    static constexpr std::string_view signs = "{}+-><,.:;!'#$%&/@()_ ";
    std::string out = text;
    for (char& c : out) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    signs.find(c) != std::string_view::npos;
        if (!keep) c = '?';
    }
    return out;
}

void print_r(const nlohmann::json& value) { std::cout << value.dump(2) << std::endl; }

// Item i goes to bit i - 1: with items 1 and 3 checked the mask is 1 + 4 = 5. The loop ends at 32,
// the width of the mask, since a longer shift would be undefined.
std::uint32_t packCheckItems(const IdList<SettingsOption>& items) {
    std::uint32_t mask = 0;
    for (int i = 1; i <= items.count() && i <= 32; ++i)
        if (items[i].myValue) mask |= std::uint32_t(1) << (i - 1);
    return mask;
}

void unpackCheckItems(std::int64_t mask, IdList<SettingsOption>& items) {
    for (int i = 1; i <= items.count(); ++i) {
        // The bound on i keeps the shift inside 64 bits. A mask of zero or less turns every item
        // off, as does a position beyond 62.
        bool on = i <= 62 && mask > 0 && ((mask >> (i - 1)) & 1) == 1;
        items[i].myValue = on;
        items[i].iconR = on ? ICON_CHECKED : ICON_UNCHECKED;
    }
}

void readVibrateAndEffects() {
    unpackCheckItems(soundSettings[SOUND_GAME_EFFECTS], settingsList[GAME_EFFECTS]);
    unpackCheckItems(interfaceSettings[INTERFACE_VIBRATION], settingsList[VIBRATION_ON_OFF]);
    unpackCheckItems(dealerSettings[DEALER_SAY], settingsList[DEALER_SAY_LIST]);
}

namespace {
std::string viewStatePath() {
    return engine::pathFor(engine::Folder::Documents, "data.txt").value_or("");
}
}  // namespace

void saveData() {
    // Unset values are left out of the object, and loadData leaves a variable untouched when its
    // field is missing.
    nlohmann::json state = nlohmann::json::object();
    if (type_current) state["type_current"] = *type_current;
    if (world) state["world"] = *world;
    engine::writeFile(viewStatePath(), state.dump());
}

void loadData() {
    std::optional<std::string> text = engine::readFile(viewStatePath());
    if (!text) return;
    // With exceptions switched off, a broken file parses to a discarded value, which the object
    // test below turns away.
    nlohmann::json state = nlohmann::json::parse(*text, nullptr, false);
    if (!state.is_object()) return;
    // The file is outside input: a field of the wrong type is ignored like a missing one.
    auto type = state.find("type_current");
    if (type != state.end() && type->is_number_integer()) {
        int v = type->get<int>();
        // Only these two board kinds are accepted; another number leaves type_current as it was.
        if (v == BOARD_TOP20 || v == BOARD_MY_POSITION) type_current = v;
    }
    auto w = state.find("world");
    if (w != state.end() && w->is_boolean()) world = w->get<bool>();
}

void logEvent(const std::string& name, int level) {
    // This build never loads the analytics service (NoAnalytics), so nothing is ever sent.
    (void)name;
    (void)level;
}

// ---------------------------------------------------------------- back key

namespace {
std::function<void()> backAction;
bool backPressed = false;
}  // namespace

void androidKeyInit(std::function<void()> onBack) {
    isCreateScene = true;
    // Forgets a press begun on the previous screen, so its release cannot trigger the new screen's
    // action.
    backPressed = false;
    backAction = std::move(onBack);
}

// Returns true when the key is consumed. While isCreateScene is set this holds for every key;
// afterwards a back press is noted and its release runs the action, while other keys and a release
// without a press return false.
bool androidKeyHandler(bool isBackKey, bool down) {
    if (isCreateScene) return true;
    if (isBackKey && down) {
        backPressed = true;
        return true;
    }
    if (isBackKey && backPressed) {
        backPressed = false;
        if (backAction) {
            // The action may replace itself (a new screen's androidKeyInit): call a copy.
            auto action = backAction;
            action();
        }
        return true;
    }
    return false;
}

bool androidKeyHandler(const engine::KeyEvent& event) {
    return androidKeyHandler(event.keyName == "back", event.down);
}

// ---------------------------------------------------------------- mouse wheel

std::optional<double> WheelHistory::add(double distance, double timeMs) {
    // A lastTime_ of 0 means no event yet. The first interval is then the whole timestamp, which
    // the cap below cuts to at most kPauseMs, so a long rest weighs no more than one pause.
    double interval = lastTime_ == 0 ? timeMs : timeMs - lastTime_;
    entries_.push_back({distance, std::min(interval, kPauseMs)});
    lastTime_ = timeMs;
    std::size_t m = std::min<std::size_t>(entries_.size(), kSize);
    double sumD = 0, sumI = 0;
    for (std::size_t i = entries_.size() - m; i < entries_.size(); ++i) {
        sumD += entries_[i].distance;
        sumI += entries_[i].interval;
    }
    if (entries_.size() > kSize) entries_.pop_front();
    double meanInterval = sumI / double(m);
    // All remembered events at one instant give no speed at all: no move.
    if (meanInterval == 0) return std::nullopt;
    // Mean distance over mean interval, scaled and rounded half up. Distances 10 and 30 with
    // capped intervals 5 and 15 give 20 / 10 = 2, so the step is 2 * kGain before rounding.
    return std::floor(sumD / double(m) / meanInterval * kGain + 0.5);
}

// Offsets run from 0 at the top down to visibleHeight - contentHeight. With 300 visible of 1000
// the range is -700 to 0: from -650 a step of 100 leads to -750, which is held at -700.
double wheelTarget(double current, double step, double visibleHeight, double contentHeight) {
    if (visibleHeight >= contentHeight) return 0;
    double y = current - step;
    if (y > 0) y = 0;
    if (y < visibleHeight - contentHeight) y = visibleHeight - contentHeight;
    return y;
}

// One history serves all scroll views, so recent wheel speed carries over when scrollViewMouse
// changes.
WheelHistory& wheelHistory() {
    static WheelHistory history;
    return history;
}

void mouseScrollwheelEventHandler(double wheelDistance, double timeMs) {
    // Recorded before the checks below, so the history also grows while no scroll view is set.
    std::optional<double> step = wheelHistory().add(wheelDistance, timeMs);
    if (!step || *step == 0 || !scrollViewMouse) return;
    double y = wheelTarget(scrollViewMouse->contentY(), *step, heightScroll,
                           scrollViewMouse->contentHeight());
    scrollViewMouse->scrollToY(y, 0);
}

bool mouseScrollwheelEventHandler(const engine::MouseEvent& event) {
    // A plain move of the pointer is no wheel event: it would put a standstill in the history.
    if (event.scrollY == 0) return false;
    // wheelTarget subtracts the step, so the minus sign here cancels that one.
    mouseScrollwheelEventHandler(-event.scrollY * WheelHistory::kNotch, double(engine::nowMs()));
    return false;
}

}  // namespace bj
