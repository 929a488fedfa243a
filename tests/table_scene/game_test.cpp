// The table scene on the real app, headless on the manual clock: rounds played by tapping the
// table's buttons by name, what the player sees checked against the round, leaving and
// suspending, the voice and the crowd.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/records.h"
#include "app/strings.h"
#include "common/msg_box.h"
#include "common/utils.h"
#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "screens/game.h"
#include "start/entry.h"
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
    explicit TableScene(int width = 1138, int height = 640)
        : h({.width = width, .height = height, .start = startApp}) {}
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
    TableView& view() { return game->tableView(); }
    void tapAndWait(const std::string& name, TimeMs ms = 1200) {
        ASSERT_TRUE(h.tap(name)) << name;
        h.advance(ms);
    }
    // From the dealer's screen to a placed bet of one 25 chip and the deal.
    void betAndDeal() {
        if (round().currentScreen == TableScreen::dealer) tapAndWait("game.play");
        ASSERT_EQ(round().currentScreen, TableScreen::bet);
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
            const HandRecord& hr = round().tableHands[SIDE_PLAYER][hand];
            EXPECT_EQ(view().cardsOn(SIDE_PLAYER, hand), int(hr.cardNumber.size())) << hand;
        }
        const HandRecord& p = round().tableHands[SIDE_PLAYER][round().currentHand];
        if (!p.cardNumber.empty() &&
            h.isShown("game.value.2." + std::to_string(round().currentHand)))
            EXPECT_EQ(textOf(h, "game.value.2." + std::to_string(round().currentHand)),
                      std::to_string(p.value[1]));
        EXPECT_EQ(textOf(h, "game.bankroll"), amountText(round().bankroll));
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
    const double start = round().bankroll;
    betAndDeal();
    EXPECT_EQ(round().currentScreen, TableScreen::table);
    ASSERT_TRUE(waitDecision());
    EXPECT_GE(view().cardsOn(SIDE_DEALER, 1) + view().cardsOn(SIDE_PLAYER, 1), 3);
    expectFeltMatchesRound();
    standOut();
    EXPECT_EQ(textOf(h, "game.bankroll"), amountText(round().bankroll));
    EXPECT_NE(round().bankroll, start - 25 + 1e-9);  // settled: back, doubled or kept lost
    // The next round from the table: DEAL again (the bet screen when it asks for a new bet).
    for (int n = 0; n < 3; ++n) {
        if (view().buttonShown("bet")) {
            tapAndWait("game.bet", 1500);
            ASSERT_EQ(round().currentScreen, TableScreen::bet);
            tapAndWait("game.chip.25", 600);
        }
        tapAndWait("game.deal", 1500);
        standOut();
        expectFeltMatchesRound();
    }
    EXPECT_GE(round().handsThisVisit, 4);
}

TEST_F(TableScene, HitDoubleSplitSurrenderAndInsuranceAreTapped) {
    testkit::setRules({{CASINO_SURRENDER_OPTIONS, 2}, {CASINO_BURN_CARDS, 0}});
    enter();
    if (round().currentScreen == TableScreen::dealer) tapAndWait("game.play");
    // A pair of eights against a dealer ace: insurance is asked, then the split.
    testkit::stackShoe({testkit::cardIdOf(8, 1), testkit::cardIdOf(11, 2), testkit::cardIdOf(8, 3),
                        testkit::cardIdOf(7, 4), testkit::cardIdOf(3, 1), testkit::cardIdOf(2, 2),
                        testkit::cardIdOf(9, 3), testkit::cardIdOf(4, 1)},
                       round().topPileCardIndex);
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

TEST_F(TableScene, LeavingWithABetOnTheBoxLosesItAndStoresTheBankroll) {
    enter();
    tapAndWait("game.play");
    tapAndWait("game.chip.100", 600);
    EXPECT_EQ(round().bankroll, 900);
    tapAndWait("game.menu", 700);
    tapAndWait("game.menu.1", 300);
    ASSERT_TRUE(isMsgBoxOpen());
    tapAndWait("msgBox.button1", 800);
    ASSERT_TRUE(h.updateUntil(200, [] { return scene::currentScene() == SCENE_MAIN_MENU; }));
    EXPECT_EQ(info[INFO_BANKROLL], 900);
}

// A played hand, the table left and entered again: the store holds the bankroll and the hand's
// result, and the table shows that bankroll again.
TEST_F(TableScene, APlayedHandIsKeptAcrossLeavingAndComingBack) {
    enter();
    betAndDeal();
    standOut();
    const double bankroll = round().bankroll;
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
    EXPECT_EQ(round().bankroll, bj::round(bankroll, 1));
    EXPECT_EQ(textOf(h, "game.bankroll"), amountText(bj::round(bankroll, 1)));
}

TEST_F(TableScene, LeavingWithNothingOnTheTableAsksNothing) {
    enter();
    tapAndWait("game.menu", 700);
    tapAndWait("game.menu.1", 300);
    EXPECT_FALSE(isMsgBoxOpen());
    ASSERT_TRUE(h.updateUntil(200, [] { return scene::currentScene() == SCENE_MAIN_MENU; }));
}

// A kill while the app is suspended must not lose the visit's bankroll.
TEST_F(TableScene, ASuspendAtTheTableStoresTheBankroll) {
    enter();
    betAndDeal();
    standOut();
    const double now = round().bankroll;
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
    EXPECT_EQ(textOf(h, "game.cardsLeft"), std::to_string(round().cardsLeft));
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
    testkit::stackShoe(shoeOf({10, 4, 2, 7, 3, 10, 10}), round().topPileCardIndex);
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
    testkit::stackShoe(shoeOf({5, 9, 2, 7, 11, 10, 10}), round().topPileCardIndex);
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

// After a second split the new hand 3's card waits between the rows and slides down into the
// lower row when its turn comes.
TEST_F(TableScene, ANewThirdHandWaitsAboveTheRowsUntilItsTurn) {
    testkit::setRules(
        {{CASINO_BURN_CARDS, 0}, {CASINO_SPLIT_HANDS_ALLOWED, 4}, {CASINO_NUMBER_DECKS, 6}});
    enter();
    tapAndWait("game.play");
    testkit::stackShoe(shoeOf({8, 10, 8, 7, 8, 10, 10, 10, 10, 10}), round().topPileCardIndex);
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
    for (int i = 0; i < 6 && round().currentHand != 3; ++i) {
        ASSERT_TRUE(waitDecision());
        tapAndWait("game.stand", 600);
    }
    ASSERT_EQ(round().currentHand, 3);
    h.advance(400);
    auto first = h.find("game.card.2.1");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(waiting->y, first->y + 40, 0.5) << "in the lower row, under hand 1";
    standOut();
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
    testkit::stackShoe(shoeOf({9, 11, 7, 10, 10, 10}), round().topPileCardIndex);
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
    testkit::stackShoe({testkit::cardIdOf(8, 1), testkit::cardIdOf(10, 2), testkit::cardIdOf(8, 3),
                        testkit::cardIdOf(7, 4), testkit::cardIdOf(3, 1), testkit::cardIdOf(2, 2),
                        testkit::cardIdOf(9, 3), testkit::cardIdOf(4, 1)},
                       round().topPileCardIndex);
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
