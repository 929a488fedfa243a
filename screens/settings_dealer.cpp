/*
 * Describes the dealer settings as a table of form rows bound to dealerSettings. SettingsScreen
 * asks rows() for the table when it builds and adds each row to its form; an edit then goes
 * through the row's binding into the array, and updateDealerSettings is handed over as the way to
 * store it. Most rows bind an element as it is, but the precision is shown as a percentage and
 * kept on an inverted scale.
 */
#include "app/records.h"
#include "app/texts.h"
#include "screens/settings_screens.h"
#include "store/stored_tables.h"

namespace bj {

namespace {
// The precision slider runs over the shown percentage: 100% stores 0 (every card exact), each
// 20% less one unit and one degree more scatter, down to 0% storing 5.
Binding precisionPercent() {
    // The lambdas below outlive this call, so they capture a reference to the array element and
    // not a copy; edits reach the live setting that way.
    double& stored = dealerSettings[DEALER_PRECISION];
    // The two lambdas must stay exact inverses. A stored 2 reads as 100 - 40 = 60, and setting 60
    // stores 5 - 3 = 2. Slider positions in steps of 20 give whole numbers from 0 to 5.
    return {[&stored] { return 100 - 20 * stored; }, [&stored](double s) { stored = 5 - s / 20; }};
}

// The limits and the step are in the stored unit, since the value is bound without conversion.
SliderRow milliseconds(std::string name, const std::string& caption, int id, double minimum,
                       double maximum, double step) {
    return {.name = std::move(name),
            .caption = caption,
            .value = bind(dealerSettings[id]),
            .minimum = minimum,
            .maximum = maximum,
            .step = step,
            .unit = "ms"};
}
}  // namespace

SettingsDealer::SettingsDealer()
    : SettingsScreen({.title = LBL_DEALER_TITLE,
                      .help = {.page = "settingsDealer", .title = LBL_DEALER_TITLE},
                      .store = updateDealerSettings,
                      .event = "Change Dealer Settings"}) {}

// The voice row takes its value from DEALER_GENDER but its captions from the DEALER_VOICE list, so
// the two ids must not be merged; nextDeal uses one id for both.
std::vector<SettingsRow> SettingsDealer::rows() {
    return {
        PickerRow{.name = "voice",
                  .caption = LBL_DEALER_VOICE,
                  .value = bind(dealerSettings[DEALER_GENDER]),
                  .options = captionsOf(settingsList[DEALER_VOICE])},
        CheckListRow{.name = "say",
                     .caption = LBL_DEALER_SAY,
                     .mask = bind(dealerSettings[DEALER_SAY]),
                     .items = &settingsList[DEALER_SAY_LIST],
                     .listWidthShare = 0.4},
        SwitchRow{
            .name = "trg", .caption = LBL_DEALER_TRG, .value = bind(dealerSettings[DEALER_TRG])},
        milliseconds("dealSpeed", LBL_DEALER_DEAL_SPEED, DEALER_DEAL_SPEED, 700, 1000, 100),
        milliseconds("dealDelay", LBL_DEALER_DEAL_DELAY, DEALER_DELAY_ON_MOVE, 500, 1100, 100),
        SliderRow{.name = "precision",
                  .caption = LBL_DEALER_DEAL_PRECISION,
                  .value = precisionPercent(),
                  .minimum = 0,
                  .maximum = 100,
                  .step = 20,
                  .unit = "%"},
        milliseconds("flipSpeed", LBL_DEALER_FLIP_SPEED, DEALER_FLIP_TIME, 70, 120, 10),
        SwitchRow{.name = "swirl",
                  .caption = LBL_DEALER_SWIRL,
                  .value = bind(dealerSettings[DEALER_SWIRL])},
        PickerRow{.name = "nextDeal",
                  .caption = LBL_DEALER_NEXT_DEAL,
                  .value = bind(dealerSettings[DEALER_NEXT_DEAL]),
                  .options = captionsOf(settingsList[DEALER_NEXT_DEAL])},
        SwitchRow{.name = "insurance",
                  .caption = LBL_DEALER_ASK_INSURANCE,
                  .value = bind(dealerSettings[DEALER_ASK_INSURANCE])},
    };
}

}  // namespace bj
