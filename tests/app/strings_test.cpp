// The constants the rest of the app relies on, and the static tables that the
// editor, the rules overlay, the statistics overlay and the country choice read.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"

namespace bj {
namespace {

// The tables are global and writable, so they are put back to their start values before each test
// and one test's changes can't reach the next. The tests that use plain TEST read constants or
// local objects and need no reset.
class StaticTables : public ::testing::Test {
protected:
    void SetUp() override { resetAppState(); }
};

// Values other modules or the stored data depend on.
TEST(Constants, FixedValues) {
    // Both numbers are plain ints, so a failed comparison alone would not tell which constant
    // moved; the name is printed beside it.
    struct Case {
        const char* name;
        int value;
        int expected;
    };
    // The expected values are literals on purpose: comparing with another constant would pass if
    // both shifted together. The voice keys show a pattern to keep: a soft total's key is its
    // higher total plus 10, so 2OR12 is 12 + 10 = 22 and 10OR20 is 20 + 10 = 30.
    const Case cases[] = {
        {"DEALER_ASK_INSURANCE", DEALER_ASK_INSURANCE, 10},
        {"TUTOR_BS", TUTOR_BS, 9},
        {"INTERFACE_DISABLE_KIIP", INTERFACE_DISABLE_KIIP, 12},
        {"INFO_COINS", INFO_COINS, 16},
        {"INFO_SHARED_COINS", INFO_SHARED_COINS, 17},
        {"CASINO_HAND_PLAYED", CASINO_HAND_PLAYED, 43},
        {"CASINO_BANKROLL", CASINO_BANKROLL, 44},
        {"STATISTICS_HIGHEST_BANKROLL", STATISTICS_HIGHEST_BANKROLL, 1},
        {"STATISTICS_TIE_STREAK", STATISTICS_TIE_STREAK, 10},
        {"STATISTICS_SPLIT_LOSES", STATISTICS_SPLIT_LOSES, 19},
        {"STATISTICS_HIDDEN_THINK_NUM", STATISTICS_HIDDEN_THINK_NUM, 27},
        {"DEALER_SOUNDS_17", DEALER_SOUNDS_17, 17},
        {"DEALER_SOUNDS_21", DEALER_SOUNDS_21, 21},
        {"DEALER_SOUNDS_2OR12", DEALER_SOUNDS_2OR12, 22},
        {"DEALER_SOUNDS_8OR18", DEALER_SOUNDS_8OR18, 28},
        {"DEALER_SOUNDS_10OR20", DEALER_SOUNDS_10OR20, 30},
        {"action::S", action::S, 0},
        {"action::D", action::D, 3},
        {"action::SR", action::SR, 4},
        {"action::DS", action::DS, 7},
        {"action::XX", action::XX, 12},
        {"action::XR", action::XR, 13},
        {"CNL_MUSIC", CNL_MUSIC, 1},
        {"CNL_CROWD", CNL_CROWD, 4},
        {"CNL_WIDGET", CNL_WIDGET, 5},
        {"STORE_APPLE", STORE_APPLE, 4},
        {"STORE_SAMSUNG", STORE_SAMSUNG, 8},
        {"CHALLENGE_IN_PROGRESS", CHALLENGE_IN_PROGRESS, 1},
        {"CHALLENGE_FINISHED", CHALLENGE_FINISHED, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

// The store keeps one row per id and the bit masks map bit i - 1 to item i, so every
// family runs from 1 without gaps in the order its members are listed: the k-th is id k.
TEST(Constants, StoredFamiliesRunFromOneInTheirListedOrder) {
    // The order inside each list is part of the check. When an id is added it has to be appended
    // here at the place its number gives, and the matching count below raised with it.
    const std::vector<std::pair<const char*, std::vector<int>>> families = {
        {"DEALER_",
         {DEALER_DEAL_SPEED, DEALER_DELAY_ON_MOVE, DEALER_PRECISION, DEALER_SWIRL, DEALER_FLIP_TIME,
          DEALER_NEXT_DEAL, DEALER_SAY, DEALER_GENDER, DEALER_TRG, DEALER_ASK_INSURANCE}},
        {"SOUND_",
         {SOUND_MUTE_SOUNDS, SOUND_MUTE_MUSIC, SOUND_SOUND_VOLUME, SOUND_MUSIC_VOLUME_INTRO,
          SOUND_MUSIC_VOLUME_IN_GAME, SOUND_GAME_EFFECTS}},
        {"INTERFACE_",
         {INTERFACE_SKIP_INTRO, INTERFACE_KEEP_SCREEN_ON, INTERFACE_AUTOMATIC_BET,
          INTERFACE_CONFIRM_EXIT, INTERFACE_PHONE_SHAKE, INTERFACE_SHAKE_SENSITIVITY,
          INTERFACE_VIBRATION, INTERFACE_INPUT_METHOD, INTERFACE_GESTURE_LINE,
          INTERFACE_GESTURE_TEXT, INTERFACE_TABLE_TEXT, INTERFACE_DISABLE_KIIP}},
        {"TUTOR_",
         {TUTOR_SHOW_HAND_VALUE, TUTOR_RUNNING_COUNT, TUTOR_TRUE_COUNT, TUTOR_COUNTING_SYSTEM,
          TUTOR_BASIC_STRATEGY, TUTOR_SURRENDING, TUTOR_SOUND, TUTOR_CARDS_LEFT, TUTOR_BS}},
        {"INFO_",
         {INFO_ENTER, INFO_LAST_CASINO, INFO_BANKROLL, INFO_LAST_ENTER_DATE,
          INFO_CONSECUTIVE_ENTERS, INFO_ENTER_CASINO, INFO_VERSION, INFO_LAST_DD_ID,
          INFO_LAST_BANNER_ID, INFO_FLURRY, INFO_FULLSCREEN_IN, INFO_FULLSCREEN_OUT,
          INFO_REFRESH_BANNERS, INFO_RATED, INFO_HANDS, INFO_COINS, INFO_SHARED_COINS}},
        {"ONLINE_", {ONLINE_USERNAME, ONLINE_PASSWORD, ONLINE_AUTOLOGIN}},
        {"STATISTICS_",
         {STATISTICS_HIGHEST_BANKROLL,
          STATISTICS_PROFIT,
          STATISTICS_SURRENDERING_SAVINGS,
          STATISTICS_WINS,
          STATISTICS_LOSES,
          STATISTICS_TIES,
          STATISTICS_SURRENDERS,
          STATISTICS_WIN_STREAK,
          STATISTICS_LOSS_STREAK,
          STATISTICS_TIE_STREAK,
          STATISTICS_PLAYER_BJ,
          STATISTICS_DEALER_BJ,
          STATISTICS_PLAYER_BUSTS,
          STATISTICS_DEALER_BUSTS,
          STATISTICS_DD_WINS,
          STATISTICS_DD_LOSES,
          STATISTICS_DD_TIES,
          STATISTICS_SPLIT_WINS,
          STATISTICS_SPLIT_LOSES,
          STATISTICS_SPLIT_TIES,
          STATISTICS_INSURANCES_WON,
          STATISTICS_INSURANCES_LOST,
          STATISTICS_BASIC_STRATEGY,
          STATISTICS_BASIC_STRATEGY_NOT,
          STATISTICS_BASIC_STRATEGY_STREAK,
          STATISTICS_OVERALL_THINK_TIME,
          STATISTICS_HIDDEN_THINK_NUM}},
        {"GE_",
         {GE_ACHIEVEMENT, GE_BUTTONS, GE_CARDS, GE_CASINO_CROWD, GE_DEALERS_BLACKJACK,
          GE_HIGH_SCORE, GE_INTERFACE_SOUNDS, GE_PLAYERS_BLACKJACK, GE_SHUFFLE, GE_TOKENS}},
        {"VIBR_",
         {VIBR_BJ, VIBR_BUST, VIBR_DD, VIBR_DEAL, VIBR_HIT, VIBR_LOSS, VIBR_SHUFFLE, VIBR_SPLIT,
          VIBR_STAND, VIBR_SURRENDER, VIBR_WIN}},
        {"DS_",
         {DS_BET, DS_BUST, DS_CHARLIE, DS_DEALER_BLACKJACK, DS_DEALER_WON, DS_DOUBLEDOWN,
          DS_HAND_VALUE, DS_HIT, DS_PLAYER_BLACKJACK, DS_PUSH, DS_SPLIT, DS_STAND, DS_SURRENDER,
          DS_WELCOME, DS_YOU_WON}},
        {"settings groups",
         {DB_TABLE_SETTINGS_GROUP_DEALER, DB_TABLE_SETTINGS_GROUP_SOUND,
          DB_TABLE_SETTINGS_GROUP_INTERFACE, DB_TABLE_SETTINGS_GROUP_TUTOR}},
    };
    // The index starts at 0 and the ids at 1, hence the + 1. A failure prints the family and the
    // index, so "DEALER_3" means the fourth member, DEALER_SWIRL, which must be 4. A gap, a repeat
    // or two swapped members each break the equality at their position.
    for (const auto& [name, ids] : families)
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(ids[i], static_cast<int>(i) + 1) << name << i;
    // The loop above sees just the ids listed in it. The counts bound the loops over the tables,
    // so they are pinned apart and must equal the length of the matching list: ten DEALER_ ids,
    // then 10.
    EXPECT_EQ(DEALER_SETTINGS_COUNT, 10);
    EXPECT_EQ(SOUND_SETTINGS_COUNT, 6);
    EXPECT_EQ(INTERFACE_SETTINGS_COUNT, 12);
    EXPECT_EQ(TUTOR_SETTINGS_COUNT, 9);
    EXPECT_EQ(INFO_COUNT, 17);
    EXPECT_EQ(ONLINE_COUNT, 3);
    EXPECT_EQ(STATISTICS_COUNT, 27);
    // The casino rules have no list above; their count is tied to the last id, CASINO_BANKROLL,
    // which FixedValues holds at 44.
    EXPECT_EQ(CASINO_RULES_COUNT, 44);
}

// Every screen identifier is the name of the screen module it opens.
TEST(Constants, SceneIdsNameTheirModules) {
    const std::pair<engine::SceneId, const char*> scenes[] = {
        {SCENE_MAIN_MENU, "mainMenu"},
        {SCENE_GAME, "game"},
        {SCENE_CAREER_MODE, "careerMode"},
        {SCENE_CUSTOM_CASINO, "customCasino"},
        {SCENE_CUSTOM_CASINO_EDITOR, "customCasinoEditor"},
        {SCENE_HELP, "help"},
        {SCENE_SETTINGS_DEALER, "settingsDealer"},
        {SCENE_SETTINGS_INTERFACE, "settingsInterface"},
        {SCENE_SETTINGS_SOUND, "settingsSound"},
        {SCENE_SETTINGS_TUTOR, "settingsTutor"},
        {SCENE_MY_ACHIEVEMENTS, "myAchievements"},
        {SCENE_BS_CHART, "BSChart"},
        {SCENE_COUNTING_STATE, "countingState"},
        {SCENE_SHOW_WITH_SCROLL, "showWithScroll"},
        {SCENE_CHALLENGE_MODE, "challengeMode"},
        {SCENE_DECLARE_WINNER, "declareWinner"},
        {SCENE_LOGIN_MENU, "loginMenu"},
        {SCENE_LOGIN_CUSTOM, "loginCustom"},
        {SCENE_LOGIN, "login"},
        {SCENE_CREATE_ACCOUNT, "createAccount"},
        {SCENE_CHOOSE_COUNTRY, "chooseCountry"},
        {SCENE_ONLINE_ME, "onlineMe"},
        {SCENE_LEADERBOARD, "leaderboard"},
        {SCENE_LEADERBOARD_COUNTRY, "leaderboardCountry"},
        {SCENE_TOP5_COUNTRY, "top5Country"},
        {SCENE_SOCIAL, "social"},
        {SCENE_OTHER_DEVICES, "otherDevices"},
        {SCENE_FF_TV, "fullFeatureTV"},
        {SCENE_FULLSCREEN, "fullScreen"},
        {SCENE_EMAIL_LOGIN, "emailLogin"},
        {SCENE_ONLINE_LOGIN, "onlineLogin"},
    };
    // A repeated identifier makes insert return false in its second member, so two constants that
    // open the same screen are caught even if the names in the list were copied along with them.
    std::set<engine::SceneId> unique;
    for (const auto& [id, module] : scenes) {
        EXPECT_EQ(id.name(), module);
        EXPECT_TRUE(unique.insert(id).second) << module;
    }
}

// Each effect constant is the scene manager's effect of that name.
TEST(Constants, EffectsNameTheirScreenChanges) {
    const std::pair<engine::Effect, const char*> effects[] = {
        {ANIM_SLIDE_LEFT, "slideLeft"},
        {ANIM_SLIDE_RIGHT, "slideRight"},
        {ANIM_SLIDE_DOWN, "slideDown"},
        {ANIM_SLIDE_UP, "slideUp"},
        {ANIM_FADE, "fade"},
        {ANIM_ZOOM_OUT_IN_FADE, "zoomOutInFade"}};
    for (const auto& [effect, name] : effects) EXPECT_EQ(engine::effectName(effect), name);
}

TEST(Constants, DistinctKeysAndStates) {
    // These keys share one index space, that of settingsList, so two equal keys would make two
    // lists one. DEALER_NEXT_DEAL is also a dealer setting id, the sixth of its family, which
    // means none of the other nine keys may be 6. A set drops duplicates, so a clash shows as a
    // size below 10.
    const std::set<int> keys{GAME_EFFECTS, VIBRATION_ON_OFF, DEALER_SAY_LIST, PHONE_SHAKE_ACTION,
                             INPUT_METHOD, COUNTING_SYSTEM,  TUTOR,           DEALER_NEXT_DEAL,
                             DEALER_VOICE, LIST_CUT_COLOR};
    EXPECT_EQ(keys.size(), 10u);
    EXPECT_EQ(std::set<int>({SHUFFLE_INIT_NONE, SHUFFLE_INIT_PRNG, SHUFFLE_INIT_RNG}).size(), 3u);
    EXPECT_NE(P_PLAYING, P_GAME_OVER);
    // Zero is kept apart from both states, so a state variable that is still zero equals neither
    // of them.
    EXPECT_NE(P_PLAYING, 0);
    EXPECT_NE(P_GAME_OVER, 0);
}

// The dealer says a total by its own clip and a soft total by "x or y".
TEST(Constants, DealerVoiceKeysOutsideTheTotalsAreDistinct) {
    const std::vector<int> others{DEALER_SOUNDS_WELCOME,    DEALER_SOUNDS_HIT,
                                  DEALER_SOUNDS_STAND,      DEALER_SOUNDS_SPLIT,
                                  DEALER_SOUNDS_SURRENDER,  DEALER_SOUNDS_DOUBLEDOWN,
                                  DEALER_SOUNDS_CHARLIE,    DEALER_SOUNDS_PLACE_YOUR_BET,
                                  DEALER_SOUNDS_BLACKJACK,  DEALER_SOUNDS_PLAYER_WIN,
                                  DEALER_SOUNDS_DEALER_WIN, DEALER_SOUNDS_BUST,
                                  DEALER_SOUNDS_PUSH,       DEALER_SOUNDS_BET};
    const std::set<int> unique(others.begin(), others.end());
    EXPECT_EQ(unique.size(), others.size());
    // Keys 2 to 30 are taken by the spoken totals: up to 21 for the plain ones and 22 to 30 for
    // the soft ones. A phrase with a key in that span would share its place with a total.
    for (int k : others) EXPECT_TRUE(k < 2 || k > 30) << k;
}

TEST_F(StaticTables, EditorPageHasThreeGroupsWithPlacesRunningOn) {
    // The editor's jump buttons go to rows 0, 9 and 22: group 1 holds 8 rules,
    // group 2 holds 12, and places 1..42 are used once each.
    std::map<int, int> perGroup;
    std::set<int> places;
    for (int id = 1; id <= CASINO_EDITOR_RULES_COUNT; ++id) {
        const CasinoRule& r = casinoSettings[id];
        // One number carries both facts: the hundreds are the group and the last two digits the
        // place on the page. A group value of 209 would split into group 2, place 9. This leaves
        // room for 99 places at the most.
        const int g = r.group / 100, p = r.group % 100;
        EXPECT_TRUE(g >= 1 && g <= 3) << id;
        EXPECT_TRUE(places.insert(p).second) << "place used twice: " << p;
        ++perGroup[g];
        EXPECT_FALSE(r.name.empty()) << id;
        EXPECT_FALSE(r.description.empty()) << id;
        // A slider needs a real range and a positive step. The seed test below also divides by
        // this step, and a step of 0 would give it NaN instead of a remainder.
        if (r.typeID == 2) {
            EXPECT_LT(r.minimum, r.maximum) << id;
            EXPECT_GT(r.step, 0) << id;
        }
        // These two types choose from a list of options, and a list with fewer than two leaves the
        // player nothing to choose.
        if (r.typeID == 3 || r.typeID == 5) {
            EXPECT_GE(r.optionCount(), 2) << id;
        }
    }
    // With as many distinct places as there are rules, a lowest place of 1 and a highest equal to
    // the count leave no gap: 42 different numbers between 1 and 42 must be all of them.
    EXPECT_EQ(*places.begin(), 1);
    EXPECT_EQ(*places.rbegin(), CASINO_EDITOR_RULES_COUNT);
    // The row numbers of the jump buttons follow from these sizes with one extra row per group:
    // the second group starts at 1 + 8 = 9 and the third at 9 + 1 + 12 = 22. Moving a rule to
    // another group moves those rows too.
    EXPECT_EQ(perGroup[1], 8);
    EXPECT_EQ(perGroup[2], 12);
    EXPECT_EQ(perGroup[3], 22);
    // Places run on through the groups: every rule of group g stands before group g + 1.
    for (int a = 1; a <= CASINO_EDITOR_RULES_COUNT; ++a)
        for (int b = 1; b <= CASINO_EDITOR_RULES_COUNT; ++b)
            if (casinoSettings[a].group / 100 < casinoSettings[b].group / 100) {
                EXPECT_LT(casinoSettings[a].group % 100, casinoSettings[b].group % 100);
            }
    EXPECT_EQ(casinoSettings[CASINO_NAME].typeID, 4);
    // The two counters have ids 43 and 44, past the 42 rules the loop above covers, so they are
    // checked here. They are stored with the rules but stay hidden, and still need a name.
    for (int counter : {CASINO_HAND_PLAYED, CASINO_BANKROLL}) {
        EXPECT_EQ(casinoSettings[counter].visible, 0);
        EXPECT_FALSE(casinoSettings[counter].name.empty());
    }
}

TEST_F(StaticTables, EverySeededRuleValueHasACaptionOrFitsItsSlider) {
    // The seven seeded casinos' values, rule by rule: a list must name each
    // value (0 included), a slider must hold it on its steps.
    const std::vector<std::pair<int, std::vector<double>>> seed = {
        {CASINO_NUMBER_DECKS, {4, 6, 1, 8, 6, 2, 4}},
        {CASINO_PENETRATION, {6, 7, 6, 7, 1, 4, 6}},
        {CASINO_BLACKJACK_PAYS, {4, 4, 4, 4, 4, 4, 4}},
        {CASINO_BLACKJACK_OPTIONS, {1, 0, 0, 0, 0, 0, 1}},
        {CASINO_NO_HOLE_CARD, {1, 2, 1, 1, 1, 1, 1}},
        {CASINO_DEALER_PEAKS_ON, {2, 3, 2, 2, 2, 2, 2}},
        {CASINO_SURRENDER_OPTIONS, {4, 2, 1, 1, 4, 1, 4}},
        {CASINO_DOUBLEDOWN_ON, {5, 5, 5, 2, 2, 5, 2}},
        {CASINO_DOUBLEDOWN_N_TIMES, {1, 1, 0, 0, 0, 0, 1}},
        {CASINO_SPLIT_HANDS_ALLOWED, {3, 3, 3, 3, 3, 3, 3}},
        {CASINO_BURN_CARDS, {2, 1, 0, 3, 1, 1, 2}},
        {CASINO_CHARLIE, {3, 3, 0, 0, 0, 0, 3}},
        {CASINO_5_CARD_21_PAYS, {1, 0, 0, 0, 0, 0, 1}},
        {CASINO_6_CARDS_TOTALING_20_PAYS, {1, 0, 0, 0, 0, 0, 1}},
        {CASINO_BUST_PUSH_ON, {1, 0, 0, 0, 0, 0, 1}},
        {CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK, {1, 0, 0, 0, 0, 0, 1}},
        {CASINO_MIN_BET, {10, 20, 5, 5, 10, 5, 10}},
        {CASINO_MAX_BET, {100, 500, 200, 300, 2000, 300, 100}},
        {CASINO_SIDE_BET, {1, 0, 0, 0, 0, 0, 1}},
        {CASINO_TABLE_COLOR, {1, 6, 2, 4, 7, 5, 1}},
        {CASINO_CARD_BACKFACE, {5, 2, 4, 8, 6, 11, 5}},
        {CASINO_CUTCARD_COLOR, {1, 1, 4, 2, 3, 1, 1}},
        {CASINO_CHARLIE_PAYS, {4, 4, 1, 1, 1, 1, 4}},
    };
    for (const auto& [id, values] : seed) {
        const CasinoRule& r = casinoSettings[id];
        for (double v : values) {
            // Type 2 is the slider, judged by range and step; the other types in this list must
            // give a caption for the value.
            if (r.typeID == 2) {
                EXPECT_TRUE(v >= r.minimum && v <= r.maximum) << r.name << " " << v;
                // The steps are counted from the minimum, not from 0: with a minimum of 5 and a
                // step of 5, a value of 20 leaves fmod(15, 5) = 0, while 22 leaves 2. The
                // comparison is exact, which suits whole-number steps; a step such as 0.1 could
                // leave a tiny remainder from rounding.
                EXPECT_EQ(std::fmod(v - r.minimum, r.step), 0) << r.name << " " << v;
            } else {
                // An empty caption is the answer for a value outside the list, so this also
                // catches a seeded value beyond the last option.
                EXPECT_FALSE(r.optionCaption(v).empty()) << r.name << " " << v;
            }
        }
    }
    // The pickers' options line up with the colour tables they choose from.
    EXPECT_EQ(casinoSettings[CASINO_TABLE_COLOR].optionCount(), deskColor.count());
    // A picker with more options than colours would offer a choice without an entry, and one with
    // fewer would hide a colour. Adding a colour therefore means adding an option in the same
    // change.
    EXPECT_EQ(casinoSettings[CASINO_CUTCARD_COLOR].optionCount(),
              settingsList[LIST_CUT_COLOR].count());
    EXPECT_EQ(casinoSettings[CASINO_CARD_BACKFACE].optionCount(), CARD_BACKS_COUNT);
}

TEST_F(StaticTables, OptionCaptionRefusesValuesOutsideTheList) {
    const CasinoRule& r = casinoSettings[CASINO_SIDE_BET];
    EXPECT_EQ(r.optionCaption(-1), "");
    EXPECT_EQ(r.optionCaption(r.optionCount() + 1), "");
    // NaN compares false with both ends of a range, so a test for "too low or too high" alone
    // would let it through to the conversion into an index, which is undefined for NaN.
    EXPECT_EQ(r.optionCaption(std::nan("")), "");
    EXPECT_EQ(r.optionCaption(2), "Double Attack");
}

TEST_F(StaticTables, AchievementsHaveReachableTargetsAndValidSecrets) {
    for (int id = 1; id <= ACHIEVEMENTS_COUNT; ++id) {
        const AchievementEntry& a = achievements[id];
        EXPECT_FALSE(a.name.empty()) << id;
        EXPECT_FALSE(a.description.empty()) << id;
        // Progress starts at 0, so a target of 0 would be met before anything was done.
        EXPECT_GE(a.destination, 1) << id;
        // A secret of 0 means none; otherwise it is the id of another entry, which is why it has
        // to be in range and may not be the entry's own id.
        EXPECT_TRUE(a.secret == 0 ||
                    (a.secret >= 1 && a.secret <= ACHIEVEMENTS_COUNT && a.secret != id))
            << id;
        // A secret never points at an achievement that is itself hidden behind
        // this one, or neither could ever progress.
        if (a.secret) {
            // If entry 5 named 9 as its secret, entry 9 might name another one or none, but not 5.
            EXPECT_NE(achievements[a.secret].secret, id) << id;
        }
    }
    // The popup cuts achievement 43's description at 42 characters.
    EXPECT_GT(achievements[43].description.size(), 42u);
    // The casino-count achievements count up to the six career casinos.
    for (int id : {8, 11, 29, 31, 51})
        EXPECT_EQ(achievements[id].destination, CAREER_CASINOS_COUNT) << id;
}

TEST_F(StaticTables, StatisticsListedByTheOverlay) {
    // The hidden statistics are included: every id has a description, whether or not the overlay
    // shows its row.
    for (int id = 1; id <= STATISTICS_COUNT; ++id)
        EXPECT_FALSE(statistics[id].description.empty()) << id;
    EXPECT_FALSE(statistics[STATISTICS_HIDDEN_THINK_NUM].show);
    EXPECT_FALSE(statistics[STATISTICS_BASIC_STRATEGY_NOT].show);
    EXPECT_TRUE(statistics[STATISTICS_OVERALL_THINK_TIME].show);
    EXPECT_TRUE(statistics[STATISTICS_BASIC_STRATEGY].show);
}

TEST_F(StaticTables, SettingsListsHaveOneItemPerId) {
    const std::pair<int, int> sizes[] = {
        {GAME_EFFECTS, GE_COUNT},
        {VIBRATION_ON_OFF, VIBR_COUNT},
        {DEALER_SAY_LIST, DS_COUNT},
        {PHONE_SHAKE_ACTION, 6},
        {INPUT_METHOD, 2},
        {COUNTING_SYSTEM, COUNTING_SYSTEMS_COUNT},
        {TUTOR, 3},
        {DEALER_VOICE, 3},
        {DEALER_NEXT_DEAL, 5},
        {LIST_CUT_COLOR, 6},
    };
    // Three sizes come from the count of an id family and one from the number of counting systems,
    // so those lists must grow together with their ids. The literal sizes have to be changed here
    // by hand.
    for (const auto& [key, n] : sizes) EXPECT_EQ(settingsList[key].count(), n) << key;
    // These three lists begin with each item unticked; a saved choice has to be applied on top
    // after the tables are reset.
    for (int key : {GAME_EFFECTS, VIBRATION_ON_OFF, DEALER_SAY_LIST})
        for (const SettingsOption& o : settingsList[key]) EXPECT_EQ(o.iconR, ICON_UNCHECKED);
    EXPECT_EQ(settingsList[TUTOR][2].caption, "Before play");
}

TEST_F(StaticTables, CountriesAreFoundByIdWithTheUnknownCountryFirst) {
    // The size is asserted first because the loop relies on it: that many distinct ids between 1
    // and COUNTRY_COUNT use each id exactly once.
    ASSERT_EQ(country.count(), COUNTRY_COUNT);
    EXPECT_EQ(country[1].id, COUNTRY_UNKNOWN);
    std::set<int> ids;
    for (const CountryEntry& c : country) {
        EXPECT_TRUE(c.id >= 1 && c.id <= COUNTRY_COUNT) << c.id;
        EXPECT_TRUE(ids.insert(c.id).second) << c.id;
        // The key is checked before it is read, and a missing one ends the test, since operator[]
        // of a standard map would add a blank entry and spoil the size compared at the end.
        ASSERT_EQ(countryName.count(c.id), 1u) << c.id;
        EXPECT_EQ(countryName[c.id].name, c.name);
    }
    // Equal sizes close the other direction: no name is kept for an id that no country has.
    EXPECT_EQ(countryName.size(), static_cast<std::size_t>(COUNTRY_COUNT));
}

TEST_F(StaticTables, ResetRestoresStartValuesAfterChanges) {
    // One change is made in each kind of state: a plain field, the user's record, an id table, a
    // table of records, a list that can grow and a text.
    Global.chosenCasino = 9;
    me.username = "someone";
    info[INFO_BANKROLL] = 55;
    casinoSettings[CASINO_NAME].name = "changed";
    achievements[3].value = 12;
    // This makes a seventh item. A reset that only added the start items again would leave more
    // than the six expected below, so the list has to be emptied or replaced first.
    settingsList[PHONE_SHAKE_ACTION].add(SettingsOption{});
    INPUT_TEXT = INPUT_TEXT_DESKTOP;
    resetAppState();
    EXPECT_EQ(Global.chosenCasino, 1);
    EXPECT_FALSE(me.loggedIn());
    EXPECT_EQ(me.bankroll, 1000);
    EXPECT_EQ(info[INFO_BANKROLL], 0);
    EXPECT_EQ(casinoSettings[CASINO_NAME].name, "Casino name");
    EXPECT_EQ(achievements[3].value, 0);
    EXPECT_EQ(settingsList[PHONE_SHAKE_ACTION].count(), 6);
    EXPECT_EQ(INPUT_TEXT, INPUT_TEXT_TOUCH);
    // These values were not touched above; they pin the start state itself.
    EXPECT_EQ(menuTree, "1");
    EXPECT_TRUE(firstEnter);
    EXPECT_EQ(gameVersion, 2);
    EXPECT_EQ(Global.bannerHeight, 50);
    EXPECT_EQ(Sound.sndShuffle.count(), 3);
    EXPECT_EQ(Sound.sndClick.count(), 4);
}

TEST(IdTables, AccessOutsideTheFamilyThrows) {
    IdTable<int, 3> t{7, 8, 9};
    EXPECT_EQ(t[1], 7);
    EXPECT_EQ(t[3], 9);
    // Ids start at 1, so 0 is as wrong as one past the end. Both throw, where plain array access
    // would quietly read a neighbouring value.
    EXPECT_THROW(t[0], std::out_of_range);
    EXPECT_THROW(t[4], std::out_of_range);
    int sum = 0;
    // Iteration covers the three stored values and no unused slot for id 0: 7 + 8 + 9 = 24.
    for (int v : t) sum += v;
    EXPECT_EQ(sum, 24);
    IdList<int> l;
    EXPECT_THROW(l[1], std::out_of_range);
    // add returns the id of the new item, which is the new length: 1 for the first. The upper
    // bound moves with it, so id 1 works from here on and id 2 still throws.
    EXPECT_EQ(l.add(5), 1);
    EXPECT_EQ(l[1], 5);
    EXPECT_THROW(l[2], std::out_of_range);
}

}  // namespace
}  // namespace bj
