// The custom casino editor: every editable rule of one casino as a row of a long page under three
// group headers, with jump buttons to the groups. The rules change in place in casinoSettings and
// are stored when the editor is left, a new casino under the next free id.

#include <cmath>
#include <set>

#include "app/records.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/input.h"
#include "screens/casinos.h"
#include "screens/form.h"
#include "screens/frame.h"
#include "store/casinos.h"

namespace bj {

using namespace engine;

namespace {

constexpr double PITCH = 120;
constexpr double STRIP = 70;  // the jump buttons' strip at the right edge
constexpr std::size_t NAME_LENGTH = 30;
constexpr int GROUPS = 3;

enum RuleType { SWITCH = 1, SLIDER = 2, LIST = 3, TEXT = 4, PICKER = 5 };

// A rule's group field packs two numbers, the group in the hundreds and the place in the last two
// digits: 210 is group 2, place 10.
int groupOf(int ruleId) { return casinoSettings[ruleId].group / 100; }
// Places run on from one group to the next instead of starting again, as rowOf() adds just one row
// per header. If group 1 ends with 109 on row 9, then 210 lands on row 11 and leaves row 10 for
// the second header.
int placeOf(int ruleId) { return casinoSettings[ruleId].group % 100; }
// Rows count from 0 at the top; each group's header takes the row above its first rule.
int rowOf(int ruleId) { return placeOf(ruleId) + groupOf(ruleId) - 1; }

// These rules open a picker of their own and show a preview in their row; addRule() also keeps
// them out of plainPickers_.
bool isAppearance(int ruleId) {
    return ruleId == CASINO_TABLE_COLOR || ruleId == CASINO_CUTCARD_COLOR ||
           ruleId == CASINO_CARD_BACKFACE;
}

// Option lists that do not scroll, by their height.
double fixedListHeight(int ruleId) {
    switch (ruleId) {
        case CASINO_DEALER_PEAKS_ON:
        case CASINO_CHARLIE:
        case CASINO_BLACKJACK_OPTIONS:
        case CASINO_BUST_PUSH_ON:
            return 120;
        case CASINO_BLACKJACK_PAYS:
        case CASINO_NO_HOLE_CARD:
        case CASINO_SURRENDER_OPTIONS:
        case CASINO_DOUBLEDOWN_ON:
        case CASINO_SIDE_BET:
        case CASINO_CHARLIE_PAYS:
        case CASINO_6_CARDS_TOTALING_20_PAYS:
        case CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK:
            return 200;
        case CASINO_5_CARD_21_PAYS:
        case CASINO_6_CARD_21_PAYS:
        case CASINO_7_CARD_21_PAYS:
            return 238;
        // A height of 0 tells addRule() that the list scrolls. A new rule with a short list needs
        // a case above, or it gets a scrolling list.
        default:
            return 0;
    }
}

// Letters are the plain ASCII ones, so accented letters, punctuation and quotes are refused.
bool nameChar(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

// The row's name is the rule id in decimal. changed() gets this name back from the form and passes
// one to refresh(), so each place that names a row has to go through here.
std::string rowName(int ruleId) { return std::to_string(ruleId); }

class CustomCasinoEditor : public Screen {
public:
    CustomCasinoEditor()
        : Screen({.title = CUSTOM_EDITOR_TITLE,
                  .help = HelpLink{.page = "customCasinoEditor", .title = CUSTOM_EDITOR_TITLE},
                  .parent = {SCENE_CUSTOM_CASINO, ANIM_SLIDE_DOWN, 300}}) {}

protected:
    void build() override {
        // Loading comes before anything else in build(): the rows' positions, captions, limits and
        // the table colour are all read from casinoSettings. For a new casino Global.chosenCasino
        // stays as it was until saving.
        if (Global.editorMode == 1) {
            // A new casino starts as a copy of the first career casino.
            readCasinoSettings(1);
            casinoSettings[CASINO_NAME].text = NEW_CASINO;
            // The copy must not inherit the hands played and the bankroll of the casino it was
            // taken from.
            casinoSettings[CASINO_HAND_PLAYED].value = 0;
            casinoSettings[CASINO_BANKROLL].value = 0;
        } else {
            // What is saved under the chosen id must be that casino's rules.
            readCasinoSettings(Global.chosenCasino);
        }
        tintTable(headerBar, tableColour());

        ScreenRect s = fullScreen();
        int lastRow = 0;
        // Rows count from 0, so the form needs the highest row plus one: a last row of 40 means 41
        // lines.
        for (int id = 1; id <= CASINO_EDITOR_RULES_COUNT; ++id)
            lastRow = std::max(lastRow, rowOf(id));
        Form& form =
            addForm({.rows = lastRow + 1,
                     .layout = {.firstLine = PITCH / 2,
                                .pitch = PITCH,
                                .captionX = 100,
                                .captionSize = 55,
                                .controlX = s.width / 2 + 90,
                                .infoX = 50},
                     .scroll = {.width = s.width - STRIP, .friction = 0.975, .wheelCut = 120},
                     .onChange = [this](const std::string& row) { changed(row); }});
        form.scrollView()->setContentHeight(PITCH * (CASINO_RULES_COUNT + 2));

        // Slot 0 stays unused here and in the other group arrays, so that a group number can serve
        // directly as the index.
        int counts[GROUPS + 1] = {};
        // 1 << 20 lies far below any real row, so the first rule of a group replaces it in
        // std::min. A group must have at least one rule, or its header would be placed at that
        // huge row.
        int firstRow[GROUPS + 1] = {0, 1 << 20, 1 << 20, 1 << 20};
        for (int id = 1; id <= CASINO_EDITOR_RULES_COUNT; ++id) {
            int g = groupOf(id);
            if (g >= 1 && g <= GROUPS) {
                ++counts[g];
                firstRow[g] = std::min(firstRow[g], rowOf(id));
            }
            addRule(form, id);
        }
        for (int g = 1; g <= GROUPS; ++g) {
            const std::string* titles[] = {nullptr, &CUSTOM_GROUP1, &CUSTOM_GROUP2, &CUSTOM_GROUP3};
            // Kept in a member because addJumpButtons() scrolls to these rows; it therefore has to
            // run after this loop.
            headerRows_[g] = firstRow[g] - 1;
            TextPtr header = createText(
                form.page(), {.text = *titles[g] + " (" + std::to_string(counts[g]) + ")",
                              .size = 65,
                              .x = 30,
                              .y = form.lineY(headerRows_[g]),
                              .align = Align::Left});
            header->fill = color3(255, 215, 0);
            header->name = nameOf("group" + std::to_string(g));
        }
        if (backGround) backGround->toBack();
        addJumpButtons();
    }
    void entered() override { printScroll(0, "SCROLL FOR MORE", 0.65, view()); }
    // No header is passed here, since the header goes with the screen; the call sets the felt to
    // colour 1, so the edited casino's tint does not stay behind.
    void leaving() override { tintTable(nullptr, 1); }
    // Going back is what saves. The edits are already in casinoSettings by then, and this screen
    // has no way to leave without storing them.
    void onBack() override { saveCasinoAndLeave(); }

private:
    static int tableColour() { return int(std::lround(casinoSettings[CASINO_TABLE_COLOR].value)); }

    void addRule(Form& form, int id) {
        // A reference to the entry itself, not a copy: the label functions below keep it and run
        // long after addRule() has returned, so the entries of casinoSettings must not move while
        // the editor is open.
        CasinoRule& rule = casinoSettings[id];
        RowPlace place{
            .line = rowOf(id),
            .help = HelpLink{
                .page = "cce/" + rule.description, .title = CUSTOM_EDITOR_TITLE, .fade = 100}};
        std::string name = rowName(id);
        switch (rule.typeID) {
            case SWITCH:
                form.add(SwitchRow{
                    .name = name, .caption = rule.name, .value = bind(rule.value), .place = place});
                break;
            case SLIDER:
                form.add(SliderRow{
                    .name = name,
                    .caption = rule.name,
                    .value = bind(rule.value),
                    .minimum = rule.minimum,
                    .maximum = rule.maximum,
                    .step = rule.step,
                    .label = [&rule](double v) { return rule.name + " (" + numberString(v) + ")"; },
                    .place = place});
                break;
            case LIST:
            case PICKER: {
                // Added for both list types and taken out again below for the appearance rules, so
                // the set ends up with the rows whose choice changed() has to look at.
                plainPickers_.insert(name);
                double height = fixedListHeight(id);
                // The options start at list[1]; entry 0 is skipped, so a list of {x, A, B} offers
                // A and B. The check for an empty list avoids stepping past its end.
                PickerRow row{
                    .name = name,
                    .caption = rule.name,
                    .value = bind(rule.value),
                    .options = {rule.list.begin() + (rule.list.empty() ? 0 : 1), rule.list.end()},
                    .label = [&rule](double v) { return rule.optionCaption(v); },
                    .scrolls = height == 0,
                    .listHeight = height,
                    .listWidthShare = id == CASINO_PENETRATION ? 0.5 : 0,
                    .place = place};
                if (isAppearance(id)) {
                    plainPickers_.erase(name);
                    AppearanceRow look = appearance(form, id);
                    // look is captured by value, as the button is pressed long after this
                    // function's local copy is gone.
                    row.open = [id, look] {
                        if (id == CASINO_CARD_BACKFACE) {
                            openCardBackPicker(look);
                        } else {
                            openColourPicker(id, look);
                        }
                    };
                    form.add(row);
                    // Follows form.add() because look refers to the row's button by its widget
                    // name.
                    refreshAppearancePreview(id, look);
                } else {
                    form.add(row);
                }
                break;
            }
            case TEXT:
                form.add(TextRow{.name = name,
                                 .caption = rule.name,
                                 .value = bind(rule.text),
                                 .allowChar = nameChar,
                                 .maxLength = NAME_LENGTH,
                                 .allowEmpty = false,
                                 .place = place});
                break;
            default:
                break;
        }
    }

    // Bundles what a picker needs to work on a row from outside the form. The picker changes the
    // rule without the form's part in it, so the callback marks the form as changed itself and,
    // for the table colour, tints the header and felt straight away.
    AppearanceRow appearance(Form& f, int id) {
        return {.page = f.page(),
                .y = f.lineY(rowOf(id)),
                .button = nameOf(rowName(id)),
                .changed = [this](int ruleId) {
                    form().markChanged();
                    if (ruleId == CASINO_TABLE_COLOR) tintTable(headerBar, tableColour());
                }};
    }

    // After a choice in a plain option picker: a game without a hole card never peeks.
    void changed(const std::string& row) {
        // Switches, sliders, the name and the appearance rows end here, as their names are not in
        // plainPickers_.
        if (!plainPickers_.contains(row)) return;
        // Tested after a choice in any plain picker, not just the hole card row. While that rule
        // is above 1, another choice in the peek row is thus put back to 3 as well.
        if (casinoSettings[CASINO_NO_HOLE_CARD].value > 1) {
            casinoSettings[CASINO_DEALER_PEAKS_ON].value = 3;
            // The value was set behind the row's back, so the row has to be told to show it.
            form().refresh(rowName(CASINO_DEALER_PEAKS_ON));
        }
    }

    void addJumpButtons() {
        ScreenRect s = fullScreen();
        double top = 100 - Global.visakY;
        // The buttons divide the height below the top 100 units evenly. With a height of 1000 each
        // is 300 long, and their centres lie 150, 450 and 750 below top.
        double length = (s.height - 100) / GROUPS;
        const std::string captions[] = {"Information", "Rules", "Advanced"};
        for (int g = 1; g <= GROUPS; ++g) {
            // Made as a wide button and turned by -90 degrees, so its width runs along the
            // screen's edge and STRIP is how far it reaches inward.
            GroupPtr b = createButtonG({.text = captions[g - 1],
                                        .width = length,
                                        .height = STRIP,
                                        .fontSize = 32,
                                        .image = HALF_ROUND_BUTTON},
                                       -90);
            view()->insert(b);
            // Centred on the group's origin, and the caption within the button's length.
            for (const ObjectPtr& c : b->children()) c->x -= length / 2, c->y -= STRIP / 2;
            fitButtonCaption(b, length);
            b->name = nameOf("jump" + std::to_string(g));
            b->x = s.x + s.width / 2 - STRIP / 2;
            b->y = top + length * (g - 0.5);
            int row = headerRows_[g];
            // The offset is negative because the page moves up to bring a lower row into view: a
            // header on row 10 scrolls to -1200. row is a local copy, so each button keeps its own
            // target.
            makePressable(b, [this, row] { form().scrollView()->scrollToY(-PITCH * row, 700); },
                          {.act = PressAct::OnTouch, .blocked = [this] { return covered(); }});
        }
    }

    // The order matters. A new casino gets its id in Global.chosenCasino before it is inserted,
    // editorMode is cleared only after the branch has tested it, and the list is read again once
    // the store has been written, so that the screen returned to finds the new or renamed casino.
    void saveCasinoAndLeave() {
        printSaving();
        if (Global.editorMode == 1) {
            logEvent("Create Custom Casino", 1);
            Global.chosenCasino = getNextCasinoID();
            insertNewCustomCasino();
        } else {
            logEvent("Update Custom Casino", 1);
            updateCasinoID(Global.chosenCasino);
        }
        Global.editorMode = 0;
        readCasinoList();
        leave();
    }

    // Names of the option rows without an appearance picker, filled by addRule() and tested by
    // changed().
    std::set<std::string> plainPickers_;
    int headerRows_[GROUPS + 1] = {};
};

}  // namespace

std::unique_ptr<Scene> customCasinoEditor() { return std::make_unique<CustomCasinoEditor>(); }

}  // namespace bj
