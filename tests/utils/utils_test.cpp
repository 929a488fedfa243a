// Text and value helpers, the bit-mask check items, the board view state file, the back key and
// the mouse wheel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/records.h"
#include "common/utils.h"
#include "engine/events.h"
#include "engine/files.h"
#include "support/harness.h"

namespace {

using namespace bj;

TEST(Round, HalvesGoUpAtEveryPrecision) {
    struct Case {
        double x;
        int decimals;
        double expected;
    };
    const Case cases[] = {{2.5, 0, 3},
                          {-2.5, 0, -2},
                          {2.345, 2, 2.35},
                          {2.344, 2, 2.34},
                          {0.5, 0, 1},
                          {-0.5, 0, 0},
                          {1.05, 1, 1.1},
                          {-1.25, 1, -1.2},
                          {1234.5, 0, 1235},
                          {7, 0, 7},
                          {99.95, 1, 100},
                          {0.125, 2, 0.13},
                          {3.7, -1, 4},
                          // a large bankroll keeps its value: the half-up nudge never adds a unit
                          {1e12, 1, 1e12},
                          {123456789012.3, 1, 123456789012.3}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(round(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
}

TEST(Trim, StripsWhiteSpaceAtBothEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {"  OK\n", "OK"}, {"   ", ""}, {"", ""}, {"OK", "OK"}, {"\t a b \r\n", "a b"}, {"\n", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(trim(in), out) << "[" << in << "]";
}

// Whatever a server sends, the player is shown one line of printable text of bounded length.
TEST(ServerText, IsTrimmedPrintableAndCapped) {
    const std::string ellipsis = "\u2026";
    const std::string limit(SERVER_TEXT_LIMIT, 'a');
    const std::string zoe = "Zo\u00eb";  // two bytes for one character
    std::string zoes;
    for (std::size_t i = 0; i < SERVER_TEXT_LIMIT; ++i) zoes += "\u00eb";
    const std::pair<std::string, std::string> cases[] = {
        {"  e3\n", "e3"},
        {"\r\n\t ", ""},
        {"line one\r\n\r\nline\ttwo", "line one line two"},
        {"\x1b[1mbold\x07\x7f", "[1mbold"},
        {"a\u200b\u202eb\ufeffc\u2028d", "abc d"},  // invisible and reversing marks go
        {zoe + " \u6771\u4eac", zoe + " \u6771\u4eac"},
        {"caf\xe9 \xff", "caf\u00e9 \u00ff"},  // stray bytes read as Latin-1, never invalid
        {limit, limit},
        {limit + "b", std::string(SERVER_TEXT_LIMIT - 1, 'a') + ellipsis},
        {std::string(SERVER_TEXT_LIMIT - 2, 'a') + "  b  c",
         std::string(SERVER_TEXT_LIMIT - 2, 'a') + ellipsis},
        {zoes + "\u00eb", zoes.substr(0, 2 * (SERVER_TEXT_LIMIT - 1)) + ellipsis},
        {std::string(1 << 20, ' ') + "x", "x"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(serverText(in), out) << in.substr(0, 40);
}

// A name from a server is cut to 30 bytes between characters, never inside one.
TEST(ServerText, NamesAreCutBetweenCharacters) {
    const std::string a29(29, 'a');
    const std::pair<std::string, std::string> cases[] = {
        {a29 + "\u00e9", a29},  // the 2-byte letter would pass 30
        {"\u20ac" + std::string(27, 'b'), "\u20ac" + std::string(27, 'b')},  // exactly 30
        {std::string(28, 'c') + "\u00e9\u00e9", std::string(28, 'c') + "\u00e9"},
        {"  Ann\n Lee  ", "Ann Lee"},
        {"ok\xff", "ok\u00ff"},  // a stray byte reads as Latin-1
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(serverName(in), out) << in;
        EXPECT_LE(serverName(in).size(), SERVER_NAME_BYTES);
    }
}

TEST(TextHelpers, FirstToUpperOnlyTouchesASmallFirstLetter) {
    EXPECT_EQ(firstToUpper("username taken"), "Username taken");
    EXPECT_EQ(firstToUpper("9 lives"), "9 lives");
    EXPECT_EQ(firstToUpper("Already"), "Already");
    EXPECT_EQ(firstToUpper(""), "");
}

TEST(TextHelpers, CheckTextFont3ReplacesEveryByteTheCharsetLacks) {
    EXPECT_EQ(checkTextFont3("J\xc3\xbcrgen-Casino (1)"), "J??rgen-Casino (1)");
    EXPECT_EQ(checkTextFont3("50% off!"), "50% off!");
    EXPECT_EQ(checkTextFont3("a^b*c"), "a?b?c");
    EXPECT_EQ(checkTextFont3("{x}<y>:;#$&/@_'"), "{x}<y>:;#$&/@_'");
    EXPECT_EQ(checkTextFont3("tab\there"), "tab?here");
}

TEST(TextHelpers, BooleanConversions) {
    EXPECT_EQ(getIntFromBool(std::nullopt), 1);
    EXPECT_EQ(getIntFromBool(false), 0);
    EXPECT_EQ(getIntFromBool(true), 1);
    EXPECT_TRUE(getBoolFromInt(-1));
    EXPECT_FALSE(getBoolFromInt(0));
    EXPECT_EQ(getBoolStringFromInt(0), "no");
    EXPECT_EQ(getBoolStringFromInt(3), "yes");
}

TEST(TextHelpers, DayOfYearIsInRange) {
    int d = getDateString();
    EXPECT_GE(d, 1);
    EXPECT_LE(d, 366);
}

TEST(BitMasks, EachBitSetsItsCheckItem) {
    resetAppState();
    struct Case {
        double mask;
        std::vector<int> on;
    };
    const Case cases[] = {
        {1023, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {1, {1}}, {512, {10}}, {0, {}}, {5, {1, 3}}};
    for (const Case& c : cases) {
        soundSettings[SOUND_GAME_EFFECTS] = c.mask;
        readVibrateAndEffects();
        IdList<SettingsOption>& items = settingsList[GAME_EFFECTS];
        ASSERT_EQ(items.count(), 10);
        for (int i = 1; i <= 10; ++i) {
            bool expected = std::find(c.on.begin(), c.on.end(), i) != c.on.end();
            EXPECT_EQ(items[i].myValue, expected) << "mask " << c.mask << " item " << i;
            EXPECT_EQ(items[i].iconR, expected ? ICON_CHECKED : ICON_UNCHECKED);
        }
        EXPECT_EQ(packCheckItems(items), std::uint32_t(c.mask));
    }
}

TEST(BitMasks, TheThreeMasksReachTheirOwnLists) {
    resetAppState();
    soundSettings[SOUND_GAME_EFFECTS] = 0;
    interfaceSettings[INTERFACE_VIBRATION] = 2047;
    dealerSettings[DEALER_SAY] = 29671;
    readVibrateAndEffects();
    EXPECT_EQ(packCheckItems(settingsList[GAME_EFFECTS]), 0u);
    EXPECT_EQ(packCheckItems(settingsList[VIBRATION_ON_OFF]), 2047u);
    EXPECT_EQ(packCheckItems(settingsList[DEALER_SAY_LIST]), 29671u);
}

// The board view state file needs the documents folder: a headless engine provides it.
class ViewState : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<harness::Harness>();
        type_current.reset();
        world.reset();
    }
    void write(const std::string& text) {
        std::ofstream(engine::folderPath(engine::Folder::Documents) + "/data.txt") << text;
    }
    std::unique_ptr<harness::Harness> h;
};

TEST_F(ViewState, SavedStateComesBack) {
    type_current = BOARD_MY_POSITION;
    world = false;
    saveData();
    type_current = BOARD_TOP20;
    world = true;
    loadData();
    EXPECT_EQ(type_current, BOARD_MY_POSITION);
    EXPECT_EQ(world, false);
}

TEST_F(ViewState, AnUnsetValueIsLeftOutOfTheFile) {
    world = true;
    saveData();
    type_current = BOARD_TOP20;
    world = false;
    loadData();
    EXPECT_EQ(type_current, BOARD_TOP20);
    EXPECT_EQ(world, true);
}

TEST_F(ViewState, MissingOrUndecodableFileChangesNothing) {
    type_current = BOARD_TOP20;
    world = true;
    loadData();
    write("{not json");
    loadData();
    write("[1, 2]");
    loadData();
    EXPECT_EQ(type_current, BOARD_TOP20);
    EXPECT_EQ(world, true);
}

TEST_F(ViewState, FieldsOfTheWrongTypeOrRangeAreIgnored) {
    type_current = BOARD_TOP20;
    world = true;
    const char* files[] = {
        R"({"type_current": "2", "world": "false"})", R"({"type_current": 7, "world": 0})",
        R"({"type_current": 1.5, "world": null})", R"({"type_current": [2], "world": {}})"};
    for (const char* f : files) {
        write(f);
        loadData();
        EXPECT_EQ(type_current, BOARD_TOP20) << f;
        EXPECT_EQ(world, true) << f;
    }
    write(R"({"type_current": 2, "world": "no"})");
    loadData();
    EXPECT_EQ(type_current, BOARD_MY_POSITION);
    EXPECT_EQ(world, true);
}

TEST(BackKey, APressAndReleaseCallsTheScreensActionOnce) {
    int calls = 0;
    androidKeyInit([&] { ++calls; });
    isCreateScene = false;
    EXPECT_TRUE(androidKeyHandler(true, true));
    EXPECT_TRUE(androidKeyHandler(true, false));
    EXPECT_EQ(calls, 1);
    // A release without a remembered press is the platform's.
    EXPECT_FALSE(androidKeyHandler(true, false));
    EXPECT_FALSE(androidKeyHandler(false, true));
    EXPECT_EQ(calls, 1);
}

TEST(BackKey, APressDuringScreenCreationIsSwallowedAndItsReleaseLeftToThePlatform) {
    int calls = 0;
    androidKeyInit([&] { ++calls; });
    EXPECT_TRUE(androidKeyHandler(true, true));  // swallowed while the screen is built
    isCreateScene = false;                       // the screen is entered
    EXPECT_FALSE(androidKeyHandler(true, false));
    EXPECT_EQ(calls, 0);
}

TEST(BackKey, TheKeyListenerKnowsTheBackKeyByName) {
    int calls = 0;
    androidKeyInit([&] { ++calls; });
    isCreateScene = false;
    EXPECT_FALSE(androidKeyHandler(engine::KeyEvent{"a", true}));
    EXPECT_TRUE(androidKeyHandler(engine::KeyEvent{"back", true}));
    EXPECT_TRUE(androidKeyHandler(engine::KeyEvent{"back", false}));
    EXPECT_EQ(calls, 1);
}

TEST(BackKey, EachScreenReplacesTheAction) {
    int first = 0, second = 0;
    androidKeyInit([&] { ++first; });
    androidKeyInit([&] { ++second; });
    isCreateScene = false;
    androidKeyHandler(true, true);
    androidKeyHandler(true, false);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(Wheel, TenEventsTwentyMsApartStepSixHundred) {
    WheelHistory w;
    std::optional<double> step;
    for (int i = 1; i <= 10; ++i) step = w.add(10, 20.0 * i);
    ASSERT_TRUE(step);
    EXPECT_EQ(*step, 600);
    // The content of 2000 in a view of 840 stays between the bottom and the top.
    double y = 0;
    for (int i = 0; i < 5; ++i) y = wheelTarget(y, *step, 840, 2000);
    EXPECT_EQ(y, -1160);
    for (int i = 0; i < 5; ++i) y = wheelTarget(y, -*step, 840, 2000);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(wheelTarget(-50, 10, 900, 400), 0);  // content that fits stays at the top
}

TEST(Wheel, OnlyTheLastTenEventsCount) {
    WheelHistory w;
    for (int i = 1; i <= 10; ++i) w.add(1000, 20.0 * i);
    std::optional<double> step;
    for (int i = 11; i <= 20; ++i) step = w.add(10, 20.0 * i);
    EXPECT_EQ(step, 600);
}

TEST(Wheel, AZeroMeanIntervalMakesNoMove) {
    WheelHistory w;
    EXPECT_FALSE(w.add(10, 0).has_value());
    EXPECT_FALSE(w.add(10, 0).has_value());
    // The next event with time passing moves again.
    EXPECT_TRUE(w.add(10, 40).has_value());
}

}  // namespace
