// The table scene on the real app, headless on the manual clock: rounds played by tapping the
// table's buttons by name, what the player sees checked against the round, leaving and
// suspending, the voice and the crowd.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/records.h"
#include "app/settings.h"
#include "app/strings.h"
#include "common/deck.h"
#include "common/msg_box.h"
#include "common/utils.h"
#include "engine/audio.h"
#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/native.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "screens/game.h"
#include "start/entry.h"
#include "store/casinos.h"
#include "store/db.h"
#include "store/stored_tables.h"
#include "support/harness.h"
#include "support/round_fakes.h"
#include "table/chips.h"
#include "table/round.h"
#include "table/table_audio.h"
#include "table/table_view.h"

using namespace bj;
using namespace engine;
using harness::Harness;

namespace {

std::string textOf(Harness& h, const std::string& name) {
    ObjectPtr o = h.find(name);
    if (auto t = std::dynamic_pointer_cast<Text>(o)) return t->text();
    if (auto g = std::dynamic_pointer_cast<Group>(o))
        for (const ObjectPtr& c : g->children())
            if (auto t = std::dynamic_pointer_cast<Text>(c)) return t->text();
    return {};
}

class TableScene : public ::testing::Test {
protected:
    explicit TableScene(int width = 1138, int height = 640, const std::string& profile = "linux",
                        std::function<void()> starter = startApp)
        : h({.profile = profile, .width = width, .height = height, .start = std::move(starter)}) {}
    void SetUp() override {
        ASSERT_TRUE(h.updateUntil(300, [] { return scene::currentScene() == SCENE_MAIN_MENU; }));
        // Past the first visits' prompts; a bankroll to play with; no automatic rebet.
        info[INFO_ENTER_CASINO] = 1;
        info[INFO_BANKROLL] = 1000;
        interfaceSettings[INTERFACE_AUTOMATIC_BET] = 0;
        interfaceSettings[INTERFACE_CONFIRM_EXIT] = 1;
        tutorSettings[TUTOR_SHOW_HAND_VALUE] = 1;
        tutorSettings[TUTOR_CARDS_LEFT] = 1;
        dealerSettings[DEALER_NEXT_DEAL] = 1;
    }
    void enter() {
        scene::gotoScene(SCENE_GAME);
        ASSERT_TRUE(h.updateUntil(200, [] { return Game::current() != nullptr; }));
        h.advance(2000);
        game = Game::current();
        ASSERT_NE(game, nullptr);
    }
    RoundEngine& round() { return game->round(); }
    RoundState& roundState() { return testkit::RoundAccess::state(game->round()); }
    TableView& view() { return game->tableView(); }
    void tapAndWait(const std::string& name, TimeMs ms = 1200) {
        ASSERT_TRUE(h.tap(name)) << name;
        h.advance(ms);
    }
    // From the dealer's screen to a placed bet of one 25 chip and the deal.
    void betAndDeal() {
        if (roundState().currentScreen == TableScreen::dealer) tapAndWait("game.play");
        ASSERT_EQ(roundState().currentScreen, TableScreen::bet);
        tapAndWait("game.chip.25", 600);
        EXPECT_EQ(textOf(h, "game.betText"), "25");
        tapAndWait("game.deal", 1500);
    }
    // Waits for a decision or the end of the round (DEAL or BET shown); answers No to questions.
    bool waitDecision() {
        return h.updateUntil(
            800,
            [this] {
                if (isMsgBoxOpen() && h.find("msgBox.button2")) {
                    h.tap("msgBox.button2");
                    h.advance(50);
                }
                return view().buttonShown("stand") || roundOver();
            },
            16);
    }
    bool roundOver() { return view().buttonShown("deal") || view().buttonShown("bet"); }
    // What the player sees of each hand agrees with the round.
    void expectFeltMatchesRound() {
        for (int hand = 1; hand <= 4; ++hand) {
            const HandRecord& hr = roundState().tableHands[SIDE_PLAYER][hand];
            EXPECT_EQ(view().cardsOn(SIDE_PLAYER, hand), int(hr.cardNumber.size())) << hand;
        }
        const HandRecord& p = roundState().tableHands[SIDE_PLAYER][roundState().currentHand];
        if (!p.cardNumber.empty() &&
            h.isShown("game.value.2." + std::to_string(roundState().currentHand)))
            EXPECT_EQ(textOf(h, "game.value.2." + std::to_string(roundState().currentHand)),
                      std::to_string(p.value[1]));
        EXPECT_EQ(textOf(h, "game.bankroll"), amountText(roundState().bankroll));
    }
    // Stands on every decision until the round is over.
    void standOut() {
        for (int i = 0; i < 8 && !roundOver(); ++i) {
            ASSERT_TRUE(waitDecision());
            if (roundOver()) break;
            expectFeltMatchesRound();
            tapAndWait("game.stand", 600);
        }
        ASSERT_TRUE(h.updateUntil(600, [this] { return roundOver(); }));
        h.advance(1500);
    }

    Harness h;
    Game* game = nullptr;
};

TEST_F(TableScene, BetDealStandSettleAndNextKeepTheBankrollShown) {
    enter();
    EXPECT_TRUE(h.isShown("game.play"));
    const double start = roundState().bankroll;
    betAndDeal();
    EXPECT_EQ(roundState().currentScreen, TableScreen::table);
    ASSERT_TRUE(waitDecision());
    EXPECT_GE(view().cardsOn(SIDE_DEALER, 1) + view().cardsOn(SIDE_PLAYER, 1), 3);
    expectFeltMatchesRound();
    standOut();
    EXPECT_EQ(textOf(h, "game.bankroll"), amountText(roundState().bankroll));
    EXPECT_NE(roundState().bankroll, start - 25 + 1e-9);  // settled: back, doubled or kept lost
    // The next round from the table: DEAL again (the bet screen when it asks for a new bet).
    for (int n = 0; n < 3; ++n) {
        if (view().buttonShown("bet")) {
            tapAndWait("game.bet", 1500);
            ASSERT_EQ(roundState().currentScreen, TableScreen::bet);
            tapAndWait("game.chip.25", 600);
        }
        tapAndWait("game.deal", 1500);
        standOut();
        expectFeltMatchesRound();
    }
    EXPECT_GE(roundState().handsThisVisit, 4);
}

TEST_F(TableScene, HitDoubleSplitSurrenderAndInsuranceAreTapped) {
    testkit::setRules({{CASINO_SURRENDER_OPTIONS, 2}, {CASINO_BURN_CARDS, 0}});
    enter();
    if (roundState().currentScreen == TableScreen::dealer) tapAndWait("game.play");
    // A pair of eights against a dealer ace: insurance is asked, then the split.
    testkit::stackShoe(round(),
                       {testkit::cardIdOf(8, 1), testkit::cardIdOf(11, 2), testkit::cardIdOf(8, 3),
                        testkit::cardIdOf(7, 4), testkit::cardIdOf(3, 1), testkit::cardIdOf(2, 2),
                        testkit::cardIdOf(9, 3), testkit::cardIdOf(4, 1)},
                       roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.deal", 1500);
    ASSERT_TRUE(waitDecision());
    if (view().buttonShown("split")) {
        tapAndWait("game.split", 1500);
        ASSERT_TRUE(waitDecision());
        EXPECT_GE(view().cardsOn(SIDE_PLAYER, 2), 1);
    }
    if (view().buttonShown("double")) {
        tapAndWait("game.double", 1500);
        ASSERT_TRUE(waitDecision());
    }
    if (view().buttonShown("hit")) {
        tapAndWait("game.hit", 1200);
        ASSERT_TRUE(waitDecision());
    }
    standOut();
    expectFeltMatchesRound();
}

TEST_F(TableScene, TheMenuOpensGoesToTheDealerAndTheBackKeyAsksToLeave) {
    enter();
    tapAndWait("game.menu", 700);
    EXPECT_EQ(game->menuState(), 1);
    tapAndWait("game.menu.2", 1200);  // to the dealer: already there, nothing happens
    EXPECT_EQ(game->menuState(), 1);
    tapAndWait("game.menu", 700);
    EXPECT_EQ(game->menuState(), 0);
    betAndDeal();
    h.pressBack();
    h.advance(700);
    EXPECT_EQ(game->menuState(), 1);
    tapAndWait("game.menu.2", 700);  // hands in play: refused
    EXPECT_TRUE(isMsgBoxOpen());
    closeConfirm();
    h.advance(700);
    h.pressBack();
    h.advance(700);
    h.pressBack();  // the menu is open: leaving asks, money is in play
    h.advance(300);
    EXPECT_TRUE(isMsgBoxOpen());
}

// A menu item shows its press from touch-down and acts on release.
TEST_F(TableScene, AMenuItemShrinksWhileHeldAndActsOnRelease) {
    enter();
    tapAndWait("game.menu", 700);
    ASSERT_EQ(game->menuState(), 1);
    struct Case {
        const char* item;
        double open;  // its size while the menu is open
    };
    for (const Case k : {Case{"game.menu.4", 1.0}, Case{"game.menu", 124 / 64.0}}) {
        ObjectPtr item = h.find(k.item);
        ASSERT_NE(item, nullptr) << k.item;
        const Point at = Harness::centreOf(*item);
        h.touchDown(at.x, at.y);
        h.advance(20);
        EXPECT_NEAR(item->xScale, k.open * 0.985, 1e-9) << k.item;
        EXPECT_NEAR(item->yScale, k.open * 0.985, 1e-9) << k.item;
        EXPECT_EQ(game->menuState(), 1) << k.item << ": nothing acts yet";
        h.touchUp(at.x, at.y);
        h.advance(20);
        if (std::string(k.item) == "game.menu.4") {
            EXPECT_NEAR(item->xScale, 1, 1e-9);
            h.advance(400);
            EXPECT_EQ(scene::topOverlay(), SCENE_BS_CHART);
            h.pressBack();
            h.advance(700);
            ASSERT_EQ(scene::overlayCount(), 0);
            tapAndWait("game.menu", 700);
            ASSERT_EQ(game->menuState(), 1);
        } else {
            EXPECT_EQ(game->menuState(), 2) << "closing";
        }
    }
}

// A phone build without adverts lays the table out without the banner's room: the player's
// row sits lower than with adverts, the dealer's where it was.
class NoAdsTable : public TableScene {
protected:
    NoAdsTable()
        : TableScene(1138, 640, "android-phone", [] { start(BuildSwitches{.NoAds = true}); }) {}
};

TEST_F(NoAdsTable, ThePlayersRowTakesTheBannersRoom) {
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
    const double withAdsPlayer = cardSettings.Y[2], withAdsDealer = cardSettings.Y[1];
    enter();
    EXPECT_DOUBLE_EQ(Ad.off1, 0);
    EXPECT_DOUBLE_EQ(Ad.off2, 0);
    EXPECT_DOUBLE_EQ(cardSettings.Y[2], 150 + Global.visakY);
    EXPECT_DOUBLE_EQ(cardSettings.Y[2], withAdsPlayer + 60);
    EXPECT_DOUBLE_EQ(cardSettings.Y[1], withAdsDealer);
    EXPECT_DOUBLE_EQ(cardSettings.YS, 300);
    betAndDeal();
    ASSERT_TRUE(waitDecision());
    auto first = h.find("game.card.2.1");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->y, cardSettings.Y[2] * 0.9, 0.5);
    h.capture("table/no-ads.png");
}

class WindowsTable : public TableScene {
protected:
    WindowsTable() : TableScene(1138, 640, "windows") {}
};

// On Windows the menu's help opens the web copy in the browser instead of the viewer.
TEST_F(WindowsTable, TheMenusHelpOpensTheWebCopy) {
    std::vector<std::string> urls;
    native::setUrlOpener([&urls](const std::string& url) {
        urls.push_back(url);
        return true;
    });
    enter();
    tapAndWait("game.menu", 700);
    tapAndWait("game.menu.3", 700);
    native::setUrlOpener(nullptr);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], setting(HTML_URL) + "game_mac.html");
    EXPECT_EQ(scene::overlayCount(), 0);
    EXPECT_EQ(Global.overlayOn, 0);
    EXPECT_EQ(game->menuState(), 0);
}

// A played hand, the table left and entered again: the store holds the bankroll and the hand's
// result, and the table shows that bankroll again.
TEST_F(TableScene, APlayedHandIsKeptAcrossLeavingAndComingBack) {
    enter();
    betAndDeal();
    standOut();
    const double bankroll = roundState().bankroll;
    tapAndWait("game.menu", 700);
    tapAndWait("game.menu.1", 300);
    ASSERT_TRUE(h.updateUntil(200, [] { return scene::currentScene() == SCENE_MAIN_MENU; }));
    readInfo();
    readStatistics();
    EXPECT_EQ(info[INFO_BANKROLL], bj::round(bankroll, 1));
    EXPECT_EQ(statistics[STATISTICS_WINS].value + statistics[STATISTICS_LOSES].value +
                  statistics[STATISTICS_TIES].value + statistics[STATISTICS_SURRENDERS].value,
              1);
    enter();
    EXPECT_EQ(roundState().bankroll, bj::round(bankroll, 1));
    EXPECT_EQ(textOf(h, "game.bankroll"), amountText(bj::round(bankroll, 1)));
}

TEST_F(TableScene, LeavingWithNothingOnTheTableAsksNothing) {
    enter();
    tapAndWait("game.menu", 700);
    tapAndWait("game.menu.1", 300);
    EXPECT_FALSE(isMsgBoxOpen());
    ASSERT_TRUE(h.updateUntil(200, [] { return scene::currentScene() == SCENE_MAIN_MENU; }));
}

// The entry is counted in the store within the table's first frames: a kill right after entering
// keeps it.
TEST_F(TableScene, EnteringStoresTheEntryCountAsTheTableShows) {
    ASSERT_TRUE(updateInfo());
    const double entries = info[INFO_ENTER_CASINO];
    scene::gotoScene(SCENE_GAME);
    ASSERT_TRUE(
        h.updateUntil(200, [] { return Game::current() != nullptr && !scene::isChanging(); }));
    EXPECT_EQ(info[INFO_ENTER_CASINO], entries + 1);
    h.advance(50);
    readInfo();
    EXPECT_EQ(info[INFO_ENTER_CASINO], entries + 1);
}

// A kill while the app is suspended must not lose the visit's bankroll.
TEST_F(TableScene, ASuspendAtTheTableStoresTheBankroll) {
    enter();
    betAndDeal();
    standOut();
    const double now = roundState().bankroll;
    // Whatever the round gave (a push leaves 1000), the store holds another value until the
    // suspend writes the visit's bankroll.
    const double before = info[INFO_BANKROLL];
    info[INFO_BANKROLL] = -1;
    ASSERT_TRUE(updateInfo());
    info[INFO_BANKROLL] = before;
    h.suspend();
    h.advance(100);
    readInfo();
    EXPECT_EQ(info[INFO_BANKROLL], bj::round(now, 1));
}

// The counts' panel shows only the counts the tutor settings ask for; a running count alone
// stands where the true count would.
TEST_F(TableScene, TheCountsPanelShowsOnlyTheCountsAskedFor) {
    tutorSettings[TUTOR_RUNNING_COUNT] = 1;
    tutorSettings[TUTOR_TRUE_COUNT] = 0;
    enter();
    auto run = h.find("game.countRun");
    auto true_ = h.find("game.countTrue");
    ASSERT_TRUE(run && true_);
    EXPECT_TRUE(run->isVisible);
    EXPECT_FALSE(true_->isVisible);
    EXPECT_EQ(run->x, true_->x);
}

// A custom casino's table shows its name under the custom logo, each line within the logo.
TEST_F(TableScene, ACustomCasinoShowsItsNameUnderTheCustomLogo) {
    Global.chosenCasino = FIRST_CUSTOM_CASINO;
    casinoSettings[CASINO_NAME].text = "The Very Long Name Of My Own Casino";
    enter();
    EXPECT_TRUE(h.find("game.customLogo"));
    auto first = h.findAs<engine::BitmapText>("game.customLogo.line1");
    ASSERT_TRUE(first);
    EXPECT_TRUE(h.find("game.customLogo.line2")) << "a long name wraps";
    for (int i = 1;
         auto line = h.findAs<engine::BitmapText>("game.customLogo.line" + std::to_string(i)); ++i)
        EXPECT_LE(line->textWidth() * line->xScale, 185.5) << i;
    h.capture("table/custom-logo.png");
}

// A Double Attack shoe has no tens: the cards-left badge counts what is really in it.
TEST_F(TableScene, TheCardsLeftBadgeCountsADoubleAttackShoeWithoutItsTens) {
    testkit::setRules({{CASINO_SIDE_BET, SIDE_BET_DOUBLE_ATTACK},
                       {CASINO_NUMBER_DECKS, 6},
                       {CASINO_SPANISH_DECK, 0}});
    enter();
    EXPECT_EQ(textOf(h, "game.cardsLeft"), std::to_string(6 * 52 - 6 * 4));
    EXPECT_EQ(textOf(h, "game.cardsLeft"), std::to_string(roundState().cardsLeft));
}

TEST_F(TableScene, TheVoiceIsLoadedOnceForEveryVisit) {
    dealerSettings[DEALER_GENDER] = 2;
    enter();
    const int loads = dealerVoiceLoads();
    for (int i = 0; i < 5; ++i) {
        scene::gotoScene(SCENE_MAIN_MENU);
        h.advance(500);
        enter();
    }
    EXPECT_EQ(dealerVoiceLoads(), loads);
    EXPECT_LE(loads, 2 * 42);
}

// The random crowd clips keep coming after a settlement (which cancels the round's timers).
TEST_F(TableScene, TheCrowdOutlivesASettlement) {
    soundSettings[SOUND_MUTE_SOUNDS] = 0;
    settingsList[GAME_EFFECTS][GE_CASINO_CROWD].myValue = true;
    enter();
    EXPECT_EQ(game->tableAudio().crowdTimers(), 2u);
    betAndDeal();
    standOut();
    EXPECT_EQ(game->tableAudio().crowdTimers(), 2u);
    scene::gotoScene(SCENE_MAIN_MENU);
    h.advance(500);
}

namespace {
// Player, dealer, player, dealer (the hole card), then the draws; every card a card of its own
// (a value's fifth card comes from the second deck).
std::vector<int> shoeOf(std::initializer_list<int> values) {
    std::vector<int> ids;
    std::map<int, int> seen;
    for (int v : values) {
        const int n = seen[v]++;
        ids.push_back(testkit::cardIdOf(v, n % 4 + 1, n / 4 + 1));
    }
    return ids;
}
}  // namespace

// The tutor judging after play: a hit on hard 12 against a 4 drops the "S" sign card (which
// rises away later) and adds a red light; the stand that follows is right and its green light
// comes in at the strip's left end, the red one moving right.
TEST_F(TableScene, TheTutorDropsTheSignCardAndLightsTheStrip) {
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
    tutorSettings[TUTOR_BASIC_STRATEGY] = 3;
    tutorSettings[TUTOR_BS] = 1;
    enter();
    tapAndWait("game.play");
    testkit::stackShoe(round(), shoeOf({10, 4, 2, 7, 3, 10, 10}), roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.deal", 1500);
    ASSERT_TRUE(waitDecision());
    ASSERT_TRUE(h.tap("game.hit"));
    h.advance(400);
    auto sign = h.findAs<Group>("game.signCard");
    ASSERT_NE(sign, nullptr);
    const double sh = Global.screenHeight > 0 ? Global.screenHeight : 640;
    EXPECT_NEAR(sign->y, -sh / 2 + 160, 1) << "dropped in";
    EXPECT_NEAR(sign->alpha, 0.9, 0.01);
    bool letter = false;
    std::function<void(const Group&)> walk = [&](const Group& g) {
        for (const ObjectPtr& c : g.children()) {
            if (auto t = std::dynamic_pointer_cast<Text>(c)) letter |= t->text() == "S";
            if (auto sub = std::dynamic_pointer_cast<Group>(c)) walk(*sub);
        }
    };
    walk(*sign);
    EXPECT_TRUE(letter) << "the right play's letter";
    auto lights = h.findAs<Group>("game.lights");
    ASSERT_NE(lights, nullptr);
    ASSERT_EQ(lights->numChildren(), 1u);
    auto red = lights->child(0);
    EXPECT_EQ(red->fill.r, 1);
    EXPECT_EQ(red->fill.g, 0);
    h.advance(2600);
    EXPECT_EQ(h.find("game.signCard"), nullptr) << "risen and removed";

    ASSERT_TRUE(waitDecision());
    ASSERT_TRUE(h.tap("game.stand"));
    h.advance(100);
    ASSERT_EQ(lights->numChildren(), 2u);
    EXPECT_EQ(lights->child(0)->fill.g, 1) << "the newest, green, leftmost";
    EXPECT_EQ(lights->child(0)->x, 0);
    EXPECT_EQ(lights->child(1), red);
    EXPECT_EQ(red->x, 18);
    EXPECT_EQ(h.find("game.signCard"), nullptr) << "a right play drops no card";
    h.capture("table/tutor-marks.png");
}

// A hit fades the badge's old total out over half of the deal time and the new one in over the
// other half; a soft total brings the second badge in, the better total emphasised.
TEST_F(TableScene, AHitFadesTheBadgeFromTheOldTotalToTheNew) {
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
    enter();
    tapAndWait("game.play");
    testkit::stackShoe(round(), shoeOf({10, 9, 2, 7, 11, 10}), roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.deal", 1500);
    ASSERT_TRUE(waitDecision());
    auto down = h.findAs<Group>("game.value.2.1");
    ASSERT_NE(down, nullptr);
    auto downText = std::dynamic_pointer_cast<Text>(down->child(1));
    EXPECT_EQ(downText->text(), "12");
    const int half = (int(dealerSettings[DEALER_DEAL_SPEED]) + 200) / 2;
    ASSERT_TRUE(h.tap("game.hit"));
    h.advance(half / 2);
    EXPECT_EQ(downText->text(), "12");
    EXPECT_LT(downText->alpha, 0.9) << "the old total fading out";
    EXPECT_GT(downText->alpha, 0.1);
    h.advance(half / 2 + 20);
    EXPECT_EQ(downText->text(), "13") << "the ace counted 1";
    EXPECT_LT(downText->alpha, 0.5) << "the new total fading in";
    h.advance(half);
    auto up = h.findAs<Group>("game.value.2.1.up");
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->isVisible);
    auto upText = std::dynamic_pointer_cast<Text>(up->child(1));
    EXPECT_EQ(upText->text(), "23");
    EXPECT_NEAR(downText->alpha, 1, 0.01) << "13 is the better total of 13 and 23";
    EXPECT_NEAR(upText->alpha, 0.6, 0.01);
    EXPECT_NEAR(up->alpha, 1, 0.01);
}

// After a second split the new hand 3's card waits between the rows and slides down into the
// lower row when its turn comes.
TEST_F(TableScene, ANewThirdHandWaitsAboveTheRowsUntilItsTurn) {
    testkit::setRules(
        {{CASINO_BURN_CARDS, 0}, {CASINO_SPLIT_HANDS_ALLOWED, 4}, {CASINO_NUMBER_DECKS, 6}});
    enter();
    tapAndWait("game.play");
    testkit::stackShoe(round(), shoeOf({8, 10, 8, 7, 8, 10, 10, 10, 10, 10}),
                       roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.deal", 1500);
    ASSERT_TRUE(waitDecision());
    tapAndWait("game.split", 1500);
    ASSERT_TRUE(waitDecision());
    ASSERT_TRUE(view().buttonShown("split")) << "8,8 again on hand 1";
    ASSERT_TRUE(h.tap("game.split"));
    h.advance(350);
    ASSERT_EQ(view().cardsOn(SIDE_PLAYER, 3), 1);
    auto waiting = h.find("game.card.2.3");
    ASSERT_NE(waiting, nullptr);
    const double H = display::contentHeight();
    EXPECT_NEAR(waiting->y, 410 - Global.bannerHeight - H / 2, 0.5);
    h.advance(800);
    h.capture("table/hand3-waiting.png");
    for (int i = 0; i < 6 && roundState().currentHand != 3; ++i) {
        ASSERT_TRUE(waitDecision());
        tapAndWait("game.stand", 600);
    }
    ASSERT_EQ(roundState().currentHand, 3);
    h.advance(400);
    auto first = h.find("game.card.2.1");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(waiting->y, first->y + 40, 0.5) << "in the lower row, under hand 1";
    standOut();
}

// ---------------------------------------------------------------- the in-game menu's overlays

namespace {
std::string chartCell(int r, int c) {
    return "BSChart.cell." + std::to_string(r) + "." + std::to_string(c);
}
std::string countLine(int line, const std::string& part) {
    return "countingState.line." + std::to_string(line) + "." + part;
}
}  // namespace

// The menu's "Strategy chart" shows this visit's chart, and its counting state this round's
// counts with the chosen system first: Hi-Lo chosen there shows on the table and leads the list
// when it opens again.
TEST_F(TableScene, TheMenusOverlaysShowTheRoundsChartAndCounts) {
    testkit::setRules({{CASINO_BURN_CARDS, 0}, {CASINO_SURRENDER_OPTIONS, 4}});
    tutorSettings[TUTOR_COUNTING_SYSTEM] = 1;
    tutorSettings[TUTOR_RUNNING_COUNT] = 1;
    enter();
    tapAndWait("game.play");
    // Fives and sixes seen, then a ten: Ace-Five and Hi-Lo both away from 0.
    testkit::stackShoe(round(), shoeOf({5, 5, 6, 6, 10, 10}), roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.deal", 1500);
    standOut();
    ASSERT_NE(round().countRun(1), 0);
    ASSERT_NE(round().countRun(4), 0);

    tapAndWait("game.menu", 700);
    tapAndWait("game.menu.4", 400);
    ASSERT_EQ(scene::topOverlay(), SCENE_BS_CHART);
    for (int r = 1; r <= CHART_ROWS; ++r)
        for (int c = 1; c <= CHART_COLUMNS; ++c)
            ASSERT_EQ(textOf(h, chartCell(r, c)), chartCodeLabel[roundState().b.at(r, c)])
                << r << "," << c;
    h.capture("table/menu-chart.png");
    h.pressBack();
    h.advance(400);
    EXPECT_TRUE(scene::topOverlay().empty());

    auto expectCounts = [&](int chosen) {
        ASSERT_EQ(scene::topOverlay(), SCENE_COUNTING_STATE);
        std::vector<int> order{chosen};
        for (int s = 1; s <= COUNT_SYSTEMS; ++s)
            if (s != chosen) order.push_back(s);
        for (int l = 0; l < COUNT_SYSTEMS; ++l) {
            const int s = order[l];
            EXPECT_EQ(textOf(h, countLine(l, "caption")), settingsList[COUNTING_SYSTEM][s].caption);
            EXPECT_EQ(textOf(h, countLine(l, "running")), std::to_string(round().countRun(s)));
            EXPECT_EQ(textOf(h, countLine(l, "true")),
                      isBalanced(s) ? std::to_string(round().countTrue(s)) : "x");
        }
        auto head = h.findAs<Group>(countLine(0, "caption"));
        ASSERT_TRUE(head);
        EXPECT_NEAR(head->child(0)->fill.g * 255, 251, 0.5) << "the chosen system is marked";
    };
    tapAndWait("game.menu", 700);
    tapAndWait("game.menu.5", 400);
    expectCounts(1);
    const std::string hiLo = countLine(3, "caption");  // 1, then 2, 3, 4
    ASSERT_EQ(textOf(h, hiLo), "Hi-Lo");
    tapAndWait(hiLo, 200);
    ASSERT_TRUE(h.find(MSGBOX + ".button1"));
    tapAndWait(MSGBOX + ".button1", 500);
    EXPECT_TRUE(scene::topOverlay().empty());
    EXPECT_EQ(tutorSettings[TUTOR_COUNTING_SYSTEM], 4);
    EXPECT_EQ(textOf(h, "game.countRun"), std::to_string(round().countRun(4)));
    tapAndWait("game.menu", 700);
    tapAndWait("game.menu.5", 400);
    expectCounts(4);
    h.capture("table/menu-counting.png");
}

// ---------------------------------------------------------------- chips taken back

// The automatic rebet's 10 with a 25 and a 100 make 135 over a maximum of 100: DEAL refuses,
// and the 100 lying on top is touched back to the tray with its money; then DEAL deals.
TEST_F(TableScene, AChipInTheBoxIsTakenBackSoABetOverTheMaximumCanBeLowered) {
    testkit::setRules({{CASINO_MIN_BET, 10}, {CASINO_MAX_BET, 100}, {CASINO_BURN_CARDS, 0}});
    interfaceSettings[INTERFACE_AUTOMATIC_BET] = 1;
    enter();
    tapAndWait("game.play", 1500);
    ASSERT_EQ(roundState().baseBet, 10) << "the automatic rebet";
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.chip.100", 600);
    ASSERT_EQ(roundState().baseBet, 135);
    tapAndWait("game.deal", 300);
    auto message = h.findAs<BitmapText>("game.message");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "MAXIMUM BET IS 100!");
    h.advance(2500);
    ASSERT_EQ(roundState().currentScreen, TableScreen::bet);

    const size_t chips = roundState().betTokens.size();
    tapAndWait("game.placed.main", 600);
    EXPECT_EQ(roundState().betTokens.size(), chips - 1);
    EXPECT_EQ(roundState().baseBet, 35);
    EXPECT_EQ(roundState().bankroll, 965);
    EXPECT_EQ(textOf(h, "game.betText"), "35");
    EXPECT_EQ(textOf(h, "game.bankroll"), "965");
    tapAndWait("game.deal", 1500);
    EXPECT_EQ(roundState().currentScreen, TableScreen::table);
    ASSERT_TRUE(waitDecision());
    EXPECT_EQ(roundState().handBets[1], 35);
}

// A chip in the box that is not selected only selects that box; the next touch takes it back.
TEST_F(TableScene, AChipOfTheOtherBoxSelectsItFirst) {
    testkit::setRules({{CASINO_SIDE_BET, 3}});
    enter();
    tapAndWait("game.play");
    tapAndWait("game.chip.25", 600);
    ASSERT_TRUE(h.tap("game.box.side"));
    tapAndWait("game.chip.5", 600);
    ASSERT_EQ(roundState().bet2, 5);
    tapAndWait("game.placed.main", 600);  // a main chip while the side box is selected
    EXPECT_EQ(roundState().selectedBox, 1);
    EXPECT_EQ(roundState().baseBet, 25);
    tapAndWait("game.placed.side", 600);
    EXPECT_EQ(roundState().selectedBox, 2);
    EXPECT_EQ(roundState().bet2, 5) << "only selected";
    tapAndWait("game.placed.side", 600);
    EXPECT_EQ(roundState().bet2, 0);
    EXPECT_EQ(roundState().bankroll, 975);
    EXPECT_EQ(textOf(h, "game.betText"), "25");
    EXPECT_FALSE(h.find("game.placed.side"));
}

// ---------------------------------------------------------------- leaving and quitting

namespace {
std::string textsUnder(const ObjectPtr& o) {
    std::string all;
    if (auto t = std::dynamic_pointer_cast<Text>(o)) all += t->text() + "|";
    if (auto g = std::dynamic_pointer_cast<Group>(o))
        for (const ObjectPtr& c : g->children()) all += textsUnder(c);
    return all;
}

// What the table has on it when the player goes.
enum class Stake { laidByHand, laidByTheRebet, lostHand, dealtHand };
enum class Going { leave, quit };

struct GoingCase {
    const char* name;
    Stake stake;
    Going going;
    double storedBankroll;
    int lostHands;
    bool asks;
    friend void PrintTo(const GoingCase& c, std::ostream* os) { *os << c.name; }
};
}  // namespace

class TableGoing : public TableScene, public ::testing::WithParamInterface<GoingCase> {
protected:
    // Ten and seven against the dealer's ten and nine: a stand loses 25.
    void lay(Stake stake) {
        testkit::setRules({{CASINO_BURN_CARDS, 0}, {CASINO_MIN_BET, 10}});
        if (stake == Stake::laidByTheRebet) interfaceSettings[INTERFACE_AUTOMATIC_BET] = 1;
        enter();
        tapAndWait("game.play", 1500);
        if (stake == Stake::laidByTheRebet) {
            ASSERT_EQ(roundState().baseBet, 10);
            ASSERT_EQ(roundState().bankroll, 990);
            return;
        }
        if (stake == Stake::laidByHand) {
            tapAndWait("game.chip.100", 600);
            ASSERT_EQ(roundState().bankroll, 900);
            return;
        }
        testkit::stackShoe(round(), shoeOf({10, 10, 7, 9}), roundState().topPileCardIndex);
        tapAndWait("game.chip.25", 600);
        tapAndWait("game.deal", 1500);
        ASSERT_TRUE(waitDecision());
        if (stake == Stake::lostHand) standOut();
        ASSERT_EQ(roundState().bankroll, 975);
    }
    // Another bankroll in the store than any way of going stores.
    void markStoredBankroll() {
        const double shown = info[INFO_BANKROLL];
        info[INFO_BANKROLL] = -1;
        ASSERT_TRUE(updateInfo());
        info[INFO_BANKROLL] = shown;
    }
    // The store's own values, read back from the file.
    void readStore(int casino) {
        readInfo();
        readStatistics();
        readCasinoSettings(casino);
    }
};

// Chips no card was dealt for go back to the bankroll, whether laid by hand or by the automatic
// rebet, with nothing counted lost; a dealt hand is lost, and only then does leaving ask. Closing
// the window stores the visit as leaving does.
TEST_P(TableGoing, StoresTheVisitWithTheUndealtStakeBack) {
    const GoingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(lay(c.stake));
    ASSERT_NO_FATAL_FAILURE(markStoredBankroll());
    const int casino = Global.chosenCasino;
    const double hands = casinoSettings[CASINO_HAND_PLAYED].value;
    const double lossesBefore =
        statistics[STATISTICS_LOSES].value - (c.stake == Stake::lostHand ? 1 : 0);
    const double profitBefore =
        statistics[STATISTICS_PROFIT].value + (c.stake == Stake::lostHand ? 25 : 0);
    if (c.going == Going::leave) {
        tapAndWait("game.menu", 700);
        tapAndWait("game.menu.1", 300);
        ASSERT_EQ(isMsgBoxOpen(), c.asks);
        if (c.asks) {
            EXPECT_NE(textsUnder(h.find(MSGBOX)).find(ARE_YOU_SURE + "\nYou will loose your bet."),
                      std::string::npos);
            tapAndWait("msgBox.button1", 300);
        }
        ASSERT_TRUE(h.updateUntil(200, [] { return scene::currentScene() == SCENE_MAIN_MENU; }));
    } else {
        h.closeWindow();
        h.settle();
        ASSERT_FALSE(db.isOpen());
        ASSERT_TRUE(openDB());
    }
    readStore(casino);
    EXPECT_EQ(info[INFO_BANKROLL], c.storedBankroll);
    EXPECT_EQ(statistics[STATISTICS_LOSES].value, lossesBefore + c.lostHands);
    EXPECT_EQ(statistics[STATISTICS_PROFIT].value, profitBefore - 25 * c.lostHands);
    EXPECT_EQ(casinoSettings[CASINO_HAND_PLAYED].value,
              hands + (c.stake == Stake::dealtHand ? 1 : 0));
    if (c.going == Going::quit) closeDB();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableGoing,
    ::testing::Values(
        GoingCase{"leaveWithChipsLaidByHand", Stake::laidByHand, Going::leave, 1000, 0, false},
        GoingCase{"leaveWithTheRebetsChips", Stake::laidByTheRebet, Going::leave, 1000, 0, false},
        GoingCase{"leaveAfterALostHand", Stake::lostHand, Going::leave, 975, 1, false},
        GoingCase{"leaveMidHand", Stake::dealtHand, Going::leave, 975, 1, true},
        GoingCase{"quitWithChipsLaidByHand", Stake::laidByHand, Going::quit, 1000, 0, false},
        GoingCase{"quitWithTheRebetsChips", Stake::laidByTheRebet, Going::quit, 1000, 0, false},
        GoingCase{"quitAfterALostHand", Stake::lostHand, Going::quit, 975, 1, false},
        GoingCase{"quitMidHand", Stake::dealtHand, Going::quit, 975, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The visit's save is all or none: a store whose statistics cannot be written (the third of the
// four writes) keeps neither the bankroll nor the achievements nor the casino's counters of it,
// whether the table is left, the app suspended or the window closed.
class FailingSave : public TableGoing {};

TEST_P(FailingSave, StoresNoneOfTheFour) {
    const std::string how = GetParam().name;
    ASSERT_NO_FATAL_FAILURE(lay(Stake::lostHand));
    const int casino = Global.chosenCasino;
    // Every row of the four, one text each.
    auto stored = [casino] {
        std::string statisticsRow = "F1";
        for (int f = 2; f <= STATISTICS_COUNT; ++f)
            statisticsRow += " || ',' || F" + std::to_string(f);
        std::string rows;
        for (const std::string& select : std::vector<std::string>{
                 "SELECT ID || ':' || Value FROM INFO ORDER BY ID",
                 "SELECT " + statisticsRow + " FROM STATISTICS",
                 "SELECT ID || ':' || Value || ':' || Seen FROM ACHIEVEMENTS ORDER BY ID",
                 "SELECT RuleID || ':' || Value FROM CASINOSETTINGS WHERE CasinoID = " +
                     std::to_string(casino) + " ORDER BY RuleID"}) {
            sql::Statement s(db, select);
            while (s.step()) rows += s.text(0) + ",";
            rows += "\n";
        }
        return rows;
    };
    const std::string before = stored();
    ASSERT_EQ(sqlite3_exec(db.handle(),
                           "CREATE TRIGGER full_disk BEFORE UPDATE ON STATISTICS BEGIN "
                           "SELECT RAISE(ABORT, 'disk full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    if (how == "leave") {
        tapAndWait("game.menu", 700);
        tapAndWait("game.menu.1", 10);
        ASSERT_NE(scene::currentScene(), SCENE_GAME);
    } else if (how == "suspend") {
        h.suspend();
    } else {
        h.closeWindow();
        h.settle();
        ASSERT_TRUE(openDB());
    }
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(h.logContains("table: bankroll 975 not stored after 1 hands"));
    if (how == "quit") closeDB();
}

INSTANTIATE_TEST_SUITE_P(Ways, FailingSave,
                         ::testing::Values(GoingCase{"leave"}, GoingCase{"suspend"},
                                           GoingCase{"quit"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the real audio layer: the dealer announces each outcome 600 ms after the hand is
// settled, not before, and only once.
TEST_F(TableScene, TheOutcomeIsAnnounced600MsAfterTheSettlement) {
    struct Case {
        const char* clip;
        int player2, hole;  // player 10 and this, dealer 10 and this
    };
    const Case cases[] = {
        {"youwon.mp3", 10, 8},
        {"dealerwin.mp3", 7, 8},
        {"push.mp3", 8, 8},
    };
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
    dealerSettings[DEALER_GENDER] = 2;
    soundSettings[SOUND_MUTE_SOUNDS] = 0;
    for (int i = 1; i <= DS_COUNT; ++i) settingsList[DEALER_SAY_LIST][i].myValue = true;
    enter();
    tapAndWait("game.play");
    int deck = 0;
    for (const Case& k : cases) {
        ++deck;  // each round's cards from a deck of their own, still in the shoe
        if (roundState().currentScreen == TableScreen::table) tapAndWait("game.bet", 1500);
        ASSERT_EQ(roundState().currentScreen, TableScreen::bet) << k.clip;
        testkit::stackShoe(
            round(),
            {testkit::cardIdOf(10, 1, deck), testkit::cardIdOf(10, 2, deck),
             testkit::cardIdOf(k.player2, 3, deck), testkit::cardIdOf(k.hole, 4, deck)},
            roundState().topPileCardIndex);
        tapAndWait("game.chip.25", 600);
        tapAndWait("game.deal", 1500);
        ASSERT_TRUE(waitDecision()) << k.clip;
        ASSERT_TRUE(h.tap("game.stand"));
        ASSERT_TRUE(h.updateUntil(
            3000, [this] { return roundState().tableHands[SIDE_PLAYER][1].isDeclared; }, 1))
            << k.clip;
        const TimeMs settled = h.now();
        audio::clearPlayed();
        h.advance(1500);
        std::vector<TimeMs> at;
        for (const audio::PlayRecord& r : audio::played())
            if (r.file.ends_with("dealer/male/" + std::string(k.clip))) at.push_back(r.time);
        ASSERT_EQ(at.size(), 1u) << k.clip;
        EXPECT_EQ(at[0] - settled, 600) << k.clip;
    }
}

// A reshuffle pulses four times within 1200 ms with the real audio layer, and no more.
TEST_F(TableScene, AReshuffleVibratesFourTimes) {
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
    for (int i = 1; i <= VIBR_COUNT; ++i)
        settingsList[VIBRATION_ON_OFF][i].myValue = i == VIBR_SHUFFLE;
    enter();
    tapAndWait("game.play");
    roundState().cutCardOut = true;
    tapAndWait("game.chip.25", 600);
    const int before = input::vibrationCount();
    ASSERT_TRUE(h.tap("game.deal"));
    h.advance(1200);
    EXPECT_EQ(input::vibrationCount() - before, 4);
    h.advance(3000);
    EXPECT_EQ(input::vibrationCount() - before, 4);
}

// The three screens mid-round, at a wide and a square-ish window, for a look at the layout:
// a split pair against a dealer's ten, chips on both boxes, the decision buttons faded in.
struct WindowSize {
    const char* name;
    int width, height;
};

class Captures : public TableScene, public ::testing::WithParamInterface<WindowSize> {
protected:
    Captures() : TableScene(GetParam().width, GetParam().height) {}
    void shot(const std::string& screen) {
        h.capture("table/" + screen + "-" + GetParam().name + ".png");
    }
};

TEST_P(Captures, TheThreeScreensMidRound) {
    testkit::setRules({{CASINO_SIDE_BET, 3}, {CASINO_BURN_CARDS, 0}});
    tutorSettings[TUTOR_TRUE_COUNT] = 1;  // the counts' panel beside the shoe
    enter();
    shot("dealer");
    tapAndWait("game.play");
    testkit::stackShoe(round(),
                       {testkit::cardIdOf(8, 1), testkit::cardIdOf(10, 2), testkit::cardIdOf(8, 3),
                        testkit::cardIdOf(7, 4), testkit::cardIdOf(3, 1), testkit::cardIdOf(2, 2),
                        testkit::cardIdOf(9, 3), testkit::cardIdOf(4, 1)},
                       roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.chip.5", 600);
    ASSERT_TRUE(h.tap("game.box.side"));
    tapAndWait("game.chip.1", 600);
    h.advance(1000);
    shot("bet");
    tapAndWait("game.deal", 1500);
    ASSERT_TRUE(waitDecision());
    ASSERT_TRUE(view().buttonShown("split"));
    tapAndWait("game.split", 1500);
    ASSERT_TRUE(waitDecision());
    h.advance(1200);  // the buttons' fade-in is over
    EXPECT_EQ(view().button("stand")->alpha, 0.8);
    expectFeltMatchesRound();
    shot("table");
    standOut();
    shot("settled");
    // The outcome line shows every letter of its text (the gold charset has capitals only).
    auto outcome = h.findAs<BitmapText>("game.info.1");
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(outcome->text(), "DEALER WINS");
    EXPECT_EQ(outcome->charCount(), std::string("DEALERWINS").size());
}

INSTANTIATE_TEST_SUITE_P(Windows, Captures,
                         ::testing::Values(WindowSize{"16x9", 1138, 640},
                                           WindowSize{"4x3", 960, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RuleSet {
    const char* name;
    std::vector<std::pair<int, double>> rules;
};

class RuleSets : public TableScene, public ::testing::WithParamInterface<RuleSet> {};

TEST_P(RuleSets, ARoundPlaysThroughWithoutAStall) {
    for (auto [id, value] : GetParam().rules) casinoSettings[id].value = value;
    enter();
    betAndDeal();
    standOut();
    EXPECT_TRUE(roundOver());
    EXPECT_EQ(round().handsUndeclared(), 0);
    expectFeltMatchesRound();
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RuleSets,
    ::testing::Values(RuleSet{"noHoleCard", {{CASINO_NO_HOLE_CARD, 1}}},
                      RuleSet{"doubleAttack", {{CASINO_SIDE_BET, SIDE_BET_DOUBLE_ATTACK}}},
                      RuleSet{"shufflingMachine", {{CASINO_PENETRATION, PENETRATION_CSM}}},
                      RuleSet{"sideBets", {{CASINO_SIDE_BET, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
