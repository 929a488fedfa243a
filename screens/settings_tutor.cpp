/*
 * Builds the tutor settings form over tutorSettings and shows a warning at two of the choices. The
 * warnings hook in at different moments: the tutor picker's confirm handler is given the option
 * together with a function that stores it, while changed() runs once the surrender switch has
 * already been written. Saving on back is left to SettingsScreen.
 */
#include "app/records.h"
#include "app/texts.h"
#include "common/msg_box.h"
#include "screens/settings_screens.h"
#include "store/stored_tables.h"

namespace bj {

namespace {
constexpr MsgBoxSize WARNING_SIZE{.height = 0.65, .width = 0.70};
// The two list buttons are a little wider than the others: the counting systems' names are long.
constexpr double WIDE_LIST = 360;

// The unnamed namespace keeps this helper apart from the interface screen's onOff, which binds to
// another array.
SwitchRow onOff(std::string name, const std::string& caption, int id) {
    return {.name = std::move(name), .caption = caption, .value = bind(tutorSettings[id])};
}
}  // namespace

SettingsTutor::SettingsTutor()
    : SettingsScreen({.title = LBL_TUTOR_TITLE,
                      .help = {.page = "settingsTutor", .title = LBL_TUTOR_TITLE},
                      .store = updateTutorSettings,
                      .event = "Change Tutor Settings"}) {}

std::vector<SettingsRow> SettingsTutor::rows() {
    return {
        onOff("handValue", LBL_TUTOR_SHOW_HAND_VALUE, TUTOR_SHOW_HAND_VALUE),
        onOff("runningCount", LBL_TUTOR_SHOW_RUNNING_COUNT, TUTOR_RUNNING_COUNT),
        onOff("trueCount", LBL_TUTOR_SHOW_TRUE_COUNT, TUTOR_TRUE_COUNT),
        PickerRow{.name = "countingSystem",
                  .caption = LBL_TUTOR_COUNTING_SYSTEM,
                  .value = bind(tutorSettings[TUTOR_COUNTING_SYSTEM]),
                  .options = captionsOf(settingsList[COUNTING_SYSTEM]),
                  .scrolls = true,
                  .width = WIDE_LIST},
        PickerRow{.name = "tutor",
                  .caption = LBL_TUTOR_BS,
                  .value = bind(tutorSettings[TUTOR_BASIC_STRATEGY]),
                  .options = captionsOf(settingsList[TUTOR]),
                  .windowTitle = LBL_TUTOR_CHOOSE_TUTOR,
                  .width = WIDE_LIST,
                  // 'Before play' keeps no statistics: said at every choice of it.
                  .confirm =
                      [](int option, const std::function<void()>& store) {
                          // option is the choice just picked. It has to be tested here and not
                          // through tutorSettings, since the new value is written by store()
                          // below.
                          if (option == TUTOR_BEFORE_PLAY) {
                              // No answer handler is passed, so the box informs and cannot refuse
                              // the choice.
                              msgBox(IMPORTANT, TUTOR_BEFORE_PLAY_WARNING, OK, WARNING_SIZE);
                          }
                          // This call stands outside the if because it is what writes the option:
                          // left out on some path, the pick made there would be lost.
                          store();
                      }},
        onOff("bsMarks", LBL_TUTOR_BS_DOTS, TUTOR_BS),
        onOff("surrender", LBL_TUTOR_SURRENDING_TUTOR, TUTOR_SURRENDING),
        onOff("sound", LBL_TUTOR_SOUND, TUTOR_SOUND),
        onOff("cardsLeft", LBL_TUTOR_DISPLAY_CARDS_IN_SHOE, TUTOR_CARDS_LEFT),
    };
}

void SettingsTutor::changed(const std::string& row) {
    // The array already holds the new state, so the warning comes when the switch goes to 1 and
    // not when it goes back to 0.
    if (row == "surrender" && tutorSettings[TUTOR_SURRENDING] == 1) {
        msgBox(IMPORTANT, SURRENDER_TUTOR_WARNING, OK, WARNING_SIZE);
    }
}

}  // namespace bj
