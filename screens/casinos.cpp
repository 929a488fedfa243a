/*
 * Loads a casino as the current one, starts its game, and prepares the buttons and text rows that
 * the casino screens show. The functions share Global.chosenCasino and casinoSettings: the row
 * builders and the game start use whatever was loaded last, so a casino has to be made current
 * before they are called. The row builders only return strings and leave the drawing to their
 * caller. The reset goes the other way, from zeros in memory to the store, and then reads the
 * casinos back.
 */
#include "screens/casinos.h"

#include <algorithm>
#include <cmath>

#include "app/records.h"
#include "app/scene_ids.h"
#include "common/blocks.h"
#include "common/overlays.h"
#include "common/random_list.h"
#include "common/utils.h"
#include "store/casinos.h"
#include "store/stored_tables.h"

namespace bj {

using namespace engine;

namespace {
constexpr int CARDS_PER_DECK = 52;
constexpr int CHALLENGE_MAX_BET = 20;
// Shorter than the 30 characters the editor accepts, so a long name is cut in the section header.
constexpr std::size_t NAME_SHOWN = 25;
}  // namespace

void makeCasinoCurrent(int casinoId) {
    Global.chosenCasino = casinoId;
    readCasinoSettings(casinoId);
}

void playCurrentCasino() {
    // The count follows the decks of the loaded rules: 6 decks ask for 312 cards.
    if (dealerSettings[DEALER_TRG] == 1)
        getRandomListAsync(CARDS_PER_DECK * int(casinoSettings[CASINO_NUMBER_DECKS].value));
    scene::gotoScene(SCENE_GAME, ANIM_FADE, 300);
}

void fitButtonCaption(const GroupPtr& button, double length) {
    // Child 1 of the button is expected to be its caption; if it is no Text, nothing happens. The
    // width check also prevents a division by zero.
    auto caption = std::dynamic_pointer_cast<Text>(button->child(1));
    if (caption && caption->width > 0)
        caption->xScale = std::min(caption->xScale, (length - 30) / caption->width);
}

double bottomButtonUnit() { return std::round(fullScreen().width / 4); }

GroupPtr addBottomButton(const GroupPtr& parent, const BottomButton& button,
                         std::function<bool()> blocked) {
    GroupPtr g = createButton({.text = button.caption,
                               .width = button.width,
                               .height = 100,
                               .fontSize = button.fontSize,
                               .image = HALF_ROUND_BUTTON,
                               .alpha = 0.7});
    parent->insert(g);
    fitButtonCaption(g, button.width);
    g->name = button.name;
    g->x = -Global.visakX + button.x;
    // Taking off the button's own height of 100 puts its lower side on the physical bottom edge.
    g->y = display::contentHeight() + Global.visakY - 100;
    makePressable(g, button.onRelease, Click::Content, std::move(blocked));
    return g;
}

// ---------------------------------------------------------------- statistics and rules

std::vector<TwoColumnRow> statisticsRows() {
    auto value = [](int id) { return statistics[id].value; };
    std::vector<TwoColumnRow> rows{{"OVERALL", ""}};
    for (int id = 1; id <= STATISTICS_COUNT; ++id) {
        if (!statistics[id].show) continue;
        std::string shown = numberString(value(id));
        if (id == STATISTICS_OVERALL_THINK_TIME) {
            // The stored value is a total, shown as an average divided by 1000: 7500 over 3 gives
            // 2.5. Without a count there is nothing to divide by, hence "n/a".
            double n = value(STATISTICS_HIDDEN_THINK_NUM);
            shown = n > 0 ? numberString(round(value(id) / n / 1000, 3)) : "n/a";
        } else if (id == STATISTICS_BASIC_STRATEGY) {
            // A share in percent: 45 right and 5 wrong give 90.
            double right = value(id), wrong = value(STATISTICS_BASIC_STRATEGY_NOT);
            shown = right > 0 ? numberString(round(100 * right / (right + wrong), 2)) : "n/a";
        }
        rows.push_back({statistics[id].description, shown});
    }
    rows.push_back({"In " + casinoSettings[CASINO_NAME].text.substr(0, NAME_SHOWN), ""});
    for (int id : {CASINO_HAND_PLAYED, CASINO_BANKROLL})
        rows.push_back({casinoSettings[id].name, numberString(casinoSettings[id].value)});
    return rows;
}

// The visible code decides the listing: 1 lists the rule, 3 a switch that is on, 4 a slider or
// list above 0, 5 a list above 1. A code the type does not test hides the rule, and types other
// than 1 to 3 are not listed.
std::vector<TwoColumnRow> rulesRows(int mode) {
    std::vector<TwoColumnRow> rows;
    for (int id = 1; id <= CASINO_RULES_COUNT; ++id) {
        const CasinoRule& r = casinoSettings[id];
        double v = r.value;
        bool listed = false;
        std::string shown;
        switch (r.typeID) {
            case 1:
                listed = r.visible == 1 || (r.visible == 3 && v == 1);
                shown = getBoolStringFromInt(v);
                break;
            case 2:
                listed = r.visible == 1 || (r.visible == 4 && v > 0);
                // Only the shown text is replaced in mode 3; the rule in casinoSettings keeps its
                // value.
                shown = numberString(mode == 3 && id == CASINO_MAX_BET ? CHALLENGE_MAX_BET : v);
                break;
            case 3:
                listed = r.visible == 1 || (r.visible == 4 && v > 0) || (r.visible == 5 && v > 1);
                shown = r.optionCaption(v);
                break;
            default:
                break;
        }
        // The place alone is enough to sort by, as places run on across the groups.
        if (listed) rows.push_back({r.name, shown, r.group % 100});
    }
    // Equal places keep their rule order.
    std::stable_sort(rows.begin(), rows.end(), [](const TwoColumnRow& a, const TwoColumnRow& b) {
        return a.sortID < b.sortID;
    });
    return rows;
}

void resetStatisticsAndAchievements() {
    for (AchievementEntry& a : achievements) a.value = 0, a.seen = 0;
    updateAchievements();
    // A hook that may be unset, so it is tested before the call.
    if (resetTableStreaks) resetTableStreaks();
    for (StatisticEntry& s : statistics) s.value = 0;
    updateStatistics();
    resetCasinoStatistics();
    // The list and the current rules in memory still hold the old counters, so both are read again
    // after the reset.
    readCasinoList();
    readCasinoSettings(Global.chosenCasino);
}

}  // namespace bj
