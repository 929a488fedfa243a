/*
 * Fills the scene registry at start-up, so that later scene changes can name a screen by its id
 * alone. Screens that are classes go through the registerScene template, while career mode, the
 * custom casino screens and the scroll overlay are passed in as functions; the main menu, the
 * chart and the counting overlay register through functions of their own.
 */
#include "screens/screens.h"

#include "app/scene_ids.h"
#include "common/overlays.h"
#include "engine/scene.h"
#include "screens/achievements.h"
#include "screens/casinos.h"
#include "screens/game.h"
#include "screens/help.h"
#include "screens/main_menu.h"
#include "screens/settings_screens.h"
#include "screens/table_overlays.h"
#include "table/gesture.h"

namespace bj {

void registerScreens() {
    using engine::scene::registerScene;
    registerMainMenu();
    registerScene<Help>(SCENE_HELP);
    registerScene<Game>(SCENE_GAME);
    // The stroke recogniser hears every touch ahead of the table's own stroke listener.
    lib_gesture.attach();
    setHtmlViewFactory(helpPageView);
    registerScene<SettingsDealer>(SCENE_SETTINGS_DEALER);
    registerScene<SettingsInterface>(SCENE_SETTINGS_INTERFACE);
    registerScene<SettingsSound>(SCENE_SETTINGS_SOUND);
    registerScene<SettingsTutor>(SCENE_SETTINGS_TUTOR);
    registerScene<MyAchievements>(SCENE_MY_ACHIEVEMENTS);
    // This form of registerScene takes a function that makes the scene, which lets a class such as
    // ShowWithScroll stay private to its own file.
    engine::scene::registerScene(SCENE_CAREER_MODE, careerMode);
    engine::scene::registerScene(SCENE_CUSTOM_CASINO, customCasino);
    engine::scene::registerScene(SCENE_CUSTOM_CASINO_EDITOR, customCasinoEditor);
    engine::scene::registerScene(SCENE_SHOW_WITH_SCROLL, showWithScrollOverlay);
    registerChartOverlay();
    registerCountingOverlay();
}

}  // namespace bj
