// The table's strategy-chart and counting-state overlays, opened over a plain scene with a round
// set up by the test, on the real app headless.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/deck.h"
#include "common/msg_box.h"
#include "engine/display.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "screens/frame.h"
#include "start/entry.h"
#include "store/stored_tables.h"
#include "support/harness.h"
#include "support/round_fakes.h"
#include "table/overlays.h"
#include "table/rules.h"

using namespace bj;
using namespace engine;

namespace {

// Runs the real app in a harness with a bare screen at the bottom, and hands the overlays a round
// built by the test, not one played at a table. A test first sets the rules, which also builds the
// chart, then opens an overlay and reads its tiles by name. Taps, drags and the back button go
// through the harness, and the clock must be advanced before their effect is checked. Settings and
// the overlay flag are globals shared with the app, so the tests read results from them too.
constexpr SceneId PLAIN{"plainTable"};

class Plain : public Screen {
public:
    Plain() : Screen({.backdrop = Backdrop::Desk, .backButton = false}) {}
};

// The scene code creates the help screen, so the stub leaves its parameters in this global, where
// a test can read them after the overlay opens.
HelpParams lastHelp;
class HelpStub : public Screen {
public:
    HelpStub() : Screen({.backdrop = Backdrop::Desk}) {}

protected:
    void build() override { lastHelp = paramsAs<HelpParams>(); }
};

// The presenter's count display.
class CountPresenter : public testkit::ImmediatePresenter {
public:
    using ImmediatePresenter::ImmediatePresenter;
    // Both kinds of count go into one list, so a test can check the order of the calls as well as
    // their text.
    std::vector<std::string> shown;
    void printCountTrue(const std::string& text) override { shown.push_back("true " + text); }
    void printCountRun(int value) override { shown.push_back("run " + std::to_string(value)); }
};

struct Overlays : ::testing::Test {
    // The app must be running before the scenes are registered: the stub takes over SCENE_HELP,
    // and the plain screen becomes the one the overlays lie on. Derived fixtures pass another size
    // to test other screen shapes.
    explicit Overlays(int width = 1138, int height = 640) {
        h = std::make_unique<harness::Harness>(
            harness::HarnessOptions{.width = width, .height = height, .start = startApp});
        h->advance(20);
        scene::registerScene<Plain>(PLAIN);
        scene::registerScene<HelpStub>(SCENE_HELP);
        scene::gotoScene(PLAIN);
        h->advance(20);
        makeDeck(0);
        rig = std::make_unique<testkit::RoundRig<CountPresenter>>();
        round = rig->round.get();
    }
    // The round goes before the harness.
    ~Overlays() override { rig.reset(); }

    // The visit's rules and chart.
    void rules(const RuleInputs& in, int decks = 6) {
        // The deck count goes through the global casino settings, not through RuleInputs, so it is
        // set before the rules and the chart are built.
        casinoSettings[CASINO_NUMBER_DECKS].value = decks;
        round->rules = tableRulesFrom(in, 70, INSURANCE_PAYS);
        round->createBasicStrategy();
        round->initHand();
        round->bankroll = 1000;
        round->baseBet = 10;
    }
    // Gives the first text among the group's direct children. A missing tile or one without text
    // gives a marker in brackets, so a comparison fails with a readable value and does not crash.
    std::string textOf(const std::string& name) const {
        auto g = h->findAs<Group>(name);
        if (!g) return "(none)";
        for (std::size_t i = 0; i < g->numChildren(); ++i)
            if (auto t = std::dynamic_pointer_cast<Text>(g->child(i))) return t->text();
        return "(no text)";
    }
    // The background is taken to be the first child, so the group must not be empty. An unknown
    // name gives a default colour. Channels run from 0 to 1, which is why the tests multiply by
    // 255.
    engine::Color fillOf(const std::string& name) const {
        auto g = h->findAs<Group>(name);
        return g ? g->child(0)->fill : engine::Color{};
    }
    // Works for either overlay, as both take the round and a callback for closing. The callback
    // counts, so a test can tell one call from two; the advance lets the opening finish before
    // tiles are read or tapped.
    void open(void (*show)(RoundEngine&, std::function<void()>)) {
        show(*round, [this] { ++closed; });
        h->advance(320);
    }

    std::unique_ptr<harness::Harness> h;
    std::unique_ptr<testkit::RoundRig<CountPresenter>> rig;
    // Borrowed from rig, which owns the round; it dangles once rig is reset.
    testkit::TestRound* round = nullptr;
    int closed = 0;
};

// Rows and columns count from 1, so cell(3, 4) is "BSChart.cell.3.4".
std::string cell(int r, int c) {
    return "BSChart.cell." + std::to_string(r) + "." + std::to_string(c);
}

// ---------------------------------------------------------------- the chart

// Every tile shows the cell of the chart the tutor judges with: a two-card hand of each row
// against each up card gets the code of its tile.
TEST_F(Overlays, ChartRowsAreTheTutorsChart) {
    RuleInputs in;
    in.surrenderOptions = 4;
    in.dealerHitsOnSoft17 = 1;
    in.doubledownOn = 2;
    rules(in, 1);
    open(showStrategyChart);
    ASSERT_EQ(scene::topOverlay(), SCENE_BS_CHART);
    EXPECT_EQ(Global.overlayOn, 1);
    for (int r = 1; r <= CHART_ROWS; ++r) {
        EXPECT_EQ(textOf("BSChart.row." + std::to_string(r)), chartRowLabel(r));
        for (int c = 1; c <= CHART_COLUMNS; ++c)
            ASSERT_EQ(textOf(cell(r, c)), chartCodeLabel[round->b.at(r, c)]) << r << "," << c;
    }
    EXPECT_EQ(textOf("BSChart.row.31"), "A,A");
    // Two cards of each row (hard 5..17, soft A,2..A,9, pairs 2,2..A,A) against each up card.
    auto cardsOf = [](int r) -> std::pair<int, int> {
        // Row 8 is hard 12 as 2 and 10. From 13 on, a 2 would need an 11, which is an ace and
        // makes the hand soft, so a 10 is used: row 9 is 10 and 3, row 13 is 10 and 7.
        if (r <= 13) return r + 4 <= 12 ? std::pair{2, r + 2} : std::pair{10, r - 6};
        // Row 14 is A,2 and row 21 is A,9.
        if (r <= 21) return {11, r - 12};
        // Row 22 is 2,2 and row 30 is 10,10; aces are 11 here, so their pair in row 31 falls
        // outside the formula.
        if (r <= 30) return {r - 20, r - 20};
        return {11, 11};
    };
    for (int r = 1; r <= CHART_ROWS; ++r) {
        auto [a, b] = cardsOf(r);
        if (r == 6) a = 3, b = 7;  // 10 without a pair of fives
        for (int c = 1; c <= CHART_COLUMNS; ++c) {
            // Columns 1 to 9 are the up cards 2 to 10, and column 10 is the ace, valued 11.
            const int up = c == 10 ? 11 : c + 1;
            // The up card comes first. The 5 behind it stays the same in every column, so only the
            // up card changes along a row.
            round->hand(SIDE_DEALER, 1).cardNumber = {cardId(1, 1, up), cardId(1, 2, 5)};
            // The cards are written straight into the hand without being dealt, so each hand is
            // valued again before the chart is asked.
            round->handValue(SIDE_DEALER, 1);
            round->hand(SIDE_PLAYER, 1).cardNumber = {cardId(2, 3, a), cardId(3, 3, b)};
            round->handValue(SIDE_PLAYER, 1);
            // currentChartCode takes no hand, so the current one must point at the hand just
            // filled.
            round->currentHand = 1;
            EXPECT_EQ(chartCodeLabel[round->currentChartCode()], textOf(cell(r, c)))
                << "row " << r << " column " << c;
        }
    }
}

TEST_F(Overlays, CharlieTilesWearTheirLegendColours) {
    RuleInputs in;
    in.charlie = 2;
    rules(in);
    open(showStrategyChart);
    // The colours are checked only on tiles with these labels. The counters prove that at least
    // one such tile was found; without them a chart with neither label would pass.
    int s3 = 0, s4 = 0;
    for (int r = 1; r <= CHART_ROWS; ++r)
        for (int c = 1; c <= CHART_COLUMNS; ++c) {
            const std::string label = textOf(cell(r, c));
            const engine::Color f = fillOf(cell(r, c));
            if (label == "S3") {
                ++s3;
                EXPECT_NEAR(f.r * 255, 252, 0.5);
                EXPECT_NEAR(f.g * 255, 76, 0.5);
            }
            if (label == "S4") {
                ++s4;
                EXPECT_NEAR(f.r * 255, 249, 0.5);
                EXPECT_NEAR(f.g * 255, 129, 0.5);
            }
        }
    EXPECT_GT(s3 + s4, 0);
    EXPECT_EQ(textOf("BSChart.legend.8"), "S3 - S with 2-3, H with 4+ cards");
    // The legend's tile has the same green value as the S3 cells, 76.
    EXPECT_NEAR(fillOf("BSChart.legend.8").g * 255, 76, 0.5);
}

TEST_F(Overlays, LegendSlidesOnceAndTheWheelScrolls) {
    rules({});
    open(showStrategyChart);
    auto legend = h->find("BSChart.legend");
    // The starting place is kept because the slide is checked as a distance from it, 500 out and
    // then back.
    const double in = legend->x;
    h->tap("BSChart.legendTab");
    h->advance(100);
    h->tap("BSChart.legendTab");  // still sliding: ignored
    h->advance(600);
    // Exactly one slide: had the second tap counted, the legend would not rest at this distance.
    EXPECT_DOUBLE_EQ(legend->x, in + 500);
    ASSERT_FALSE(h->capture("bschart_legend_1138x640.png").empty());
    h->tap("BSChart.legendTab");
    h->advance(600);
    EXPECT_DOUBLE_EQ(legend->x, in);

    auto scroll = h->findAs<ScrollView>("BSChart.scroll");
    ASSERT_TRUE(scroll);
    h->wheel(500, 400, -5);
    h->advance(300);
    // The content moves up under the view, so a scroll down makes contentY negative.
    EXPECT_LT(scroll->contentY(), 0);
}

TEST_F(Overlays, ChartBackClosesAndTellsTheTable) {
    rules({});
    open(showStrategyChart);
    ASSERT_FALSE(h->capture("bschart_1138x640.png").empty());
    h->pressBack();
    h->advance(400);
    EXPECT_TRUE(scene::topOverlay().empty());
    // The flag was 1 while the chart was open; closing must clear it as well as call back once.
    EXPECT_EQ(Global.overlayOn, 0);
    EXPECT_EQ(closed, 1);
}

// ---------------------------------------------------------------- the counting state

struct CountingState : Overlays {
    CountingState() {
        readTutorSettings();
        // Kept between reading the store and overwriting the setting in memory, so the switching
        // test can later compare the store with it.
        storedSystem = tutorSettings[TUTOR_COUNTING_SYSTEM];
        tutorSettings[TUTOR_COUNTING_SYSTEM] = 4;
        tutorSettings[TUTOR_RUNNING_COUNT] = 1;
        tutorSettings[TUTOR_TRUE_COUNT] = 1;
        rules({});
        // Mostly small cards, so that the systems' counts differ and run positive.
        for (int v : {2, 3, 4, 5, 6, 5, 4, 3, 2, 7, 10, 14, 6, 5, 3}) round->countCard(v);
        // Drops anything printed while the cards were counted, so that a test sees only what its
        // own taps cause.
        rig->presenter.shown.clear();
        open(showCountingState);
    }
    std::string line(int l, const std::string& part) const {
        return textOf("countingState.line." + std::to_string(l) + "." + part);
    }
    double storedSystem = 0;
};

TEST_F(CountingState, ListsEverySystemTheChosenOneFirst) {
    ASSERT_EQ(scene::topOverlay(), SCENE_COUNTING_STATE);
    std::vector<int> order{4, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int l = 0; l < COUNT_SYSTEMS; ++l) {
        const int s = order[l];
        EXPECT_EQ(line(l, "caption"), settingsList[COUNTING_SYSTEM][s].caption) << l;
        EXPECT_EQ(line(l, "running"), std::to_string(round->countRun(s))) << l;
        // Unbalanced systems have no true count to show, so their tile holds an "x".
        EXPECT_EQ(line(l, "true"), isBalanced(s) ? std::to_string(round->countTrue(s)) : "x") << l;
    }
    for (int s : {2, 9, 13}) EXPECT_FALSE(isBalanced(s));
    EXPECT_NEAR(fillOf("countingState.line.0.caption").g * 255, 251, 0.5);
    EXPECT_NEAR(fillOf("countingState.line.1.caption").b * 255, 210, 0.5);
    // The pale yellow tiles carry dark writing.
    for (const char* part : {"caption", "running", "true"}) {
        auto tile = h->findAs<Group>(std::string("countingState.line.1.") + part);
        ASSERT_TRUE(tile) << part;
        // The writing is the tile's last child, after its background.
        auto text = std::dynamic_pointer_cast<Text>(tile->child(tile->numChildren() - 1));
        ASSERT_TRUE(text) << part;
        // The three channels add up to 3 for white, so a sum below 1 means dark.
        EXPECT_LT(text->fill.r + text->fill.g + text->fill.b, 1) << part;
    }
    ASSERT_FALSE(h->capture("counting_state_1138x640.png").empty());
}

// No keeps everything; Yes switches what the table shows to system 9 (unbalanced: "x"), closes
// the overlay, and leaves the stored setting as it was.
TEST_F(CountingState, SwitchingChangesTheCountsShownNotTheStore) {
    const std::string nine = "countingState.line.8.caption";  // 4, 1, 2, 3, 5, 6, 7, 8, 9
    ASSERT_EQ(textOf(nine), settingsList[COUNTING_SYSTEM][9].caption);
    h->tap(nine);
    h->advance(100);
    ASSERT_TRUE(h->find(MSGBOX + ".button2"));
    // Button 2 is No. The overlay stays open and nothing is printed, so the same tile can be
    // tapped again below.
    h->tap(MSGBOX + ".button2");
    h->advance(300);
    EXPECT_EQ(scene::topOverlay(), SCENE_COUNTING_STATE);
    EXPECT_EQ(tutorSettings[TUTOR_COUNTING_SYSTEM], 4);
    EXPECT_TRUE(rig->presenter.shown.empty());

    h->tap(nine);
    h->advance(100);
    ASSERT_TRUE(h->find(MSGBOX + ".button1"));
    ASSERT_FALSE(h->capture("counting_state_confirm.png").empty());
    h->tap(MSGBOX + ".button1");
    h->advance(400);
    EXPECT_EQ(tutorSettings[TUTOR_COUNTING_SYSTEM], 9);
    // The table is told at once, the true count before the running count.
    EXPECT_EQ(rig->presenter.shown,
              (std::vector<std::string>{"true x", "run " + std::to_string(round->countRun(9))}));
    EXPECT_TRUE(scene::topOverlay().empty());
    EXPECT_EQ(closed, 1);
    // The store still holds the system it held.
    readTutorSettings();
    // Reading the store again replaces the 9 held in memory, so this compares what was really
    // saved.
    EXPECT_EQ(tutorSettings[TUTOR_COUNTING_SYSTEM], storedSystem);
}

TEST_F(CountingState, ADragScrollsAndAsksNothing) {
    auto scroll = h->findAs<ScrollView>("countingState.scroll");
    ASSERT_TRUE(scroll);
    // The drag starts on a tile whose tap would bring up the question, so it must be taken as a
    // scroll and not as a tap.
    h->drag("countingState.line.3.caption", 0, -120, 8, 160);
    h->advance(300);
    EXPECT_FALSE(h->find(MSGBOX));
    EXPECT_LT(scroll->contentY(), 0);
}

TEST_F(CountingState, InfoOpensTheCountingHelp) {
    ASSERT_TRUE(h->tap(BUTTON_INFO));
    h->advance(300);
    EXPECT_EQ(scene::topOverlay(), SCENE_HELP);
    EXPECT_EQ(lastHelp.url, "html/counting");
    EXPECT_TRUE(lastHelp.isOverlay);
    EXPECT_TRUE(lastHelp.needBackGround);
}

// The two overlays on a 4:3 screen.
struct SquareScreen : Overlays {
    SquareScreen() : Overlays(960, 720) {}
};

TEST_F(SquareScreen, BothOverlaysFit) {
    rules({});
    for (int v : {10, 11, 12, 13, 14, 10, 9}) round->countCard(v);
    open(showStrategyChart);
    ASSERT_FALSE(h->capture("bschart_960x720.png").empty());
    h->tap("BSChart.legendTab");
    h->advance(600);
    ASSERT_FALSE(h->capture("bschart_legend_960x720.png").empty());
    // The chart has to be closed, with time to finish, before the counting state is opened as the
    // top overlay.
    h->pressBack();
    h->advance(400);
    open(showCountingState);
    ASSERT_EQ(scene::topOverlay(), SCENE_COUNTING_STATE);
    ASSERT_FALSE(h->capture("counting_state_960x720.png").empty());
}

}  // namespace
