#pragma once
// The main menu (SCENE_MAIN_MENU): four card buttons at a time, one level of the menu tree whose
// path is menuTree ("1" the root, "13" the settings, "131" the dealer settings). A button opens
// the next level, opens a screen, or acts at once and stays; the tree itself is the table of
// main_menu_tree.h. Around the buttons: the logo, the intro on the first show of a run, the menu
// music and the two text links.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bitmap_text.h"
#include "engine/clock.h"
#include "engine/image.h"
#include "engine/scene_id.h"
#include "screens/main_menu_tree.h"

namespace bj {

// A card-shaped menu button, "mainMenu.button<position>": [1] the card back, [2] the face,
// [3] the caption (a line of the bitmap font per wrapped line).
class MenuButton : public engine::Group {
public:
    std::string text, menuID;  // the caption, and the node's path
    MenuNode node = MenuNode::None;
    engine::ImagePtr back, face;
    engine::GroupPtr caption;
    std::vector<engine::BitmapTextPtr> lines;
    void stopWobble();
};
using MenuButtonPtr = std::shared_ptr<MenuButton>;

// What higher layers lend the menu: the online challenge's login check (it goes on by the action
// code when the player is logged in, else calls notLoggedIn) and the cross-promotion panel.
struct MainMenuHooks {
    std::function<void(std::function<void()> notLoggedIn)> checkSession;
    std::function<void()> showCrossPromotion;
};
void setMainMenuHooks(MainMenuHooks hooks);

// Removes the regular files directly inside the app's temporary folder, and nothing else: no
// folder, no link (nor what it points to), no path but those the listing gives.
void deleteTemporaryFiles();

void registerMainMenu();

}  // namespace bj
