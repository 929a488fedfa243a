#pragma once
// A form: rows of a screen, each a caption at the left and a control at the right, bound to a
// stored value that it shows when built and changes in place (a settings array entry, a casino
// rule). The store is written later, by the form's save (the screen's back action), and only when
// a row changed; a mere press of a picker button counts as a change.
//
// Controls: a switch (on while the value is not 0; on stores 1, off 0), a slider (the caption
// shows the value while the knob moves), an option picker (a list button showing the chosen
// option; its window stores the chosen 1-based position), a check list (a window of check items
// whose live flags flip at once; closing it folds them into the bound mask, bit i-1 = item i),
// a one-line text field and a plain button. Every control is the widget "<screen>.<row>", its
// caption the text "<screen>.<row>.caption" and its window "<screen>.<row>.window".
//
//   form.add(SwitchRow{.name = "trg", .caption = LBL_DEALER_TRG,
//                      .value = bind(dealerSettings[DEALER_TRG])});
//   form.add(PickerRow{.name = "voice", .caption = LBL_DEALER_VOICE,
//                      .value = bind(dealerSettings[DEALER_GENDER]),
//                      .options = captionsOf(settingsList[DEALER_VOICE])});

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records.h"
#include "common/blocks.h"
#include "engine/widget.h"
#include "screens/frame.h"

namespace bj {

// A value a row shows and changes.
struct Binding {
    std::function<double()> get;
    std::function<void(double)> set;
};
// Read and written in place.
Binding bind(double& value);
struct TextBinding {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};
TextBinding bind(std::string& text);

// The captions of an option list, in the order of their stored positions.
std::vector<std::string> captionsOf(const IdList<SettingsOption>& options);

// Where a row stands and how its caption looks, where not as the form's layout says.
struct RowPlace {
    std::optional<int> line;       // the row's line from 0; default: the line after the last row
    std::string font;              // the caption's font; empty: the layout's
    std::optional<HelpLink> help;  // an info icon left of the caption opening this help
};

struct SwitchRow {
    std::string name, caption;
    Binding value;
    RowPlace place;
};

struct SliderRow {
    std::string name, caption;
    Binding value;
    double minimum = 0, maximum = 100, step = 1;
    std::string unit;  // the caption reads caption + ": " + value + unit
    std::function<std::string(double value)> label;  // another caption for a value
    double width = 320;
    RowPlace place;
};

struct PickerRow {
    std::string name, caption;
    Binding value;                     // the chosen option's 1-based position
    std::vector<std::string> options;  // option 1 first
    // The button's caption for a value; default: the option at that position ("" for others).
    std::function<std::string(double value)> label;
    std::string windowTitle;    // empty: the caption
    bool scrolls = false;       // long lists scroll over the window's height
    double listHeight = 0;      // 0: every option (or the window's height)
    double listWidthShare = 0;  // of the window's width; 0: fitted to the captions
    double width = 320;
    // Before a choice is stored: store() stores it (a warning may come first); not calling it
    // keeps the old value.
    std::function<void(int option, std::function<void()> store)> confirm;
    // Opens a picker of the screen's own instead of the option list; a window it opens as wnd
    // is the form's (closed with the screen).
    std::function<void()> open;
    RowPlace place;
};

struct CheckListRow {
    std::string name, caption;
    Binding mask;
    IdList<SettingsOption>* items = nullptr;  // their myValue flags are the live switches
    std::string windowTitle;                  // empty: the caption
    double listWidthShare = 0;
    std::function<void(int item)> onFlip;  // after an item's flag flipped
    double width = 320;
    RowPlace place;
};

struct TextRow {
    std::string name, caption;
    TextBinding value;
    std::function<bool(char32_t)> allowChar;  // null: every printable character
    std::size_t maxLength = 0;                // 0: no limit
    bool allowEmpty = true;
    double width = 320;
    RowPlace place;
};

struct ButtonRow {
    std::string name, caption;
    std::string label;  // the button's own text
    std::function<void()> onPress;
    double width = 320;
    RowPlace place;
};

struct FormLayout {
    double firstLine = 70;  // the first row's line below the top of the page
    double pitch = 100;
    double captionX = 30;
    std::string captionFont = FONT7;
    double captionSize = 34;
    std::optional<double> controlX;  // the controls' left edge; default: 380 left of the right
    double infoX = 50;               // the centre of a row's info icon
};

struct FormSpec {
    // The page holds rows + 1 lines, so one line stays free below the last row.
    int rows = 0;
    FormLayout layout;
    ScrollSpec scroll{.friction = 0.9, .wheelCut = 150};
    // The store update of save(); the analytics event it logs first (level 2), if any.
    std::function<bool()> store;
    std::string event;
    // After every change of a row's value (its name).
    std::function<void(const std::string& row)> onChange;
};

class Form {
public:
    // Built by Screen::addForm.
    Form(std::string prefix, engine::ScrollViewPtr scroll, FormSpec spec,
         std::function<bool()> covered);
    ~Form();

    void add(const SwitchRow& row);
    void add(const SliderRow& row);
    void add(const PickerRow& row);
    void add(const CheckListRow& row);
    void add(const TextRow& row);
    void add(const ButtonRow& row);

    bool changed() const { return changed_; }
    void markChanged() { changed_ = true; }
    // When a row changed: the event, "SAVING" and the store update. False when nothing changed.
    // An open check window is folded into its mask first, as its close button would, so a screen
    // left by the back key with the window open loses none of its flips.
    bool saveIfChanged();

    // Shows a row's bound value again (after a change made elsewhere).
    void refresh(const std::string& row);
    engine::WidgetPtr control(const std::string& row) const;
    engine::TextPtr caption(const std::string& row) const;
    engine::ScrollViewPtr scrollView() const { return scroll_; }
    engine::GroupPtr page() const;
    // The line of the next row, and the y of a line on the page.
    int nextLine() const { return nextLine_; }
    double lineY(int line) const;
    // Closes the row window that is open (changes nothing).
    void closeWindow();

private:
    struct Row {
        engine::TextPtr caption;
        engine::WidgetPtr control;
        std::function<void()> refresh;
    };
    double controlX() const;
    void fitCaption(const engine::TextPtr& caption) const;
    int takeLine(const RowPlace& place);
    Row& addRow(const std::string& name, const std::string& caption, const RowPlace& place,
                int& line);
    void place(const engine::WidgetPtr& control, int line) const;
    void changedRow(const std::string& name);
    void openWindow(const std::string& name, engine::WindowPtr window);

    std::string prefix_;
    engine::ScrollViewPtr scroll_;
    FormSpec spec_;
    std::function<bool()> covered_;
    std::map<std::string, Row> rows_;
    int nextLine_ = 0;
    bool changed_ = false;
    std::weak_ptr<engine::Window> window_;
    std::function<void()> foldWindow_;  // the open check window's fold into its mask
    engine::TextPtr inputHint_;
    mutable double captionScale_ = 0;  // the caption font's own stretch
};

}  // namespace bj
