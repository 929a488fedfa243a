// The pickers of how a casino's table looks: the table and cut-card colours drawn in their
// colours, and the card backs browsed with arrows or left to chance; with the row previews.

#include <algorithm>
#include <cmath>

#include "app/names.h"
#include "app/records.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "screens/casinos.h"

namespace bj {

using namespace engine;

namespace {

// The divisor is written as 255.0 because 50 / 255 in whole numbers would be 0 and the background
// black.
constexpr engine::Color PICKER_BACKGROUND{0, 50 / 255.0, 0, 1};

engine::Color labelColour() { return {Color.label.r, Color.label.g, Color.label.b, 1}; }

// Settings are stored as floating numbers. Rounding instead of cutting keeps a stored 2.9999 from
// being read as option 2.
int ruleValue(int ruleId) { return int(std::lround(casinoSettings[ruleId].value)); }

engine::Color cutCardColour(int k) {
    const IdList<SettingsOption>& colours = settingsList[LIST_CUT_COLOR];
    // A value with no entry in the list is drawn white instead of reading past the list.
    if (!colours.contains(k)) return {1, 1, 1, 1};
    return color3(colours[k].r, colours[k].g, colours[k].b);
}

constexpr int TABLE_COLOURS = 8;
constexpr double CAPTION_GAP = 20;
// Out-of-range values take the nearest end: 0 gives colour 1 and 9 gives colour 8.
Rgb tableColour(int k) { return deskColor[std::clamp(k, 1, TABLE_COLOURS)]; }

// A caption stays readable on its own colour: dark on the light ones (yellow, white, sky blue).
engine::Color captionOn(const engine::Color& fill) {
    // The weights follow how bright each primary looks to the eye. Yellow (1, 1, 0) comes to 0.886
    // and gets dark text; pure red comes to 0.299 and keeps the label colour.
    double luminance = 0.299 * fill.r + 0.587 * fill.g + 0.114 * fill.b;
    return luminance > 0.6 ? engine::Color{0.1, 0.1, 0.1, 1} : labelColour();
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The window of a picker: the whole screen, letterbox margins included, black.
WindowPtr pickerWindow(const std::string& name, const std::string& caption,
                       std::function<void()> onClose) {
    return widget::newWindow({.name = name,
                              .caption = caption,
                              .color = engine::Color{0, 0, 0, 1},
                              .theme = THEME_1,
                              .onClose = [onClose](Window&) { onClose(); }});
}

// Reads the stored value, so a new choice has to be written to casinoSettings before this is
// called.
void setButtonCaption(const AppearanceRow& row, int ruleId) {
    widget::setCaption(row.button, casinoSettings[ruleId].optionCaption(ruleValue(ruleId)));
}

}  // namespace

// The number is padded to two digits: back 7 is "back07", back 12 is "back12".
std::string cardBackImage(int back) { return CARDS + "back" + twoDigits(back) + PNG; }

std::string cardBackRowImage(int back) {
    // Here the number is not padded; backs up to 9 use a prefix of their own instead.
    return (back <= 9 ? ALLBACKCARD0 : ALLBACKCARD) + std::to_string(back) + PNG;
}

void tintTable(const ImagePtr& header, int colour) {
    Rgb c = tableColour(colour);
    engine::Color fill = color3(c.r, c.g, c.b);
    if (header) header->fill = fill;
    // The background is made of tiles, and each has to be coloured. Either the header or the
    // background may be absent.
    if (backGround)
        for (const ObjectPtr& tile : backGround->children()) tile->fill = fill;
}

// Replaces the row's preview. The old one is found by its name and removed first, so repeated
// calls leave a single picture. Rules other than the card back and the cut card get none.
void refreshAppearancePreview(int ruleId, const AppearanceRow& row) {
    std::string name = row.button + ".preview";
    if (ObjectPtr old = row.page->findByName(name)) old->removeSelf();
    double x = fullScreen().width / 2;
    ObjectPtr preview;
    if (ruleId == CASINO_CARD_BACKFACE) {
        int back = ruleValue(ruleId);
        // Covers the value 0, which the card back picker stores for a random back, as well as
        // numbers outside the set.
        if (back < 1 || back > CARD_BACKS_COUNT) {
            preview = display::newImageRect(row.page, RANDOM, 60, 60);
        } else {
            preview = display::newImageRect(row.page, cardBackRowImage(back),
                                            0.6 * cardSettings.width, 0.6 * cardSettings.height);
            preview->rotation = 90;
        }
    } else if (ruleId == CASINO_CUTCARD_COLOR) {
        RoundedRectPtr cut = display::newRoundedRect(row.page, 0, 0, 0.55 * cardSettings.width,
                                                     0.55 * cardSettings.height, 30);
        cut->fill = cutCardColour(ruleValue(ruleId));
        cut->rotation = 90;
        preview = cut;
    } else {
        return;
    }
    preview->name = name;
    preview->x = x, preview->y = row.y;
    // The row's caption ends before the preview instead of running under it.
    auto caption = std::dynamic_pointer_cast<Text>(row.page->findByName(row.button + ".caption"));
    // An empty caption has no width to divide by below.
    if (!caption || caption->width <= 0) return;
    // A picture turned by 90 degrees reaches sideways by half its height, not half its width.
    double half = (preview->rotation == 90 ? preview->height : preview->width) / 2;
    // With the preview at x = 500, a half extent of 60 and a caption starting at 40, the room is
    // 500 - 60 - 20 - 40 = 380. A caption 475 wide is then scaled to 0.8.
    double room = x - half - CAPTION_GAP - caption->x;
    // The drawn width is compared, so a caption that already fits is left alone. The lower bound
    // of 0.1 also keeps the scale positive when no room is left.
    if (caption->width * caption->xScale > room)
        caption->xScale = std::max(0.1, room / caption->width);
}

void openColourPicker(int ruleId, const AppearanceRow& row) {
    const CasinoRule& rule = casinoSettings[ruleId];
    bool table = ruleId == CASINO_TABLE_COLOR;
    std::vector<ListItem> items;
    // Options are counted from 1, and the same number serves as index of the caption, as number of
    // the colour and as the value stored on selection.
    for (int k = 1; k <= rule.optionCount(); ++k) {
        Rgb t = tableColour(k);
        engine::Color fill = table ? color3(t.r, t.g, t.b) : cutCardColour(k);
        items.push_back(
            {.caption = rule.list[std::size_t(k)], .fill = fill, .textColor = captionOn(fill)});
    }
    // Wide enough to show each colour as a band, not a strip around its caption.
    const double width = fullScreen().width * (table ? 0.5 : 0.3);
    PickerOptions p{.name = row.button + ".window",
                    .caption = rule.name,
                    .items = items,
                    .listWidth = width,
                    .listHeight = table ? 0.0 : 161.0,
                    .listScale = table ? 0.8 : 1.0,
                    .fillsWindow = table,
                    .fontSize = table ? 36.0 : 0.0,
                    .background = PICKER_BACKGROUND,
                    .textColor = labelColour(),
                    .theme = THEME_1};
    // The row is copied into the callback because the picker stays open after this function has
    // returned.
    p.onSelect = [ruleId, row](int k) {
        // Stored first: the caption and the preview are both made from the stored value. The
        // window is closed last, when the row is up to date.
        casinoSettings[ruleId].value = k;
        setButtonCaption(row, ruleId);
        if (ruleId == CASINO_CUTCARD_COLOR) refreshAppearancePreview(ruleId, row);
        if (row.changed) row.changed(ruleId);
        windowDestroy();
    };
    p.onClose = [] { windowDestroy(); };
    wnd = widget::showPicker(p);
}

void openCardBackPicker(const AppearanceRow& row) {
    // Shared by the callbacks below, which outlive this function. The number n is the back being
    // browsed, and it keeps its value while the random switch is on.
    struct State {
        int n = 0;
        ButtonPtr preview, previous, next;
    };
    auto state = std::make_shared<State>();
    state->n = ruleValue(CASINO_CARD_BACKFACE);
    std::string name = row.button + ".window";
    // Closing in either way keeps what the arrows and the switch stored.
    auto close = [row] {
        // Works from the stored setting and not from n, so a random choice is shown as such even
        // after browsing.
        setButtonCaption(row, CASINO_CARD_BACKFACE);
        windowDestroy();
        refreshAppearancePreview(CASINO_CARD_BACKFACE, row);
        if (row.changed) row.changed(CASINO_CARD_BACKFACE);
    };
    WindowPtr w = pickerWindow(name, LBL_CUSTOM_CARD_BACKFACE, close);
    double width = w->windowWidth(), middle = w->windowHeight() / 2;
    GroupPtr content = w->content();
    // Steps the working back and stores it; the preview shows it. The arrows hold it weakly:
    // the state holds the arrows.
    auto step = [weak = std::weak_ptr<State>(state)](int d) {
        auto state = weak.lock();
        if (!state) return;
        int& n = state->n;
        n += d;
        // Browsing goes round: a step on from the last back gives 1, a step back from 1 gives the
        // last.
        if (n > CARD_BACKS_COUNT) n = 1;
        if (n < 1) n = CARD_BACKS_COUNT;
        casinoSettings[CASINO_CARD_BACKFACE].value = n;
        state->preview->setImage(cardBackImage(n));
    };
    // Starts with the picture for a random back; step(0) below replaces it when a particular back
    // is stored. Tapping it closes the picker just as the window's own close does.
    state->preview = widget::newButton(content, {.name = name + ".preview",
                                                 .x = width / 2 - 60,
                                                 .y = middle - 120 - 80,
                                                 .width = 120,
                                                 .height = 160,
                                                 .image = RANDOM,
                                                 .theme = THEME_1,
                                                 .onRelease = [close](Button&) { close(); }});
    auto arrow = [&](const std::string& part, const std::string& image, double share, int d) {
        return widget::newButton(content, {.name = name + "." + part,
                                           .x = width * share - 32,
                                           .y = middle - 32,
                                           .width = 64,
                                           .height = 64,
                                           .image = image,
                                           .tapSound = widget_sound::PRESS,
                                           .theme = THEME_1,
                                           .onRelease = [step, d](Button&) { step(d); }});
    };
    state->previous = arrow("previous", "images/buttons/backButton5" + PNG, 0.15, -1);
    state->next = arrow("next", "images/buttons/backButton2" + PNG, 0.85, +1);
    // This holds the state strongly, and the switch's callback holds both. That keeps the state
    // alive while the window is open, since the arrows' weak hold would otherwise find nothing
    // once this function returns.
    auto showArrows = [state](bool shown) {
        for (const ButtonPtr& a : {state->previous, state->next}) {
            // Disabled as well as hidden, so an arrow that cannot be seen cannot step either.
            a->setEnabled(shown);
            a->isVisible = shown;
        }
    };
    bool random = state->n == 0;
    SwitchPtr sw =
        widget::newSwitch(content, {.name = name + ".random",
                                    .x = width / 2 - 200,
                                    .y = w->windowHeight() - 110,
                                    .width = 400,
                                    .caption = LBL_RANDOM,
                                    .captionAlign = TextAlign::Right,
                                    .on = random,
                                    .theme = THEME_1,
                                    .onChange = [state, step, showArrows](Switch&, bool on) {
                                        showArrows(!on);
                                        if (on) {
                                            // Random is stored as 0 while n is left as it was, so
                                            // switching random off returns to the back last
                                            // browsed.
                                            casinoSettings[CASINO_CARD_BACKFACE].value = 0;
                                            state->preview->setImage(RANDOM);
                                        } else {
                                            // A step of nothing stores and draws the current back.
                                            // If the picker was opened on random, n is 0, which
                                            // wraps to the last back of the set.
                                            step(0);
                                        }
                                    }});
    if (random) {
        showArrows(false);
    } else {
        // Draws the stored back, and brings a number outside the set into range before the arrows
        // are used.
        step(0);
    }
    wnd = w;
}

}  // namespace bj
