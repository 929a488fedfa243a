/*
 * Runs one visit to the blackjack table, joining the round engine to the view, sounds, dialogs and
 * store, and turning touches and menu choices into engine calls. build() creates and connects the
 * parts, entered() starts play, and leaving() settles open hands, saves, then cancels what still
 * moves. Table buttons, chips and boxes act only while the menu is closed and no slide runs.
 * menuState_ carries that between the handlers: 0 is closed, 1 open and 2 moving.
 */
#include "screens/game.h"

#include <cmath>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/coins.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/random_list.h"
#include "common/sharing.h"
#include "common/sound.h"
#include "common/utils.h"
#include "engine/app.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/native.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/widget.h"
#include "screens/table_hooks.h"
#include "screens/visit_setups.h"
#include "store/casinos.h"
#include "store/pending.h"
#include "store/stored_tables.h"
#include "table/challenge.h"
#include "table/chips.h"
#include "table/game_view.h"
#include "table/overlays.h"
#include "table/round.h"
#include "table/table_audio.h"
#include "table/table_input.h"
#include "table/table_view.h"
#include "table/table_work.h"

namespace bj {

using namespace engine;

namespace {

// The table built last, handed out by Game::current(). It is cleared only by the table it points
// to, so an older one destroyed late does not unset a newer one.
Game* shownGame = nullptr;
// Empty until the first table of this run is built, then whether the latest one was a challenge;
// the value stays after that table is gone.
std::optional<bool> lastChallengeFlag;
constexpr int SHARE_ACHIEVEMENT = 26;
constexpr double REFUSAL_HEIGHT = 0.65;         // what a challenge refuses
constexpr double CHALLENGE_EXIT_HEIGHT = 0.74;  // leaving a challenge

class EngineRandom : public RandomSource {
public:
    int between(int lo, int hi) override { return engine::random(lo, hi); }
};

// While this holds, saveVisit() leaves the stored bankroll as it was, though it still saves the
// table state.
bool practiceTutor() {
    return tutorSettings[TUTOR_SURRENDING] == 1 || tutorSettings[TUTOR_BASIC_STRATEGY] == 2;
}

}  // namespace

// The ports the scene itself answers: the dialogs and the store.
class Game::Ports : public Dialogs, public TableStore {
public:
    void askYesNo(const std::string& title, const std::string& text,
                  const Answer& answer) override {
        // The box answers after this call has returned, so its callback shares ownership of the
        // answer instead of referring to the parameter.
        auto held = std::make_shared<Answer>(std::move(answer));
        msgBox(title, text, [held](int a) { (*held)(a); });
    }
    void askYesNoAside(const std::string& title, const std::string& text,
                       const Answer& answer) override {
        auto held = std::make_shared<Answer>(std::move(answer));
        // Right of the first hands, below the shoe: the player's cards and the dealer's ace
        // stay in view.
        msgBox(
            title, text, [held](int a) { (*held)(a); },
            MsgBoxSize{.height = 0.45, .width = 0.46, .centreX = 0.63});
    }
    void message(const std::string& title, const std::string& text, BoxSize size) override {
        // A size of 0 keeps the box's default for that dimension, so a caller can set the height
        // alone.
        MsgBoxSize box;
        if (size.height > 0) box.height = size.height;
        if (size.width > 0) box.width = size.width;
        msgBox(title, text, OK, box);
    }
    void refillWindow(const RefillWindow& window, const Answer& answer) override {
        // The window takes the same MSGBOX name as other boxes, so one still open is closed first.
        closeConfirm();
        auto held = std::make_shared<Answer>(std::move(answer));
        ConfirmOptions o{.name = MSGBOX, .title = window.title, .text = window.caption};
        const bool two = !window.firstButton.empty();
        if (two) o.buttons.push_back({window.firstButton});
        o.buttons.push_back({window.secondButton});
        o.stackButtons = true;
        o.width = display::contentWidth() * 0.7;
        o.theme = THEME_1;
        // The answer is 2 for the second button even when it is the only one: the widget then
        // reports press 1, which is translated here, and the round need not know how many buttons
        // were shown.
        o.onPress = [held, two](int button) {
            // Closed before the answer runs, since the answer may open a window of its own that a
            // later close would take away.
            closeConfirm();
            (*held)(two ? button : 2);
        };
        widget::showConfirm(o);
    }
    void closeMessage() override { closeConfirm(); }

    void saveInfo() override { updateInfo(); }
    void fetchRandomList(int n) override { getRandomListAsync(n); }
    void updateLastEnters() override { bj::updateLastEnters(); }
    void addCasinoHand(int casinoId) override { countCasinoHand(casinoId); }
    void addCasinoWinnings(int casinoId, double amount) override {
        countCasinoWinnings(casinoId, amount);
    }
    // The coin flies in above the bankroll panel at the table's foot.
    void shopCoinEarn(int coins) override {
        bj::shopCoinEarn(coins, display::contentWidth() - 300,
                         display::contentHeight() - Global.bannerHeight - 60, true);
    }

    EngineRandom random;
};

// There is no standard back button because the table has its own menu button; the back key still
// arrives at onBack().
Game::Game() : Screen({.backButton = false, .parent = {SCENE_MAIN_MENU, ANIM_FADE, 250}}) {}

Game::~Game() {
    if (shownGame == this) shownGame = nullptr;
}

Game* Game::current() { return shownGame; }

std::optional<bool> tableChallengeFlag() { return lastChallengeFlag; }

// ---- the life cycle ----

void Game::build() {
    shownGame = this;
    if (NoAds) layoutWithoutBanner();
    if (tableHooks().advertsStart) tableHooks().advertsStart();
    const GameParams params = paramsAs<GameParams>();
    const bool challenge = params.isChallange;
    // Per run of the engine: a new run has not visited the table yet.
    if (!lastChallengeFlag) engine::onShutdown([] { lastChallengeFlag.reset(); });
    // Filled after the test above, so the shutdown hook is added on the first visit of a run and
    // not again on later ones.
    lastChallengeFlag = challenge;
    // Made before the view, the sounds, the round and the input, which are all given this object
    // to run their timed work on.
    work_ = std::make_unique<TableWork>();
    ports_ = std::make_unique<Ports>();
    // The visit's setup: the chosen casino's rules as makeCasinoCurrent read them, or casino 1's
    // rules and the lobby's shoe, before anything reads the casino's rules.
    VisitSetup setup;
    if (challenge) {
        std::vector<int> shoe = openChallenge();  // casinoSettings holds casino 1's rules now
        setup = challengeVisitSetup(casinoSettings, std::move(shoe));
    } else {
        setup = casinoVisitSetup(Global.chosenCasino, casinoSettings);
    }
    view_ = std::make_unique<GameView>(*work_);
    audio_ = std::make_unique<TableAudio>(*work_);
    TablePlatform platform{.isDesktop = device.isDesktop, .isAndroid = device.isAndroid};
    // One GameView answers six of the ports, from cards to buttons. The type is written bj::Ports
    // because plain Ports would mean the nested class here.
    round_ = std::make_unique<RoundEngine>(bj::Ports{.cards = *view_,
                                                     .chips = *view_,
                                                     .badges = *view_,
                                                     .texts = *view_,
                                                     .tutorMarks = *view_,
                                                     .buttons = *view_,
                                                     .dialogs = *ports_,
                                                     .scheduler = *work_,
                                                     .clock = *work_,
                                                     .random = ports_->random,
                                                     .sounds = *audio_,
                                                     .store = *ports_,
                                                     .platform = platform});
    if (challenge) {
        // Stays null on a casino visit, so later code can test the pointer as well as the flag.
        challenge_ = std::make_unique<ChallengeTable>(*round_, *round_, *work_);
        challenge_->handLimit = params.handLimit;
    }
    // View and round need each other: the round takes the view as its ports when constructed, so
    // the view, like the sounds, learns of the round only now.
    view_->attach(*round_);
    audio_->attach(*round_);

    round_->initVisit(setup);
    // A challenge leaves the remembered last casino alone, since it is not a visit to the chosen
    // one.
    if (!challenge) {
        info[INFO_LAST_CASINO] = Global.chosenCasino;
        updateInfo();
    }
    view_->build(view(), challenge);
    if (challenge_) {
        // The challenge draws into the view's counter panel, so this has to follow view_->build().
        challenge_->build(view_->counterPanel());
        view_->onHandPlayed = [this](int played) { challenge_->printHand2(played); };
    }
    // The input reads the menu state through a call each time, because it changes during the visit
    // and a copied value would go stale.
    input_ = std::make_unique<TableInput>(
        *round_, *round_, *view_, *work_,
        TableInput::Hooks{.menuState = [this] { return menuState_; },
                          .playFromDealer = [this] { playFromDealer(); }});
    view_->onSlideStart = [this] { input_->gesturesOff(); };
    view_->onSlideEnd = [this] {
        // A slide can end while the table is being left; gestures then have to remain off.
        if (!round_->state().leavingTable) input_->gesturesOn();
    };
    // Needs the layers and buttons made by view_->build(), as does hookTouches() after it.
    buildMenu();
    hookTouches();
    setMusicVolume(SOUND_MUSIC_VOLUME_IN_GAME);
    // With input method 2 the player uses gestures, so these six buttons are pushed 2000 units to
    // the right, out of sight. Deal and play are not in the list and stay where they are.
    if (interfaceSettings[INTERFACE_INPUT_METHOD] == 2)
        for (const char* part : {"surrender", "split", "hit", "stand", "double", "bet"})
            view_->button(part)->x += 2000;
    audio_->loadDealerSounds();
    // The rules placard slides in a moment after the table shows.
    if (auto placard = display::findByName("game.rulesPlacard")) {
        const double x = placard->x;
        // Starts 600 units left of its built place and returns there: built at 120, it begins at
        // -480 and stops at 120.
        placard->x = x - 600;
        animate(placard, {.x = x, .time = 500, .delay = 1200});
    }
}

void Game::entered() {
    RoundEngine& r = *round_;
    // The table lays its own felt: the shared one is not drawn beneath it while the table shows.
    if (backGround) backGround->isVisible = false;
    audio_->startCrowd();
    r.initTableRules();
    // The shoe is filled before the two displays below read cardsLeft; swapped, they would show
    // the count from before the fill.
    r.fillFirstShoe();
    view_->showCardsLeft(r.state().cardsLeft);
    view_->showShoeLevel(r.state().cardsLeft, false);
    if (!r.state().isChallange) {
        // Counted before entryPrompt() and the refill paper test read it, so the first visit is 1
        // and the paper shows on visits 3, 6, 9 and so on.
        info[INFO_ENTER_CASINO] += 1;
        // The store's write waits on the disk (tens of ms on a busy one): it follows the next
        // frame instead of holding it back; a table left first stores it with the visit.
        engine::runtime::afterNextFrame(life().guard([] { updateInfo(); }));
    }
    // A challenge plays from 1000, whatever is stored: the panel shows that from the start.
    if (r.state().isChallange) r.setBankroll(CHALLENGE_BANKROLL);
    r.printBet();
    r.printBankroll();
    if (!r.state().isChallange) entryPrompt();
    // Every third visit the refill paper shows from under the rack.
    if (!r.state().isChallange && static_cast<long long>(info[INFO_ENTER_CASINO]) % 3 == 0)
        view_->slideOutRefillPaper();
    audio_->playDealerSound(DEALER_SOUNDS_WELCOME, DS_WELCOME);
    // A player who cannot cover the minimum gets the refill window straight away: a bankroll of 4
    // at a table with minimum 5 opens it, a bankroll of exactly 5 does not.
    if (r.state().bankroll < r.state().minBet) r.showRefillBankrollWindow();
    input_->gesturesOn();
    input_->shakeOn();
    if (r.state().isChallange) enterChallenge();
}

// Shows at most one prompt per visit, chosen by the visit count, as each matching case returns.
// Visit 5 with gestures already chosen, or visit 8 with shake action 7, falls through to the
// rating check.
void Game::entryPrompt() {
    const int count = static_cast<int>(info[INFO_ENTER_CASINO]);
    if (count == 1) {
        // Returns without the welcome page, and without trying the other prompts either.
        if (device.isWindows) return;
        scene::showOverlay(SCENE_HELP,
                           {.effect = ANIM_FADE,
                            .time = 200,
                            .params = toParams(HelpParams{.url = "html/welcome" + htmlt,
                                                          .title = std::string("WELCOME"),
                                                          .isOverlay = true,
                                                          .needBackGround = true})});
        return;
    }
    if (count == 5 && interfaceSettings[INTERFACE_INPUT_METHOD] != 2) {
        msgBox("Gestures",
               "Did you know that you can play using gestures?\nJust go to the settings and "
               "change the interface input method.\nFor more information please read help.",
               OK, {.height = 0.75, .width = 0.85});
        return;
    }
    if (count == 8 && interfaceSettings[INTERFACE_PHONE_SHAKE] != 7) {
        // Visit 8 ends here even when the window is suppressed, so the rating question is not
        // asked in its place.
        if (!NoFacebook) showPostFBWindow();
        return;
    }
    const TableHooks& hooks = tableHooks();
    // Both hooks are optional; the question appears only if both are set and rateDue accepts this
    // count.
    if (hooks.rateDue && hooks.showRate && hooks.rateDue(count)) hooks.showRate();
}

void Game::endVisit() {
    // Quitting settles the hands through saveVisitAtEnd(), and leaving() may follow; without the
    // flag the same hands could be settled twice.
    if (visitEnded_) return;
    visitEnded_ = true;
    round_->processUndeclaredHands();
}

void Game::saveVisit() {
    // A challenge plays with its own 1000, which must not overwrite the stored bankroll. The null
    // test covers a save requested before build() has made the round.
    if (!round_ || round_->state().isChallange) return;
    // Chips no card was dealt for are the player's: a kill while suspended keeps them too.
    const double bankroll = round_->state().bankroll + round_->undealtStake();
    // With 950 in the bankroll and 50 on the table undealt, 1000 goes into the record. The round's
    // own state is only read, so saving repeatedly does not add the stake again.
    if (!practiceTutor()) info[INFO_BANKROLL] = bj::round(bankroll, 1);
    const bool stored = saveTableState(Global.chosenCasino);
    // One line per save, so a run outside the harness shows what the visit kept.
    logMessage("table: bankroll " + amountText(info[INFO_BANKROLL]) +
               (stored ? " stored after " : " not stored after ") +
               std::to_string(round_->state().handsThisVisit) + " hands");
}

// Returns false when there is nothing to save: no round yet, a challenge, or a visit leaving() has
// already stored. With quitting false the open hands are not settled, so play can go on after a
// suspension.
bool Game::saveVisitAtEnd(bool quitting) {
    if (!round_ || round_->state().isChallange || left_) return false;
    if (quitting) endVisit();
    saveVisit();
    return true;
}

void Game::leaving() {
    if (tableHooks().advertsEnd) tableHooks().advertsEnd();
    if (backGround) backGround->isVisible = true;
    RoundEngine& r = *round_;
    // leaveFor() has called this already on the usual way out; it is repeated for a scene change
    // that began elsewhere, so it has to bear being called twice.
    r.leaveTable();
    input_->gesturesOff();
    input_->shakeOff();
    audio_->muteCrowd();
    stopRandomList();
    r.removeClockTimer();
    view_->cancelNextActionCountdown();
    // Must come before saveVisit(), so that the bankroll stored below includes the outcome of
    // hands still open.
    endVisit();
    view_->clearTextLayer();
    r.cancelRoundTimers();
    saveVisit();
    // From here on saveVisitAtEnd() answers false, so a quit during the leaving effect does not
    // save a table that is being taken apart.
    left_ = true;
    r.cancelTableTransitions();
    r.cancelCardFlights();
    r.cancelHintTransitions();
    r.cancelMenuTransitions();
    // Comes after the save and the round's own cancelling, and stops whatever is left on the work
    // lists, including a menu still moving.
    work_->cancelAll();
    view_->stopOwnMotions();
    closeConfirm();
    // An overlay opened over the table (the welcome page, help, a chart) goes with it.
    while (scene::overlayCount() > 0) scene::hideOverlay();
    menuTree = "1";
    setMusicVolume(SOUND_MUSIC_VOLUME_INTRO);
    // Last: its "Challenge lost!" outlives the table's own boxes.
    if (r.state().isChallange) leaveChallenge();
}

void Game::destroyed() {
    if (shownGame == this) shownGame = nullptr;
    createBackGround(IMAGE_DESK);
}

// ---- touches ----

void Game::hookTouches() {
    for (const char* part :
         {"surrender", "split", "hit", "stand", "double", "deal", "bet", "play"}) {
        std::string name = part;
        view_->button(name)->onTouch = [this, name](const TouchEvent& e) {
            return onTableButtonTouch(name, e);
        };
    }
    // Tray chips act on release alone and take no focus. Presses at the wrong moment still return
    // true, so they do not reach what lies beneath.
    for (int slot = 1; slot <= 6; ++slot)
        view_->trayChip(slot)->onTouch = [this, slot](const TouchEvent& e) {
            if (e.phase != TouchPhase::Ended || menuState_ > 0 || view_->isSliding()) return true;
            if (round_->state().currentScreen != TableScreen::bet) return true;
            round_->onTrayChipTouch(slot);
            return true;
        };
    // A chip lying in a box goes back to the tray with its money (or selects its box).
    view_->onPlacedChipTouch = [this](int tokenId, const TouchEvent& e) {
        if (e.phase != TouchPhase::Ended || menuState_ > 0 || view_->isSliding()) return true;
        if (round_->state().currentScreen != TableScreen::bet) return true;
        round_->onBetChipTouch(tokenId);
        return true;
    };
    // A table may lack a box, hence the null test. Selecting a box is not tied to the bet screen
    // here, unlike moving chips.
    for (int b = 1; b <= 2; ++b)
        if (auto box = view_->box(b))
            box->onTouch = [this, b](const TouchEvent& e) {
                if (e.phase != TouchPhase::Ended || menuState_ > 0 || view_->isSliding())
                    return true;
                round_->selectBet(b);
                return true;
            };
    for (const char* part : {"rack", "paper", "rulesPlacard"}) {
        std::string name = part;
        if (auto o = display::findByName("game." + name))
            o->onTouch = [this, name](const TouchEvent& e) { return onTableButtonTouch(name, e); };
    }
    if (auto popup = display::findByName("game.achievementPopup"))
        popup->onTouch = [this](const TouchEvent&) {
            round_->unShowAchievement();
            return true;
        };
}

// Handles a press in two halves: touch-down takes the focus, and only a release that finds the
// focus still on the same target acts. A finger that slides onto a button from elsewhere therefore
// triggers nothing.
bool Game::onTableButtonTouch(const std::string& part, const TouchEvent& e) {
    round_->unShowAchievement();
    if (menuState_ > 0 || view_->isSliding()) return true;
    const bool refill = part == "rack" || part == "paper";
    ObjectPtr target = refill || part == "rulesPlacard" ? display::findByName("game." + part)
                                                        : ObjectPtr(view_->button(part));
    if (!target) return true;
    if (e.phase == TouchPhase::Began) {
        input::setFocus(target);
        return true;
    }
    if (e.phase != TouchPhase::Ended) return true;
    if (input::focus() != target.get()) return true;
    input::setFocus(nullptr);
    // The rack is left out of the press effect; the other parts shrink to 0.95 and grow back
    // within 100 ms.
    if (part != "rack") {
        target->xScale = target->yScale = 0.95;
        animate(target, {.xScale = 1, .yScale = 1, .time = 100});
    }
    audio_->soundEffect(GE_BUTTONS, Sound.sndClick[1]);
    RoundEngine& r = *round_;
    if (refill) {
        r.showRefillBankrollWindow(1);
        return true;
    }
    // Play leads away from the dealer and leaves the action buttons' colours as they are.
    if (part != "play") view_->resetButtonColor();
    // The part name picks the action and the current screen decides whether it is allowed. A hit
    // pressed outside the table screen still clicks, but the engine is not called.
    const bool onTable = r.state().currentScreen == TableScreen::table;
    if (part == "hit" && onTable) r.ac_hit();
    if (part == "stand" && onTable) r.ac_stand();
    if (part == "double" && onTable) r.ac_doubledown();
    if (part == "split" && onTable) r.ac_split();
    if (part == "surrender" && onTable) r.ac_surrender();
    // Deal is refused only at the dealer, so it works from the bet screen and from the table
    // alike.
    if (part == "deal" && r.state().currentScreen != TableScreen::dealer) r.deal();
    if (part == "bet" && onTable) r.goBet();
    if (part == "play" && r.state().currentScreen == TableScreen::dealer) playFromDealer();
    if (part == "rulesPlacard" && r.state().currentScreen == TableScreen::dealer)
        showWithScroll(r.state().isChallange ? 3 : 2);
    return true;
}

// Returns to where the dealer was visited from. Coming from the table, play resumes there and the
// text layer fades in again; otherwise the player goes on to betting.
void Game::playFromDealer() {
    RoundEngine& r = *round_;
    if (r.state().previousScreen == TableScreen::table) {
        animate(view_->textLayer(), {.alpha = 1, .time = 800});
        r.slideToScreen(TableScreen::table);
        return;
    }
    r.slideToScreen(TableScreen::bet);
    // Tested after the slide call, when the dealer may have become the previous screen; box 1 is
    // then preselected if the table has a side bet box to choose between.
    if (r.state().previousScreen == TableScreen::dealer && r.hasSideBetBox()) r.selectBet(1);
}

// ---- the in-game menu ----

void Game::buildMenu() {
    GroupPtr layer = view_->menuLayer();
    const Bounds screen = display::screenBounds();
    // Created before the menu group so that the shade lies behind the entries. It starts hidden
    // and menuClick() shows it.
    dimmer_ = display::newGroup(layer);
    auto shade = display::newRect(dimmer_, display::contentCenterX(), display::contentCenterY(),
                                  screen.xMax - screen.xMin, screen.yMax - screen.yMin);
    shade->setFillColor(0, 0, 0, 150 / 255.0);
    dimmer_->alpha = 0;
    dimmer_->isVisible = false;
    menu_ = display::newGroup(layer);
    menu_->name = "game.gameMenu";
    const double w = (screen.xMax - screen.xMin) / 3;
    const int felt = static_cast<int>(casinoSettings[CASINO_TABLE_COLOR].value);
    // A stored colour outside 1 to 8 falls back to colour 1, which keeps the index within the
    // entries used here.
    const Rgb c = deskColor[felt >= 1 && felt <= 8 ? felt : 1];
    for (int id = 1; id <= MENU_GAME_COUNT; ++id) {
        GroupPtr entry = display::newGroup(menu_);
        entry->name = "game.menu." + std::to_string(id);
        // Lays the entries out in rows of three. On a screen from 0 to 960, w is 320, so entry 5
        // lands in the middle column at x 480.
        entry->x = screen.xMin + w * ((id - 1) % 3) + w / 2;
        // The entries rest above the screen's top edge: with yMin 0 the rows sit at -150 and -50,
        // and opening moves them down by 200 to 50 and 150.
        entry->y = screen.yMin - 200 + ((id - 1) / 3) * 100 + 50;
        auto face = display::newRect(entry, 0, 0, w - 4, 96);
        face->setFillColor(c.r / 255.0, c.g / 255.0, c.b / 255.0);
        face->strokeWidth = 2;
        face->setStrokeColor(0, 0, 0, 0.6);
        display::newText(
            entry, {.text = menuGame[id].name, .x = 0, .y = 0, .font = FONT5, .fontSize = 28});
        entry->onTouch = [this, id](const TouchEvent& e) { return onMenuTouch(id, e); };
    }
    menuButton_ = display::newGroup(menu_);
    menuButton_->name = "game.menu";
    menuButton_->x = screen.xMin + 32, menuButton_->y = screen.yMin + 32;
    auto img = display::newImageRect(menuButton_, "images/buttons/menu.png", 64, 64);
    img->name = "game.menu.button";
    arrow_ = display::newGroup(menu_);
    arrow_->x = menuButton_->x, arrow_->y = menuButton_->y;
    display::newImageRect(arrow_, "images/buttons/menu2.png", 30, 35);
    // Id 0 means the menu button itself; the entries count from 1.
    menuButton_->onTouch = [this](const TouchEvent& e) { return onMenuTouch(0, e); };
}

bool Game::onMenuTouch(int id, const TouchEvent& e) {
    round_->unShowAchievement();
    ObjectPtr item =
        id == 0 ? ObjectPtr(menuButton_) : display::findByName("game.menu." + std::to_string(id));
    if (!item) return true;
    const bool release = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled;
    // Read before the release below clears the focus, because the check for a completed press
    // further down still needs it.
    const bool held = input::focus() == item.get();
    // A press shows on the item from touch-down to release.
    if (release && held) {
        input::setFocus(nullptr);
        // Done before the menuEnabled_ test, so an item released while the menu moves still gets
        // its size back.
        if (pressedItem_ == item.get()) item->xScale = item->yScale = pressedScale_;
        pressedItem_ = nullptr;
    }
    if (!menuEnabled_) return true;
    if (e.phase == TouchPhase::Began) {
        input::setFocus(item);
        pressedItem_ = item.get();
        // The size is remembered rather than assumed to be 1, because the menu button is enlarged
        // while the menu is open.
        pressedScale_ = item->xScale;
        item->xScale = item->yScale = pressedScale_ * 0.985;
        return true;
    }
    if (e.phase != TouchPhase::Ended || !held) return true;
    audio_->soundEffect(GE_INTERFACE_SOUNDS, id == 0 ? Sound.sndMenu : Sound.sndClick[3]);
    if (id == 0) {
        menuClick();
        return true;
    }
    // Entries act only when the menu is fully open; the button above works from either resting
    // state.
    if (menuState_ != 1) return true;
    menuAction(id);
    return true;
}

void Game::menuAction(int id) {
    RoundEngine& r = *round_;
    switch (id) {
        case MENU_LEAVE_CASINO:
            // The menu stays open behind the question; answering no closes it.
            exitCasino();
            break;
        case MENU_GO_TO_DEALER:
            // During a slide, or when already at the dealer, the choice is ignored and the menu
            // stays open.
            if (view_->isSliding() || r.state().currentScreen == TableScreen::dealer) return;
            menuClick(true);
            // The menu has been closed by now, so the refusal appears over the table. Both hands
            // awaiting a result and a deal in progress block the visit.
            if (r.numUndeclaredHands() > 0 || r.state().isInitDeal) {
                msgBox("Go to the dealer", "You can't visit the dealer while playing hands.", OK);
                return;
            }
            r.slideToScreen(TableScreen::dealer);
            break;
        case MENU_HELP:
            menuClick(true);
            if (device.isWindows) {
                native::openURL(setting(HTML_URL) + "game_mac.html");
                break;
            }
            logEvent("Enter Help", 1);
            // Raised before the overlay shows, so the table counts as covered and its screen-wide
            // listeners go quiet.
            Global.overlayOn = 1;
            scene::showOverlay(
                SCENE_HELP,
                {.effect = ANIM_FADE,
                 .time = 500,
                 .params = toParams(HelpParams{
                     .url = "html/game" + htmlt, .isOverlay = true, .needBackGround = true})});
            break;
        case MENU_STRATEGY_CHART:
            menuClick(true);
            Global.overlayOn = 1;
            // The overlay reads this visit's chart from the round it is handed.
            if (scene::isRegistered(SCENE_BS_CHART))
                showStrategyChart(r, [this] { view_->visibilityInfo(1); });
            else
                logMessage("in-game menu: " + std::string(SCENE_BS_CHART.name()) + " is not built");
            break;
        case MENU_COUNTING_STATE:
            // Refused before menuClick(), so unlike the dealer refusal this one leaves the menu
            // open under the message.
            if (r.state().isChallange) {
                msgBox(INFOS, "You can't view the counting state while playing a challenge game!",
                       OK, {.height = REFUSAL_HEIGHT});
                return;
            }
            menuClick(true);
            Global.overlayOn = 1;
            // The counts and the chosen system are this round's; a switch shows on the table.
            if (scene::isRegistered(SCENE_COUNTING_STATE))
                showCountingState(r, [this] { view_->visibilityInfo(1); });
            else
                logMessage("in-game menu: " + std::string(SCENE_COUNTING_STATE.name()) +
                           " is not built");
            break;
        case MENU_STATISTICS:
            menuClick(true);
            Global.overlayOn = 1;
            showWithScroll(1);
            break;
        default:
            break;
    }
}

// Toggles the menu. State 2 and the cleared menuEnabled_ hold off further clicks until the timer
// below ends the move.
void Game::menuClick(bool hide) {
    if (!menuEnabled_) return;
    // Hides the menu at once for an overlay or message; the closing slide still runs unseen, so
    // the entries return to their resting places.
    if (hide) menu_->isVisible = false;
    const bool opening = menuState_ == 0;
    menuEnabled_ = false;
    menuState_ = 2;
    // The moves go on a work list, so leaving the table can cancel them together with their timer.
    Lifetime& life = work_->of(WorkList::menuTransitions);
    // The shift is relative to where an entry stands. A move started halfway through another would
    // leave the entries displaced for good, which is why clicks are locked out meanwhile.
    const double dy = opening ? 200 : -200;
    for (const ObjectPtr& child : menu_->children()) {
        if (child == menuButton_ || child == arrow_) continue;
        life.to(child, {.y = child->y + dy, .time = 500, .easing = easing::inOutExpo});
    }
    dimmer_->isVisible = true;
    life.to(dimmer_, {.alpha = opening ? 1.0 : 0.0, .time = 500});
    life.to(menuButton_, {.xScale = opening ? 124 / 64.0 : 1.0,
                          .yScale = opening ? 124 / 64.0 : 1.0,
                          .time = 500,
                          .easing = easing::inOutExpo});
    // Keeps the arrow near the lower right of the enlarged button: with the button at 32, 32 it
    // goes to 99, 109, and closing brings it back to 32, 32.
    const double ax = menuButton_->x + (opening ? 67 : 0), ay = menuButton_->y + (opening ? 77 : 0);
    life.to(arrow_, {.x = ax,
                     .y = ay,
                     .xScale = opening ? 2.0 : 1.0,
                     .yScale = opening ? 2.0 : 1.0,
                     .rotation = opening ? 180.0 : 0.0,
                     .time = 500,
                     .easing = easing::inOutExpo});
    // Lasts as long as the moves, 500 ms, and only then settles the state. The group becomes
    // visible again here, harmlessly after a hidden close, as the entries are above the screen by
    // then.
    life.timer(500, [this, opening] {
        menuState_ = opening ? 1 : 0;
        menuEnabled_ = true;
        menu_->isVisible = true;
        if (!opening) dimmer_->isVisible = false;
        view_->menuLayer()->toFront();
    });
}

void Game::onBack() {
    // The first press of the back key opens the menu and the next one asks to leave. While the
    // menu is moving, menuClick() ignores the press.
    if (menuState_ == 1)
        exitCasino();
    else
        menuClick();
}

// ---- leaving ----

bool Game::sharingDue() const {
    // Due on visits 13, 26, 39 and so on, until the achievement is unlocked; a challenge does not
    // offer it.
    return !round_->state().isChallange && static_cast<int>(info[INFO_ENTER_CASINO]) % 13 == 0 &&
           !achievementUnlocked(SHARE_ACHIEVEMENT);
}

void Game::exitCasino() {
    RoundEngine& r = *round_;
    // Only a stake whose cards are out is lost; chips never dealt go back to the bankroll.
    const double inPlay = r.stakeInPlay();
    // Shared by both questions below. Answer 1 goes on to the sharing offer or the main menu;
    // anything else stays at the table and closes the menu.
    auto answered = [this](int answer) {
        if (answer == 1) {
            if (sharingDue())
                sharingOffer();
            else
                leaveFor(SCENE_MAIN_MENU);
        } else {
            menuClick(true);
        }
    };
    // A casino visit asks only if the player wants confirmation and a dealt stake would be lost,
    // whereas a challenge asks each time. With 20 bet but no cards out, inPlay is 0 and the table
    // is left without this question.
    if (!r.state().isChallange && interfaceSettings[INTERFACE_CONFIRM_EXIT] == 1 && inPlay > 0) {
        msgBox(EXIT_CASINO, ARE_YOU_SURE + "\nYou will loose your bet.", answered);
    } else if (r.state().isChallange) {
        msgBox(EXIT_CASINO, ARE_YOU_SURE + "\nYou will loose the CHALLENGE!", answered,
               {.height = CHALLENGE_EXIT_HEIGHT});
    } else if (sharingDue()) {
        sharingOffer();
    } else {
        leaveFor(SCENE_MAIN_MENU);
    }
}

void Game::sharingOffer() {
    msgBox("Spread the word",
           "Would you like to help the developers by sharing the game with your friends?\nThis "
           "would also unlock the\n'DE Zidivizir' achievement.",
           [this](int answer) { leaveFor(answer == 1 ? SCENE_SOCIAL : SCENE_MAIN_MENU); });
}

void Game::leaveFor(SceneId id) {
    // Tells the round first, so it already knows the table is being left while the fade runs and
    // before leaving() is called.
    round_->leaveTable();
    moveTo({id, ANIM_FADE, 250});
}

void Game::showPostFBWindow() {
    closeConfirm();
    ConfirmOptions o{.name = MSGBOX,
                     .title = "Post screen to FB",
                     .text =
                         "Turn on posting print-screen to facebook with shake action during "
                         "the game?\nYou can always turn it on/off by changing the shake "
                         "action in settings/interface.",
                     .buttons = {{"Yes"}, {"Not now..."}},
                     .stackButtons = true,
                     .width = display::contentWidth() * 0.9,
                     .theme = THEME_1};
    o.onPress = [](int button) {
        closeConfirm();
        // Only a yes changes and stores the setting. Action 7 is also what entryPrompt() checks,
        // so a player who has it is not asked.
        if (button == 1) {
            interfaceSettings[INTERFACE_PHONE_SHAKE] = 7;
            updateInterfaceSettings();
        }
    };
    widget::showConfirm(o);
}

}  // namespace bj
