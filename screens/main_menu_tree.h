#pragma once
// The main menu's tree as data: every node, its caption and what its button does. A node is a
// level (up to four buttons), a leaf that opens a screen, or a leaf that acts at once and leaves
// the level as it is. menuTree holds the path of the open node, one digit a level: "1" the root,
// "11" position 1 of the root, "114" position 4 of "11". The menu's screen (main_menu.cpp) flies
// the buttons in and out; what they stand for is here.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/params.h"
#include "engine/scene_id.h"

namespace bj {

enum class MenuNode {
    None,  // no button at a level's position
    Root,
    Play,
    QuickGame,
    CareerMode,
    Challenge,
    Boards,
    MyAchievements,
    BankrollBoard,
    CountryBoard,
    ChallengeBoard,
    Settings,
    DealerSettings,
    TutorSettings,
    SoundSettings,
    InterfaceSettings,
    More,
    Help,
    Share,
    Rate,
    Contact,
};

// What a leaf does at once, the menu staying on its level (the button only spins).
enum class MenuAction {
    None,
    Challenge,      // the online challenge: the login check, then the lobby
    BankrollBoard,  // the boards: each sets where a login continues, then opens its board
    CountryBoard,
    ChallengeBoard,
    Rate,
};

// The screen a leaf opens.
struct MenuScreen {
    engine::SceneId scene;
    engine::Effect effect = engine::Effect::None;
    engine::TimeMs time = 0;
    engine::Params (*params)() = nullptr;  // made when the leaf opens (they may follow the device)
};

struct MenuNodeEntry {
    MenuNode node = MenuNode::None;
    std::string_view path;                      // the node's menuTree
    const std::string* caption = nullptr;       // as the texts hold it; the root has none
    std::array<MenuNode, 4> children{};         // a level's buttons at positions 1..4
    std::array<MenuNode, 4> desktopChildren{};  // a level's buttons on desktops, where they differ
    MenuScreen screen{};                        // a leaf that opens a screen
    MenuAction action = MenuAction::None;       // a leaf that acts at once
    // On Windows the leaf opens this page of the maker's site in the browser instead.
    const std::string* windowsPage = nullptr;

    bool isLevel() const { return children[0] != MenuNode::None; }
};

// Every node, the root first.
std::span<const MenuNodeEntry> menuTable();
const MenuNodeEntry& menuEntry(MenuNode node);
// The node a menuTree path names; nullptr for a path that is none.
const MenuNodeEntry* menuEntryAt(std::string_view path);
// The buttons of a level at positions 1..4 on this device (MenuNode::None where there is none).
std::array<MenuNode, 4> menuChildren(const MenuNodeEntry& level, bool desktop);

}  // namespace bj
