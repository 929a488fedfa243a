/*
 * Runs the main menu as a tree of levels with up to four buttons each, where menuTree holds the
 * path of digits to the current place and "1" is the root. A press or a back step changes the
 * path, doTouch() animates the old buttons away, and removeButtons() reads the path to build the
 * next level or open a screen. Touches and the back key stay locked from the press until the new
 * level stands and the back button is armed again. The first show of a run may play a timed intro
 * before the first level; later shows go straight to it. Outside services are reached through
 * replaceable hooks, and quitting first empties the temporary folder.
 */
#include "screens/main_menu.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/names.h"
#include "app/records.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/delivery.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/random_list.h"
#include "common/sharing.h"
#include "common/sound.h"
#include "common/utils.h"
#include "engine/audio.h"
#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/native.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "screens/frame.h"
#include "store/casinos.h"
#include "store/stored_tables.h"

namespace bj {

using namespace engine;

// ---------------------------------------------------------------- quitting

void deleteTemporaryFiles() {
    namespace fs = std::filesystem;
    const std::string& folder = folderPath(Folder::Temporary);
    // Without a known folder there is nothing to clear. The error-code overloads used below keep a
    // file system failure from throwing while the app quits; an error in the listing itself ends
    // the loop.
    if (folder.empty()) return;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // symlink_status: a link is never followed, so neither it nor its target is removed.
        std::error_code statusError;
        fs::file_status status = it->symlink_status(statusError);
        // Subfolders are neither entered nor removed, and an entry whose status can't be read is
        // skipped.
        if (statusError || !fs::is_regular_file(status)) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);  // failures are ignored
    }
}

void MenuButton::stopWobble() {
    for (const BitmapTextPtr& l : lines) l->stopWobble();
}

namespace {

// Set by setMainMenuHooks(). A hook may be empty, so each is tested before it is called.
MainMenuHooks hooks;

// Serves twice in buildCaption(): as the limit when words are gathered into lines and as the width
// the finished caption is stretched or shrunk towards.
constexpr double CAPTION_WRAP = 320;
constexpr TimeMs QUICK_LEVEL_DELAY = 300;
constexpr TimeMs LINKS_DELAY = 3000;

std::string upper(std::string s) {
    // std::toupper is undefined for negative values, which a plain char can hold for letters
    // beyond ASCII; hence the cast.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Goes one level up the menu: "142" becomes "14". An empty path stays empty, since pop_back on an
// empty string is undefined.
void cutLastDigit(std::string& path) {
    if (!path.empty()) path.pop_back();
}

// The scene owns its buttons and corner images through shared pointers, while many steps run from
// timers and animation ends. Three flags keep these steps in order: backLock_ refuses back
// presses, levelPending_ marks a level still to be built, and rearmPending_ marks that the back
// button's timer came before that level.
class MainMenu : public Screen {
public:
    MainMenu() : Screen({.backButton = false}) {}

protected:
    void build() override;
    void entered() override;
    void leaving() override;
    void onBack() override;

private:
    // ---- the tree
    void showMenuLevel();
    MenuButtonPtr makeButton(int position, const MenuNodeEntry& entry,
                             std::function<void()> atRest = {});
    void buildCaption(MenuButton& button);
    bool onButtonTouch(DisplayObject& object, const TouchEvent& e);
    void release(DisplayObject& object);
    bool actAtOnce(MenuButton& button);
    void disarm();
    void rearm();
    void doTouch(MenuButton* pressed);
    void flip(const MenuButtonPtr& button, bool thenRemove);
    void rotateNoRemove(const MenuButtonPtr& button);
    void removeButtons();
    void removeOne(const MenuButtonPtr& button);
    void openLeaf(const MenuNodeEntry* leaf);
    void quickGame();
    void moveBackButton();
    void exitPress();
    MenuButtonPtr buttonOf(const DisplayObject& object) const;
    bool offline(const std::string& title);

    // ---- the logo, the intro and the links
    void buildMenuScreen();
    void quickEntry();
    void intro();
    void showEdition();
    void startMenuMusic();
    void buildShareLink();
    void buildMoreGamesLink();

    // Position 1 is in slot 0. A position without an entry is null, so loops over the slots test
    // each pointer.
    std::array<MenuButtonPtr, 4> buttons_;
    ImagePtr back_, exit_;
    bool backLock_ = false;
    // Set in leaving() so that the last removeButtons() only clears the buttons and starts no
    // further level or screen.
    bool leavingFlag_ = false;
    // A level change runs from a press until the next level is built.
    bool levelPending_ = false, rearmPending_ = false;

    ImagePtr logo_, edition_, launch_;
    GroupPtr skip_;
    GroupPtr topLink_, bottomLink_;
    // Blocks both links while the cross promotion is being opened.
    bool linksDisabled_ = false;
};

// The corner images are anchored at their top left and 100 wide, so here their right edge lies 100
// units beyond the visible left edge. Their shown place is -visakX.
double hiddenX() { return -Global.visakX - 200; }

void MainMenu::build() {
    leavingFlag_ = false;
    backLock_ = false;
    // leaving() cuts a digit even when the menu was left from the root by a link, which turns "1"
    // into an empty path. This puts the root back.
    if (menuTree.empty()) menuTree = "1";
    auto makeCorner = [this](const std::string& image, const std::string& part) {
        ImagePtr b = display::newImageRect(view(), image, 100, 100);
        anchor::TopLeft(*b);
        b->x = hiddenX(), b->y = -Global.visakY;
        b->name = nameOf(part);
        return b;
    };
    back_ = makeCorner(BACK_BUTTON, "back");
    back_->onTouch = [this](const TouchEvent& e) { return onButtonTouch(*back_, e); };
    exit_ = makeCorner(EXIT_BUTTON, "exit");
    // Unlike the back button, which acts on release through onButtonTouch(), exit acts as soon as
    // it is touched.
    makePressable(exit_, [this] { exitPress(); },
                  {.act = PressAct::OnTouch, .scale = 1, .click = std::nullopt});

    // firstEnter is still true here and is cleared at the end of buildMenuScreen(), after that has
    // used it to choose between intro and quick entry.
    if (firstEnter) {
        // The first show of a run: a welcome, the felt faded out, the screen a little later.
        const bool welcome = interfaceSettings[INTERFACE_SKIP_INTRO] == 0;
        if (welcome) playSound(Sound.sndWelcome);
        if (backGround) backGround->alpha = 0;
        if (device.isApple) {
            // The launch image the phone showed, turned to the landscape screen, fades away.
            const double w = Global.screenWidth > 0 ? Global.screenWidth : display::contentWidth();
            const double h =
                Global.screenHeight > 0 ? Global.screenHeight : display::contentHeight();
            // Height and width are swapped because the image is then turned by -90 degrees: for a
            // screen of 1136 by 640 it is made 640 wide and 1136 high, and covers the screen once
            // turned.
            launch_ = display::newImageRect(view(), LAUNCH_IMAGE, h, w);
            launch_->name = nameOf("launch");
            launch_->x = display::contentCenterX(), launch_->y = display::contentCenterY();
            launch_->rotation = -90;
            animate(launch_, {.alpha = 0, .time = welcome ? 2500 : 1200});
        }
        after(1200, [this] { buildMenuScreen(); });
    } else {
        buildMenuScreen();
    }
}

void MainMenu::entered() {
    // me.send is set by the table when a challenge's clock runs out. It is cleared before the
    // score is sent, so entering the menu again does not send the same score twice.
    if (me.send) {
        // The table has just ended a challenge: its score goes out loud.
        me.send = false;
        scoreGame(me.gameID, me.bankroll, me.hands, me.id);
    }
}

void MainMenu::leaving() {
    deleteObject(logo_);
    deleteObject(edition_);
    deleteObject(launch_);
    logo_ = edition_ = launch_ = nullptr;
    // Must come before removeButtons(), which would otherwise read menuTree and open the leaf
    // again or set a timer for a new level.
    leavingFlag_ = true;
    for (const MenuButtonPtr& b : buttons_)
        if (b) b->stopWobble();
    removeButtons();
    deleteObject(skip_);
    deleteObject(topLink_);
    deleteObject(bottomLink_);
    skip_ = topLink_ = bottomLink_ = nullptr;
    deleteObject(back_);
    deleteObject(exit_);
    // The path still names the leaf that was opened; cutting it makes the next visit start on the
    // level that holds the leaf. Opening "132", for example, leaves "13".
    cutLastDigit(menuTree);
}

// ---------------------------------------------------------------- levels

void MainMenu::showMenuLevel() {
    // Help and contact are root entries on desktops: coming back from them lands on the root.
    if (menuTree == "14" && device.isDesktop) menuTree = "1";
    // A path that is unknown or names a leaf gives four empty positions, so the level is built
    // without buttons instead of failing.
    const MenuNodeEntry* entry = menuEntryAt(menuTree);
    std::array<MenuNode, 4> level{};
    if (entry && entry->isLevel()) level = menuChildren(*entry, device.isDesktop);
    // Found before the buttons are made, since positions may have gaps: with entries at 1 and 3,
    // position 3 carries the callback that logs the level.
    int last = 0;
    for (int pos = 1; pos <= 4; ++pos)
        if (level[std::size_t(pos - 1)] != MenuNode::None) last = pos;
    for (int pos = 1; pos <= 4; ++pos) {
        buttons_[std::size_t(pos - 1)] = nullptr;
        // The last button lands last: a run outside the harness sees when the level takes taps.
        std::function<void()> atRest;
        if (pos == last)
            atRest = [tree = menuTree] { logMessage("main menu: level " + tree + " shown"); };
        if (MenuNode node = level[std::size_t(pos - 1)]; node != MenuNode::None)
            buttons_[std::size_t(pos - 1)] = makeButton(pos, menuEntry(node), std::move(atRest));
    }
    // The level is there now. If the 600 ms timer of moveBackButton() has already passed, it left
    // the arming of the back button to this point.
    levelPending_ = false;
    if (rearmPending_) rearm();
}

MenuButtonPtr MainMenu::makeButton(int position, const MenuNodeEntry& entry,
                                   std::function<void()> atRest) {
    // Builds one card: a back side squeezed to almost no width, a face over it and the caption on
    // top. The card starts outside its place, turned half round, and flies in. The back must exist
    // from the start because flip() later widens it.
    auto b = std::make_shared<MenuButton>();
    view()->insert(b);
    b->name = nameOf("button" + std::to_string(position));
    b->text = entry.caption ? *entry.caption : std::string();
    b->menuID = std::string(entry.path);
    b->node = entry.node;
    const ButtonSize& card = Global.button.L;
    // Turned by -90 degrees, the back's width runs along the vertical axis. Growing that width in
    // flip() therefore unfolds the card in the same direction in which the face folds up.
    b->back = display::newImageRect(b, Global.button.backGround, 0.00001, card.height);
    b->back->rotation = -90;
    b->face = display::newImageRect(b, BUTTON_TEMPLATE + std::to_string(position) + PNG,
                                    card.height, card.width);
    buildCaption(*b);
    b->x = 1100, b->y = -300, b->rotation = 180;
    // The handler is stored in the button itself, so it holds a raw pointer; a shared one would
    // make the button own itself and never be freed.
    b->onTouch = [this, raw = b.get()](const TouchEvent& e) { return onButtonTouch(*raw, e); };
    // Odd positions form the left column, and 1 and 2 the top row. In a content area of 1024 by
    // 768 the columns are at x 288 and 736 and the rows at y 228 and 534. Each position starts 50
    // ms after the one before, so the fourth lands at 150 + 500 = 650 ms.
    bool left = position % 2 == 1, top = position <= 2;
    animate(b, {.x = display::contentWidth() * (left ? 9.0 / 32 : 23.0 / 32),
                .y = display::contentHeight() * (top ? 19.0 / 64 : 89.0 / 128),
                .rotation = double(engine::random(-5, 5)),
                .time = 500,
                .delay = (position - 1) * 50,
                .easing = easing::inOutExpo,
                .onComplete = [atRest = std::move(atRest)](DisplayObject&) {
                    if (atRest) atRest();
                }});
    return b;
}

void MainMenu::buildCaption(MenuButton& button) {
    // This charset's glyphs carry no padding of their own: a tighter spacing makes the stretched
    // letters run into one another.
    constexpr double SPACING = -3, LINE_SPACING = -10;
    button.caption = display::newGroup(std::static_pointer_cast<Group>(button.ptr()));
    // Words go on a line while it stays within the wrap width.
    std::istringstream words(upper(button.text));
    std::vector<std::string> lines;
    for (std::string word; words >> word;) {
        // The first word always opens a line, even when it is wider than the limit; the scaling at
        // the end then narrows the whole caption.
        if (!lines.empty()) {
            // The width of the joined line is measured on a throwaway text, because it depends on
            // the font's glyphs. If no text can be made, the word counts as not fitting and starts
            // a new line.
            BitmapTextPtr probe =
                newBitmapText(nullptr, FONT1, lines.back() + " " + word, 0, 0, SPACING);
            bool fits = probe && probe->textWidth() <= CAPTION_WRAP;
            if (probe) probe->removeSelf();
            if (fits) {
                lines.back() += " " + word;
                continue;
            }
        }
        lines.push_back(word);
    }
    // Starting widest at 1 keeps the division below valid when no line could be made.
    double widest = 1, pitch = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        BitmapTextPtr t = newBitmapText(button.caption, FONT1, lines[i], 0, 0, SPACING);
        if (!t) continue;
        t->setTint(1, 0, 0);
        t->alpha = 240.0 / 255;
        t->wobble({.period = 350, .scale = 0.015, .rotation = 1, .shift = 1});
        widest = std::max(widest, t->textWidth());
        pitch = t->lineHeight() + LINE_SPACING;
        button.lines.push_back(t);
    }
    // Centres the lines on the card: with a pitch of 50, two lines lie at -25 and 25, three at
    // -50, 0 and 50. Only lines that were really created are counted, so a failed one leaves no
    // gap.
    for (std::size_t i = 0; i < button.lines.size(); ++i)
        button.lines[i]->y = (double(i) - double(button.lines.size() - 1) / 2) * pitch;
    // A caption 200 wide is stretched by 1.6 and one 400 wide is narrowed to 0.8. One 100 wide
    // would need 3.2 and stops at 2, so short words don't become grotesquely broad.
    button.caption->xScale = std::min(2.0, CAPTION_WRAP / widest);
    button.caption->yScale = 1.3;
}

// Finds the shared pointer for a touched object by its address. The back button is not in the
// slots, so release() deals with it before asking here.
MenuButtonPtr MainMenu::buttonOf(const DisplayObject& object) const {
    for (const MenuButtonPtr& b : buttons_)
        if (b.get() == &object) return b;
    return nullptr;
}

bool MainMenu::onButtonTouch(DisplayObject& object, const TouchEvent& e) {
    // Raised so that the touched card is drawn over its neighbours while it grows or spins.
    object.toFront();
    if (e.phase == TouchPhase::Began) {
        input::setFocus(object.ptr(), e.id);
        // Ended counts only while this object holds the focus of that touch, which it takes on
        // Began. A finger that went down elsewhere and slid here presses nothing, and Cancelled
        // gives up the focus without acting.
        if (&object == back_.get()) soundEffect(GE_INTERFACE_SOUNDS, Sound.sndClick[2]);
    } else if (e.phase == TouchPhase::Ended && input::focus(e.id) == &object) {
        input::setFocus(nullptr, e.id);
        release(object);
    } else if (e.phase == TouchPhase::Cancelled && input::focus(e.id) == &object) {
        input::setFocus(nullptr, e.id);
    }
    return true;
}

bool MainMenu::offline(const std::string& title) {
    // True tells the caller to stop: there is no network and the player has been told so.
    if (isNetworkOn()) return false;
    msgBox(title, NO_NET + "?", OK);
    return true;
}

// Presses that act and leave the level as it is (the button only spins). False for the rest.
bool MainMenu::actAtOnce(MenuButton& button) {
    MenuButtonPtr b = buttonOf(button);
    const MenuNodeEntry& entry = menuEntry(button.node);
    // Tested before the entry's action, so on Windows an entry with a web page opens that page
    // whatever else it would do.
    if (device.isWindows && entry.windowsPage) {
        rotateNoRemove(b);
        if (!offline(NO_NET)) native::openURL(setting(ORVANE_URL) + *entry.windowsPage);
        return true;
    }
    if (entry.action == MenuAction::Challenge) {
        rotateNoRemove(b);
        if (offline(PLAY_CHALLENGE)) return true;
        // The destination is stored before the session is checked, because the answer can come at
        // once: without a hook notLoggedIn runs right here.
        Global.actionAfterLogin = AFTER_LOGIN_CHALLENGE;
        checkOfflineGames();
        gotoScene = SCENE_CHALLENGE_MODE;
        showLoading(std::nullopt, nullptr, true);
        auto notLoggedIn = [] {
            removeLoading();
            scene::gotoScene(NoFacebook ? SCENE_LOGIN_CUSTOM : SCENE_LOGIN_MENU, ANIM_SLIDE_DOWN,
                             500);
        };
        if (hooks.checkSession) {
            hooks.checkSession(notLoggedIn);
        } else {
            notLoggedIn();  // no online client: nobody is logged in
        }
        return true;
    }
    // The default for entries that are not boards; a board press replaces it below once the
    // network is known to be there.
    Global.actionAfterLogin = AFTER_LOGIN_CHALLENGE;
    checkOfflineGames();
    switch (entry.action) {
        case MenuAction::BankrollBoard:
        case MenuAction::CountryBoard:
        case MenuAction::ChallengeBoard:
            Global.leaderboard = entry.action == MenuAction::BankrollBoard  ? 2
                                 : entry.action == MenuAction::CountryBoard ? 1
                                                                            : 3;
            rotateNoRemove(b);
            // Checked before menuTree is changed, so a press without network leaves the path on
            // the level still shown. Returning true also keeps release() from disarming that
            // level.
            if (offline(ERROR)) return true;
            // The return from the board lands on this level.
            menuTree = std::string(entry.path);
            if (entry.action == MenuAction::BankrollBoard) {
                Global.actionAfterLogin = AFTER_LOGIN_BANKROLL_BOARD;
                gotoScene = SCENE_LEADERBOARD;
                openLeaderboard(BOARD_BANKROLL, statistics[STATISTICS_HIGHEST_BANKROLL].value);
            } else if (entry.action == MenuAction::CountryBoard) {
                Global.actionAfterLogin = AFTER_LOGIN_COUNTRY_BOARD;
                gotoScene = SCENE_LEADERBOARD_COUNTRY;
                scene::gotoScene(SCENE_LEADERBOARD_COUNTRY, ANIM_FADE, 500);
            } else {
                Global.actionAfterLogin = AFTER_LOGIN_CHALLENGE_BOARD;
                gotoScene = SCENE_LEADERBOARD;
                openLeaderboard(BOARD_CHALLENGE);
            }
            return true;
        case MenuAction::Rate:
            rotateNoRemove(b);
            if (!offline(ERROR)) rateGame();
            return true;
        case MenuAction::None:
        case MenuAction::Challenge:
            break;
    }
    // None falls through to here, and release() then treats the press as a step into the tree.
    return false;
}

void MainMenu::release(DisplayObject& object) {
    if (&object == back_.get()) {
        Global.actionAfterLogin = AFTER_LOGIN_CHALLENGE;
        checkOfflineGames();
        // Disarmed before the lock is tested, so that further touches find no handler while a
        // level change is running.
        disarm();
        if (backLock_) return;  // the running back animation builds the level
        backLock_ = true;
        cutLastDigit(menuTree);
        doTouch(nullptr);
        return;
    }
    MenuButtonPtr b = buttonOf(object);
    if (!b || actAtOnce(*b)) return;
    disarm();
    // menuID is the full path of the entry, not a digit to append, so it replaces the old path as
    // it is.
    menuTree = b->menuID;
    doTouch(b.get());
}

void MainMenu::disarm() {
    for (const MenuButtonPtr& b : buttons_)
        if (b) b->onTouch = nullptr;
    if (back_) back_->onTouch = nullptr;
}

void MainMenu::rearm() {
    // Only the back button needs a new handler here, since the level's buttons receive theirs when
    // makeButton() creates them.
    rearmPending_ = false;
    backLock_ = false;
    if (back_) back_->onTouch = [this](const TouchEvent& e) { return onButtonTouch(*back_, e); };
}

void MainMenu::onBack() {
    // The key and the back button share this lock, so a quick press of both goes up one level, not
    // two.
    if (backLock_) return;
    backLock_ = true;
    cutLastDigit(menuTree);
    // At the root the cut leaves nothing: back from "1" means quitting, with the lock kept on.
    if (menuTree.empty()) {
        exitPress();
        return;
    }
    disarm();
    doTouch(nullptr);
}

void MainMenu::doTouch(MenuButton* pressed) {
    // No key and no button acts again until the next level is there and the back button armed.
    backLock_ = true;
    levelPending_ = true;
    moveBackButton();
    // Exactly one animation may lead to removeButtons(). It is the pressed card's when there is
    // one, otherwise the flip of the last card in the slots.
    MenuButtonPtr last;
    for (const MenuButtonPtr& b : buttons_)
        if (b) last = b;
    for (const MenuButtonPtr& b : buttons_) {
        if (!b) continue;
        b->stopWobble();
        if (b.get() == pressed) {
            animate(b, {.xScale = 1.2,
                        .yScale = 1.2,
                        .rotation = 0,
                        .time = 300,
                        .easing = easing::inOutQuad,
                        .onComplete = [this](DisplayObject&) { removeButtons(); }});
        } else {
            flip(b, !pressed && b == last);
        }
    }
    // With no card on the screen no animation would end, so the change goes on directly.
    if (!last) removeButtons();
}

// Turns a card over in two halves of 120 ms: face and caption fold up while the card swells to
// 1.1, then the back unfolds while it settles at 1. thenRemove hangs the next step on the end, at
// 240 ms.
void MainMenu::flip(const MenuButtonPtr& b, bool thenRemove) {
    constexpr TimeMs HALF = 120;
    const Easing e = easing::inOutQuad;
    animate(b->face, {.yScale = 0.000001, .time = HALF, .easing = e});
    animate(b->caption, {.yScale = 0.000001, .time = HALF, .easing = e});
    animate(b, {.xScale = 1.1, .yScale = 1.1, .time = HALF, .easing = e});
    animate(b->back, {.width = Global.button.L.width, .time = HALF, .delay = HALF, .easing = e});
    TransitionParams settle{.xScale = 1, .yScale = 1, .time = HALF, .delay = HALF, .easing = e};
    if (thenRemove) settle.onComplete = [this](DisplayObject&) { removeButtons(); };
    animate(b, settle);
}

void MainMenu::rotateNoRemove(const MenuButtonPtr& b) {
    if (!b) return;
    const Easing e = easing::inOutQuad;
    animate(b, {.xScale = 1.2, .yScale = 1.2, .rotation = 360, .time = 300, .easing = e});
    animate(b, {.xScale = 1, .yScale = 1, .time = 150, .delay = 300, .easing = e});
    // Runs when both animations are done (300 + 150 ms). The card looks the same at 0 as at 360,
    // but without the reset the next spin would go from 360 to 360 and not turn.
    after(450, [b] { b->rotation = 0; });
}

void MainMenu::removeButtons() {
    // The slots are emptied at once although the cards are still flying off; removeOne()'s
    // animation keeps each card alive with its own pointer.
    for (MenuButtonPtr& b : buttons_) {
        if (b) removeOne(b);
        b = nullptr;
    }
    if (leavingFlag_) return;
    // menuTree was already changed by the press, so it names the target here: a level is built
    // after 350 ms, while a leaf is opened at once.
    const MenuNodeEntry* node = menuEntryAt(menuTree);
    if (!node || !node->isLevel()) {
        openLeaf(node);
    } else {
        after(350, [this] { showMenuLevel(); });
    }
}

void MainMenu::removeOne(const MenuButtonPtr& b) {
    b->onTouch = nullptr;
    animate(b, {.x = -400,
                .y = -200,
                .rotation = 90,
                .time = 250,
                .delay = 150,
                .onComplete = [b](DisplayObject&) {
                    // The caption doubles as the mark that the card has not been cleaned up yet,
                    // so its texts are deleted once.
                    if (!b->caption) return;
                    for (const BitmapTextPtr& l : b->lines) deleteBitmapText(l);
                    b->lines.clear();
                    b->caption = nullptr;
                    // Emptied and gone: the next level's buttons are the only ones by the name.
                    b->removeSelf();
                }});
}

void MainMenu::openLeaf(const MenuNodeEntry* leaf) {
    if (!leaf || leaf->screen.scene.empty()) return;
    const MenuScreen& target = leaf->screen;
    if (!scene::isRegistered(target.scene)) {
        // A screen not in this build: the menu stays, back at the entry's level.
        logMessage("menu entry " + std::string(leaf->path) + " opens " + target.scene.str() +
                   ", not in this build");
        // The path still names the leaf; without the cut showMenuLevel() would find no level there
        // and show no buttons.
        cutLastDigit(menuTree);
        after(350, [this] { showMenuLevel(); });
        return;
    }
    // Comes before the move so that the chosen casino and its rules are in place when the table is
    // created.
    if (leaf->node == MenuNode::QuickGame) quickGame();
    if (leaf->node == MenuNode::Help) logEvent("Enter Help", 1);
    moveTo({target.scene, target.effect, target.time},
           target.params ? target.params() : engine::Params{});
}

void MainMenu::quickGame() {
    Global.chosenCasino = int(info[INFO_LAST_CASINO]);
    readCasinoSettings(Global.chosenCasino);
    logEvent("Enter Casino", 1);
    // Needs the settings read just above, as the length depends on the casino's decks: 6 decks ask
    // for 52 * 6 = 312 numbers. The call is asynchronous, so the move to the table does not wait
    // for it.
    if (dealerSettings[DEALER_TRG] == 1)
        getRandomListAsync(52 * int(casinoSettings[CASINO_NUMBER_DECKS].value));
}

void MainMenu::moveBackButton() {
    for (const ImagePtr& b : {back_, exit_})
        if (b) animate(b, {.x = hiddenX(), .time = 200});
    // Which comes first depends on the way here. Going back, the level stands after 240 + 350 =
    // 590 ms and this timer arms the button. After a press it takes 300 + 350 = 650 ms, so the
    // timer only leaves a note and showMenuLevel() arms it.
    after(600, [this] {
        if (levelPending_) {
            rearmPending_ = true;
        } else {
            rearm();
        }
    });
    // The button is chosen when it slides in: the menu is built before the screen it comes from
    // has left, and the table sets the path to the root only as it leaves.
    after(300, [this] {
        // "14" counts as the root on desktops because showMenuLevel() turns it into "1" there, and
        // this timer can run before it does.
        bool atRoot = menuTree == "1" || (menuTree == "14" && device.isDesktop);
        ImagePtr shown = atRoot ? exit_ : back_;
        if (shown) animate(shown, {.x = -Global.visakX, .time = 200});
    });
}

void MainMenu::exitPress() {
    soundEffect(GE_INTERFACE_SOUNDS, Sound.sndClick[2]);
    // Done before the exit is requested, while the app is still running normally.
    deleteTemporaryFiles();
    runtime::requestExit();
}

// ---------------------------------------------------------------- logo, intro and links

void MainMenu::buildMenuScreen() {
    double cx = display::contentCenterX(), cy = display::contentCenterY();
    logo_ = display::newImageRect(view(), LOGO, 764.4, 249.2);
    logo_->x = cx, logo_->y = cy;
    logo_->name = nameOf("logo");
    edition_ = display::newImageRect(view(), VANTOR, 497.7, 177.45);
    edition_->x = cx + 170, edition_->y = cy + 100;
    edition_->name = nameOf("edition");
    // Made invisible for quick entries too, but only intro() fades it in.
    if (info[INFO_ENTER] > 1 && interfaceSettings[INTERFACE_SKIP_INTRO] == 0) {
        skip_ = createButton({.text = SKIP_INTRO,
                              .width = 280,
                              .height = 70,
                              .fontSize = 35,
                              .image = ROUND_L,
                              .alpha = 0.7});
        view()->insert(skip_);
        skip_->x = display::contentWidth() + Global.visakX - 280;
        skip_->y = display::contentHeight() + Global.visakY - 70;
        skip_->child(0)->fill = color3(0, 100, 0);
        skip_->alpha = 0;
        skip_->name = nameOf("skip");
        makePressable(skip_,
                      [this] {
                          // Stored at once; the running intro plays on to its end.
                          interfaceSettings[INTERFACE_SKIP_INTRO] = 1;
                          updateInterfaceSettings();
                          animate(skip_, {.alpha = 0, .time = 500});
                      },
                      {.act = PressAct::OnTouch, .scale = 1});
    }
    // The intro plays at most once a run, and only at the root with the skip setting off.
    // firstEnter has to be read here before it is cleared below.
    bool quick = menuTree != "1" || interfaceSettings[INTERFACE_SKIP_INTRO] == 1 || !firstEnter;
    if (quick) {
        quickEntry();
    } else {
        intro();
    }
    firstEnter = false;
}

// The short way in: the level comes after 300 ms, and the back or exit button is armed after 600
// ms, when levelPending_ is false because no press led here.
void MainMenu::quickEntry() {
    if (backGround) animate(backGround, {.alpha = 1, .time = 600});
    logo_->alpha = edition_->alpha = 0.6;
    after(QUICK_LEVEL_DELAY, [this] { showMenuLevel(); });
    buildMoreGamesLink();
    if (!NoShare) after(LINKS_DELAY, [this] { buildShareLink(); });
    startMenuMusic();
    moveBackButton();
}

// The steps are chained by delays, counted from here: the zoom ends with a shot at 1500 + 3000 =
// 4500 ms, the edition follows at 6500 ms and the first level at 11000 ms. The skip button fades
// in from 5000 ms and out from 10500 ms. Changing one delay shifts what hangs on it, but not the
// steps timed separately.
void MainMenu::intro() {
    logo_->xScale = logo_->yScale = 4;
    logo_->alpha = 0;
    edition_->alpha = 0;
    if (backGround) backGround->alpha = 0;
    playSound(Sound.sndHeartBit, {.loops = 7});
    // The zoom ends with the first shot; the edition shows 2000 ms later.
    animate(logo_, {.xScale = 1.01,
                    .yScale = 1.01,
                    .alpha = 1,
                    .time = 3000,
                    .delay = 1500,
                    .easing = easing::inExpo,
                    .onComplete = [this](DisplayObject&) {
                        playSound(Sound.sndShot);
                        after(2000, [this] { showEdition(); });
                    }});
    after(2200, [] { playSound(Sound.sndToVKT); });
    if (skip_) animate(skip_, {.alpha = 1, .time = 1000, .delay = 5000});
}

void MainMenu::showEdition() {
    edition_->alpha = 1;
    playSound(Sound.sndShot);
    startMenuMusic();
    after(500, [] { playSound(Sound.sndVantor); });
    if (backGround) animate(backGround, {.alpha = 1, .time = 2000, .delay = 500});
    after(LINKS_DELAY, [this] {
        buildMoreGamesLink();
        if (!NoShare) buildShareLink();
    });
    // 4500 ms matches the end of the logo's dimming (4000 + 500), so the corner button comes in
    // together with the first level.
    after(4500, [this] { moveBackButton(); });
    // The dimming ends with the first level flying in.
    animate(logo_, {.xScale = 1,
                    .yScale = 1,
                    .alpha = 0.6,
                    .time = 500,
                    .delay = 4000,
                    .onComplete = [this](DisplayObject&) { showMenuLevel(); }});
    animate(edition_, {.alpha = 0.6, .time = 500, .delay = 4000});
    if (skip_) animate(skip_, {.alpha = 0, .time = 500, .delay = 4000});
}

void MainMenu::startMenuMusic() {
    bool muted = soundSettings[SOUND_MUTE_SOUNDS] != 0 || soundSettings[SOUND_MUTE_MUSIC] != 0;
    bool playing = audio::isPlaying(CNL_MUSIC);
    // Music that is already playing is left alone, so coming back to the menu does not restart it;
    // it is stopped when sound or music has been muted meanwhile.
    if (!muted && !playing) {
        audio::setVolume(CNL_MUSIC, soundSettings[SOUND_MUSIC_VOLUME_INTRO] / 100);
        playSound(Sound.sndMainMusic,
                  {.channel = CNL_MUSIC, .loops = audio::LOOP_FOREVER, .fadeIn = 4000});
    } else if (playing && muted) {
        audio::stop(CNL_MUSIC);
    }
}

void MainMenu::buildShareLink() {
    std::string caption = engine::random(2) == 1 ? SHARE_LINK : INVITE_FRIENDS;
    // The coins caption replaces the share caption only, not the invitation, and only below 100:
    // at 99 it is shown, at 100 the plain one stays.
    if (caption == SHARE_LINK && info[INFO_SHARED_COINS] < 100) caption = SHARE_FOR_COINS;
    topLink_ = display::newGroup(view());
    topLink_->name = nameOf("shareLink");
    double x = display::contentCenterX(), y = 35;
    BitmapTextPtr text = newBitmapText(topLink_, FONT2, caption, x, y, -9);
    if (text) {
        text->xScale = text->yScale = 0.8;
        text->name = nameOf("shareLink.text");
        text->wobble({.period = 300, .scale = 0.1, .rotation = 0.5, .shift = 1});
        text->animateIn(
            {.dy = -100, .alpha = 0, .time = 100, .charDelay = 40, .delay = LINKS_DELAY});
    }
    // The letters wobble and fly in, so a still, almost transparent rectangle takes the press in
    // their place.
    RectPtr area = display::newRect(topLink_, x, y, 560, 50);
    area->alpha = 0.01;
    makePressable(
        area, [] { scene::gotoScene(SCENE_SOCIAL, ANIM_FADE, 300); },
        {.scale = 1, .click = std::nullopt, .blocked = [this] { return linksDisabled_; }});
}

void MainMenu::buildMoreGamesLink() {
    bottomLink_ = display::newGroup(view());
    bottomLink_->name = nameOf("moreGames");
    double x = display::contentCenterX();
    BitmapTextPtr text = newBitmapText(bottomLink_, FONT2, NoMoreGames ? OTHER_DEVICES : FREE_GAMES,
                                       x, display::contentHeight() + Global.visakY - 30, -6);
    if (text) {
        text->xScale = text->yScale = 0.8;
        text->name = nameOf("moreGames.text");
        text->wobble({.period = 600, .scale = 0.1, .rotation = 1, .shift = 1});
        after(LINKS_DELAY, [text] {
            // The timer holds its own pointer to the text, which may have left the display before
            // the delay is over.
            if (!text->isRemoved()) text->animateIn({.dy = 100, .time = 500, .charDelay = 60});
        });
    }
    RectPtr area = display::newRect(bottomLink_, x, display::contentHeight() - 25, 560, 50);
    area->alpha = 0.01;
    // The link is still built, so the code that fades it later needs no special case.
    if (storeID == STORE_SAMSUNG && info[INFO_ENTER] < 10) bottomLink_->isVisible = false;
    auto open = [this] {
        if (NoMoreGames) {
            scene::gotoScene(SCENE_OTHER_DEVICES, ANIM_FADE, 300);
            return;
        }
        if (offline(FREE_GAMES)) return;
        logEvent("More Free Games", 2);
        // Both links rest for 2000 ms while this one is faded out, so a second tap can't open the
        // promotion twice or leave for another screen meanwhile.
        linksDisabled_ = true;
        animate(bottomLink_, {.alpha = 0, .time = 500});
        after(2000, [this] {
            linksDisabled_ = false;
            // leaving() sets bottomLink_ to null, hence the test in this delayed step.
            if (bottomLink_) animate(bottomLink_, {.alpha = 1, .time = 1000});
        });
        soundEffect(GE_INTERFACE_SOUNDS, Sound.sndClick[1]);
        if (hooks.showCrossPromotion) hooks.showCrossPromotion();
    };
    auto resting = [this] { return linksDisabled_; };
    makePressable(area, open, {.scale = 1, .click = std::nullopt, .blocked = resting});
}

}  // namespace

// Replaces the whole set, so a hook left empty in the new one is switched off.
void setMainMenuHooks(MainMenuHooks h) { hooks = std::move(h); }

void registerMainMenu() { scene::registerScene<MainMenu>(SCENE_MAIN_MENU); }

}  // namespace bj
