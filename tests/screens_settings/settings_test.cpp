// The four settings screens on the real app and a real store file: their rows per device class,
// what each change stores, what a visit without a change writes, and what each screen applies.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/texts.h"
#include "common/sound.h"
#include "common/utils.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/widget.h"
#include "settings_fixture.h"
#include "store/stored_tables.h"

namespace bj::testkit {
namespace {

using namespace engine;

enum class Kind { Switch, Slider, List, CheckList };

struct ExpectedRow {
    std::string name;
    Kind kind;
    std::string caption;  // sliders: with the value
    std::string shows;    // switches "on" or "off"; buttons their caption; sliders ""
};

class SettingsTest : public AppTest {
protected:
    std::string prefix;

    void open(SceneId id) {
        prefix = id.str();
        show(id);
    }
    WidgetPtr control(const std::string& row) const { return widget::find(prefix + "." + row); }
    std::string caption(const std::string& row) const {
        auto t = h->findAs<Text>(prefix + "." + row + ".caption");
        return t ? t->text() : "";
    }
    // The rows' names in the order they stand on the page, top-down.
    std::vector<std::string> rowsOnPage() const {
        std::vector<std::pair<double, std::string>> rows;
        std::string tail = ".caption";
        std::function<void(const ObjectPtr&)> walk = [&](const ObjectPtr& o) {
            const std::string& n = o->name;
            if (n.starts_with(prefix + ".") && n.ends_with(tail)) {
                rows.emplace_back(
                    o->y, n.substr(prefix.size() + 1, n.size() - prefix.size() - 1 - tail.size()));
            }
            if (auto g = std::dynamic_pointer_cast<Group>(o))
                for (const auto& child : g->children()) walk(child);
        };
        walk(display::stage());
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> names;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_DOUBLE_EQ(rows[k].first, rows[0].first + 100.0 * double(k)) << rows[k].second;
            names.push_back(rows[k].second);
        }
        return names;
    }
    void expectRows(const std::vector<ExpectedRow>& expected) {
        std::vector<std::string> names;
        for (const ExpectedRow& row : expected) names.push_back(row.name);
        EXPECT_EQ(rowsOnPage(), names);
        for (const ExpectedRow& row : expected) {
            SCOPED_TRACE(row.name);
            WidgetPtr c = control(row.name);
            ASSERT_TRUE(c);
            EXPECT_EQ(caption(row.name), row.caption);
            switch (row.kind) {
                case Kind::Switch: {
                    auto sw = std::dynamic_pointer_cast<Switch>(c);
                    ASSERT_TRUE(sw);
                    EXPECT_EQ(sw->isOn() ? "on" : "off", row.shows);
                    break;
                }
                case Kind::Slider:
                    EXPECT_TRUE(std::dynamic_pointer_cast<Slider>(c));
                    break;
                case Kind::List:
                case Kind::CheckList:
                    ASSERT_TRUE(std::dynamic_pointer_cast<Button>(c));
                    EXPECT_EQ(c->caption(), row.shows);
                    EXPECT_EQ(row.kind == Kind::CheckList, row.shows == CHOOSE);
                    break;
            }
        }
    }
    // Scrolls the page until the row stands in the middle of the visible area.
    void reveal(const std::string& row) {
        WidgetPtr c = control(row);
        ASSERT_TRUE(c);
        auto* view = dynamic_cast<ScrollView*>(c->parent()->parent());
        ASSERT_TRUE(view);
        view->scrollToY(-(c->y - view->viewHeight() / 2));
        h->advance(50);
    }
    // Taps the check icons of the window's items whose flag differs from `on`, then closes it.
    void setEveryItem(const std::string& row, bool on, int count) {
        reveal(row);
        tapAndSettle(prefix + "." + row);
        auto list = h->findAs<List>(prefix + "." + row + ".window.list");
        ASSERT_TRUE(list);
        ASSERT_EQ(list->count(), count);
        for (int i = 1; i <= count; ++i) {
            bool isOn = list->item(i).iconR == icon::CHECKED;
            if (isOn != on)
                tapAndSettle(prefix + "." + row + ".window.list.row" + std::to_string(i) + ".iconR",
                             20);
        }
    }
    void closeWindow(const std::string& row) {
        tapAndSettle(prefix + "." + row + ".window.close");
        EXPECT_FALSE(h->find(prefix + "." + row + ".window"));
    }
    void pick(const std::string& row, int option) {
        reveal(row);
        tapAndSettle(prefix + "." + row);
        auto list = h->findAs<List>(prefix + "." + row + ".window.list");
        ASSERT_TRUE(list);
        // A long list scrolls: the option is dragged into the screen first.
        GroupPtr rowGroup = list->row(option);
        ASSERT_TRUE(rowGroup);
        double bottom = display::screenBounds().yMax - 40, x = list->contentBounds().xMin + 100;
        for (int k = 0; k < 5 && rowGroup->contentBounds().yMax > bottom; ++k) {
            h->drag(x, bottom, x, bottom - 300);
            h->advance(1000);
        }
        tapAndSettle(prefix + "." + row + ".window.list.row" + std::to_string(option));
    }
    void dragSlider(const std::string& row, double dx) {
        reveal(row);
        ASSERT_TRUE(h->drag(prefix + "." + row, dx, 0));
        h->advance(50);
    }
};

const std::vector<ExpectedRow> DEALER_ROWS{
    {"voice", Kind::List, LBL_DEALER_VOICE, "Male voice"},
    {"say", Kind::CheckList, LBL_DEALER_SAY, CHOOSE},
    {"trg", Kind::Switch, LBL_DEALER_TRG, "off"},
    {"dealSpeed", Kind::Slider, LBL_DEALER_DEAL_SPEED + ": 900ms", ""},
    {"dealDelay", Kind::Slider, LBL_DEALER_DEAL_DELAY + ": 600ms", ""},
    {"precision", Kind::Slider, LBL_DEALER_DEAL_PRECISION + ": 60%", ""},
    {"flipSpeed", Kind::Slider, LBL_DEALER_FLIP_SPEED + ": 90ms", ""},
    {"swirl", Kind::Switch, LBL_DEALER_SWIRL, "off"},
    {"nextDeal", Kind::List, LBL_DEALER_NEXT_DEAL, "Wait for me"},
    {"insurance", Kind::Switch, LBL_DEALER_ASK_INSURANCE, "on"},
};

const std::vector<ExpectedRow> SOUND_ROWS{
    {"muteSounds", Kind::Switch, LBL_SOUND_MUTE_SOUND, "off"},
    {"muteMusic", Kind::Switch, LBL_SOUND_MUTE_MUSIC, "off"},
    {"volume", Kind::Slider, LBL_SOUND_VOLUME + ": 70%", ""},
    {"musicMenu", Kind::Slider, LBL_SOUND_MUSIC_MENU + ": 70%", ""},
    {"musicGame", Kind::Slider, LBL_SOUND_MUSIC_GAME + ": 0%", ""},
    {"effects", Kind::CheckList, LBL_SOUND_GAME_EFFECTS, CHOOSE},
};

const std::vector<ExpectedRow> TUTOR_ROWS{
    {"handValue", Kind::Switch, LBL_TUTOR_SHOW_HAND_VALUE, "on"},
    {"runningCount", Kind::Switch, LBL_TUTOR_SHOW_RUNNING_COUNT, "off"},
    {"trueCount", Kind::Switch, LBL_TUTOR_SHOW_TRUE_COUNT, "off"},
    {"countingSystem", Kind::List, LBL_TUTOR_COUNTING_SYSTEM, "Ace-Five"},
    {"tutor", Kind::List, LBL_TUTOR_BS, "Off"},
    {"bsMarks", Kind::Switch, LBL_TUTOR_BS_DOTS, "off"},
    {"surrender", Kind::Switch, LBL_TUTOR_SURRENDING_TUTOR, "off"},
    {"sound", Kind::Switch, LBL_TUTOR_SOUND, "on"},
    {"cardsLeft", Kind::Switch, LBL_TUTOR_DISPLAY_CARDS_IN_SHOE, "off"},
};

std::vector<ExpectedRow> interfaceRows(bool noVibrate) {
    std::vector<ExpectedRow> rows{
        {"skipIntro", Kind::Switch, LBL_INT_SKIP_INTRO, "off"},
        {"keepScreenOn", Kind::Switch, LBL_INT_KEEP_SCREEN_ON, "on"},
        {"automaticBet", Kind::Switch, LBL_INT_AUTOMATIC_BET, "on"},
        {"confirmExit", Kind::Switch, LBL_INT_CONFIRM_EXIT, "on"},
        {"shakeAction", Kind::List, LBL_INT_ACTION_PHONE_SHAKE, "Nothing"},
        {"shakeSensitivity", Kind::Slider, LBL_INT_SHAKE_SENSITIVITY + ": 70%", ""},
        {"vibration", Kind::CheckList, LBL_INT_VIBRATION, CHOOSE},
        {"inputMethod", Kind::List, LBL_INT_INPUT_METHOD, "Buttons"},
        {"gestureLine", Kind::Switch, LBL_INT_GESTURE_LINE, "off"},
        {"gestureText", Kind::Switch, LBL_INT_GESTURE_TEXT, "on"},
        {"tableText", Kind::Switch, LBL_INT_TABLE_TEXT, "on"},
    };
    if (noVibrate) {
        std::erase_if(rows, [](const ExpectedRow& r) {
            return r.name == "keepScreenOn" || r.name == "shakeAction" ||
                   r.name == "shakeSensitivity" || r.name == "vibration";
        });
    }
    return rows;
}

struct Device {
    const char* profile;
    bool noVibrate;
};

class EveryDevice : public SettingsTest, public ::testing::WithParamInterface<Device> {};

}  // namespace

// On a new store every screen shows its rows in order, 100 units apart, with their captions,
// widget kinds and seed values; a build without vibration closes up the interface screen's
// seven rows.
TEST_P(EveryDevice, EachScreenShowsItsRowsAndTheStoredValues) {
    boot({.profile = GetParam().profile, .build = {.NoVibrate = GetParam().noVibrate}});
    open(SCENE_SETTINGS_DEALER);
    expectRows(DEALER_ROWS);
    open(SCENE_SETTINGS_INTERFACE);
    expectRows(interfaceRows(GetParam().noVibrate));
    open(SCENE_SETTINGS_SOUND);
    expectRows(SOUND_ROWS);
    open(SCENE_SETTINGS_TUTOR);
    expectRows(TUTOR_ROWS);
    EXPECT_FALSE(h->logContains("caught"));
}

INSTANTIATE_TEST_SUITE_P(Devices, EveryDevice,
                         ::testing::Values(Device{"linux", false}, Device{"android-phone", false},
                                           Device{"ipad", false}, Device{"android-phone", true}),
                         [](const auto& info) {
                             std::string n = info.param.profile;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n + (info.param.noVibrate ? "_noVibrate" : "");
                         });

// Leaving a screen untouched writes nothing and shows no "SAVING"; a picker opened and closed
// without a choice, or a switch turned on and off again, shows "SAVING" and still writes nothing.
TEST_F(SettingsTest, AVisitWithoutAChangeWritesNothing) {
    boot();
    for (SceneId id : {SCENE_SETTINGS_DEALER, SCENE_SETTINGS_INTERFACE, SCENE_SETTINGS_SOUND,
                       SCENE_SETTINGS_TUTOR}) {
        SCOPED_TRACE(id.str());
        std::int64_t writes = db.totalChanges();
        open(id);
        back();
        EXPECT_FALSE(savingShown());
        EXPECT_EQ(db.totalChanges(), writes);
    }
    std::int64_t writes = db.totalChanges();
    open(SCENE_SETTINGS_DEALER);
    tapAndSettle("settingsDealer.voice");
    closeWindow("voice");
    tapAndSettle("settingsDealer.trg", 300);
    tapAndSettle("settingsDealer.trg", 300);
    back();
    EXPECT_TRUE(savingShown());
    EXPECT_EQ(db.totalChanges(), writes);
    h->advance(4000);
    EXPECT_FALSE(savingShown()) << "it plays over the main menu and goes";
}

// Each dealer row stores the value the table reads: the picker its position, the precision
// slider the inverted scatter, the phrase window its mask; the store holds them after back.
TEST_F(SettingsTest, DealerChangesAreStoredAsTheTableReadsThem) {
    boot();
    open(SCENE_SETTINGS_DEALER);
    pick("voice", 3);
    EXPECT_EQ(control("voice")->caption(), "Female voice");
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_DEALER, DEALER_GENDER), 2)
        << "the store waits for the back action";
    dragSlider("precision", 400);
    EXPECT_EQ(caption("precision"), LBL_DEALER_DEAL_PRECISION + ": 100%");
    EXPECT_EQ(dealerSettings[DEALER_PRECISION], 0);
    dragSlider("precision", -400);
    EXPECT_EQ(caption("precision"), LBL_DEALER_DEAL_PRECISION + ": 0%");
    EXPECT_EQ(dealerSettings[DEALER_PRECISION], 5);
    dragSlider("dealSpeed", 400);
    EXPECT_EQ(dealerSettings[DEALER_DEAL_SPEED], 1000);
    setEveryItem("say", true, DS_COUNT);
    EXPECT_TRUE(settingsList[DEALER_SAY_LIST][DS_BET].myValue) << "a flip acts before the close";
    closeWindow("say");
    tapAndSettle("settingsDealer.trg", 300);
    back();
    EXPECT_TRUE(savingShown());
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_DEALER, DEALER_GENDER), 3);
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_DEALER, DEALER_PRECISION), 5);
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_DEALER, DEALER_DEAL_SPEED), 1000);
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_DEALER, DEALER_SAY), 32767);
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_DEALER, DEALER_TRG), 1);

    // The next visit shows what was stored.
    open(SCENE_SETTINGS_DEALER);
    EXPECT_EQ(control("voice")->caption(), "Female voice");
    EXPECT_EQ(caption("precision"), LBL_DEALER_DEAL_PRECISION + ": 0%");
    setEveryItem("say", false, DS_COUNT);
    closeWindow("say");
    back();
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_DEALER, DEALER_SAY), 0);
}

// The back key with a check window open leaves the screen, and the flips made in the window
// reach the stored mask: none is lost.
TEST_F(SettingsTest, TheBackKeyWithACheckWindowOpenKeepsItsFlips) {
    boot();
    open(SCENE_SETTINGS_DEALER);
    setEveryItem("say", true, DS_COUNT);
    ASSERT_TRUE(h->find("settingsDealer.say.window"));
    h->pressBack();
    h->advance(400);
    EXPECT_EQ(scene::currentScene(), SCENE_MAIN_MENU);
    EXPECT_FALSE(h->find("settingsDealer.say.window"));
    EXPECT_EQ(dealerSettings[DEALER_SAY], 32767);
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_DEALER, DEALER_SAY), 32767);
}

// The interface rows store their values; the vibration window's mask, the shake action's
// position and the sensitivity, which never goes below 1.
TEST_F(SettingsTest, InterfaceChangesAreStored) {
    boot({.profile = "android-phone"});
    open(SCENE_SETTINGS_INTERFACE);
    pick("shakeAction", SHAKE_POST);
    EXPECT_EQ(control("shakeAction")->caption(), SHAKE_POST_OTHER);
    dragSlider("shakeSensitivity", -400);
    EXPECT_EQ(caption("shakeSensitivity"), LBL_INT_SHAKE_SENSITIVITY + ": 1%");
    setEveryItem("vibration", true, VIBR_COUNT);
    closeWindow("vibration");
    pick("inputMethod", INPUT_GESTURES);
    back();
    const int g = DB_TABLE_SETTINGS_GROUP_INTERFACE;
    EXPECT_EQ(storedSetting(g, INTERFACE_PHONE_SHAKE), SHAKE_POST);
    EXPECT_EQ(storedSetting(g, INTERFACE_SHAKE_SENSITIVITY), 1);
    EXPECT_EQ(storedSetting(g, INTERFACE_VIBRATION), 2047);
    EXPECT_EQ(storedSetting(g, INTERFACE_INPUT_METHOD), INPUT_GESTURES);
}

// Desktops have no social network: the shake picker offers six actions, no post.
TEST_F(SettingsTest, TheShakePickerOffersThePostOnlyWithTheSocialNetwork) {
    boot({.profile = "linux"});
    open(SCENE_SETTINGS_INTERFACE);
    reveal("shakeAction");
    tapAndSettle("settingsInterface.shakeAction");
    auto list = h->findAs<List>("settingsInterface.shakeAction.window.list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), SHAKE_SURRENDER);
}

// Leaving the interface screen applies the screen lock, changed or not, by the button or the
// back key: kept on, the idle timer is off; let go, it is on.
TEST_F(SettingsTest, LeavingTheInterfaceScreenAppliesTheIdleTimer) {
    boot({.profile = "android-phone"});
    setIdleTimer(true);
    open(SCENE_SETTINGS_INTERFACE);
    back();
    EXPECT_FALSE(idleTimer()) << "the seed keeps the screen on";
    open(SCENE_SETTINGS_INTERFACE);
    tapAndSettle("settingsInterface.keepScreenOn", 300);
    h->pressBack();
    h->advance(400);
    EXPECT_EQ(scene::currentScene(), SCENE_MAIN_MENU);
    EXPECT_TRUE(idleTimer());
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_INTERFACE, INTERFACE_KEEP_SCREEN_ON), 0);
}

// The interface-sounds item reaches the widget channel the moment it is flipped (and stays
// silent while everything is muted); the volumes and the music wait for the screen to be left.
TEST_F(SettingsTest, SoundChangesReachTheChannels) {
    boot();
    open(SCENE_SETTINGS_SOUND);
    ASSERT_DOUBLE_EQ(audio::volume(CNL_WIDGET), 0.7);
    reveal("effects");
    tapAndSettle("settingsSound.effects");
    std::string item =
        "settingsSound.effects.window.list.row" + std::to_string(GE_INTERFACE_SOUNDS);
    tapAndSettle(item + ".iconR", 20);
    EXPECT_DOUBLE_EQ(audio::volume(CNL_WIDGET), 0) << "before the window is closed";
    closeWindow("effects");

    reveal("muteSounds");
    tapAndSettle("settingsSound.muteSounds", 300);
    reveal("effects");
    tapAndSettle("settingsSound.effects");
    tapAndSettle(item + ".iconR", 20);
    EXPECT_DOUBLE_EQ(audio::volume(CNL_WIDGET), 0) << "muted";
    closeWindow("effects");
    reveal("muteSounds");
    tapAndSettle("settingsSound.muteSounds", 300);

    dragSlider("volume", -400);
    dragSlider("musicMenu", -400);
    EXPECT_DOUBLE_EQ(audio::volume(CNL_CROWD), 0.7) << "the volume waits for the leaving";
    back();
    EXPECT_DOUBLE_EQ(audio::volume(CNL_CROWD), 0);
    EXPECT_DOUBLE_EQ(audio::volume(CNL_WIDGET), 0);
    h->advance(MUSIC_FADE_MS + 100);
    EXPECT_DOUBLE_EQ(audio::volume(CNL_MUSIC), 0) << "the music fades to the menu volume";
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_SOUND, SOUND_SOUND_VOLUME), 0);
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_SOUND, SOUND_GAME_EFFECTS), 1023);
}

// The 26th change of the mute switch in one visit pays 1000 shop coins at once, once; a new
// visit counts again from 0.
TEST_F(SettingsTest, TheMuteSwitchHidesAReward) {
    boot();
    double coins = info[INFO_COINS];
    auto flip = [this](int times) {
        for (int k = 0; k < times; ++k) tapAndSettle("settingsSound.muteSounds", 250);
    };
    open(SCENE_SETTINGS_SOUND);
    flip(25);
    EXPECT_EQ(info[INFO_COINS], coins);
    flip(1);
    EXPECT_EQ(info[INFO_COINS], coins + 1000);
    sql::Statement stored(db, "SELECT Value FROM INFO WHERE ID = ?1");
    stored.bind(1, INFO_COINS);
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.number(0), coins + 1000) << "stored at once";
    flip(26);
    EXPECT_EQ(info[INFO_COINS], coins + 1000);
    back();
    open(SCENE_SETTINGS_SOUND);
    flip(26);
    EXPECT_EQ(info[INFO_COINS], coins + 2000);
}

// 'Before play' warns at every choice of it, and is stored; the surrendering tutor warns when
// turned on, not when turned off.
TEST_F(SettingsTest, TheTutorWarnsOfTheModesThatKeepNoStatistics) {
    boot();
    open(SCENE_SETTINGS_TUTOR);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        pick("tutor", TUTOR_BEFORE_PLAY);
        EXPECT_FALSE(h->find("settingsTutor.tutor.window"));
        EXPECT_EQ(control("tutor")->caption(), "Before play");
        EXPECT_NE(messageBox().find(IMPORTANT + "|" + TUTOR_BEFORE_PLAY_WARNING), std::string::npos)
            << messageBox();
        closeMessageBox();
    }
    pick("tutor", TUTOR_AFTER_PLAY);
    EXPECT_FALSE(isMsgBoxOpen());
    pick("tutor", TUTOR_BEFORE_PLAY);
    closeMessageBox();
    pick("countingSystem", 15);
    EXPECT_EQ(control("countingSystem")->caption(), "Revere Advanced Point Count");

    reveal("surrender");
    tapAndSettle("settingsTutor.surrender", 300);
    EXPECT_NE(messageBox().find(SURRENDER_TUTOR_WARNING), std::string::npos);
    closeMessageBox();
    tapAndSettle("settingsTutor.surrender", 300);
    EXPECT_FALSE(isMsgBoxOpen());
    back();
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_TUTOR, TUTOR_BASIC_STRATEGY),
              TUTOR_BEFORE_PLAY);
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_TUTOR, TUTOR_COUNTING_SYSTEM), 15);
    EXPECT_EQ(storedSetting(DB_TABLE_SETTINGS_GROUP_TUTOR, TUTOR_SURRENDING), 0);
}

}  // namespace bj::testkit

namespace bj::testkit {

// Pictures of the four screens at the top and scrolled to the bottom, of a long picker and of a
// check window, in captures/settings/.
TEST_F(SettingsTest, Captures) {
    boot();
    for (SceneId id : {SCENE_SETTINGS_DEALER, SCENE_SETTINGS_INTERFACE, SCENE_SETTINGS_SOUND,
                       SCENE_SETTINGS_TUTOR}) {
        open(id);
        h->advance(3000);
        EXPECT_FALSE(h->capture("settings/" + prefix + "-top.png").empty());
        auto* view = dynamic_cast<ScrollView*>(control(rowsOnPage().back())->parent()->parent());
        ASSERT_TRUE(view);
        view->scrollToY(-view->contentHeight());
        h->advance(100);
        EXPECT_FALSE(h->capture("settings/" + prefix + "-scrolled.png").empty());
    }
    open(SCENE_SETTINGS_TUTOR);
    reveal("countingSystem");
    tapAndSettle("settingsTutor.countingSystem");
    EXPECT_FALSE(h->capture("settings/picker-countingSystem.png").empty());
    open(SCENE_SETTINGS_DEALER);
    tapAndSettle("settingsDealer.say");
    EXPECT_FALSE(h->capture("settings/check-dealerSay.png").empty());
    open(SCENE_SETTINGS_DEALER);
    tapAndSettle("settingsDealer.voice");
    EXPECT_FALSE(h->capture("settings/picker-voice.png").empty());
}

}  // namespace bj::testkit
