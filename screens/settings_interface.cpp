/*
 * Builds the interface settings form, whose rows depend on the build, and applies the idle timer
 * when the screen is left. rows() appends to a vector in the order the form shows, and
 * SettingsScreen turns that vector into the form and saves the edits on back. leaving() reads the
 * same live array that the rows write.
 */
#include "app/records.h"
#include "app/texts.h"
#include "engine/files.h"
#include "screens/settings_screens.h"
#include "store/stored_tables.h"

namespace bj {

namespace {
// The row is bound straight to interfaceSettings[id]. place carries layout overrides; only
// keepScreenOn passes one, to set its font.
SwitchRow onOff(std::string name, const std::string& caption, int id, RowPlace place = {}) {
    return {.name = std::move(name),
            .caption = caption,
            .value = bind(interfaceSettings[id]),
            .place = std::move(place)};
}
}  // namespace

SettingsInterface::SettingsInterface()
    : SettingsScreen({.title = LBL_INT_TITLE,
                      .help = {.page = "settingsInterface" + htmlt,
                               .title = LBL_INT_TITLE,
                               .webPage = "settingsInterface_mac"},
                      .store = updateInterfaceSettings,
                      .event = "Change Interface Settings"}) {}

std::vector<SettingsRow> SettingsInterface::rows() {
    // Builds without vibration have no screen lock, shake or vibration rows: the rest close up.
    std::vector<SettingsRow> table{onOff("skipIntro", LBL_INT_SKIP_INTRO, INTERFACE_SKIP_INTRO)};
    if (!NoVibrate) {
        table.push_back(onOff("keepScreenOn", LBL_INT_KEEP_SCREEN_ON, INTERFACE_KEEP_SCREEN_ON,
                              {.font = FONT5}));
    }
    table.push_back(onOff("automaticBet", LBL_INT_AUTOMATIC_BET, INTERFACE_AUTOMATIC_BET));
    table.push_back(onOff("confirmExit", LBL_INT_CONFIRM_EXIT, INTERFACE_CONFIRM_EXIT));
    // The same test is made a second time because automaticBet and confirmExit stand between
    // keepScreenOn and these rows on both kinds of build. With NoVibrate set the table has 7 rows,
    // otherwise 11.
    if (!NoVibrate) {
        table.push_back(PickerRow{.name = "shakeAction",
                                  .caption = LBL_INT_ACTION_PHONE_SHAKE,
                                  .value = bind(interfaceSettings[INTERFACE_PHONE_SHAKE]),
                                  .options = captionsOf(settingsList[PHONE_SHAKE_ACTION]),
                                  .scrolls = true});
        // The minimum of 1 keeps a sensitivity of zero out of the player's reach. No step is
        // given, so the one SliderRow defaults to applies.
        table.push_back(SliderRow{.name = "shakeSensitivity",
                                  .caption = LBL_INT_SHAKE_SENSITIVITY,
                                  .value = bind(interfaceSettings[INTERFACE_SHAKE_SENSITIVITY]),
                                  .minimum = 1,
                                  .maximum = 100,
                                  .unit = "%"});
        // The choices of this list share one settings element, used as a mask, so a single id
        // stores the whole row.
        table.push_back(CheckListRow{.name = "vibration",
                                     .caption = LBL_INT_VIBRATION,
                                     .mask = bind(interfaceSettings[INTERFACE_VIBRATION]),
                                     .items = &settingsList[VIBRATION_ON_OFF]});
    }
    table.push_back(PickerRow{.name = "inputMethod",
                              .caption = LBL_INT_INPUT_METHOD,
                              .value = bind(interfaceSettings[INTERFACE_INPUT_METHOD]),
                              .options = captionsOf(settingsList[INPUT_METHOD])});
    table.push_back(onOff("gestureLine", LBL_INT_GESTURE_LINE, INTERFACE_GESTURE_LINE));
    table.push_back(onOff("gestureText", LBL_INT_GESTURE_TEXT, INTERFACE_GESTURE_TEXT));
    table.push_back(onOff("tableText", LBL_INT_TABLE_TEXT, INTERFACE_TABLE_TEXT));
    return table;
}

void SettingsInterface::leaving() {
    // The argument is the inverse of the setting: 1 (keep the screen on) passes false, and any
    // other value, 0 included, passes true. Reading the array makes an edit from this visit count.
    // A build without the keepScreenOn row still runs this line, with whatever value the array
    // holds.
    engine::setIdleTimer(interfaceSettings[INTERFACE_KEEP_SCREEN_ON] != 1);
}

}  // namespace bj
