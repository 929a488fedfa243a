/*
 * Builds rows of caption and control on a scrolled page and ties each value to its control through
 * a getter and a setter. A user's change goes straight through the setter, raises one shared
 * changed flag and is reported by row name; saveIfChanged later calls the store only if that flag
 * is up. Pickers and check lists open a window, and the form tracks one such window at a time,
 * closing the last before it opens the next. Check lists differ from the other rows in that their
 * flips are packed into the bound value only when the window closes or the form is saved.
 */
#include "screens/form.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "app/names.h"
#include "app/texts.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/display.h"

namespace bj {

using namespace engine;

namespace {
// The divisor is written as 255.0 because 50 / 255 in integers would be 0 and the green would be
// lost.
constexpr engine::Color PICKER_BACKGROUND{0, 50 / 255.0, 0, 1};
constexpr double INFO_ICON_SIZE = 64;

engine::Color labelColour() { return {Color.label.r, Color.label.g, Color.label.b, 1}; }

// Option numbers start at 1 while the vector starts at 0, so 2 gives the second caption. The value
// is rounded first, so 2.4 also gives the second; 0 or a number past the end gives an empty
// caption.
std::string optionCaption(const std::vector<std::string>& options, double value) {
    int i = int(std::lround(value));
    return i >= 1 && i <= int(options.size()) ? options[std::size_t(i - 1)] : "";
}
}  // namespace

// The binding holds a reference, not a copy, so the variable must outlive every row and callback
// bound to it. The same goes for the text version below.
Binding bind(double& value) {
    return {[&value] { return value; }, [&value](double v) { value = v; }};
}

TextBinding bind(std::string& text) {
    return {[&text] { return text; }, [&text](const std::string& v) { text = v; }};
}

// Keeps the order of the options, which matters because a picker stores the position of the chosen
// caption, counted from 1.
std::vector<std::string> captionsOf(const IdList<SettingsOption>& options) {
    std::vector<std::string> captions;
    for (const SettingsOption& o : options) captions.push_back(o.caption);
    return captions;
}

Form::Form(std::string prefix, ScrollViewPtr scroll, FormSpec spec, std::function<bool()> covered)
    : prefix_(std::move(prefix)),
      scroll_(std::move(scroll)),
      spec_(std::move(spec)),
      covered_(std::move(covered)) {}

// The window's callbacks hold a plain pointer to this form, so the window may not stay open after
// it.
Form::~Form() { closeWindow(); }

GroupPtr Form::page() const { return scroll_->content(); }

double Form::lineY(int line) const { return spec_.layout.firstLine + spec_.layout.pitch * line; }

void Form::fitCaption(const TextPtr& caption) const {
    // A long caption is narrowed rather than run under its control.
    if (captionScale_ == 0) captionScale_ = caption->xScale;
    // The room ends 20 units before the control. With the control at 620 and the caption at 20 it
    // is 580, so a text 1160 wide gets a scale of 0.5. An empty text has no width and keeps the
    // normal scale, which avoids a division by zero.
    double room = controlX() - spec_.layout.captionX - 20;
    caption->xScale =
        caption->width > 0 ? std::min(captionScale_, room / caption->width) : captionScale_;
}

// Without a fixed position the control starts 380 units before the right edge of the scroll view:
// 620 in a view 1000 wide.
double Form::controlX() const { return spec_.layout.controlX.value_or(scroll_->viewWidth() - 380); }

int Form::takeLine(const RowPlace& place) {
    int line = place.line.value_or(nextLine_);
    nextLine_ = std::max(nextLine_, line + 1);
    return line;
}

Form::Row& Form::addRow(const std::string& name, const std::string& caption, const RowPlace& place,
                        int& line) {
    line = takeLine(place);
    // The name is the key for refresh, control and caption, so it must be unique: a second row of
    // the same name would take over the entry of the first.
    Row& row = rows_[name];
    const FormLayout& l = spec_.layout;
    row.caption = createText(page(), {.text = caption,
                                      .size = l.captionSize,
                                      .font = place.font.empty() ? l.captionFont : place.font,
                                      .x = l.captionX,
                                      .y = lineY(line),
                                      .align = Align::Left});
    row.caption->fill = labelColour();
    row.caption->name = prefix_ + "." + name + ".caption";
    fitCaption(row.caption);
    if (place.help) {
        ImagePtr info = display::newImageRect(page(), INFO64, INFO_ICON_SIZE, INFO_ICON_SIZE);
        info->x = l.infoX, info->y = lineY(line);
        info->name = prefix_ + "." + name + ".info";
        // The help page is copied into the handler because the row description need not live as
        // long as the icon.
        makePressable(
            info, [help = *place.help] { openHelpPage(help); }, Click::Content, covered_);
    }
    return row;
}

void Form::place(const WidgetPtr& control, int line) const {
    // Widgets stand by their top-left corner: centred on the line.
    control->x = controlX();
    // A control 60 high on a line at 250 gets its top at 220.
    control->y = lineY(line) - control->contentBounds().height() / 2;
}

void Form::changedRow(const std::string& name) {
    // The flag goes up before the callback runs, so a save started from within the callback
    // already sees the change.
    changed_ = true;
    if (spec_.onChange) spec_.onChange(name);
}

void Form::openWindow(const std::string& name, WindowPtr window) {
    // The form keeps only a weak hold on the window; the owning pointer goes to wnd. The weak copy
    // has to be taken first, since the move empties the parameter.
    window_ = window;
    wnd = std::move(window);
}

void Form::closeWindow() {
    // The pending fold is dropped first, so that a later save does not run it for a window that is
    // closed.
    foldWindow_ = nullptr;
    WindowPtr open = window_.lock();
    if (!open) return;
    // By now wnd may hold another window, which must not be destroyed in place of this one. In
    // that case the form's own window is closed directly, unless it has already been removed.
    if (wnd == open) {
        windowDestroy();
    } else if (!open->isRemoved()) {
        open->close();
    }
    window_.reset();
}

void Form::add(const SwitchRow& r) {
    int line = 0;
    Row& row = addRow(r.name, r.caption, r.place, line);
    std::string name = r.name;
    Binding value = r.value;
    // Any value other than 0 shows as on, but a flip stores exactly 1 or 0.
    SwitchPtr sw = widget::newSwitch(page(), {.name = prefix_ + "." + name,
                                              .on = value.get() != 0,
                                              .theme = THEME_1,
                                              .onChange = [this, name, value](Switch&, bool on) {
                                                  value.set(on ? 1 : 0);
                                                  changedRow(name);
                                              }});
    place(sw, line);
    row.control = sw;
    row.refresh = [sw, value] { sw->setOn(value.get() != 0); };
}

void Form::add(const SliderRow& r) {
    int line = 0;
    Row& row = addRow(r.name, r.caption, r.place, line);
    auto label = r.label;
    // Without a label function the caption carries the number itself, such as "Speed: 3" followed
    // by the unit.
    if (!label) {
        label = [caption = r.caption, unit = r.unit](double v) {
            return caption + ": " + numberString(v) + unit;
        };
    }
    std::string name = r.name;
    Binding value = r.value;
    TextPtr caption = row.caption;
    caption->setText(label(value.get()));
    // addRow fitted the bare caption; the text with the value is longer and must be fitted again,
    // as after each move of the slider.
    fitCaption(caption);
    SliderPtr slider = widget::newSlider(
        page(), {.name = prefix_ + "." + name,
                 .width = r.width,
                 .minimum = r.minimum,
                 .maximum = r.maximum,
                 .step = r.step,
                 .value = value.get(),
                 .theme = THEME_1,
                 .onChange = [this, name, value, label, caption](Slider&, double v) {
                     value.set(v);
                     caption->setText(label(v));
                     fitCaption(caption);
                     changedRow(name);
                 }});
    place(slider, line);
    row.control = slider;
    row.refresh = [this, slider, value, label, caption] {
        slider->setValue(value.get());
        caption->setText(label(value.get()));
        fitCaption(caption);
    };
}

void Form::add(const PickerRow& r) {
    int line = 0;
    Row& row = addRow(r.name, r.caption, r.place, line);
    std::string name = r.name;
    std::string full = prefix_ + "." + name;
    Binding value = r.value;
    auto options = r.options;
    auto caption = [options, label = r.label](double v) {
        return label ? label(v) : optionCaption(options, v);
    };
    ButtonPtr button;
    auto onRelease = [this, r, name, full, value, options, caption](Button& b) {
        // A press alone counts as a change: the screen saves on back (writing nothing new).
        changed_ = true;
        closeWindow();
        // A row with its own way of opening shows no picker here. Whatever window is in wnd
        // afterwards is taken over, so that closeWindow can close it too.
        if (r.open) {
            r.open();
            if (wnd) window_ = wnd;
            return;
        }
        std::vector<ListItem> items;
        for (const std::string& o : options) items.push_back({o});
        // The window's callback should not keep the button alive. If the button is gone, only its
        // caption is left out.
        std::weak_ptr<Button> weakButton = std::static_pointer_cast<Button>(b.ptr());
        PickerOptions p{.name = full + ".window",
                        .caption = r.windowTitle.empty() ? r.caption : r.windowTitle,
                        .items = items,
                        .scrolls = r.scrolls,
                        .listWidth = r.listWidthShare * fullScreen().width,
                        .listHeight = r.listHeight,
                        .background = PICKER_BACKGROUND,
                        .textColor = labelColour(),
                        .theme = THEME_1};
        p.onSelect = [this, name, value, caption, weakButton, confirm = r.confirm](int option) {
            // The value is set and the window closed before the change is reported, so the
            // callback finds the new value and may open a window of its own. A confirm function
            // receives this step and decides whether it runs; if it never calls it, nothing is
            // stored.
            auto store = [this, name, value, caption, weakButton, option] {
                value.set(option);
                if (auto button = weakButton.lock()) button->setCaption(caption(option));
                closeWindow();
                changedRow(name);
            };
            if (confirm) {
                confirm(option, store);
            } else {
                store();
            }
        };
        p.onClose = [this] { closeWindow(); };
        openWindow(name, widget::showPicker(p));
    };
    button = widget::newButton(page(), {.name = full,
                                        .width = r.width,
                                        .caption = caption(value.get()),
                                        .iconRight = icon::LIST,
                                        .theme = THEME_1,
                                        .onRelease = onRelease});
    place(button, line);
    row.control = button;
    row.refresh = [button, value, caption] { button->setCaption(caption(value.get())); };
}

void Form::add(const CheckListRow& r) {
    int line = 0;
    Row& row = addRow(r.name, r.caption, r.place, line);
    std::string name = r.name;
    std::string full = prefix_ + "." + name;
    ButtonPtr button = widget::newButton(
        page(),
        {.name = full,
         .width = r.width,
         .caption = CHOOSE,
         .iconRight = icon::CHECK_LIST,
         .theme = THEME_1,
         .onRelease = [this, r, name, full](Button&) {
             changed_ = true;
             closeWindow();
             if (!r.items) return;
             // The window works on the caller's own options through this pointer, so they must
             // outlive it.
             IdList<SettingsOption>* items = r.items;
             std::vector<ListItem> list;
             for (const SettingsOption& o : *items)
                 list.push_back({o.caption, 0, o.myValue ? icon::CHECKED : icon::UNCHECKED});
             PickerOptions p{.name = full + ".window",
                             .caption = r.windowTitle.empty() ? r.caption : r.windowTitle,
                             .items = list,
                             .listWidth = r.listWidthShare * fullScreen().width,
                             .background = PICKER_BACKGROUND,
                             .textColor = labelColour(),
                             .theme = THEME_1};
             std::string listName = full + ".window.list";
             p.onIconTap = [this, items, listName, onFlip = r.onFlip](int i) {
                 // The tapped row number is used directly as the option id, so the options must be
                 // listed in the order of their ids, from 1. A number without an option is
                 // ignored.
                 if (!items->contains(i)) return;
                 SettingsOption& item = (*items)[i];
                 // The flip goes into the option at once, while the bound mask keeps its old value
                 // until the fold.
                 item.myValue = !item.myValue;
                 item.iconR = item.myValue ? ICON_CHECKED : ICON_UNCHECKED;
                 if (auto l = widget::findAs<List>(listName))
                     l->setItemIconR(i, item.myValue ? icon::CHECKED : icon::UNCHECKED);
                 changed_ = true;
                 if (onFlip) onFlip(i);
             };
             auto fold = [this, items, mask = r.mask, name] {
                 mask.set(double(packCheckItems(*items)));
                 changedRow(name);
             };
             // Closing clears the pending fold and then runs this copy, so the mask is packed here
             // and not a second time on save.
             p.onClose = [this, fold] {
                 closeWindow();
                 fold();
             };
             openWindow(name, widget::showPicker(p));
             // Set only after the window is open, because closeWindow above has just cleared it.
             // It lets a save pack the mask while the window is still showing.
             foldWindow_ = fold;
         }});
    place(button, line);
    row.control = button;
    // The button's caption is always the same, so there is nothing to bring up to date.
    row.refresh = [] {};
}

void Form::add(const TextRow& r) {
    int line = 0;
    Row& row = addRow(r.name, r.caption, r.place, line);
    std::string name = r.name;
    TextBinding value = r.value;
    TextFieldPtr field = widget::newTextField(
        page(),
        {.name = prefix_ + "." + name,
         .width = r.width,
         .text = value.get(),
         .allowChar = r.allowChar,
         .maxLength = r.maxLength,
         .allowEmpty = r.allowEmpty,
         .theme = THEME_1,
         .onChange =
             [this, name, value](TextField& f) {
                 value.set(f.text());
                 changedRow(name);
             },
         .onFocus =
             [this](TextField&) {
                 // The hint lies over the whole screen, not inside the scrolling page.
                 if (inputHint_ || !scroll_->parent()) return;
                 auto screen = std::static_pointer_cast<Group>(scroll_->parent()->ptr());
                 ScreenRect s = fullScreen();
                 inputHint_ = createText(
                     screen,
                     {.text = INPUT_TEXT, .size = 30, .x = s.x, .y = s.y + s.height / 2 - 40});
                 inputHint_->name = prefix_ + ".inputHint";
             },
         .onBlur =
             [this](TextField&) {
                 if (inputHint_) inputHint_->removeSelf();
                 inputHint_ = nullptr;
             }});
    place(field, line);
    row.control = field;
    row.refresh = [field, value] { field->setText(value.get()); };
}

void Form::add(const ButtonRow& r) {
    int line = 0;
    Row& row = addRow(r.name, r.caption, r.place, line);
    // A press does not raise the changed flag, since the row has no value of its own.
    auto onPress = r.onPress;
    ButtonPtr button = widget::newButton(page(), {.name = prefix_ + "." + r.name,
                                                  .width = r.width,
                                                  .caption = r.label,
                                                  .theme = THEME_1,
                                                  .onRelease = [onPress](Button&) {
                                                      if (onPress) onPress();
                                                  }});
    place(button, line);
    row.control = button;
    row.refresh = [] {};
}

bool Form::saveIfChanged() {
    // Must come before the test of the flag, because the fold itself reports a change. The member
    // is emptied before the call, so the fold cannot run again from inside it. The event and the
    // store function are both optional; the result is true whenever something had changed, even
    // with no store function.
    if (auto fold = std::exchange(foldWindow_, nullptr)) fold();
    if (!changed_) return false;
    if (!spec_.event.empty()) logEvent(spec_.event, 2);
    printSaving();
    if (spec_.store) spec_.store();
    return true;
}

// Needed after a bound value was changed from outside the form, since controls do not watch their
// values. An unknown row name is ignored.
void Form::refresh(const std::string& row) {
    auto it = rows_.find(row);
    if (it != rows_.end() && it->second.refresh) it->second.refresh();
}

// Gives null for an unknown name, as caption does, so the result needs a check before use.
WidgetPtr Form::control(const std::string& row) const {
    auto it = rows_.find(row);
    return it == rows_.end() ? nullptr : it->second.control;
}

TextPtr Form::caption(const std::string& row) const {
    auto it = rows_.find(row);
    return it == rows_.end() ? nullptr : it->second.caption;
}

}  // namespace bj
