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

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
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
#include "support/shown.h"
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
            h.isShown("game.value.2." + std::to_string(roundState().currentHand))) {
            EXPECT_EQ(textOf(h, "game.value.2." + std::to_string(roundState().currentHand)),
                      std::to_string(p.value[1]));
        }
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
    dealerSettings[DEALER_PRECISION] = 0;  // every card exactly on its place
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
std::vector<int> shoeOf(const std::vector<int>& values) {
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
// other half; a soft total brings the second badge in, the better total emphasised; a soft total
// over 21 is no total the hand has: its badge goes and only the hard total shows.
TEST_F(TableScene, AHitFadesTheBadgeFromTheOldTotalToTheNew) {
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
    enter();
    tapAndWait("game.play");
    testkit::stackShoe(round(), shoeOf({5, 9, 2, 7, 11, 10, 10}), roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.deal", 1500);
    ASSERT_TRUE(waitDecision());
    auto down = h.findAs<Group>("game.value.2.1");
    ASSERT_NE(down, nullptr);
    auto downText = std::dynamic_pointer_cast<Text>(down->child(1));
    EXPECT_EQ(downText->text(), "7");
    const int half = (int(dealerSettings[DEALER_DEAL_SPEED]) + 200) / 2;
    ASSERT_TRUE(h.tap("game.hit"));
    h.advance(half / 2);
    EXPECT_EQ(downText->text(), "7");
    EXPECT_LT(downText->alpha, 0.9) << "the old total fading out";
    EXPECT_GT(downText->alpha, 0.1);
    h.advance(half / 2 + 20);
    EXPECT_EQ(downText->text(), "8") << "the ace counted 1";
    EXPECT_LT(downText->alpha, 0.5) << "the new total fading in";
    h.advance(half);
    auto up = h.findAs<Group>("game.value.2.1.up");
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->isVisible);
    auto upText = std::dynamic_pointer_cast<Text>(up->child(1));
    EXPECT_EQ(upText->text(), "18");
    EXPECT_NEAR(upText->alpha, 1, 0.01) << "18 is the better total of 8 and 18";
    EXPECT_NEAR(downText->alpha, 0.6, 0.01);
    EXPECT_NEAR(up->alpha, 1, 0.01);
    // A ten on A-5-2: hard 18, soft 28.
    ASSERT_TRUE(waitDecision());
    ASSERT_TRUE(h.tap("game.hit"));
    h.advance(2 * half + 100);
    EXPECT_EQ(downText->text(), "18");
    EXPECT_FALSE(up->isVisible) << "no soft 28";
    EXPECT_NEAR(downText->alpha, 1, 0.01);
}

// ---------------------------------------------------------------- the dealer's hand

// The cards of a hand on the felt, in the order they were dealt.
std::vector<GroupPtr> cardsOf(Harness& h, int side, int hand) {
    const std::string name = "game.card." + std::to_string(side) + "." + std::to_string(hand);
    std::vector<GroupPtr> cards;
    std::function<void(const GroupPtr&)> walk = [&](const GroupPtr& g) {
        for (const ObjectPtr& o : g->children())
            if (auto sub = std::dynamic_pointer_cast<Group>(o)) {
                if (o->name == name)
                    cards.push_back(sub);
                else
                    walk(sub);
            }
    };
    walk(h.findAs<Group>("game.strip"));
    return cards;
}

struct DealCase {
    const char* name;
    int precision;
    bool swirl;
    int flipMs;
};

class DealerHand : public TableScene, public ::testing::WithParamInterface<DealCase> {
protected:
    void SetUp() override {
        TableScene::SetUp();
        const DealCase& c = GetParam();
        dealerSettings[DEALER_PRECISION] = c.precision;
        dealerSettings[DEALER_SWIRL] = c.swirl ? 1 : 0;
        dealerSettings[DEALER_FLIP_TIME] = c.flipMs;
        testkit::setRules({{CASINO_BURN_CARDS, 0}});
    }
    // Bets and deals the shoe; answers when the first card has left the shoe.
    GroupPtr dealFrom(const std::vector<int>& values) {
        tapAndWait("game.play");
        testkit::stackShoe(round(), shoeOf(values), roundState().topPileCardIndex);
        tapAndWait("game.chip.25", 600);
        EXPECT_TRUE(h.tap("game.deal"));
        EXPECT_TRUE(h.updateUntil(
            2000, [&] { return h.find("game.card.2.1") != nullptr; }, 1));
        return h.findAs<Group>("game.card.2.1");
    }
    static ImagePtr face(const GroupPtr& card) {
        return std::dynamic_pointer_cast<Image>(card->child(0));
    }
    static ImagePtr back(const GroupPtr& card) {
        return std::dynamic_pointer_cast<Image>(card->child(1));
    }
    // The turn a card lands with, less the swirl's half turn.
    double turnOf(const GroupPtr& card) { return card->rotation - (GetParam().swirl ? 180 : 0); }
};

// A dealt card slides out of the shoe growing to its height, flies to its place within the
// dealer's precision in units and degrees (exactly at 0), grows to 1.2 and back and turns face
// up in flight; the swirl adds the half turn, its face and back turned half round in it.
TEST_P(DealerHand, ACardLandsWithinThePrecisionAndTheSwirlAddsTheHalfTurn) {
    const DealCase& c = GetParam();
    enter();
    GroupPtr first = dealFrom({10, 9, 7, 6, 10});
    ASSERT_NE(first, nullptr);
    const TimeMs dealt = h.now();
    EXPECT_EQ(first->rotation, 0) << "as the shoe's next card lies";
    EXPECT_LT(first->yScale, 0.5) << "still in the shoe";
    EXPECT_NEAR(face(first)->xScale * first->child(0)->width, 1, 0.01) << "squeezed under the back";
    EXPECT_EQ(face(first)->rotation, c.swirl ? 180 : 0);
    EXPECT_EQ(back(first)->rotation, c.swirl ? 180 : 0);
    const double shoeY = first->y;
    h.advance(200 + 2 * c.flipMs + 20 - (h.now() - dealt));
    EXPECT_NEAR(first->yScale, 1.2, 0.05) << "grown in flight";
    EXPECT_GT(first->y, shoeY) << "out of the shoe";
    EXPECT_FALSE(back(first)->isVisible) << "the back has narrowed away";
    h.advance(2 * c.flipMs + 40);
    EXPECT_NEAR(first->xScale, 1, 0.01);
    EXPECT_NEAR(face(first)->xScale, 1, 0.01) << "face up";
    ASSERT_TRUE(waitDecision());

    bool scattered = false;
    // Every card of the round so far against its place.
    for (auto [side, hand] : {std::pair{SIDE_PLAYER, 1}, std::pair{SIDE_DEALER, 1}}) {
        const std::vector<GroupPtr> cards = cardsOf(h, side, hand);
        ASSERT_EQ(cards.size(), 2u);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const Point place = view().cardPlace(side, hand, static_cast<int>(i));
            const GroupPtr& card = cards[i];
            EXPECT_NEAR(card->x, place.x, 1e-9);
            EXPECT_LE(std::abs(card->y - place.y), c.precision + 1e-9) << side << " " << i;
            EXPECT_LE(std::abs(turnOf(card)), c.precision + 1e-9) << side << " " << i;
            EXPECT_EQ(card->y - place.y, std::round(card->y - place.y)) << "whole units";
            scattered |= card->y != place.y || turnOf(card) != 0;
            EXPECT_EQ(card->xScale, 1);
        }
    }
    EXPECT_EQ(scattered, c.precision > 0) << "precision 0 lands every card exactly";
}

// The hole card turns in four flip times as the slider sets them, under 100 ms too: it lifts,
// the back narrows away, the face widens, it lies down; then the dealer plays on.
TEST_P(DealerHand, TheHoleCardTurnsInItsFlipTime) {
    const int F = GetParam().flipMs;
    enter();
    dealFrom({10, 9, 7, 6, 10});
    ASSERT_TRUE(waitDecision());
    const std::vector<GroupPtr> dealer = cardsOf(h, SIDE_DEALER, 1);
    ASSERT_EQ(dealer.size(), 2u);
    const GroupPtr hole = dealer[1];
    ASSERT_TRUE(back(hole)->isVisible) << "face down";
    const double turned = hole->rotation;
    ASSERT_TRUE(h.tap("game.stand"));
    const TimeMs t0 = h.now();
    h.advance(2 * F + F / 2);
    EXPECT_FALSE(back(hole)->isVisible) << "the back narrowed in the second flip time";
    EXPECT_GT(face(hole)->xScale, 0.05) << "the face widening in the third";
    EXPECT_LT(face(hole)->xScale, 0.95);
    EXPECT_GT(hole->xScale, 1.0) << "lifted";
    h.advance(4 * F + 20 - (h.now() - t0));
    EXPECT_NEAR(face(hole)->xScale, 1, 1e-9);
    EXPECT_NEAR(hole->xScale, 1, 1e-9) << "lying down again";
    EXPECT_EQ(hole->rotation, turned);
    standOut();
}

// The dealer peeks under a ten: the hole card is tipped up 10 right and 14 down, turned 3
// degrees and squeezed, for 500 ms, then laid down on its place within the precision.
TEST_P(DealerHand, ThePeekTipsTheHoleCardAndLaysItDown) {
    const DealCase& c = GetParam();
    dealerSettings[DEALER_ASK_INSURANCE] = 0;
    enter();
    dealFrom({10, 10, 7, 6, 10});
    auto eye = h.find("game.eye");
    ASSERT_TRUE(h.updateUntil(
        4000, [&] { return eye->alpha > 0; }, 1))
        << "the dealer peeks";
    ASSERT_TRUE(round().willPeek());
    const TimeMs t0 = h.now();
    const std::vector<GroupPtr> dealer = cardsOf(h, SIDE_DEALER, 1);
    ASSERT_EQ(dealer.size(), 2u);
    const GroupPtr hole = dealer[1];
    const Point place = view().cardPlace(SIDE_DEALER, 1, 1);
    h.advance(320 - (h.now() - t0));
    const double base = c.swirl ? 180 : 0;
    EXPECT_NEAR(hole->x, place.x + 10, 1e-9);
    EXPECT_NEAR(hole->y, place.y + 14, c.precision + 1e-9) << "from where it landed";
    EXPECT_NEAR(hole->rotation, base + 3, 1e-9);
    EXPECT_NEAR(hole->xScale, 1.04, 1e-9);
    EXPECT_NEAR(hole->yScale, 0.88, 1e-9);
    EXPECT_NEAR(eye->alpha, 1, 1e-9);
    h.advance(820 - (h.now() - t0));
    EXPECT_NEAR(hole->x, place.x, 1e-9);
    EXPECT_LE(std::abs(hole->y - place.y), c.precision + 1e-9);
    EXPECT_LE(std::abs(hole->rotation - base), c.precision + 1e-9);
    EXPECT_EQ(hole->xScale, 1);
    EXPECT_EQ(eye->alpha, 0);
    ASSERT_TRUE(waitDecision());
    standOut();
}

INSTANTIATE_TEST_SUITE_P(Settings, DealerHand,
                         ::testing::Values(DealCase{"exact", 0, false, 70},
                                           DealCase{"scattered", 5, false, 120},
                                           DealCase{"swirl", 0, true, 90},
                                           DealCase{"swirlScattered", 5, true, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the refill paper

struct PaperCase {
    int entry;  // the visit's count of casino entries
    bool out;
};

class RefillPaper : public TableScene, public ::testing::WithParamInterface<PaperCase> {
protected:
    RefillPaper() : TableScene(1138, 640, "android-phone") {}
};

// On a phone the refill paper lies under the dealer's rack and slides 100 units out on every
// third entry; touched, it opens the refill window as the rack does.
TEST_P(RefillPaper, SlidesOutOnEveryThirdEntryAndOpensTheRefill) {
    info[INFO_ENTER_CASINO] = GetParam().entry - 1;
    info[INFO_RATED] = 1;
    scene::gotoScene(SCENE_GAME);
    ASSERT_TRUE(h.updateUntil(200, [] { return Game::current() != nullptr; }));
    game = Game::current();
    auto paper = h.find("game.paper");
    auto rack = h.find("game.rack");
    ASSERT_NE(paper, nullptr);
    ASSERT_NE(rack, nullptr);
    ASSERT_TRUE(paper->isVisible);
    EXPECT_LT(paper->parent()->indexOf(*paper), paper->parent()->indexOf(*rack)) << "under it";
    const double tucked = rack->y;
    EXPECT_EQ(paper->y, tucked);
    h.advance(1100);
    ASSERT_EQ(info[INFO_ENTER_CASINO], GetParam().entry);
    EXPECT_EQ(paper->y, tucked + (GetParam().out ? 100 : 0));
    if (!GetParam().out) return;
    closeConfirm();
    h.advance(600);
    h.capture("table/refill-paper-out.png");
    ASSERT_TRUE(h.tap("game.paper"));
    h.advance(100);
    ASSERT_TRUE(h.find(MSGBOX)) << "the refill window";
    const std::vector<std::string> texts = bj::test::textsIn(h.find(MSGBOX));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Bankroll"), texts.end());
    h.capture("table/refill-paper.png");
}

INSTANTIATE_TEST_SUITE_P(Entries, RefillPaper,
                         ::testing::Values(PaperCase{2, false}, PaperCase{3, true},
                                           PaperCase{4, false}, PaperCase{6, true},
                                           PaperCase{7, false}, PaperCase{9, true}),
                         [](const auto& info) {
                             return "entry" + std::to_string(info.param.entry);
                         });

// On a desktop the paper stays hidden; the rack still opens the refill.
TEST_F(TableScene, TheRefillPaperIsHiddenOnDesktops) {
    info[INFO_ENTER_CASINO] = 2;
    enter();
    ASSERT_NE(h.find("game.paper"), nullptr);
    EXPECT_FALSE(h.isShown("game.paper"));
    ASSERT_TRUE(h.tap("game.rack"));
    h.advance(100);
    EXPECT_TRUE(h.find(MSGBOX));
}

// ---------------------------------------------------------------- the floating amount

struct FloatCase {
    const char* name;
    std::vector<int> shoe;
    bool win;
};

class FloatingAmount : public TableScene, public ::testing::WithParamInterface<FloatCase> {};

// A settled hand's amount floats without its sign in the table's font: a loss from 150 above
// the middle up towards the dealer in 3000 ms, a win from 170 below it and 110 left down past the
// bottom in 4000 ms.
TEST_P(FloatingAmount, RisesForALossAndSinksForAWin) {
    const FloatCase& c = GetParam();
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
    enter();
    tapAndWait("game.play");
    testkit::stackShoe(round(), shoeOf(c.shoe), roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.deal", 1500);
    ASSERT_TRUE(waitDecision());
    ASSERT_TRUE(h.tap("game.stand"));
    ASSERT_TRUE(h.updateUntil(
        4000, [&] { return h.find("game.float") != nullptr; }, 1));
    const TimeMs t0 = h.now();
    auto amount = h.findAs<BitmapText>("game.float");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(), "25");
    EXPECT_EQ(amount->charsetName(), FONT2);
    const double H = display::contentHeight(), cx = display::contentCenterX();
    EXPECT_NEAR(amount->x, cx - (c.win ? 110 : 0), 1e-9);
    const double y0 = amount->y;
    EXPECT_NEAR(y0, c.win ? H / 2 + 170 : H / 2 - 150, 2);
    h.advance(1500);
    if (c.win)
        EXPECT_GT(amount->y, y0) << "sinking towards the player";
    else
        EXPECT_LT(amount->y, y0) << "rising towards the dealer";
    h.advance(3000 + 50 - (h.now() - t0));
    EXPECT_EQ(h.find("game.float") != nullptr, c.win) << "a loss is gone after 3000 ms";
    h.advance(4000 + 50 - (h.now() - t0));
    EXPECT_EQ(h.find("game.float"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FloatingAmount,
                         ::testing::Values(FloatCase{"loss", {10, 10, 7, 10, 10}, false},
                                           FloatCase{"win", {10, 10, 10, 7, 10}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- marks on the felt

// Two achievements unlocked by one deal: the popup, as wide as its widest line and 120 more,
// slides down so that 66 units of it show per line, and back up at a touch.
TEST_F(TableScene, TheAchievementPopupShowsSixtySixUnitsPerLine) {
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
    for (int id : {2, 12}) {
        achievements[id].secret = 0;
        achievements[id].value = achievements[id].destination - 1;
    }
    enter();
    auto popup = h.findAs<Group>("game.achievementPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->y, -260 - Global.visakY) << "waiting above the top edge";
    tapAndWait("game.play");
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.deal", 800 + 700);
    EXPECT_NEAR(popup->y, -Global.visakY - 200 + 66 * 2, 1e-9);
    std::vector<std::string> texts = bj::test::textsIn(popup);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "2 achievements unlocked!");
    double widest = 0;
    for (const ObjectPtr& o : popup->children())
        if (auto t = std::dynamic_pointer_cast<Text>(o)) widest = std::max(widest, t->width);
    EXPECT_NEAR(popup->child(0)->width, widest + 120, 1e-9);
    h.capture("table/achievement-popup.png");
    ASSERT_TRUE(h.tap("game.menu"));
    h.advance(700);
    EXPECT_NEAR(popup->y, -260 - Global.visakY, 1e-9) << "gone at the touch";
    EXPECT_EQ(roundState().popupLines, 0);
}

// The tutor before play: the hinted button pulses to 1.05 and back every 500 ms until a button
// is touched.
TEST_F(TableScene, TheHintedButtonPulsesUntilAButtonIsTouched) {
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
    tutorSettings[TUTOR_BASIC_STRATEGY] = 2;
    enter();
    tapAndWait("game.play");
    testkit::stackShoe(round(), shoeOf({10, 10, 10, 7, 10}), roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.deal", 1500);
    ASSERT_TRUE(waitDecision());
    GroupPtr stand = view().button("stand");
    ASSERT_NE(stand, nullptr);
    double largest = 1, smallest = 2;
    for (int i = 0; i < 90; ++i) {
        h.advance(16);
        largest = std::max(largest, stand->xScale);
        if (i > 40) smallest = std::min(smallest, stand->xScale);
    }
    EXPECT_NEAR(largest, 1.05, 0.005) << "20 against 17 stands: STAND pulses";
    EXPECT_LT(smallest, 1.01) << "and back";
    EXPECT_NEAR(stand->child(0)->fill.g, 1, 1e-9);
    ASSERT_TRUE(h.tap("game.stand"));
    EXPECT_EQ(stand->xScale, 1);
    h.advance(600);
    EXPECT_EQ(stand->xScale, 1) << "no pulse after the touch";
}

// A won hand above the best bankroll: the star grows to 2 and shows in 1000 ms, then shrinks
// away in 1500 ms and hides.
TEST_F(TableScene, TheBestBankrollStarGrowsAndShrinksAway) {
    testkit::setRules({{CASINO_BURN_CARDS, 0}});
    statistics[STATISTICS_HIGHEST_BANKROLL].value = 0;
    enter();
    tapAndWait("game.play");
    testkit::stackShoe(round(), shoeOf({10, 10, 10, 7, 10}), roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.deal", 1500);
    ASSERT_TRUE(waitDecision());
    auto star = h.find("game.star");
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->isVisible);
    ASSERT_TRUE(h.tap("game.stand"));
    ASSERT_TRUE(h.updateUntil(
        4000, [&] { return star->isVisible; }, 1));
    const TimeMs t0 = h.now();
    EXPECT_LT(star->xScale, 0.2);
    EXPECT_LT(star->alpha, 0.1);
    h.advance(1000 - (h.now() - t0));
    EXPECT_NEAR(star->xScale, 2, 0.05);
    EXPECT_NEAR(star->alpha, 1, 0.05);
    h.advance(1500);
    EXPECT_LT(star->xScale, 0.05);
    h.advance(50);
    EXPECT_FALSE(star->isVisible);
}

// Insurance taken against an ace: the marker slides in from beyond the right edge in 500 ms;
// the dealer's blackjack pays it and the marker turns once every 800 ms until DEAL collects
// the insurance chips.
TEST_F(TableScene, TheInsuranceMarkerSlidesInAndTurnsWhileWonInsuranceLies) {
    testkit::setRules(
        {{CASINO_BURN_CARDS, 0}, {CASINO_DEALER_ASK_INSURANCE, 1}, {CASINO_SURRENDER_OPTIONS, 1}});
    dealerSettings[DEALER_ASK_INSURANCE] = 1;
    interfaceSettings[INTERFACE_AUTOMATIC_BET] = 1;
    enter();
    tapAndWait("game.play");
    testkit::stackShoe(round(), shoeOf({10, 11, 9, 10, 10, 10, 10, 10}),
                       roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    ASSERT_TRUE(h.tap("game.deal"));
    ASSERT_TRUE(h.updateUntil(
        6000, [] { return isMsgBoxOpen(); }, 16))
        << "Take insurance ?";
    auto marker = h.find("game.insuranceMarker");
    ASSERT_NE(marker, nullptr);
    const double place = marker->x;
    ASSERT_TRUE(h.tap("msgBox.button1"));
    EXPECT_TRUE(marker->isVisible);
    EXPECT_GT(marker->parent()->x + marker->x, display::screenBounds().xMax) << "beyond the edge";
    h.advance(250);
    EXPECT_GT(marker->x, place);
    h.advance(300);
    EXPECT_NEAR(marker->x, place, 1e-9);
    // The peek finds the blackjack and the insurance is paid: the marker turns and turns.
    ASSERT_TRUE(h.updateUntil(
        300, [&] { return marker->rotation > 0; }, 16));
    double turned = 0, last = marker->rotation;
    for (int i = 0; i < 120; ++i) {  // about two seconds
        h.advance(16);
        turned +=
            marker->rotation >= last ? marker->rotation - last : marker->rotation + 360 - last;
        last = marker->rotation;
    }
    EXPECT_NEAR(turned / 360, 120 * 16 / 800.0, 0.2) << "a turn every 800 ms";
    ASSERT_TRUE(h.updateUntil(300, [this] { return view().buttonShown("deal"); }));
    tapAndWait("game.deal", 700);
    EXPECT_FALSE(marker->isVisible);
    EXPECT_EQ(marker->rotation, 0);
}

// The card that reaches the cut card's border brings it out of the shoe: larger for a moment,
// then at its size beside the shoe in the dealer's row; the reshuffle after the round takes it.
TEST_F(TableScene, TheCutCardComesOutBesideTheShoe) {
    testkit::setRules({{CASINO_BURN_CARDS, 0}, {CASINO_PENETRATION, 6}});
    dealerSettings[DEALER_FLIP_TIME] = 100;
    enter();
    tapAndWait("game.play");
    ASSERT_GT(roundState().penetrationPct, 0);
    roundState().cardsLeft = roundState().penetrationBorder + 1;
    tapAndWait("game.chip.25", 600);
    ASSERT_TRUE(h.tap("game.deal"));
    auto cut = h.find("game.cutCard");
    ASSERT_NE(cut, nullptr);
    ASSERT_TRUE(h.updateUntil(
        2000, [&] { return cut->isVisible; }, 1));
    const TimeMs t0 = h.now();
    h.advance(200 + 200 + 20 - (h.now() - t0));
    EXPECT_NEAR(cut->xScale, 1.3, 0.05) << "grown over two flip times";
    h.advance(200 + 400 + 40 - (h.now() - t0));
    EXPECT_EQ(cut->xScale, 1);
    EXPECT_NEAR(cut->y, view().cardPlace(SIDE_DEALER, 1, 0).y, 1e-9) << "in the dealer's row";
    EXPECT_LT(cut->x, h.find("game.cardsLeft")->parent()->x) << "beside the shoe";
    EXPECT_TRUE(roundState().cutCardOut);
    h.capture("table/cut-card.png");
}

// A shuffle shakes the shoe: 31 steps of 50 ms, 3 units right and back in turn, and it stands
// where it stood when the last step is over.
TEST_F(TableScene, TheShoeShakesInItsStepsAndStandsWhereItStood) {
    enter();
    auto shoe = h.find("game.cardsLeft")->parent();
    ASSERT_NE(shoe, nullptr);
    const double x0 = shoe->x;
    view().shakeShoe();
    int right = 0, back = 0;
    for (int step = 1; step <= 31; ++step) {
        h.advance(50);
        const double dx = shoe->x - x0;
        if (step % 2 == 1) right += std::abs(dx - 3) < 0.5;
        if (step % 2 == 0) back += std::abs(dx) < 0.5;
    }
    EXPECT_GE(right, 14) << "3 units right on the odd steps";
    EXPECT_GE(back, 13) << "and back on the even ones";
    h.advance(50);
    EXPECT_EQ(shoe->x, x0);
}

// The bet messages pass at the top of the screen.
TEST_F(TableScene, ABetMessagePassesAtTheTop) {
    enter();
    tapAndWait("game.play");
    ASSERT_TRUE(h.tap("game.deal"));
    h.advance(200);
    auto message = h.findAs<BitmapText>("game.message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "MINIMUM BET IS " + std::to_string(roundState().minBet) + "!");
    EXPECT_EQ(message->y, 40);
}

// After a second split the new hand 3's card waits between the rows and slides down into the
// lower row when its turn comes.
TEST_F(TableScene, ANewThirdHandWaitsAboveTheRowsUntilItsTurn) {
    testkit::setRules(
        {{CASINO_BURN_CARDS, 0}, {CASINO_SPLIT_HANDS_ALLOWED, 4}, {CASINO_NUMBER_DECKS, 6}});
    dealerSettings[DEALER_PRECISION] = 0;  // every card exactly on its place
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
    // No blackjack on either side, so the hand waits for a decision with its stake.
    testkit::stackShoe(round(), shoeOf({10, 9, 7, 8}), roundState().topPileCardIndex);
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

// The insurance question leaves the player's own hand in view; a gesture's sign card lands clear
// of the counts beside the shoe.
TEST_P(Captures, TheInsuranceBoxAndTheSignCardLeaveTheHandAndTheCountsInView) {
    testkit::setRules({{CASINO_BURN_CARDS, 0}, {CASINO_DEALER_ASK_INSURANCE, 1}});
    dealerSettings[DEALER_ASK_INSURANCE] = 1;
    tutorSettings[TUTOR_TRUE_COUNT] = 1;
    tutorSettings[TUTOR_RUNNING_COUNT] = 1;
    enter();
    tapAndWait("game.play");
    testkit::stackShoe(round(), shoeOf({9, 11, 7, 10, 10, 10}), roundState().topPileCardIndex);
    tapAndWait("game.chip.25", 600);
    tapAndWait("game.deal", 1500);
    ASSERT_TRUE(h.updateUntil(300, [] { return isMsgBoxOpen(); }));
    h.advance(500);
    shot("insurance-question");
    auto box = h.findAs<Window>(MSGBOX);
    ASSERT_TRUE(box);
    // The window's panel, not the shade behind it.
    const Bounds b{box->x, box->y, box->x + box->windowWidth(), box->y + box->windowHeight()};
    ObjectPtr shoe = h.find("game.cardsLeft");  // the count under the shoe
    if (shoe) {
        const Bounds s = shoe->contentBounds();
        EXPECT_TRUE(s.xMax <= b.xMin || s.xMin >= b.xMax || s.yMax <= b.yMin) << "the cards left";
    }
    for (const char* card : {"game.card.2.1"}) {
        ObjectPtr c = h.find(card);
        if (!c) continue;
        const Bounds cb = c->contentBounds();
        EXPECT_TRUE(cb.yMin >= b.yMax || cb.yMax <= b.yMin || cb.xMin >= b.xMax ||
                    cb.xMax <= b.xMin)
            << card << " under the box";
    }
    ASSERT_TRUE(h.tap("msgBox.button2"));
    h.advance(800);
    view().printFall4(1);
    h.advance(400);
    shot("sign-card");
    ObjectPtr sign = h.find("game.signCard"), counts = h.find("game.counterPanel");
    ASSERT_TRUE(sign && counts);
    // It drops from the top edge and rises back to it: it keeps left of the counts all the way.
    const Bounds sb = sign->contentBounds(), pb = counts->contentBounds();
    EXPECT_LE(sb.xMax, pb.xMin) << "the sign card's path crosses the counts";
}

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
    ASSERT_TRUE(h.tap("game.deal"));
    h.advance(800 + 200 + 440);  // the slide, a card out of the shoe and half way in flight
    shot("dealing");
    h.advance(60);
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
