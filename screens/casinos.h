#pragma once
// The casino screens: the career chooser, the custom casino list, the editor with its appearance
// pickers, and the statistics and rules overlay; and what they share: the current casino (its id
// and its rules always change together), the start of a game there, and the row buttons along the
// bottom edge.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/scene.h"

namespace bj {

// The screens, for registerScreens().
std::unique_ptr<engine::Scene> careerMode();
std::unique_ptr<engine::Scene> customCasino();
std::unique_ptr<engine::Scene> customCasinoEditor();
std::unique_ptr<engine::Scene> showWithScrollOverlay();

// Global.chosenCasino becomes id and casinoSettings its stored rules.
void makeCasinoCurrent(int casinoId);
// The table at the current casino: a true-random order of its shoe is fetched first when the
// dealer setting asks for it.
void playCurrentCasino();

// A button along the physical bottom edge: the half-round image at alpha 0.7, 100 high, its
// left edge x units right of the physical left edge; pressable while blocked() is false.
struct BottomButton {
    std::string name, caption;
    double x = 0, width = 0, fontSize = 65;
    std::function<void()> onRelease;
};
engine::GroupPtr addBottomButton(const engine::GroupPtr& parent, const BottomButton& button,
                                 std::function<bool()> blocked);
// Narrows a createButton caption that is longer than the button.
void fitButtonCaption(const engine::GroupPtr& button, double length);
// A quarter of the physical screen width, whole.
double bottomButtonUnit();

// One row of the statistics and rules overlay: an empty caption2 is a section header.
struct TwoColumnRow {
    std::string caption1, caption2;
    int sortID = 0;
    friend bool operator==(const TwoColumnRow&, const TwoColumnRow&) = default;
};
// Mode 1: the statistics and the current casino's counters (the reset button's row not counted).
std::vector<TwoColumnRow> statisticsRows();
// Modes 2 and 3: the current casino's listed rules in their editor order; 3 shows the challenge's
// maximum bet.
std::vector<TwoColumnRow> rulesRows(int mode);
// Achievements, statistics and every casino's counters back to 0 (the table's streaks with
// them); the bankroll, coins, settings and rules stay.
void resetStatisticsAndAchievements();

// The card-back and cut-card previews of the editor's rows, and the three pickers behind the
// appearance rules' buttons; `row` is the rule's list button and page the editor's page.
struct AppearanceRow {
    engine::GroupPtr page;
    double y = 0;                             // the row's line on the page
    std::string button;                       // the rule's list button (widget name)
    std::function<void(int ruleId)> changed;  // after the rule's value changed
};
// Rebuilds the row preview of CASINO_CARD_BACKFACE or CASINO_CUTCARD_COLOR.
void refreshAppearancePreview(int ruleId, const AppearanceRow& row);
void openColourPicker(int ruleId, const AppearanceRow& row);
void openCardBackPicker(const AppearanceRow& row);
// The image of back n (1..11) in the picker's and the row's naming.
std::string cardBackImage(int back);
std::string cardBackRowImage(int back);
// Tints the editor's header and the felt's tiles.
void tintTable(const engine::ImagePtr& header, int colour);

}  // namespace bj
