// The main menu on the real app: its tree per device class, every entry's target and effect,
// back and the back key at each level, the exit, the intro's timeline and the links.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/msg_box.h"
#include "engine/audio.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/widget.h"
#include "screens/main_menu.h"
#include "start/entry.h"
#include "store/stored_tables.h"
#include "support/harness.h"

using namespace bj;
using namespace engine;
using harness::Harness;
namespace fs = std::filesystem;

namespace {

// Every screen a menu entry opens is replaced by a stand-in that keeps its params.
const SceneId TARGETS[] = {
    SCENE_GAME,           SCENE_CAREER_MODE,        SCENE_MY_ACHIEVEMENTS,    SCENE_SETTINGS_DEALER,
    SCENE_SETTINGS_TUTOR, SCENE_SETTINGS_SOUND,     SCENE_SETTINGS_INTERFACE, SCENE_HELP,
    SCENE_SOCIAL,         SCENE_OTHER_DEVICES,      SCENE_LOGIN_CUSTOM,       SCENE_LOGIN_MENU,
    SCENE_LEADERBOARD,    SCENE_LEADERBOARD_COUNTRY};
Params lastParams;

struct Menu : ::testing::Test {
    void boot(const std::string& profile, int width = 0, int height = 0) {
        h.reset();
        h = std::make_unique<Harness>(harness::HarnessOptions{
            .profile = profile, .width = width, .height = height, .start = startApp});
        for (SceneId id : TARGETS) {
            if (!stubs) continue;
            scene::registerScene(
                id, SceneFunctions{.createScene = [](SceneEvent& e) { lastParams = e.params; }});
        }
        native::setUrlOpener([this](const std::string& url) {
            urls.push_back(url);
            return true;
        });
        forceNetworkStatus(true);
    }
    // A later show of the menu: no intro, the level named by the path after 300 ms.
    void reopen() {
        scene::gotoScene(SCENE_MAIN_MENU);
        settleLevel();
    }
    void settleLevel() { h->advance(1200); }
    // The boot's first show without its intro.
    void bootQuick(const std::string& profile, int width = 0, int height = 0) {
        boot(profile, width, height);
        interfaceSettings[INTERFACE_SKIP_INTRO] = 1;
        h->advance(1200);
        settleLevel();
    }
    std::shared_ptr<MenuButton> button(int position) {
        return h->findAs<MenuButton>("mainMenu.button" + std::to_string(position));
    }
    // "caption:id" per position, "-" where there is none.
    std::vector<std::string> level() {
        std::vector<std::string> out;
        for (int p = 1; p <= 4; ++p) {
            auto b = button(p);
            out.push_back(b ? b->text + ":" + b->menuID : "-");
        }
        return out;
    }
    void press(int position) {
        ASSERT_TRUE(button(position)) << "no button " << position << " at " << menuTree;
        ASSERT_TRUE(h->tap("mainMenu.button" + std::to_string(position)));
    }
    void pressAndSettle(int position) {
        press(position);
        settleLevel();
    }
    bool shownAtCorner(const std::string& name) {
        auto o = h->find(name);
        return o && std::abs(o->x + Global.visakX) < 1;
    }
    std::unique_ptr<Harness> h;
    std::vector<std::string> urls;
    bool stubs = true;  // stand-ins for the screens the entries open
};

const std::vector<std::string> PHONE_ROOT{"Play:11", "-", "Settings:13", "More:14"};
const std::vector<std::string> DESKTOP_ROOT{"Play:11", "Help:141", "Settings:13", "Contact:144"};
const std::vector<std::string> PLAY_LEVEL{"Quick game:111", "Career mode:112",
                                          "Online challenge:113", "Leaderbords achievements:114"};
const std::vector<std::string> BOARDS_LEVEL{"My Achievements:1141", "Bankroll board:1142",
                                            "Country board:1143", "Challenge board:1144"};
const std::vector<std::string> SETTINGS_LEVEL{"Dealer:131", "Tutor:132", "Sound:133",
                                              "Interface:134"};
const std::vector<std::string> MORE_LEVEL{"Help:141", "Share:142", "Rate:143", "Contact:144"};

}  // namespace

// ---------------------------------------------------------------- the tree

// Walked from the root, the tree reaches each of its nodes once; a node is a level, a screen or
// an action; a button's path is its level's path and its position, and a path names its node.
TEST(MenuTree, EveryNodeIsReachedOnceAsALevelAScreenOrAnAction) {
    std::set<MenuNode> reached;
    std::function<void(const MenuNodeEntry&)> walk = [&](const MenuNodeEntry& e) {
        SCOPED_TRACE(std::string(e.path));
        EXPECT_TRUE(reached.insert(e.node).second) << "reached twice";
        EXPECT_EQ(menuEntryAt(e.path), &e);
        const int kinds =
            int(e.isLevel()) + int(!e.screen.scene.empty()) + int(e.action != MenuAction::None);
        EXPECT_EQ(kinds, 1);
        EXPECT_EQ(e.caption == nullptr, e.node == MenuNode::Root);
        for (int pos = 1; pos <= 4; ++pos) {
            MenuNode child = e.children[std::size_t(pos - 1)];
            if (child == MenuNode::None) continue;
            EXPECT_EQ(menuEntry(child).path, std::string(e.path) + std::to_string(pos));
            walk(menuEntry(child));
        }
    };
    walk(menuEntry(MenuNode::Root));
    EXPECT_EQ(reached.size(), menuTable().size());
    for (MenuNode n : menuChildren(menuEntry(MenuNode::Root), true))
        EXPECT_TRUE(n == MenuNode::None || reached.count(n)) << "a desktop root entry off the tree";
    EXPECT_EQ(menuEntryAt("12"), nullptr);
}

struct Levels : Menu, ::testing::WithParamInterface<const char*> {};

// Every level of the tree with its captions in order, per device class; the exit button at the
// root and the back button below it; back and the back key each go up one level.
TEST_P(Levels, ShowTheirCaptionsInOrderAndGoBackUp) {
    bootQuick(GetParam());
    const bool desktop = device.isDesktop;
    EXPECT_EQ(level(), desktop ? DESKTOP_ROOT : PHONE_ROOT);
    EXPECT_TRUE(shownAtCorner("mainMenu.exit"));
    EXPECT_FALSE(shownAtCorner("mainMenu.back"));

    pressAndSettle(1);
    EXPECT_EQ(menuTree, "11");
    EXPECT_EQ(level(), PLAY_LEVEL);
    EXPECT_TRUE(shownAtCorner("mainMenu.back"));
    EXPECT_FALSE(shownAtCorner("mainMenu.exit"));
    pressAndSettle(4);
    EXPECT_EQ(level(), BOARDS_LEVEL);
    ASSERT_TRUE(h->tap("mainMenu.back"));
    settleLevel();
    EXPECT_EQ(level(), PLAY_LEVEL);
    // Android's back key, Escape on desktops; an iPad has only the button.
    const bool backKey = device.isAndroid || desktop;
    auto backKeyOrButton = [&] {
        if (backKey) {
            h->pressBack();
        } else {
            ASSERT_TRUE(h->tap("mainMenu.back"));
        }
        settleLevel();
    };
    backKeyOrButton();
    EXPECT_EQ(menuTree, "1");
    EXPECT_EQ(level(), desktop ? DESKTOP_ROOT : PHONE_ROOT);
    EXPECT_TRUE(shownAtCorner("mainMenu.exit"));

    pressAndSettle(3);
    EXPECT_EQ(level(), SETTINGS_LEVEL);
    backKeyOrButton();
    if (!desktop) {
        pressAndSettle(4);
        EXPECT_EQ(level(), MORE_LEVEL);
        ASSERT_TRUE(h->tap("mainMenu.back"));
        settleLevel();
    }
    EXPECT_EQ(level(), desktop ? DESKTOP_ROOT : PHONE_ROOT);
    EXPECT_FALSE(runtime::exitRequested());
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, Levels, ::testing::Values("linux", "android-phone", "ipad"),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// The level changes 300 ms after a button press and 240 ms after a back press; meanwhile no
// button and no key acts, so a double tap acts once.
TEST_F(Menu, ALevelChangeTakesNoPressUntilTheNextLevelIsThere) {
    bootQuick("android-phone");
    press(1);
    h->tap("mainMenu.button1");
    h->pressBack();
    settleLevel();
    EXPECT_EQ(menuTree, "11");
    EXPECT_EQ(level(), PLAY_LEVEL);
}

// ---------------------------------------------------------------- leaves

namespace {
struct Leaf {
    std::vector<int> path;  // presses from the root
    SceneId scene;
    Effect effect;
    TimeMs time;
    std::string returnsTo;  // the level the menu reopens at
};
}  // namespace

struct Leaves : Menu, ::testing::WithParamInterface<Leaf> {};

// Each leaf opens its screen with its effect over its time (measured on the manual clock), and
// coming back the menu reopens at the leaf's level.
TEST_P(Leaves, OpenTheirScreenWithTheirEffectAndTime) {
    const Leaf& leaf = GetParam();
    bootQuick("android-phone");
    for (std::size_t i = 0; i + 1 < leaf.path.size(); ++i) pressAndSettle(leaf.path[i]);
    press(leaf.path.back());
    ASSERT_TRUE(h->updateUntil(
        200, [&] { return scene::currentScene() == leaf.scene; }, 5));
    h->advance(leaf.time * 3 / 4);
    GroupPtr view = scene::sceneView(leaf.scene);
    ASSERT_TRUE(view);
    if (leaf.effect == ANIM_FADE) {
        EXPECT_GT(view->alpha, 0.2);
        EXPECT_LT(view->alpha, 0.8);
        EXPECT_DOUBLE_EQ(view->y, 0);
    } else {
        ASSERT_EQ(leaf.effect, ANIM_SLIDE_DOWN);
        EXPECT_LT(view->y, -50) << "comes down from above";
        EXPECT_DOUBLE_EQ(view->alpha, 1);
    }
    h->advance(leaf.time / 4 - 10);
    EXPECT_TRUE(scene::isChanging()) << "still moving just before its time";
    h->advance(20);
    EXPECT_FALSE(scene::isChanging());
    reopen();
    EXPECT_EQ(menuTree, leaf.returnsTo);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, Leaves,
    ::testing::Values(Leaf{{1, 1}, SCENE_GAME, ANIM_FADE, 300, "11"},
                      Leaf{{1, 2}, SCENE_CAREER_MODE, ANIM_FADE, 300, "11"},
                      Leaf{{1, 4, 1}, SCENE_MY_ACHIEVEMENTS, ANIM_FADE, 300, "114"},
                      Leaf{{3, 1}, SCENE_SETTINGS_DEALER, ANIM_FADE, 300, "13"},
                      Leaf{{3, 2}, SCENE_SETTINGS_TUTOR, ANIM_FADE, 300, "13"},
                      Leaf{{3, 3}, SCENE_SETTINGS_SOUND, ANIM_FADE, 300, "13"},
                      Leaf{{3, 4}, SCENE_SETTINGS_INTERFACE, ANIM_FADE, 300, "13"},
                      Leaf{{4, 1}, SCENE_HELP, ANIM_SLIDE_DOWN, 500, "14"},
                      Leaf{{4, 2}, SCENE_SOCIAL, ANIM_FADE, 300, "14"},
                      Leaf{{4, 4}, SCENE_HELP, ANIM_SLIDE_DOWN, 500, "14"},
                      Leaf{{1, 3}, SCENE_LOGIN_MENU, ANIM_SLIDE_DOWN, 500, "1"},
                      Leaf{{1, 4, 2}, SCENE_LEADERBOARD, ANIM_FADE, 300, "114"},
                      Leaf{{1, 4, 3}, SCENE_LEADERBOARD_COUNTRY, ANIM_FADE, 500, "114"},
                      Leaf{{1, 4, 4}, SCENE_LEADERBOARD, ANIM_FADE, 300, "114"}),
    [](const auto& info) {
        std::string n = info.param.scene.str();
        for (int p : info.param.path) n += std::to_string(p);
        return n;
    });

// What the leaves hand over: the help pages, the achievements as a screen, the quick game's
// casino.
TEST_F(Menu, LeavesHandTheirParamsOver) {
    bootQuick("android-phone");
    info[INFO_LAST_CASINO] = 3;
    pressAndSettle(1);
    pressAndSettle(1);
    EXPECT_EQ(scene::currentScene(), SCENE_GAME);
    EXPECT_EQ(Global.chosenCasino, 3);
    EXPECT_TRUE(lastParams.empty()) << "a quick game is no challenge";

    reopen();
    EXPECT_EQ(menuTree, "11");
    ASSERT_TRUE(h->tap("mainMenu.back"));
    settleLevel();
    pressAndSettle(4);
    pressAndSettle(1);
    EXPECT_EQ(lastParams, toParams(HelpParams{.url = "html/helpen"}));
    reopen();
    EXPECT_EQ(menuTree, "14");
    pressAndSettle(4);
    auto contact = fromParams<HelpParams>(lastParams);
    EXPECT_EQ(contact.url, "html/contact");
    EXPECT_EQ(contact.title, ABOUT);
    EXPECT_FALSE(contact.isOverlay);
    reopen();
    ASSERT_TRUE(h->tap("mainMenu.back"));
    settleLevel();
    pressAndSettle(1);
    pressAndSettle(4);
    pressAndSettle(1);
    EXPECT_EQ(scene::currentScene(), SCENE_MY_ACHIEVEMENTS);
    EXPECT_FALSE(paramBool(lastParams, "isOverlay", true)) << "the achievements as a screen";
}

// After a game the menu opens at the root with the exit button, though it is built before the
// table has finished leaving.
TEST_F(Menu, LeavingTheTableReopensTheRootWithTheExitButton) {
    stubs = false;
    bootQuick("android-phone");
    info[INFO_ENTER_CASINO] = 1;  // past the first visit's welcome
    interfaceSettings[INTERFACE_CONFIRM_EXIT] = 1;
    pressAndSettle(1);
    pressAndSettle(1);
    ASSERT_TRUE(h->updateUntil(200, [] { return scene::currentScene() == SCENE_GAME; }));
    h->advance(2000);
    ASSERT_TRUE(h->tap("game.menu"));
    h->advance(700);
    ASSERT_TRUE(h->tap("game.menu.1"));
    ASSERT_TRUE(h->updateUntil(200, [] { return scene::currentScene() == SCENE_MAIN_MENU; }));
    settleLevel();
    EXPECT_EQ(menuTree, "1");
    EXPECT_EQ(level(), PHONE_ROOT);
    EXPECT_TRUE(shownAtCorner("mainMenu.exit"));
    EXPECT_FALSE(shownAtCorner("mainMenu.back"));
    h->capture("menu/root-after-table.png");
}

// On a desktop, help and contact are root entries with the "_mac" pages; coming back from the
// contact page the root shows with the exit button.
TEST_F(Menu, DesktopHelpAndContactOpenFromTheRoot) {
    bootQuick("linux");
    pressAndSettle(2);
    EXPECT_EQ(scene::currentScene(), SCENE_HELP);
    EXPECT_EQ(paramString(lastParams, "url"), "html/helpen_mac");
    reopen();
    pressAndSettle(4);
    EXPECT_EQ(paramString(lastParams, "url"), "html/contact");
    reopen();
    EXPECT_EQ(menuTree, "1");
    EXPECT_EQ(level(), DESKTOP_ROOT);
    EXPECT_TRUE(shownAtCorner("mainMenu.exit"));
}

// On Windows the two pages are the maker's, in the browser; the menu stays.
TEST_F(Menu, WindowsOpensHelpAndContactInTheBrowser) {
    bootQuick("windows");
    pressAndSettle(2);
    pressAndSettle(4);
    EXPECT_EQ(scene::currentScene(), SCENE_MAIN_MENU);
    EXPECT_EQ(urls, (std::vector<std::string>{setting(ORVANE_URL) + "vktr_help.html",
                                              setting(ORVANE_URL) + "vktr_contact.html"}));
    EXPECT_EQ(level(), DESKTOP_ROOT);
}

// Offline, the challenge, the boards and rating show their message, and the level and the path
// stay; one back press then leaves the level.
TEST_F(Menu, EntriesThatNeedTheNetworkSayWhenItIsMissing) {
    bootQuick("android-phone");
    forceNetworkStatus(false);
    struct Case {
        std::vector<int> path;
        std::string title;
    };
    const Case cases[] = {{{1, 3}, PLAY_CHALLENGE},
                          {{1, 4, 2}, ERROR},
                          {{1, 4, 3}, ERROR},
                          {{1, 4, 4}, ERROR},
                          {{4, 3}, ERROR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " " + std::to_string(c.path.back()));
        for (int p : c.path) pressAndSettle(p);
        EXPECT_EQ(scene::currentScene(), SCENE_MAIN_MENU);
        auto box = widget::confirmWindow();
        ASSERT_TRUE(box && !box->isRemoved());
        EXPECT_EQ(box->caption(), c.title);
        closeConfirm();
        std::string node = c.path.size() == 3 ? "114" : c.path[0] == 1 ? "11" : "14";
        EXPECT_EQ(menuTree, node);
        h->pressBack();
        settleLevel();
        while (menuTree != "1") {
            h->pressBack();
            settleLevel();
        }
    }
}

// The challenge entry, online and not logged in, goes to the login screen; the path stays at
// the root's Play level so the lobby's return opens the root.
TEST_F(Menu, TheChallengeGoesToTheLoginWhenNobodyIsLoggedIn) {
    int checks = 0;
    bootQuick("linux");
    // After the start-up, which lends the menu the account module's own check.
    setMainMenuHooks({.checkSession = [&](std::function<void()> notLoggedIn) {
        ++checks;
        notLoggedIn();
    }});
    pressAndSettle(1);
    pressAndSettle(3);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(scene::currentScene(), SCENE_LOGIN_CUSTOM) << "desktops have no social login";
    EXPECT_EQ(gotoScene, SCENE_CHALLENGE_MODE);
    EXPECT_EQ(Global.actionAfterLogin, 1);
    setMainMenuHooks({});
}

// ---------------------------------------------------------------- quitting

// The back key at the root quits, after deleting the temporary files: only the regular files
// directly inside the app's own temporary folder, never a folder, a link or what a link names.
TEST_F(Menu, QuittingDeletesOnlyTheTemporaryFolderOwnFiles) {
    bootQuick("android-phone");
    fs::path tmp = folderPath(Folder::Temporary), outside = fs::path(h->documentsDir()) / "keep";
    fs::create_directories(tmp / "sub");
    fs::create_directories(outside);
    for (const fs::path& p :
         {tmp / "shot.jpg", tmp / ".hidden", tmp / "sub" / "inner.png", outside / "precious.txt"})
        std::ofstream(p) << "x";
    fs::create_symlink(outside / "precious.txt", tmp / "fileLink");
    fs::create_directory_symlink(outside, tmp / "folderLink");

    h->pressBack();
    h->settle();
    EXPECT_TRUE(runtime::exitRequested());
    EXPECT_FALSE(fs::exists(tmp / "shot.jpg"));
    EXPECT_FALSE(fs::exists(tmp / ".hidden"));
    EXPECT_TRUE(fs::exists(tmp / "sub" / "inner.png"));
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
    EXPECT_TRUE(fs::is_symlink(tmp / "fileLink"));
    EXPECT_TRUE(fs::is_symlink(tmp / "folderLink"));
    EXPECT_TRUE(fs::exists(tmp));
}

// The exit button quits at its touch-down.
TEST_F(Menu, TheExitButtonQuitsAtItsTouch) {
    bootQuick("linux");
    h->touchDown(h->centreOf(*h->find("mainMenu.exit")).x,
                 h->centreOf(*h->find("mainMenu.exit")).y);
    h->settle();
    EXPECT_TRUE(runtime::exitRequested());
}

// ---------------------------------------------------------------- pictures

// The root and the Play level at two screen shapes, pictured for a look: no caption cut, nothing
// overlapping.
TEST_F(Menu, RendersAtTwoShapes) {
    for (auto [w, hgt] : {std::pair{1138, 640}, {960, 720}}) {
        for (const char* profile : {"linux", "android-phone"}) {
            bootQuick(profile, w, hgt);
            std::string size = std::to_string(w) + "x" + std::to_string(hgt);
            EXPECT_FALSE(
                h->capture("menu/" + std::string(profile) + "-root-" + size + ".png").empty());
            pressAndSettle(1);
            pressAndSettle(4);
            EXPECT_FALSE(
                h->capture("menu/" + std::string(profile) + "-boards-" + size + ".png").empty());
        }
    }
}

// ---------------------------------------------------------------- the intro and the links

namespace {
// When a sound played, from the start of the menu's first show (-1: never).
TimeMs playedAt(const std::string& file, TimeMs since, int nth = 1) {
    for (const audio::PlayRecord& r : audio::played()) {
        if (r.file.find(file) == std::string::npos || r.time < since) continue;
        if (--nth == 0) return r.time - since;
    }
    return -1;
}
int plays(const std::string& file) {
    int n = 0;
    for (const audio::PlayRecord& r : audio::played())
        if (r.file.find(file) != std::string::npos) ++n;
    return n;
}
}  // namespace

// The first show of the first run: the welcome, then 1200 ms later the intro's timeline to the
// first level; the skip button does not exist on the very first start.
// On Apple devices the first show of a run starts from the launch image, turned to fill the
// landscape screen, fading away over the welcome's 2500 ms; other devices have none, and a later
// show neither.
TEST_F(Menu, TheLaunchImageFadesOnTheFirstShowOnAppleDevices) {
    struct Case {
        const char* profile;
        bool shown;
    };
    const Case cases[] = {{"iphone", true}, {"ipad", true}, {"android-phone", false}};
    constexpr TimeMs FADE = 2500;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.profile);
        boot(k.profile);
        h->advance(16);
        auto launch = h->find("mainMenu.launch");
        ASSERT_EQ(launch != nullptr, k.shown);
        if (!launch) continue;
        EXPECT_EQ(launch->rotation, -90);
        EXPECT_DOUBLE_EQ(launch->width, Global.screenHeight);
        EXPECT_DOUBLE_EQ(launch->height, Global.screenWidth);
        EXPECT_DOUBLE_EQ(launch->x, display::contentCenterX());
        EXPECT_GT(launch->alpha, 0.9);
        h->capture(std::string("menu/launch-") + k.profile + ".png");
        h->advance(FADE / 2 - 16);
        EXPECT_NEAR(launch->alpha, 0.5, 0.02);
        h->advance(FADE / 2);
        EXPECT_DOUBLE_EQ(launch->alpha, 0);
        h->advance(6000);
        reopen();
        EXPECT_FALSE(h->find("mainMenu.launch")) << "removed and not shown again";
    }
}

TEST_F(Menu, TheIntroPlaysItsTimelineOnTheFirstShow) {
    boot("android-phone");
    const TimeMs created = h->now();
    ASSERT_EQ(info[INFO_ENTER], 1);
    EXPECT_EQ(playedAt(Sound.sndWelcome, created), 0);
    EXPECT_FALSE(h->find("mainMenu.logo"));
    h->advance(1200);
    const TimeMs t0 = h->now();
    auto logo = h->find("mainMenu.logo"), edition = h->find("mainMenu.edition");
    ASSERT_TRUE(logo && edition);
    EXPECT_FALSE(h->find("mainMenu.skip"));
    EXPECT_DOUBLE_EQ(logo->xScale, 4);
    EXPECT_DOUBLE_EQ(logo->alpha, 0);
    EXPECT_DOUBLE_EQ(backGround->alpha, 0);
    auto at = [&](TimeMs t) { h->advance(t0 + t - h->now()); };
    at(1490);
    EXPECT_DOUBLE_EQ(logo->alpha, 0) << "the zoom starts at 1500";
    at(4530);
    EXPECT_NEAR(logo->xScale, 1.01, 1e-9);
    EXPECT_DOUBLE_EQ(logo->alpha, 1);
    EXPECT_DOUBLE_EQ(edition->alpha, 0);
    at(6480);
    EXPECT_DOUBLE_EQ(edition->alpha, 0);
    at(6540);
    EXPECT_DOUBLE_EQ(edition->alpha, 1);
    at(6990);
    EXPECT_DOUBLE_EQ(backGround->alpha, 0) << "the felt comes back from 7000";
    at(8000);
    EXPECT_NEAR(backGround->alpha, 0.5, 0.05);
    at(9490);
    EXPECT_FALSE(h->find("mainMenu.moreGames"));
    at(9540);
    EXPECT_TRUE(h->find("mainMenu.moreGames"));
    EXPECT_TRUE(h->find("mainMenu.shareLink"));
    at(10990);
    EXPECT_FALSE(button(1));
    at(11040);
    EXPECT_NEAR(logo->alpha, 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(logo->xScale, 1);
    EXPECT_NEAR(edition->alpha, 0.6, 1e-9);
    ASSERT_TRUE(button(1));
    at(11560);
    EXPECT_TRUE(shownAtCorner("mainMenu.exit")) << "arrived at 11500";
    at(12000);
    EXPECT_EQ(level(), PHONE_ROOT);

    // The sounds, each within a frame of its time.
    struct Cue {
        std::string file;
        int nth;
        TimeMs at;
    };
    const Cue cues[] = {{Sound.sndHeartBit, 1, 0},     {Sound.sndToVKT, 1, 2200},
                        {Sound.sndShot, 1, 4500},      {Sound.sndShot, 2, 6500},
                        {Sound.sndMainMusic, 1, 6500}, {Sound.sndVantor, 1, 7000}};
    for (const Cue& c : cues) {
        SCOPED_TRACE(c.file);
        TimeMs t = playedAt(c.file, t0, c.nth);
        EXPECT_GE(t, c.at);
        EXPECT_LE(t, c.at + 40);
    }
    const audio::PlayRecord* heart = nullptr;
    for (const audio::PlayRecord& r : audio::played())
        if (r.file.find(Sound.sndHeartBit) != std::string::npos) heart = &r;
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->loops, 7);
}

// From the second start the skip button fades in at 5000 ms; pressing it stores the setting at
// once and the intro still plays to its end; the next start shows the quick entry.
TEST_F(Menu, TheSkipButtonStoresTheSettingAndTheIntroPlaysOn) {
    boot("android-phone");
    h->advance(14000);
    firstEnter = true;
    info[INFO_ENTER] = 2;
    scene::gotoScene(SCENE_MAIN_MENU);
    h->advance(1200);
    const TimeMs t0 = h->now();
    auto skip = h->find("mainMenu.skip");
    ASSERT_TRUE(skip);
    EXPECT_DOUBLE_EQ(skip->alpha, 0);
    h->advance(4990);
    EXPECT_DOUBLE_EQ(skip->alpha, 0);
    h->advance(1050);
    EXPECT_DOUBLE_EQ(skip->alpha, 1);
    h->touchDown(h->centreOf(*skip).x, h->centreOf(*skip).y);
    h->touchUp(h->centreOf(*skip).x, h->centreOf(*skip).y);
    EXPECT_EQ(interfaceSettings[INTERFACE_SKIP_INTRO], 1);
    interfaceSettings[INTERFACE_SKIP_INTRO] = 0;
    readInterfaceSettings();
    EXPECT_EQ(interfaceSettings[INTERFACE_SKIP_INTRO], 1) << "stored at once";
    h->advance(t0 + 10990 - h->now());
    EXPECT_FALSE(button(1)) << "the intro plays on";
    h->advance(100);
    EXPECT_TRUE(button(1));

    // The next start: the first show still waits 1200 ms, then the quick entry.
    firstEnter = true;
    scene::gotoScene(SCENE_MAIN_MENU);
    h->advance(1210);
    EXPECT_NEAR(h->find("mainMenu.logo")->alpha, 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(h->find("mainMenu.logo")->xScale, 1);
    h->advance(320);
    EXPECT_TRUE(button(1)) << "a quick entry";
}

// Coming back to the menu: no intro, no welcome, and the music goes on without a restart.
TEST_F(Menu, ComingBackShowsTheQuickEntryAndTheMusicGoesOn) {
    bootQuick("android-phone");
    ASSERT_EQ(plays(Sound.sndMainMusic), 1);
    ASSERT_TRUE(audio::isPlaying(CNL_MUSIC));
    int welcomes = plays(Sound.sndWelcome);
    pressAndSettle(3);
    pressAndSettle(1);
    ASSERT_EQ(scene::currentScene(), SCENE_SETTINGS_DEALER);
    scene::gotoScene(SCENE_MAIN_MENU);
    h->advance(290);
    EXPECT_FALSE(button(1));
    h->advance(30);
    EXPECT_TRUE(button(1)) << "the level flies in at 300 ms";
    EXPECT_EQ(plays(Sound.sndWelcome), welcomes);
    EXPECT_EQ(plays(Sound.sndMainMusic), 1);

    // Muted, the next show stops the music.
    soundSettings[SOUND_MUTE_MUSIC] = 1;
    reopen();
    EXPECT_FALSE(audio::isPlaying(CNL_MUSIC));
    soundSettings[SOUND_MUTE_MUSIC] = 0;
    reopen();
    EXPECT_EQ(plays(Sound.sndMainMusic), 2);
}

// The back key during the intro quits, as at the root.
TEST_F(Menu, TheBackKeyDuringTheIntroQuits) {
    boot("android-phone");
    h->advance(3000);
    h->pressBack();
    h->settle();
    EXPECT_TRUE(runtime::exitRequested());
}

// The share link's caption: "SHARE FOR COINS" only while fewer than 100 coins came from sharing.
TEST_F(Menu, TheShareLinkOffersCoinsOnlyBelowTheirCap) {
    bootQuick("android-phone");
    for (double coins : {0.0, 100.0}) {
        info[INFO_SHARED_COINS] = coins;
        std::set<std::string> seen;
        for (int i = 0; i < 12; ++i) {
            scene::gotoScene(SCENE_MAIN_MENU);
            h->advance(3100);
            auto text = h->findAs<BitmapText>("mainMenu.shareLink.text");
            ASSERT_TRUE(text);
            seen.insert(text->text());
        }
        std::set<std::string> expected{coins < 100 ? "SHARE FOR COINS" : "SHARE", "INVITE FRIENDS"};
        EXPECT_EQ(seen, expected);
    }
}

// The more-games link opens the cross-promotion once; a second tap within 2000 ms, on it or on
// the share link, does nothing. Offline it only says so.
TEST_F(Menu, TheMoreGamesLinkRestsTwoSecondsAfterATap) {
    int panels = 0;
    bootQuick("android-phone");
    setMainMenuHooks({.showCrossPromotion = [&] { ++panels; }});
    h->advance(3000);
    auto area = [&](const std::string& link) {
        auto g = h->findAs<Group>(link);
        return h->centreOf(*g->child(g->numChildren() - 1));
    };
    engine::Point more = area("mainMenu.moreGames"), share = area("mainMenu.shareLink");
    h->tap(more.x, more.y);
    EXPECT_EQ(panels, 1);
    h->advance(1000);
    h->tap(more.x, more.y);
    h->tap(share.x, share.y);
    h->advance(100);
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(scene::currentScene(), SCENE_MAIN_MENU);
    h->advance(2000);
    forceNetworkStatus(false);
    h->tap(more.x, more.y);
    EXPECT_EQ(panels, 1);
    auto box = widget::confirmWindow();
    ASSERT_TRUE(box && !box->isRemoved());
    EXPECT_EQ(box->caption(), FREE_GAMES);
    closeConfirm();
    h->advance(600);
    h->tap(share.x, share.y);
    h->advance(400);
    EXPECT_EQ(scene::currentScene(), SCENE_SOCIAL);
    setMainMenuHooks({});
}

// Leaving through the share link from the settings level and coming back opens the root.
TEST_F(Menu, LeavingFromALevelReopensItsParent) {
    bootQuick("android-phone");
    pressAndSettle(3);
    h->advance(3000);
    auto g = h->findAs<Group>("mainMenu.shareLink");
    engine::Point p = h->centreOf(*g->child(g->numChildren() - 1));
    h->tap(p.x, p.y);
    h->advance(400);
    ASSERT_EQ(scene::currentScene(), SCENE_SOCIAL);
    reopen();
    EXPECT_EQ(menuTree, "1");
    EXPECT_EQ(level(), PHONE_ROOT);
}

// Back from a challenge with no network: the score is not sent, nothing is said, and the flag is
// spent (the stored result goes out with a later press).
TEST_F(Menu, AChallengeScoreWaitsQuietlyWhenOffline) {
    bootQuick("android-phone");
    forceNetworkStatus(false);
    me.send = true;
    me.gameID = "g1";
    reopen();
    EXPECT_FALSE(me.send);
    EXPECT_FALSE(native::isAlertShown());
    EXPECT_FALSE(isMsgBoxOpen());
}

// An entry whose screen is not in this build is still wired to it: the press is logged with the
// screen's id and the menu comes back at the entry's level instead of standing empty.
TEST_F(Menu, AnEntryWhoseScreenIsMissingBringsTheLevelBack) {
    stubs = false;
    bootQuick("android-phone");
    if (scene::isRegistered(SCENE_SOCIAL)) GTEST_SKIP() << "every entry's screen is built";
    pressAndSettle(4);
    pressAndSettle(2);
    EXPECT_TRUE(h->logContains("menu entry 142 opens social"));
    EXPECT_EQ(scene::currentScene(), SCENE_MAIN_MENU);
    EXPECT_EQ(menuTree, "14");
    EXPECT_EQ(level(), MORE_LEVEL);
    ASSERT_TRUE(h->tap("mainMenu.back"));
    settleLevel();
    EXPECT_EQ(menuTree, "1");
}
