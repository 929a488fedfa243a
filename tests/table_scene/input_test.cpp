// The table's input besides its buttons, on the real app headless on the manual clock as an
// Android phone: taps on the felt (a double tap doubles), strokes on each screen, the shake at
// the thresholds its sensitivity gives, and the next-action countdown.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/msg_box.h"
#include "common/utils.h"
#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "screens/game.h"
#include "start/entry.h"
#include "support/harness.h"
#include "support/round_fakes.h"
#include "table/game_view.h"
#include "table/round.h"
#include "table/rules.h"
#include "table/table_input.h"
#include "table/table_view.h"

using namespace bj;
using namespace engine;
using harness::Harness;
using testkit::cardIdOf;

namespace {

// Dealt player, dealer, player, dealer (the hole card), then the draws.
const std::vector<int> ELEVEN_AGAINST_SEVENTEEN = {cardIdOf(6, 1), cardIdOf(10, 2), cardIdOf(5, 3),
                                                   cardIdOf(7, 4), cardIdOf(2, 1),  cardIdOf(3, 2),
                                                   cardIdOf(2, 3), cardIdOf(3, 4)};
// Player's cards are the first and third, 8 and 8, which makes the hand a pair that may split; the
// dealer's are the second and fourth, 10 and 7. The four low cards after them serve as draws.
const std::vector<int> EIGHTS_AGAINST_SEVENTEEN = {cardIdOf(8, 1), cardIdOf(10, 2), cardIdOf(8, 3),
                                                   cardIdOf(7, 4), cardIdOf(2, 1),  cardIdOf(3, 2),
                                                   cardIdOf(2, 3), cardIdOf(3, 4)};
// The player holds 20 and the dealer 17, so once the player stands neither hand needs a draw and
// four stacked cards are enough for the whole round.
const std::vector<int> TWENTY_AGAINST_SEVENTEEN = {cardIdOf(10, 1), cardIdOf(10, 2),
                                                   cardIdOf(12, 3), cardIdOf(7, 4)};

// Public: the stroke table's lambdas drive it.
class TableInputScene : public ::testing::Test {
public:
    // Settings are written only when the main menu is up, and before enter() opens the game. A
    // test that needs other values overwrites them before its own enter() call, or between steps
    // as the shake test does.
    void SetUp() override {
        ASSERT_TRUE(h.updateUntil(300, [] { return scene::currentScene() == SCENE_MAIN_MENU; }));
        info[INFO_ENTER_CASINO] = 1;
        info[INFO_BANKROLL] = 1000;
        // With no automatic bet a test has to lay its chip itself, which keeps the bankroll and
        // the bet predictable.
        interfaceSettings[INTERFACE_AUTOMATIC_BET] = 0;
        interfaceSettings[INTERFACE_INPUT_METHOD] = 2;
        interfaceSettings[INTERFACE_GESTURE_LINE] = 1;
        interfaceSettings[INTERFACE_GESTURE_TEXT] = 1;
        interfaceSettings[INTERFACE_PHONE_SHAKE] = 1;
        interfaceSettings[INTERFACE_SHAKE_SENSITIVITY] = 70;
        dealerSettings[DEALER_NEXT_DEAL] = 1;
    }
    // Must run before any other helper: round(), roundState() and can() all go through game, which
    // stays null until this sets it.
    void enter() {
        // Stacked shoes deal the stacked cards first: no burn cards; late surrender, so no
        // question interrupts the deal.
        testkit::setRules({{CASINO_BURN_CARDS, 0}, {CASINO_SURRENDER_OPTIONS, 4}});
        scene::gotoScene(SCENE_GAME);
        // The scene change is not finished when gotoScene returns, so this waits for the Game
        // object to appear, then gives the screen two more seconds before its state is read.
        ASSERT_TRUE(h.updateUntil(200, [] { return Game::current() != nullptr; }));
        h.advance(2000);
        game = Game::current();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(roundState().currentScreen, TableScreen::dealer);
    }
    RoundEngine& round() { return game->round(); }
    RoundState& roundState() { return testkit::RoundAccess::state(game->round()); }
    // A reference to the live state, not a snapshot, so a condition polled by updateUntil sees
    // each change.
    const RoundEngine::ActionState& can() { return roundState().actionState; }
    // A point on the felt of the screen shown, clear of the cards, chips and menu button.
    Point felt() const { return {display::contentCenterX() - 200, display::contentCenterY() + 40}; }
    // A stroke through these points relative to its start, centred on the felt.
    void stroke(const std::vector<Point>& offsets, TimeMs ms = 240) {
        // The start is moved back by half the end offset, so start and end lie evenly around the
        // felt point. An end of (200, 0) starts 100 left of it and finishes 100 right of it. The
        // offsets must not be empty, since back() is read and the time is divided by their count:
        // eight points in 240 ms give one move every 30 ms.
        const Point end = offsets.back();
        const Point o{felt().x - end.x / 2, felt().y - end.y / 2};
        h.touchDown(o.x, o.y);
        for (const Point& p : offsets) {
            h.advance(ms / static_cast<TimeMs>(offsets.size()));
            h.touchMove(o.x + p.x, o.y + p.y);
        }
        // The finger lifts where the last move left it, so the release adds no distance of its
        // own. The 50 ms that follow are all the time a stroke gives the game to react; a check
        // that needs longer has to wait itself.
        h.touchUp(o.x + offsets.back().x, o.y + offsets.back().y);
        h.advance(50);
    }
    // A straight stroke of length units in steps of 25.
    void straight(double dx, double dy) {
        std::vector<Point> points;
        // 200 units give eight steps of 25. Short strokes get fewer, longer steps: 60 and 70 both
        // truncate to two steps, of 30 and 35. The minimum of two makes sure that even a tiny
        // stroke has a move before its end.
        const int steps = std::max(2, static_cast<int>(std::hypot(dx, dy) / 25));
        for (int i = 1; i <= steps; ++i) points.push_back({dx * i / steps, dy * i / steps});
        stroke(points);
    }
    // Right and back: a swing that ends near its start.
    void swing() {
        // Twelve points: out to x = 150 at y = 0, then back to x = 0 at y = 4. The path is about
        // 300 units long while start and end are only 4 apart, which sets it apart from a straight
        // stroke.
        std::vector<Point> points;
        for (int i = 1; i <= 6; ++i) points.push_back({25.0 * i, 0});
        for (int i = 5; i >= 0; --i) points.push_back({25.0 * i, 4});
        stroke(points);
    }
    void tapFelt() {
        const Point o = felt();
        h.tap(o.x, o.y);
    }
    // Safe to call when the bet screen is already showing: the play button is tapped only from the
    // dealer's screen, and the final check rejects any other screen. The shake test relies on
    // this, as it comes here once directly and again through dealToDecision.
    void toBetScreen() {
        if (roundState().currentScreen == TableScreen::dealer) {
            ASSERT_TRUE(h.tap("game.play"));
            h.advance(1200);
        }
        ASSERT_EQ(roundState().currentScreen, TableScreen::bet);
    }
    void placeChip() {
        ASSERT_TRUE(h.tap("game.chip.25"));
        h.advance(600);
    }
    // From the dealer's screen to the first decision on a stacked shoe.
    void dealToDecision(const std::vector<int>& cards) {
        // A fatal assertion inside a helper returns from that helper only, so the wrapper is
        // needed to stop here as well when the screen was not reached.
        ASSERT_NO_FATAL_FAILURE(toBetScreen());
        // The shoe is stacked from the current top index, and before the deal button is tapped, so
        // the very next card dealt is the first of the list.
        testkit::stackShoe(round(), cards, roundState().topPileCardIndex);
        ASSERT_NO_FATAL_FAILURE(placeChip());
        ASSERT_TRUE(h.tap("game.deal"));
        // Being allowed to stand marks the end of the deal and the start of the player's turn. The
        // stacked hand must therefore leave a decision open; a natural 21 would not do.
        ASSERT_TRUE(h.updateUntil(300, [this] { return can().canStand; }));
        h.advance(100);
    }
    // Counts hand 1 only. The hand made by a split is hand 2, which the split cases look at
    // directly.
    int playerCards() {
        return static_cast<int>(roundState().tableHands[SIDE_PLAYER][1].cardNumber.size());
    }
    bool betweenRounds() { return can().canDeal && !can().canStand; }
    void waitBetweenRounds() {
        ASSERT_TRUE(h.updateUntil(600, [this] { return betweenRounds(); }));
    }
    std::string shownWord() {
        // Yields an empty string both when the text object does not exist and when it is blank, so
        // a refused stroke can be checked against "".
        auto t = h.findAs<BitmapText>("game.gestureText");
        return t ? t->text() : "";
    }

    // GoogleTest builds a new fixture for each test, so each one starts the app afresh under its
    // own harness.
    Harness h{{.profile = "android-phone", .width = 1138, .height = 640, .start = startApp}};
    Game* game = nullptr;
};

// ---- taps ----

struct TapCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    TimeMs gap;  // between the two taps
    bool doubled;
    std::string firstWord;
};

class Taps : public TableInputScene, public ::testing::WithParamInterface<TapCase> {};

// From 6 and 5, two quick taps double: one card, a 2, and the hand ends at three cards. Two slow
// taps hit twice, drawing the 2 and then the 3, for four cards and 16.
TEST_P(Taps, TwoTapsDoubleWithinTheWaitAndHitAfterIt) {
    const TapCase& c = GetParam();
    enter();
    dealToDecision(ELEVEN_AGAINST_SEVENTEEN);
    // The wait for a second tap matters only while the hand may double, so without this the two
    // cases would not differ.
    ASSERT_TRUE(can().canDD);
    tapFelt();
    h.advance(c.gap);
    if (!c.doubled) {
        // The lone tap hit once its wait was over; the hand may no longer double, so the
        // next tap hits at once.
        EXPECT_EQ(playerCards(), 3);
        EXPECT_EQ(shownWord(), upper(c.firstWord));
        ASSERT_TRUE(h.updateUntil(100, [this] { return can().canHit; }));
        EXPECT_FALSE(can().canDD);
    }
    tapFelt();
    // Outlasts the double tap wait, so a tap still being held back has been decided before the
    // word and the cards are read.
    h.advance(DOUBLE_TAP_MS + 50);
    if (c.doubled) {
        EXPECT_EQ(shownWord(), upper(c.firstWord));
    }
    ASSERT_TRUE(h.updateUntil(300, [&] { return playerCards() == (c.doubled ? 3 : 4); }));
    EXPECT_EQ(roundState().isDoubled[1], c.doubled);
    // The count has just been reached; another second would reveal a surplus card from a tap that
    // was acted on twice.
    h.advance(1000);
    EXPECT_EQ(playerCards(), c.doubled ? 3 : 4) << "one action per tap evaluation";
}

INSTANTIATE_TEST_SUITE_P(Table, Taps,
                         ::testing::Values(TapCase{"within300ms", 200, true, DOUBLEDOWN},
                                           TapCase{"slower", 400, false, HIT}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- shake ----

class Shake : public TableInputScene, public ::testing::WithParamInterface<int> {
protected:
    // One reading along one axis, its length that factor of the threshold.
    void reading(double factor) {
        // 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, so the reading's length
        // is exactly factor times the threshold. At 1.02 the larger component is only 0.816 of it,
        // so the shake registers only if the components are combined.
        AccelerometerEvent e;
        e.xInstant = factor * shakeThreshold(GetParam()) * 0.6;
        e.yInstant = factor * shakeThreshold(GetParam()) * 0.8;
        input::accelerometer(e);
        h.settle();
        h.advance(100);
    }
};

// Each screen is tried in one continuous session, with readings 2 percent below and above the
// threshold. The threshold comes from shakeThreshold itself, so the test follows that function
// rather than fixed numbers.
TEST_P(Shake, EachScreenActsOnlyAboveTheThresholdOfTheSensitivity) {
    interfaceSettings[INTERFACE_SHAKE_SENSITIVITY] = GetParam();
    enter();
    const double start = roundState().bankroll;
    // The dealer's screen: nothing, whatever the action.
    interfaceSettings[INTERFACE_PHONE_SHAKE] = 2;
    reading(1.02);
    EXPECT_EQ(roundState().currentScreen, TableScreen::dealer);
    // The bet screen: the bet goes back to the tray, whatever the action.
    interfaceSettings[INTERFACE_PHONE_SHAKE] = 1;
    toBetScreen();
    placeChip();
    EXPECT_EQ(roundState().bankroll, start - 25);
    reading(0.98);
    EXPECT_EQ(roundState().bankroll, start - 25);
    reading(1.02);
    EXPECT_EQ(roundState().bankroll, start);
    EXPECT_EQ(roundState().handBets[1], 0);
    // The table screen: the chosen action, when it is allowed.
    interfaceSettings[INTERFACE_PHONE_SHAKE] = 2;
    // The shake has just returned the chip, so this lays a new one from the bet screen before
    // dealing.
    dealToDecision(ELEVEN_AGAINST_SEVENTEEN);
    reading(0.98);
    EXPECT_EQ(playerCards(), 2);
    reading(1.02);
    // Waits for the decision to reopen as well as for the third card, since the next shake is to
    // stand and needs a hand that may. The hand is 6, 5 and 2, or 13, so it is still in play.
    ASSERT_TRUE(h.updateUntil(200, [this] { return playerCards() == 3 && can().canStand; }));
    interfaceSettings[INTERFACE_PHONE_SHAKE] = 3;
    reading(0.98);
    EXPECT_TRUE(can().canStand);
    reading(1.02);
    EXPECT_FALSE(can().canStand) << "stood";
    EXPECT_EQ(playerCards(), 3);
    waitBetweenRounds();
}

INSTANTIATE_TEST_SUITE_P(Sensitivities, Shake, ::testing::Values(100, 70, 1),
                         [](const auto& info) { return std::to_string(info.param); });

// ---- strokes ----

enum class At { dealer, bet, decision, pairDecision, betweenRounds };

// The stroke and the check are separate functions so that the test can first bring the game to the
// screen named by at, then run both on the same fixture.
struct StrokeCase {
    const char* name;
    At at;
    std::function<void(TableInputScene&)> stroke;
    std::function<void(TableInputScene&)> check;
};

class Strokes : public TableInputScene, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(Strokes, EachScreenGivesTheStrokesAction) {
    const StrokeCase& c = GetParam();
    enter();
    switch (c.at) {
        case At::dealer:
            break;
        case At::bet:
            toBetScreen();
            // Does the first half of dealToDecision and stops before the deal button, because
            // dealing is what the stroke has to do.
            testkit::stackShoe(round(), ELEVEN_AGAINST_SEVENTEEN, roundState().topPileCardIndex);
            placeChip();
            break;
        case At::decision:
            dealToDecision(ELEVEN_AGAINST_SEVENTEEN);
            break;
        case At::pairDecision:
            dealToDecision(EIGHTS_AGAINST_SEVENTEEN);
            break;
        case At::betweenRounds:
            dealToDecision(TWENTY_AGAINST_SEVENTEEN);
            // Stands on 20 by a stroke, which ends the player's turn so the round can settle.
            straight(200, 0);
            waitBetweenRounds();
            // Being able to deal comes before the table has come to rest; the extra time lets the
            // caption reach DEAL, which the next line requires before any stroke is tried.
            h.advance(1500);
            ASSERT_EQ(upper(roundState().dealCaption), upper(DEAL));
            break;
    }
    // Nothing waits between the two calls, so a check sees the state about 50 ms after the finger
    // lifts.
    c.stroke(*this);
    c.check(*this);
}

using S = TableInputScene;
auto onScreen(TableScreen screen) {
    return [screen](S& t) {
        t.h.advance(1500);
        EXPECT_EQ(t.roundState().currentScreen, screen);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Table, Strokes,
    ::testing::Values(
        StrokeCase{"dealerUpPlays", At::dealer, [](S& t) { t.straight(0, -200); },
                   onScreen(TableScreen::bet)},
        StrokeCase{"dealerShortUpDoesNothing", At::dealer, [](S& t) { t.straight(0, -60); },
                   onScreen(TableScreen::dealer)},
        StrokeCase{"betDownDeals", At::bet, [](S& t) { t.straight(0, 200); },
                   [](S& t) {
                       // The deal takes time, so the check waits for the first decision before it
                       // counts cards.
                       ASSERT_TRUE(t.h.updateUntil(300, [&] { return t.can().canStand; }));
                       EXPECT_EQ(t.roundState().currentScreen, TableScreen::table);
                       EXPECT_EQ(t.playerCards(), 2);
                   }},
        StrokeCase{"betShortDownDoesNothing", At::bet, [](S& t) { t.straight(0, 70); },
                   onScreen(TableScreen::bet)},
        StrokeCase{"rightStands", At::decision, [](S& t) { t.straight(200, 0); },
                   [](S& t) {
                       EXPECT_EQ(t.shownWord(), upper(STAND));
                       EXPECT_FALSE(t.can().canStand);
                       EXPECT_EQ(t.playerCards(), 2);
                   }},
        StrokeCase{"leftStands", At::decision, [](S& t) { t.straight(-200, 0); },
                   [](S& t) {
                       EXPECT_EQ(t.shownWord(), upper(STAND));
                       EXPECT_FALSE(t.can().canStand);
                   }},
        StrokeCase{"shortRightDoesNothing", At::decision, [](S& t) { t.straight(70, 0); },
                   [](S& t) {
                       // Half a second gives an unwanted action time to show itself before the
                       // hand is found unchanged.
                       t.h.advance(500);
                       EXPECT_TRUE(t.can().canStand);
                       EXPECT_EQ(t.shownWord(), "");
                   }},
        StrokeCase{"upSplitsAPair", At::pairDecision, [](S& t) { t.straight(0, -200); },
                   [](S& t) {
                       EXPECT_EQ(t.shownWord(), upper(SPLIT));
                       ASSERT_TRUE(t.h.updateUntil(300, [&] {
                           // Hand 2 is filled only when the pair has been split in two.
                           return !t.roundState().tableHands[SIDE_PLAYER][2].cardNumber.empty();
                       }));
                   }},
        StrokeCase{"upWithoutAPairRefusesTheSplit", At::decision, [](S& t) { t.straight(0, -200); },
                   [](S& t) {
                       // 6 and 5 are no pair, so the stroke must leave the decision open, show no
                       // word and create no second hand.
                       EXPECT_TRUE(t.can().canStand);
                       EXPECT_EQ(t.shownWord(), "");
                       EXPECT_TRUE(t.roundState().tableHands[SIDE_PLAYER][2].cardNumber.empty());
                   }},
        StrokeCase{"swingAsksToSurrender", At::decision, [](S& t) { t.swing(); },
                   [](S& t) {
                       EXPECT_TRUE(isMsgBoxOpen());
                       // The hand is still open because the swing only asks; surrender would take
                       // an answer to the box.
                       EXPECT_TRUE(t.can().canStand);
                   }},
        StrokeCase{"upBetweenRoundsGoesToBet", At::betweenRounds, [](S& t) { t.straight(0, -200); },
                   [](S& t) {
                       // The word is read before onScreen lets another second and a half pass.
                       EXPECT_EQ(t.shownWord(), upper(BET));
                       onScreen(TableScreen::bet)(t);
                   }},
        StrokeCase{"downBetweenRoundsSlidesToTheDealer", At::betweenRounds,
                   [](S& t) { t.straight(0, 200); },
                   [](S& t) {
                       EXPECT_EQ(t.shownWord(), "");
                       onScreen(TableScreen::dealer)(t);
                   }},
        StrokeCase{"leftBetweenRoundsDoesNothing", At::betweenRounds,
                   [](S& t) { t.straight(-200, 0); },
                   [](S& t) {
                       onScreen(TableScreen::table)(t);
                       EXPECT_TRUE(t.betweenRounds());
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the next-action countdown ----

std::string countdownShown(Harness& h) {
    auto t = h.findAs<BitmapText>("countdownSmall");
    return t ? t->text() : "";
}

// The sample times sit away from the moments of change, so the test does not depend on the exact
// tick. A start of 3 has changed to 2 by 1600 ms, to 1 by 2600 ms, and runs out between 3400 and
// 3600 ms.
TEST_F(TableInputScene, TheCountdownTicksOnceASecondAndActsOnce) {
    enter();
    auto& presenter = static_cast<GameView&>(game->tableView());
    int actions = 0;
    presenter.startNextActionCountdown(3, [&] { ++actions; });
    // A second start replaces the first: one text, one tick, one action.
    presenter.startNextActionCountdown(3, [&] { ++actions; });
    // Both callbacks raise the same counter, so a surviving first countdown would show up as 2
    // actions instead of 1. The last row, at 6000 ms, shows that the action does not repeat.
    struct Seen {
        TimeMs at;
        const char* text;
        int actions;
    };
    TimeMs now = 0;
    for (Seen s : {Seen{0, "NEXT ACTION IN: 3 SEC", 0},
                   {600, "NEXT ACTION IN: 3 SEC", 0},
                   {1600, "NEXT ACTION IN: 2 SEC", 0},
                   {2600, "NEXT ACTION IN: 1 SEC", 0},
                   {3400, "NEXT ACTION IN: 1 SEC", 0},
                   {3600, "", 1},
                   {6000, "", 1}}) {
        // Times in the table count from the start, while advance takes a step, so only the
        // difference is passed: from 2600 to 3400 it is 800.
        h.advance(s.at - now);
        now = s.at;
        EXPECT_EQ(countdownShown(h), s.text) << s.at;
        EXPECT_EQ(actions, s.actions) << s.at;
    }
    // A cancel in between stops it.
    presenter.startNextActionCountdown(2, [&] { ++actions; });
    h.advance(1000);
    presenter.cancelNextActionCountdown();
    EXPECT_EQ(countdownShown(h), "");
    // Well past the two seconds the cancelled countdown had, so the counter still at 1 proves its
    // action was dropped.
    h.advance(5000);
    EXPECT_EQ(actions, 1);
}

// After a settlement the countdown deals the next round by itself; a deal in between stops it.
TEST_F(TableInputScene, TheCountdownAfterASettlementDealsTheNextRound) {
    // Both settings replace the fixture's values before enter(), so the table opens with them. The
    // automatic bet matters for the second round, where no chip is tapped.
    dealerSettings[DEALER_NEXT_DEAL] = 2;
    interfaceSettings[INTERFACE_AUTOMATIC_BET] = 1;
    enter();
    dealToDecision(TWENTY_AGAINST_SEVENTEEN);
    straight(200, 0);
    ASSERT_TRUE(h.updateUntil(600, [this] { return countdownShown(h) != ""; }));
    EXPECT_EQ(countdownShown(h), "NEXT ACTION IN: 2 SEC");
    // A copy, because the live hand is replaced by the next deal and the comparison below needs
    // the old cards.
    const std::vector<int> settled = roundState().tableHands[SIDE_PLAYER][1].cardNumber;
    ASSERT_TRUE(h.updateUntil(200, [this] { return countdownShown(h) == ""; }));
    // The next round is dealt on the table screen without a touch.
    ASSERT_TRUE(h.updateUntil(300, [&] {
        const auto& now = roundState().tableHands[SIDE_PLAYER][1].cardNumber;
        // The settled hand also has two cards, so the size alone would pass at once; the cards
        // must differ too.
        return now.size() == 2 && now != settled;
    }));
    EXPECT_EQ(roundState().currentScreen, TableScreen::table);
}

}  // namespace
