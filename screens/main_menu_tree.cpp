/*
 * Holds the menu tree as one constant table and answers lookups in it by node, by path and by
 * device. Each row fills children for a level, screen for a leaf that opens one, or action for a
 * leaf that acts at once. Captions and Windows pages are stored as addresses and screen parameters
 * as function pointers, so the table itself builds no strings and a text is read only when a
 * caller follows its pointer. Rows refer to each other by MenuNode, so a new node needs its own
 * row as well as a place in its parent's children.
 */
#include "screens/main_menu_tree.h"

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "engine/scene_params.h"
#include "screens/achievements.h"

namespace bj {

namespace {

using N = MenuNode;
using A = MenuAction;

constexpr engine::TimeMs SCREEN_FADE = 300, PAGE_SLIDE = 500;

// Must stay constexpr, as the constexpr table calls it. Without params the pointer stays null, so
// whoever opens the screen has to test it before calling.
constexpr MenuScreen fadeTo(engine::SceneId scene, engine::Params (*params)() = nullptr) {
    return {scene, ANIM_FADE, SCREEN_FADE, params};
}
constexpr MenuScreen pageOf(engine::Params (*params)()) {
    return {SCENE_HELP, ANIM_SLIDE_DOWN, PAGE_SLIDE, params};
}

// Runs when the leaf opens, so the address is joined from the value htmlt has at that moment.
engine::Params helpPage() { return engine::toParams(HelpParams{.url = "html/helpen" + htmlt}); }
// Sets a title of its own, ABOUT, which is not the button's caption HELP_CONTACT; helpPage leaves
// the title at its default.
engine::Params contactPage() {
    return engine::toParams(HelpParams{.url = "html/contact", .title = ABOUT});
}
engine::Params achievementsAsScreen() {
    return engine::toParams(AchievementsParams{.isOverlay = false});
}

// Desktops carry Help and Contact at the root, in place of the phones' More level.
constexpr MenuNodeEntry TABLE[] = {
    {.node = N::Root,
     .path = "1",
     .children = {N::Play, N::None, N::Settings, N::More},
     .desktopChildren = {N::Play, N::Help, N::Settings, N::Contact}},
    {.node = N::Play,
     .path = "11",
     .caption = &PLAY,
     .children = {N::QuickGame, N::CareerMode, N::Challenge, N::Boards}},
    {.node = N::QuickGame, .path = "111", .caption = &PLAY_QUICK, .screen = fadeTo(SCENE_GAME)},
    {.node = N::CareerMode,
     .path = "112",
     .caption = &PLAY_CAREER,
     .screen = fadeTo(SCENE_CAREER_MODE)},
    {.node = N::Challenge, .path = "113", .caption = &PLAY_CHALLENGE, .action = A::Challenge},
    {.node = N::Boards,
     .path = "114",
     .caption = &PLAY_LEADERBORDS,
     .children = {N::MyAchievements, N::BankrollBoard, N::CountryBoard, N::ChallengeBoard}},
    {.node = N::MyAchievements,
     .path = "1141",
     .caption = &LA_ACHIEVEMENTS,
     .screen = fadeTo(SCENE_MY_ACHIEVEMENTS, achievementsAsScreen)},
    {.node = N::BankrollBoard,
     .path = "1142",
     .caption = &LA_LEADERBOARD_BANKROLL,
     .action = A::BankrollBoard},
    {.node = N::CountryBoard,
     .path = "1143",
     .caption = &LA_LEADERBOARD_COUNTRY,
     .action = A::CountryBoard},
    {.node = N::ChallengeBoard,
     .path = "1144",
     .caption = &LA_LEADERBOARD_CHALLENGE,
     .action = A::ChallengeBoard},
    {.node = N::Settings,
     .path = "13",
     .caption = &SETTINGS,
     .children = {N::DealerSettings, N::TutorSettings, N::SoundSettings, N::InterfaceSettings}},
    {.node = N::DealerSettings,
     .path = "131",
     .caption = &SETTINGS_DEALER,
     .screen = fadeTo(SCENE_SETTINGS_DEALER)},
    {.node = N::TutorSettings,
     .path = "132",
     .caption = &SETTINGS_TUTOR,
     .screen = fadeTo(SCENE_SETTINGS_TUTOR)},
    {.node = N::SoundSettings,
     .path = "133",
     .caption = &SETTINGS_SOUND,
     .screen = fadeTo(SCENE_SETTINGS_SOUND)},
    {.node = N::InterfaceSettings,
     .path = "134",
     .caption = &SETTINGS_INTERFACE,
     .screen = fadeTo(SCENE_SETTINGS_INTERFACE)},
    {.node = N::More,
     .path = "14",
     .caption = &MORE,
     .children = {N::Help, N::Share, N::Rate, N::Contact}},
    {.node = N::Help,
     .path = "141",
     .caption = &HELP_PLAY,
     .screen = pageOf(helpPage),
     .windowsPage = &ORVANE_HELP_PAGE},
    {.node = N::Share, .path = "142", .caption = &HELP_SHARE, .screen = fadeTo(SCENE_SOCIAL)},
    {.node = N::Rate, .path = "143", .caption = &HELP_REVIEW, .action = A::Rate},
    {.node = N::Contact,
     .path = "144",
     .caption = &HELP_CONTACT,
     .screen = pageOf(contactPage),
     .windowsPage = &ORVANE_CONTACT_PAGE},
};

}  // namespace

std::span<const MenuNodeEntry> menuTable() { return TABLE; }

// The reference points into static storage and stays valid for the whole run. Test a child for
// None before asking, since None would come back as the root's row.
const MenuNodeEntry& menuEntry(MenuNode node) {
    for (const MenuNodeEntry& e : TABLE)
        if (e.node == node) return e;
    return TABLE[0];  // unreachable: every node but None has its row
}

// The whole path has to match: "114" finds Boards, while "12" and an empty path give nullptr.
const MenuNodeEntry* menuEntryAt(std::string_view path) {
    for (const MenuNodeEntry& e : TABLE)
        if (e.path == path) return &e;
    return nullptr;
}

std::array<MenuNode, 4> menuChildren(const MenuNodeEntry& level, bool desktop) {
    // The desktop list replaces the other as a whole, and its first slot tells whether there is
    // one, so such a list must fill position 1. At the root, position 2 is Help on desktops and
    // None elsewhere; Help keeps the path "141" either way. Play has no desktop list and shows the
    // same four everywhere.
    if (desktop && level.desktopChildren[0] != MenuNode::None) return level.desktopChildren;
    return level.children;
}

}  // namespace bj
