// The casino screens on the real app and a real store file: the career chooser, the custom casino
// list, the editor with its pickers, and the statistics and rules overlay.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <SDL.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/names.h"
#include "app/records.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/overlays.h"
#include "engine/display.h"
#include "engine/scene.h"
#include "engine/widget.h"
#include "screens/casinos.h"
#include "screens/frame.h"
#include "start/entry.h"
#include "store/casinos.h"
#include "store/db.h"
#include "store/stored_tables.h"
#include "support/harness.h"
#include "support/round_fakes.h"
#include "table/strategy.h"

using namespace bj;
using namespace engine;
using harness::Harness;

namespace {

const std::string CAREER = "careerMode.", LIST = "customCasino.", EDITOR = "customCasinoEditor.",
                  OVERLAY = "showWithScroll.";

std::string rule(int id) { return EDITOR + std::to_string(id); }

// What the table was opened with.
struct TableVisit {
    int casino = 0;
    std::vector<double> rules;
    std::string name;
};
std::vector<TableVisit> visits;
std::vector<HelpParams> helps;

std::vector<double> ruleValues() {
    std::vector<double> v;
    for (const CasinoRule& r : casinoSettings) v.push_back(r.value);
    return v;
}

class TableStub : public Screen {
public:
    TableStub() : Screen({}) {}

protected:
    void build() override {
        visits.push_back({Global.chosenCasino, ruleValues(), casinoSettings[CASINO_NAME].text});
    }
};

class HelpStub : public Screen {
public:
    HelpStub() : Screen({.backdrop = Backdrop::Desk}) {}

protected:
    void build() override { helps.push_back(paramsAs<HelpParams>()); }
};

struct Casinos : ::testing::Test {
    Casinos() {
        visits.clear();
        helps.clear();
        h = std::make_unique<Harness>(harness::HarnessOptions{.start = startApp});
        scene::registerScene<TableStub>(SCENE_GAME);
        scene::registerScene<HelpStub>(SCENE_HELP);
        h->updateUntil(200, [] { return !scene::isChanging(); });
    }
    void show(SceneId id) {
        scene::gotoScene(id);
        h->advance(400);
        ASSERT_EQ(scene::currentScene(), id);
    }
    void tap(const std::string& name, TimeMs then = 400) {
        ASSERT_TRUE(h->tap(name)) << name;
        h->advance(then);
    }
    // Scrolls the editor's page so that the row's control is in view.
    void reveal(const std::string& name) {
        WidgetPtr w = widget::find(name);
        ASSERT_TRUE(w) << name;
        auto scroll = std::dynamic_pointer_cast<ScrollView>(w->parent()->parent()->ptr());
        ASSERT_TRUE(scroll);
        scroll->scrollToY(-(w->y - 200));
        h->settle();
    }
    void pick(int ruleId, int option) {
        reveal(rule(ruleId));
        tap(rule(ruleId), 100);
        tap(rule(ruleId) + ".window.list.row" + std::to_string(option), 100);
    }
    void typeName(const std::string& name) {
        reveal(rule(CASINO_NAME));
        tap(rule(CASINO_NAME), 50);
        for (int i = 0; i < 40; ++i) h->pressKey("Backspace");
        h->type(name);
        h->settle();
    }
    std::string text(const std::string& name) {
        auto t = h->findAs<Text>(name);
        return t ? t->text() : "(none)";
    }
    // A switch takes a tap on its knob (the widget's last part).
    void tapSwitch(const std::string& name) {
        auto sw = h->findAs<Group>(name);
        ASSERT_TRUE(sw) << name;
        engine::Point p = harness::Harness::centreOf(*sw->children().back());
        h->tap(p.x, p.y);
        h->advance(100);
    }
    std::string caption(const std::string& widgetName) {
        WidgetPtr w = widget::find(widgetName);
        return w ? w->caption() : "(none)";
    }
    // A rule's value as the store holds it.
    static std::string stored(int casino, int ruleId) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db.handle(),
                           "SELECT Value FROM CASINOSETTINGS WHERE CasinoID = ?1 AND RuleID = ?2",
                           -1, &s, nullptr);
        sqlite3_bind_int(s, 1, casino);
        sqlite3_bind_int(s, 2, ruleId);
        std::string v = "(no row)";
        if (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            v = t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(s, 0)) : "";
        }
        sqlite3_finalize(s);
        return v;
    }
    static double storedNumber(int casino, int ruleId) { return std::stod(stored(casino, ruleId)); }
    static int rowsOf(int casino) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db.handle(), "SELECT COUNT(*) FROM CASINOSETTINGS WHERE CasinoID = ?1",
                           -1, &s, nullptr);
        sqlite3_bind_int(s, 1, casino);
        sqlite3_step(s);
        int n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        return n;
    }
    // The rules the store holds for a casino, as readCasinoSettings gives them.
    static std::vector<double> storedRules(int casino) {
        auto keep = casinoSettings;
        readCasinoSettings(casino);
        std::vector<double> v = ruleValues();
        casinoSettings = keep;
        return v;
    }
    void capture(const std::string& name) {
        EXPECT_FALSE(h->capture("casinos/" + name + ".png").empty());
    }
    std::unique_ptr<Harness> h;
};

}  // namespace

// ---------------------------------------------------------------- career chooser

// The first tap on a logo chooses it (the title shows its name), the second plays it: the table
// opens at that casino under its stored rules.
TEST_F(Casinos, EachCareerCasinoIsChosenThenPlayedUnderItsRules) {
    for (int n = 1; n <= CAREER_CASINOS_COUNT; ++n) {
        SCOPED_TRACE(n);
        show(SCENE_CAREER_MODE);
        tap(CAREER + "logo" + std::to_string(n));
        EXPECT_EQ(Global.chosenCasino, n);
        for (int i = 1; i <= CAREER_CASINOS_COUNT; ++i) {
            auto logo = h->find(CAREER + "logo" + std::to_string(i));
            EXPECT_DOUBLE_EQ(logo->xScale, i == n ? 1.4 : 1);
            EXPECT_DOUBLE_EQ(logo->alpha, i == n ? 1 : 0.7);
        }
        tap(CAREER + "logo" + std::to_string(n));
        ASSERT_EQ(scene::currentScene(), SCENE_GAME);
        ASSERT_FALSE(visits.empty());
        EXPECT_EQ(visits.back().casino, n);
        EXPECT_EQ(visits.back().rules, storedRules(n));
    }
}

// Logo 3 then logo 5: only 5 is enlarged and named in the title; PLAY then plays 5.
TEST_F(Casinos, AnotherLogoMovesTheChoiceAndPlayPlaysIt) {
    show(SCENE_CAREER_MODE);
    auto title = [&] {
        for (const ObjectPtr& o : scene::sceneView(SCENE_CAREER_MODE)->children())
            if (auto t = std::dynamic_pointer_cast<Text>(o); t && t->fontSize() > 0)
                return t->text();
        return std::string();
    };
    EXPECT_EQ(title(), CHOOSE);
    tap(CAREER + "logo3");
    tap(CAREER + "logo5");
    EXPECT_EQ(title(), casinoList[5].name);
    EXPECT_DOUBLE_EQ(h->find(CAREER + "logo3")->xScale, 1);
    capture("chooser");
    tap(CAREER + "info");
    EXPECT_EQ(scene::topOverlay(), SCENE_SHOW_WITH_SCROLL);
    EXPECT_EQ(Global.SWSMode, 2);
    h->pressBack();
    h->advance(700);
    tap(CAREER + "play");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].casino, 5);
}

// After a challenge (casino 1's rules in memory, another casino still chosen) the chooser's PLAY
// starts the chosen casino with its own rules, so that the table's save on leaving writes that
// casino's rules under its own id.
TEST_F(Casinos, PlayAfterAChallengeStartsTheChosenCasinoWithItsOwnRules) {
    ASSERT_NE(storedRules(5), storedRules(1));
    Global.chosenCasino = 5;
    readCasinoSettings(1);
    show(SCENE_CAREER_MODE);
    tap(CAREER + "play");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].casino, 5);
    EXPECT_EQ(visits[0].rules, storedRules(5));
}

// ---------------------------------------------------------------- custom casino list and editor

// First run: the seeded casino 7 is the one row, selected and current. New makes a copy of casino
// 1 named "New Casino" with zero counters, stored under the next id, selected and current on the
// way back.
TEST_F(Casinos, NewStoresACopyOfTheFirstCasinoUnderTheNextId) {
    show(SCENE_CUSTOM_CASINO);
    EXPECT_EQ(Global.chosenCasino, 7);
    ASSERT_TRUE(h->find(LIST + "list.row1"));
    EXPECT_FALSE(h->find(LIST + "list.row2"));
    capture("list");
    tap(LIST + "new");
    ASSERT_EQ(scene::currentScene(), SCENE_CUSTOM_CASINO_EDITOR);
    EXPECT_EQ(caption(rule(CASINO_NAME)), NEW_CASINO);
    capture("editor-top");
    tap(EDITOR + "jump3", 800);
    capture("editor-advanced");
    h->pressBack();
    h->advance(400);
    ASSERT_EQ(scene::currentScene(), SCENE_CUSTOM_CASINO);
    EXPECT_EQ(Global.chosenCasino, 8);
    EXPECT_EQ(Global.editorMode, 0);
    EXPECT_EQ(rowsOf(8), CASINO_RULES_COUNT);
    EXPECT_EQ(stored(8, CASINO_NAME), NEW_CASINO);
    std::vector<double> expected = storedRules(1);
    expected[CASINO_HAND_PLAYED - 1] = expected[CASINO_BANKROLL - 1] = 0;
    EXPECT_EQ(storedRules(8), expected);
    EXPECT_EQ(casinoList[8].name, NEW_CASINO);
    EXPECT_TRUE(h->find(LIST + "list.row2.iconR")) << "the new row is selected";
    EXPECT_FALSE(h->find(LIST + "list.row1.iconR"));
}

// One rule of every type changed in the editor is stored, shown again on the next visit, and is
// what the table plays by: one deck, the dealer hitting soft 17, no double after a split, late
// surrender, the name exactly as typed.
TEST_F(Casinos, EveryRuleTypeIsStoredShownAgainAndPlayedAtTheTable) {
    show(SCENE_CUSTOM_CASINO);
    tap(LIST + "new");
    ASSERT_EQ(casinoSettings[CASINO_DEALER_HITS_ON_SOFT17].value, 0);
    ASSERT_EQ(casinoSettings[CASINO_DOUBLEDOWN_AFTER_SPLIT].value, 1);
    typeName("007");
    EXPECT_EQ(caption(rule(CASINO_NAME)), "007");
    reveal(rule(CASINO_NUMBER_DECKS));
    ASSERT_TRUE(h->drag(rule(CASINO_NUMBER_DECKS), -600, 0));
    EXPECT_EQ(text(rule(CASINO_NUMBER_DECKS) + ".caption"), "Number of decks (1)");
    reveal(rule(CASINO_DEALER_HITS_ON_SOFT17));
    tap(rule(CASINO_DEALER_HITS_ON_SOFT17), 300);
    reveal(rule(CASINO_DOUBLEDOWN_AFTER_SPLIT));
    tap(rule(CASINO_DOUBLEDOWN_AFTER_SPLIT), 300);
    pick(CASINO_SURRENDER_OPTIONS, 5);
    pick(CASINO_SURRENDER_OPTIONS, 4);
    h->pressBack();
    h->advance(400);
    int id = Global.chosenCasino;
    ASSERT_EQ(id, 8);
    EXPECT_EQ(stored(id, CASINO_NAME), "007");
    EXPECT_EQ(storedNumber(id, CASINO_NUMBER_DECKS), 1);
    EXPECT_EQ(storedNumber(id, CASINO_DEALER_HITS_ON_SOFT17), 1);
    EXPECT_EQ(storedNumber(id, CASINO_DOUBLEDOWN_AFTER_SPLIT), 0);
    EXPECT_EQ(storedNumber(id, CASINO_SURRENDER_OPTIONS), 4);

    // The next visit shows the stored values.
    tap(LIST + "edit");
    ASSERT_EQ(scene::currentScene(), SCENE_CUSTOM_CASINO_EDITOR);
    EXPECT_EQ(caption(rule(CASINO_NAME)), "007");
    EXPECT_EQ(text(rule(CASINO_NUMBER_DECKS) + ".caption"), "Number of decks (1)");
    EXPECT_TRUE(widget::findAs<Switch>(rule(CASINO_DEALER_HITS_ON_SOFT17))->isOn());
    EXPECT_FALSE(widget::findAs<Switch>(rule(CASINO_DOUBLEDOWN_AFTER_SPLIT))->isOn());
    EXPECT_EQ(caption(rule(CASINO_SURRENDER_OPTIONS)), "Late surrender");
    h->pressBack();
    h->advance(400);

    // The table's rule copy and chart.
    readCasinoSettings(id);
    testkit::RoundRig rig;
    rig.round->initVisit(false);
    rig.round->initTableRules();
    EXPECT_TRUE(rig.round->rules.h17);
    EXPECT_FALSE(rig.round->rules.dDownSplit);
    EXPECT_EQ(rig.round->rules.surrenderRule, 4);
    EXPECT_EQ(rig.round->decks(), 1);
    ChartRules expected = chartRulesOf(rig.round->rules, 1);
    EXPECT_EQ(expected.decks, 1);
    const StrategyChart& chart = rig.round->b;
    auto cell = [&](int row, int up) { return chart.at(row, upColumn(up)); };
    EXPECT_EQ(cell(hardRow(8), 5), action::D) << "one deck";
    EXPECT_EQ(cell(pairRow(2), 2), action::H) << "no double after split";
    EXPECT_EQ(cell(hardRow(11), 11), action::D) << "the dealer hits soft 17";
    EXPECT_EQ(cell(hardRow(16), 10), action::RS) << "late surrender";
    readCasinoSettings(1);
    testkit::RoundRig first;
    first.round->initVisit(false);
    first.round->initTableRules();
    EXPECT_NE(first.round->b.at(hardRow(8), upColumn(5)), action::D);
}

// A name comes back exactly as typed through the editor, the list, the rules overlay and the
// table, also one that reads like a number; other characters cannot be typed and 30 is the most.
TEST_F(Casinos, ANameComesBackAsTyped) {
    const struct {
        std::string typed, kept;
    } cases[] = {{"007", "007"},
                 {"1e5", "1e5"},
                 {"Joe's #1 Club", "Joes 1 Club"},
                 {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Global.chosenCasino = 7;
        show(SCENE_CUSTOM_CASINO);
        tap(LIST + "edit");
        typeName(c.typed);
        h->pressBack();
        h->advance(400);
        EXPECT_EQ(stored(7, CASINO_NAME), c.kept);
        EXPECT_EQ(casinoList[7].name, c.kept);
        auto row = h->find(LIST + "list.row1");
        ASSERT_TRUE(row);
        bool shown = false;
        for (const ObjectPtr& o : std::static_pointer_cast<Group>(row)->children())
            if (auto t = std::dynamic_pointer_cast<Text>(o)) shown = shown || t->text() == c.kept;
        EXPECT_TRUE(shown) << "the list row";
        showWithScroll(2, 0);
        h->advance(500);
        bool titled = false;
        for (const ObjectPtr& o : scene::sceneView(SCENE_SHOW_WITH_SCROLL)->children())
            if (auto t = std::dynamic_pointer_cast<Text>(o))
                titled = titled || t->text() == c.kept.substr(0, 25) + " " + RULES;
        EXPECT_TRUE(titled) << "the overlay's title";
        h->pressBack();
        h->advance(700);
        tap(LIST + "play");
        ASSERT_FALSE(visits.empty());
        EXPECT_EQ(visits.back().name, c.kept) << "the table";
    }
}

// The name's input ends as its hint says: with a click anywhere outside the field (here on a
// row's caption, which the scrolling page takes), the hint goes and typing no longer reaches the
// name; a click inside the field keeps the input; Return ends it too.
TEST_F(Casinos, TheNameInputEndsWithAClickOutsideTheField) {
    Global.chosenCasino = 7;
    show(SCENE_CUSTOM_CASINO);
    tap(LIST + "edit");
    typeName("Lucky");
    auto field = h->findAs<TextField>(rule(CASINO_NAME));
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(h->isShown(EDITOR + "inputHint"));
    capture("editor-name-input");
    tap(rule(CASINO_NAME), 50);  // inside: still typing
    EXPECT_TRUE(field->isFocused());
    ASSERT_TRUE(h->tap(rule(CASINO_TABLE_COLOR) + ".caption"));
    h->advance(100);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(TextField::focused(), nullptr);
    EXPECT_FALSE(h->find(EDITOR + "inputHint"));
    h->type("X");
    h->settle();
    EXPECT_EQ(casinoSettings[CASINO_NAME].text, "Lucky");
    tap(rule(CASINO_NAME), 50);
    EXPECT_TRUE(field->isFocused());
    h->pressKey("Return");
    h->settle();
    EXPECT_FALSE(field->isFocused());
}

// Edit and back without a change writes no row (the store's change count stays).
TEST_F(Casinos, EditingWithoutAChangeWritesNothing) {
    show(SCENE_CUSTOM_CASINO);
    tap(LIST + "edit");
    std::int64_t before = db.totalChanges();
    pick(CASINO_PENETRATION, int(casinoSettings[CASINO_PENETRATION].value));
    h->pressBack();
    h->advance(400);
    EXPECT_EQ(scene::currentScene(), SCENE_CUSTOM_CASINO);
    EXPECT_EQ(db.totalChanges(), before);
}

// Without a hole card the dealer never peeks: any choice in an option picker sets the peek rule
// to "Never", shown on its button and stored; opening the editor does not apply it.
TEST_F(Casinos, NoHoleCardForcesThePeekRule) {
    readCasinoSettings(7);
    casinoSettings[CASINO_NO_HOLE_CARD].value = 2;
    casinoSettings[CASINO_DEALER_PEAKS_ON].value = 1;
    updateCasinoID(7);
    show(SCENE_CUSTOM_CASINO);
    tap(LIST + "edit");
    EXPECT_EQ(casinoSettings[CASINO_DEALER_PEAKS_ON].value, 1) << "not at opening";
    pick(CASINO_DEALER_PEAKS_ON, 1);
    EXPECT_EQ(casinoSettings[CASINO_DEALER_PEAKS_ON].value, 3);
    EXPECT_EQ(caption(rule(CASINO_DEALER_PEAKS_ON)),
              casinoSettings[CASINO_DEALER_PEAKS_ON].list[3]);
    casinoSettings[CASINO_DEALER_PEAKS_ON].value = 2;
    pick(CASINO_BLACKJACK_PAYS, 4);
    EXPECT_EQ(casinoSettings[CASINO_DEALER_PEAKS_ON].value, 3) << "after any option list";
    pick(CASINO_NO_HOLE_CARD, 1);
    pick(CASINO_DEALER_PEAKS_ON, 2);
    EXPECT_EQ(casinoSettings[CASINO_DEALER_PEAKS_ON].value, 2) << "with a hole card it may peek";
    pick(CASINO_NO_HOLE_CARD, 3);
    h->pressBack();
    h->advance(400);
    EXPECT_EQ(storedNumber(7, CASINO_NO_HOLE_CARD), 3);
    EXPECT_EQ(storedNumber(7, CASINO_DEALER_PEAKS_ON), 3);
}

// Delete asks first: No keeps the casino; Yes deletes it, stores casino 1 as the last casino and
// makes the first remaining row current; deleting the last row makes casino 1 current, in memory
// and in the store, so nothing plays or saves under the deleted id.
TEST_F(Casinos, DeleteAsksThenDeletesAndLeavesAStoredCasinoCurrent) {
    Global.editorMode = 1;
    show(SCENE_CUSTOM_CASINO_EDITOR);
    h->pressBack();
    h->advance(400);
    ASSERT_EQ(Global.chosenCasino, 8);
    info[INFO_LAST_CASINO] = 8;
    updateInfo();

    tap(LIST + "delete");
    ASSERT_TRUE(h->find(MSGBOX));
    capture("delete-question");
    tap(MSGBOX + ".button2");
    EXPECT_EQ(rowsOf(8), CASINO_RULES_COUNT);
    EXPECT_EQ(Global.chosenCasino, 8);

    tap(LIST + "delete");
    tap(MSGBOX + ".button1");
    EXPECT_EQ(rowsOf(8), 0);
    EXPECT_FALSE(casinoList.contains(8));
    EXPECT_EQ(Global.chosenCasino, 7) << "the first remaining row";
    EXPECT_EQ(casinoSettings[CASINO_NAME].text, stored(7, CASINO_NAME));
    EXPECT_TRUE(h->find(LIST + "list.row1.iconR"));
    EXPECT_FALSE(h->find(LIST + "list.row2"));

    info[INFO_LAST_CASINO] = 7;
    tap(LIST + "delete");
    tap(MSGBOX + ".button1");
    EXPECT_EQ(rowsOf(7), 0);
    EXPECT_FALSE(h->find(LIST + "list.row1"));
    EXPECT_EQ(Global.chosenCasino, 1);
    EXPECT_EQ(ruleValues(), storedRules(1));
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.handle(), "SELECT Value FROM INFO WHERE ID = ?1", -1, &s, nullptr);
    sqlite3_bind_int(s, 1, INFO_LAST_CASINO);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 1);
    sqlite3_finalize(s);

    // With no rows Edit, Delete and PLAY do nothing; New still opens the editor.
    for (const char* b : {"edit", "delete", "play"}) tap(LIST + b);
    EXPECT_EQ(scene::currentScene(), SCENE_CUSTOM_CASINO);
    EXPECT_FALSE(h->find(MSGBOX));
    EXPECT_TRUE(visits.empty());
    tap(LIST + "new");
    EXPECT_EQ(scene::currentScene(), SCENE_CUSTOM_CASINO_EDITOR);
    h->pressBack();
    h->advance(400);
    EXPECT_EQ(Global.chosenCasino, 7) << "the freed highest id is given again";
}

// ---------------------------------------------------------------- appearance pickers

// The colour pickers store the chosen option and show it: the table colour tints the header and
// the felt at once (until the editor is left), the cut card fills its row preview.
TEST_F(Casinos, ColourPickersStoreAndShowTheirChoice) {
    h->advance(12000);  // the first show's intro fades the felt in
    show(SCENE_CUSTOM_CASINO);
    tap(LIST + "edit");
    tap(rule(CASINO_TABLE_COLOR), 100);
    capture("picker-table-colour");
    {
        // The colours stand as wide bands down the whole window, each caption readable on its
        // colour: dark on yellow, light on navy.
        auto window = h->findAs<Window>(rule(CASINO_TABLE_COLOR) + ".window");
        auto list = h->findAs<List>(rule(CASINO_TABLE_COLOR) + ".window.list");
        ASSERT_TRUE(window && list);
        EXPECT_GE(list->listHeight(), 0.8 * window->windowHeight());
        EXPECT_GE(list->listWidth(), 0.4 * window->windowWidth());
        auto captionOf = [&](int row) {
            for (const ObjectPtr& o : list->row(row)->children())
                if (auto t = std::dynamic_pointer_cast<Text>(o)) return t->fill;
            return engine::Color{};
        };
        EXPECT_LT(captionOf(5).r + captionOf(5).g + captionOf(5).b, 1) << "Yellow";
        EXPECT_GT(captionOf(4).r + captionOf(4).g + captionOf(4).b, 2) << "Navy";
    }
    tap(rule(CASINO_TABLE_COLOR) + ".window.list.row3", 100);
    EXPECT_FALSE(h->find(rule(CASINO_TABLE_COLOR) + ".window"));
    EXPECT_EQ(casinoSettings[CASINO_TABLE_COLOR].value, 3);
    EXPECT_EQ(caption(rule(CASINO_TABLE_COLOR)), "Sky blue");
    engine::Color sky = color3(deskColor[3].r, deskColor[3].g, deskColor[3].b);
    auto header =
        std::dynamic_pointer_cast<Image>(scene::sceneView(SCENE_CUSTOM_CASINO_EDITOR)->child(0));
    ASSERT_TRUE(header);
    EXPECT_DOUBLE_EQ(header->fill.b, sky.b);
    ASSERT_TRUE(backGround);
    EXPECT_DOUBLE_EQ(backGround->child(0)->fill.b, sky.b);
    capture("editor-after-table-colour");

    reveal(rule(CASINO_CUTCARD_COLOR));
    tap(rule(CASINO_CUTCARD_COLOR), 100);
    capture("picker-cut-card");
    tap(rule(CASINO_CUTCARD_COLOR) + ".window.list.row3", 100);
    EXPECT_EQ(casinoSettings[CASINO_CUTCARD_COLOR].value, 3);
    const SettingsOption& blue = settingsList[LIST_CUT_COLOR][3];
    auto preview = h->find(rule(CASINO_CUTCARD_COLOR) + ".preview");
    ASSERT_TRUE(preview);
    EXPECT_DOUBLE_EQ(preview->fill.r, color3(blue.r, blue.g, blue.b).r);
    EXPECT_DOUBLE_EQ(preview->fill.b, color3(blue.r, blue.g, blue.b).b);
    EXPECT_DOUBLE_EQ(preview->rotation, 90);
    auto cutCaption = h->find(rule(CASINO_CUTCARD_COLOR) + ".caption");
    ASSERT_TRUE(cutCaption);
    EXPECT_LE(cutCaption->contentBounds().xMax, preview->contentBounds().xMin)
        << "the caption ends before its preview";
    capture("editor-cut-card-row");

    h->pressBack();
    h->advance(400);
    EXPECT_EQ(storedNumber(7, CASINO_TABLE_COLOR), 3);
    EXPECT_EQ(storedNumber(7, CASINO_CUTCARD_COLOR), 3);
    engine::Color green = color3(deskColor[1].r, deskColor[1].g, deskColor[1].b);
    EXPECT_DOUBLE_EQ(backGround->child(0)->fill.b, green.b) << "the felt's colour comes back";
}

// The card back: the arrows wrap from 1 to 11 and back and store at once; RANDOM stores 0 and
// hides the arrows; turned off from a random back it selects back 11; both ways of closing keep
// the choice and rebuild the row preview (a random back upright, a numbered one turned).
TEST_F(Casinos, CardBackPickerBrowsesWrapsAndKeepsTheLastBack) {
    readCasinoSettings(7);
    casinoSettings[CASINO_CARD_BACKFACE].value = 1;
    updateCasinoID(7);
    show(SCENE_CUSTOM_CASINO);
    tap(LIST + "edit");
    const std::string window = rule(CASINO_CARD_BACKFACE) + ".window";
    tap(rule(CASINO_CARD_BACKFACE), 100);
    capture("picker-card-back");
    auto preview = [&] { return widget::findAs<Button>(window + ".preview"); };
    tap(window + ".previous", 50);
    EXPECT_EQ(casinoSettings[CASINO_CARD_BACKFACE].value, 11);
    tap(window + ".next", 50);
    EXPECT_EQ(casinoSettings[CASINO_CARD_BACKFACE].value, 1);
    tap(window + ".next", 50);
    EXPECT_EQ(casinoSettings[CASINO_CARD_BACKFACE].value, 2);
    tap(window + ".close", 100);
    EXPECT_FALSE(h->find(window));
    EXPECT_EQ(caption(rule(CASINO_CARD_BACKFACE)), "2");
    auto row = h->findAs<Image>(rule(CASINO_CARD_BACKFACE) + ".preview");
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(row->rotation, 90);

    tap(rule(CASINO_CARD_BACKFACE), 100);
    tapSwitch(window + ".random");
    EXPECT_EQ(casinoSettings[CASINO_CARD_BACKFACE].value, 0);
    EXPECT_FALSE(h->isShown(window + ".previous"));
    capture("picker-card-back-random");
    ASSERT_TRUE(preview());
    tap(window + ".preview", 100);
    EXPECT_EQ(caption(rule(CASINO_CARD_BACKFACE)), LBL_RANDOM);
    row = h->findAs<Image>(rule(CASINO_CARD_BACKFACE) + ".preview");
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(row->rotation, 0);

    tap(rule(CASINO_CARD_BACKFACE), 100);
    EXPECT_FALSE(h->isShown(window + ".next")) << "opened on a random back";
    tapSwitch(window + ".random");
    EXPECT_TRUE(h->isShown(window + ".next"));
    EXPECT_EQ(casinoSettings[CASINO_CARD_BACKFACE].value, 11);
    tap(window + ".close", 100);
    h->pressBack();
    h->advance(400);
    EXPECT_EQ(storedNumber(7, CASINO_CARD_BACKFACE), 11);
}

// ---------------------------------------------------------------- statistics and rules overlay

// The statistics rows: the mean think time in seconds and the accuracy in per cent, "n/a" where
// the divisor is 0, every other statistic its value, then the current casino's two counters.
TEST_F(Casinos, StatisticsRowsFormatTheirValues) {
    auto valueOf = [](const std::string& caption) {
        for (const TwoColumnRow& r : statisticsRows())
            if (r.caption1 == caption) return r.caption2;
        return std::string("(none)");
    };
    const std::string think = statistics[STATISTICS_OVERALL_THINK_TIME].description,
                      accuracy = statistics[STATISTICS_BASIC_STRATEGY].description;
    EXPECT_EQ(valueOf(think), "n/a");
    EXPECT_EQ(valueOf(accuracy), "n/a");
    EXPECT_EQ(valueOf(statistics[STATISTICS_HIGHEST_BANKROLL].description), "1000");
    EXPECT_EQ(valueOf(statistics[STATISTICS_WINS].description), "0");
    EXPECT_EQ(valueOf(statistics[STATISTICS_HIDDEN_THINK_NUM].description), "(none)");

    const struct {
        double time, timed, right, wrong;
        std::string think, accuracy;
    } cases[] = {{4500, 3, 3, 1, "1.5", "75"},
                 {1500, 2, 1, 2, "0.75", "33.33"},
                 {1000, 0, 0, 5, "n/a", "n/a"},
                 {2000, 3, 2, 1, "0.667", "66.67"}};
    for (const auto& c : cases) {
        statistics[STATISTICS_OVERALL_THINK_TIME].value = c.time;
        statistics[STATISTICS_HIDDEN_THINK_NUM].value = c.timed;
        statistics[STATISTICS_BASIC_STRATEGY].value = c.right;
        statistics[STATISTICS_BASIC_STRATEGY_NOT].value = c.wrong;
        EXPECT_EQ(valueOf(think), c.think);
        EXPECT_EQ(valueOf(accuracy), c.accuracy);
    }
    statistics[STATISTICS_PROFIT].value = -35.5;
    EXPECT_EQ(valueOf(statistics[STATISTICS_PROFIT].description), "-35.5");

    casinoSettings[CASINO_NAME].text = "A casino with a rather long name";
    casinoSettings[CASINO_HAND_PLAYED].value = 12;
    casinoSettings[CASINO_BANKROLL].value = 1234567;
    std::vector<TwoColumnRow> rows = statisticsRows();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], (TwoColumnRow{"OVERALL", ""}));
    EXPECT_EQ(rows[rows.size() - 3], (TwoColumnRow{"In A casino with a rather lo", ""}));
    EXPECT_EQ(rows[rows.size() - 2].caption2, "12");
    EXPECT_EQ(rows[rows.size() - 1].caption2, "1234567");
}

// The rules rows: each type by its visibility, in editor order; mode 3 shows the challenge's
// maximum bet.
TEST_F(Casinos, RulesRowsFollowTypeVisibilityAndEditorOrder) {
    readCasinoSettings(1);
    auto valueOf = [](int mode, int ruleId) {
        for (const TwoColumnRow& r : rulesRows(mode))
            if (r.caption1 == casinoSettings[ruleId].name) return r.caption2;
        return std::string("(none)");
    };
    casinoSettings[CASINO_DEALER_HITS_ON_SOFT17].value = 0;  // switch, always
    casinoSettings[CASINO_SPANISH_DECK].value = 0;           // switch, when on
    casinoSettings[CASINO_BURN_CARDS].value = 0;             // slider, above 0
    casinoSettings[CASINO_SIDE_BET].value = 1;               // list, above 1
    casinoSettings[CASINO_PENETRATION].value = 3;            // list, always
    EXPECT_EQ(valueOf(2, CASINO_DEALER_HITS_ON_SOFT17), "no");
    EXPECT_EQ(valueOf(2, CASINO_SPANISH_DECK), "(none)");
    EXPECT_EQ(valueOf(2, CASINO_BURN_CARDS), "(none)");
    EXPECT_EQ(valueOf(2, CASINO_SIDE_BET), "(none)");
    EXPECT_EQ(valueOf(2, CASINO_PENETRATION), "55%");
    EXPECT_EQ(valueOf(2, CASINO_NAME), "(none)");
    EXPECT_EQ(valueOf(2, CASINO_TABLE_COLOR), "(none)");
    casinoSettings[CASINO_SPANISH_DECK].value = 1;
    casinoSettings[CASINO_BURN_CARDS].value = 3;
    casinoSettings[CASINO_SIDE_BET].value = 3;
    EXPECT_EQ(valueOf(2, CASINO_SPANISH_DECK), "yes");
    EXPECT_EQ(valueOf(2, CASINO_BURN_CARDS), "3");
    EXPECT_EQ(valueOf(2, CASINO_SIDE_BET), "Lucky Ladies");
    EXPECT_EQ(valueOf(2, CASINO_MAX_BET), "100");
    EXPECT_EQ(valueOf(3, CASINO_MAX_BET), "20");
    EXPECT_EQ(valueOf(3, CASINO_MIN_BET), "10");
    std::vector<TwoColumnRow> rows = rulesRows(2);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const auto& a, const auto& b) { return a.sortID < b.sortID; }));
    EXPECT_EQ(rows.front().caption1, casinoSettings[CASINO_NUMBER_DECKS].name);
}

// The overlay shows the rows (headers in capitals), and its reset asks first, then clears the
// achievements, statistics, every casino's counters and the table's streaks, and nothing else.
TEST_F(Casinos, ResetClearsExactlyWhatItNames) {
    Global.chosenCasino = 2;
    readCasinoSettings(2);
    casinoSettings[CASINO_HAND_PLAYED].value = 40;
    casinoSettings[CASINO_BANKROLL].value = 35;
    updateCasinoID(2);
    readCasinoSettings(3);
    casinoSettings[CASINO_HAND_PLAYED].value = 7;
    updateCasinoID(3);
    readCasinoSettings(2);
    for (StatisticEntry& s : statistics) s.value = 5;
    achievements[1].value = 1, achievements[1].seen = 1;
    updateStatistics();
    updateAchievements();
    info[INFO_BANKROLL] = 4321, info[INFO_COINS] = 17;
    updateInfo();
    int streaksReset = 0;
    resetTableStreaks = [&] { ++streaksReset; };

    showWithScroll(1);
    h->advance(500);
    ASSERT_EQ(scene::topOverlay(), SCENE_SHOW_WITH_SCROLL);
    EXPECT_EQ(text(OVERLAY + "row1.caption1"), "OVERALL");
    int last = int(statisticsRows().size());
    std::string name = casinoList[2].name;
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(text(OVERLAY + "row" + std::to_string(last - 2) + ".caption1"), "IN " + name);
    EXPECT_EQ(text(OVERLAY + "row" + std::to_string(last - 1) + ".caption2"), "40");
    capture("overlay-statistics");

    h->touchDown(h->centreOf(*h->find(OVERLAY + "reset")).x,
                 h->centreOf(*h->find(OVERLAY + "reset")).y);
    h->advance(100);
    ASSERT_TRUE(h->find(MSGBOX));
    h->touchUp(0, 0);
    tap(MSGBOX + ".button2");
    EXPECT_EQ(storedNumber(2, CASINO_HAND_PLAYED), 40);
    EXPECT_EQ(scene::topOverlay(), SCENE_SHOW_WITH_SCROLL);

    h->touchDown(h->centreOf(*h->find(OVERLAY + "reset")).x,
                 h->centreOf(*h->find(OVERLAY + "reset")).y);
    h->advance(100);
    h->touchUp(0, 0);
    tap(MSGBOX + ".button1", 800);
    EXPECT_TRUE(scene::overlays().empty()) << "the overlay closes";
    EXPECT_EQ(streaksReset, 1);
    for (int casino : {2, 3}) {
        EXPECT_EQ(storedNumber(casino, CASINO_HAND_PLAYED), 0);
        EXPECT_EQ(storedNumber(casino, CASINO_BANKROLL), 0);
    }
    EXPECT_EQ(casinoSettings[CASINO_HAND_PLAYED].value, 0);
    EXPECT_EQ(casinoList[2].hands, 0);
    EXPECT_EQ(storedRules(2)[CASINO_NUMBER_DECKS - 1], casinoSettings[CASINO_NUMBER_DECKS].value);
    // Read back from the store: the statistics and achievements are 0, the bankroll and coins
    // are not.
    resetAppState();
    closeDB();
    ASSERT_TRUE(openDB());
    readStoredTables();
    EXPECT_EQ(statistics[STATISTICS_HIGHEST_BANKROLL].value, 0);
    EXPECT_EQ(statistics[STATISTICS_WINS].value, 0);
    EXPECT_EQ(achievements[1].value, 0);
    EXPECT_EQ(achievements[1].seen, 0);
    EXPECT_EQ(info[INFO_BANKROLL], 4321);
    EXPECT_EQ(info[INFO_COINS], 17);
    resetTableStreaks = nullptr;
}

// The statistics help opened over the overlay: closing it leaves the overlay blocking the screen
// below until the overlay itself closes.
TEST_F(Casinos, HelpOverTheOverlayLeavesTheOverlayBlocking) {
    show(SCENE_CAREER_MODE);
    showWithScroll(1, 0);
    h->advance(500);
    tap(BUTTON_INFO, 300);
    ASSERT_EQ(scene::topOverlay(), SCENE_HELP);
    ASSERT_EQ(helps.size(), 1u);
    EXPECT_EQ(helps[0].url, "html/statistics");
    EXPECT_EQ(helps[0].title, HELP + " - " + STATISTICS);
    EXPECT_EQ(Global.overlayOn, 2);
    scene::hideOverlay(ANIM_FADE, 200);
    h->advance(300);
    EXPECT_EQ(Global.overlayOn, 1);
    h->tap(CAREER + "play");
    h->advance(400);
    EXPECT_TRUE(visits.empty()) << "the overlay still covers the chooser";
    h->pressBack();
    h->advance(700);
    EXPECT_EQ(Global.overlayOn, 0);
    tap(CAREER + "play");
    EXPECT_EQ(visits.size(), 1u);
}

// The rules of an online challenge: casino 1's, with the challenge's maximum bet.
TEST_F(Casinos, ChallengeRulesOverlayShowsTheChallengeMaximum) {
    readCasinoSettings(1);
    show(SCENE_CAREER_MODE);
    showWithScroll(3);
    h->advance(500);
    capture("overlay-rules");
    std::vector<TwoColumnRow> rows = rulesRows(3);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string row = OVERLAY + "row" + std::to_string(i + 1);
        EXPECT_EQ(text(row + ".caption1"), rows[i].caption1);
        EXPECT_EQ(text(row + ".caption2"), rows[i].caption2);
    }
}
