#pragma once
// The themed widget kit: buttons (with captions, icons, images or a toggle), switches, sliders
// with steps, lists with icons, vertical scroll views with friction, one-line text fields,
// modal windows, picker windows and the modal confirm window.
//
// Every widget is a display group placed by its top-left corner (x, y), drawn from the parts of
// one theme at a scale: the theme's images are drawn at their own size at scale 2 (the app's
// usual scale), half that at 1, and so on. Widgets with a name are registered under it (the last
// one made under a name wins) so that find(), setCaption() and destroy() reach them by name.
// A disabled widget is half transparent and ignores input.
//
// Sounds: every widget plays its theme sounds (1 press, 2 release, 3 slider tick, 4 typing or
// list select, 5 switch) through the one hook given to setSoundHook; without a hook nothing plays.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/display_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/transition.h"

namespace engine {

// Theme icons on the icon sheet.
namespace icon {
constexpr int DELETE = 1, MOVE = 2, CLOSE = 3, CHECKED = 4, UNCHECKED = 5, YES = 15, NO = 16,
              LIST = 23, CHECK_LIST = 27;
}

// Theme sounds.
namespace widget_sound {
constexpr int PRESS = 1, RELEASE = 2, SLIDER_TICK = 3, TYPE = 4, SWITCH = 5;
}

struct ThemeDefinition {
    std::string name;
    std::string folder = "images/theme";  // holds theme.json and the sheets it names
    std::string font;                     // .ttf of every widget text (resource path)
    double widgetFontSize = 24, captionFontSize = 30;
    std::vector<std::string> sounds;  // theme sounds 1..n, in order
    std::string textCursor = "_";
};

// One part of the widget sheet, cut into up to nine frames by its slice insets.
struct ThemePart {
    FrameRect frame;
    int left = 0, top = 0, right = 0, bottom = 0;
    int frames[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};  // row by row; 0 where a piece is empty
};

// The widgets' geometry: lengths in sheet pixels (a widget draws each at unit() content units),
// fractions where said.
struct ThemeMetrics {
    double disabledAlpha = 0.5;  // the opacity of a disabled widget
    // Buttons.
    double buttonPadding = 14;    // between the caption and an edge or the left icon
    double buttonFitWidth = 48;   // a fitted button: the caption's width plus this
    double buttonFitHeight = 16;  // a button without a themed frame: the caption's height plus this
    double buttonIconFit = 0.7;   // each icon widens a fitted button by this of its height
    double buttonIconSize = 0.62;  // of the button's height
    double buttonIconLeft = 14;    // the left icon's inset
    double buttonIconRight = 10;   // the right icon's inset
    double buttonPressedDrop = 1;  // a pressed button's caption sits this much lower
    // Switches whose theme has no switch part.
    double switchWidth = 104, switchHeight = 48;
    // Sliders: the fill is never narrower than this.
    double sliderFillMinimum = 24;
    // Lists.
    double listRowHeight = 60;
    double listRowGap = 2;          // above and below each row's frame
    double listSwatchRadius = 8;    // the corners of a row drawn in its own colour
    double listPadding = 16;        // at both ends of a row
    double listIconSize = 0.7;      // of the row's height
    double listIconGap = 10;        // between an icon and the caption
    double listIconTapSlack = 8;    // a tap this far left of the right icon still takes it
    double listFitWidth = 40;       // a fitted list: the widest caption, two icons and this
    double listMinTextScale = 0.1;  // a long caption is narrowed down to this at most
    // Text fields: between the text and the edges.
    double fieldPadding = 14;
    // Windows.
    double captionTop = 18;      // above the caption
    double captionCentre = 0.6;  // the caption's centre below that, in caption font sizes
    double captionBelow = 0.7;   // the body's top below the caption's centre, in caption sizes
    double bodyTop = 16;         // the body's top in a window without a caption
    double closeSize = 56, closeInset = 12;
    // The caption keeps this clear at each side, beside a close button or without one.
    double captionClearClose = 80, captionClear = 20;
    // Confirm windows.
    double confirmPadding = 24, confirmButtonHeight = 56, confirmButtonGap = 12;
    double confirmWidth = 0.7;       // of the content width, unless given
    double confirmCaption = 1.3;     // the caption's height below captionTop, in caption sizes
    double confirmShrink = 0.9;      // a text too tall for a fixed height shrinks by this a step
    double confirmMinFontSize = 10;  // content units: it stops shrinking below this
    // Picker windows: below the list.
    double pickerBottom = 20;
};

class Theme {
public:
    ThemeDefinition def;
    ImageSheetPtr widgets, icons;
    std::map<std::string, ThemePart> parts;
    int iconCount = 0;
    Color text{0.96, 0.95, 0.9, 1};           // widgets, buttons, lists
    Color darkText{0.1, 0.1, 0.1, 1};         // input fields
    Color captionText{1.0, 0.88, 0.55, 1};    // window captions
    Color pressedImage{0.75, 0.75, 0.75, 1};  // the tint of a pressed image button
    ThemeMetrics metrics;
    const ThemePart* part(const std::string& name) const;
};

namespace widget {

// Reads folder/theme.json and its sheets; false (logged) when they cannot be read. A part that is
// malformed or does not lie inside the widget sheet is left out (logged), and so are icons whose
// grid is not whole numbers within MAX_SHEET_SIDE.
bool loadTheme(const ThemeDefinition& definition);
const Theme* theme(const std::string& name);
// The theme used when a widget names none: the last one loaded.
const Theme* defaultTheme();

using SoundHook = std::function<void(const std::string& soundFile)>;
void setSoundHook(SoundHook hook);

}  // namespace widget

class Widget : public Group {
public:
    const Theme& theme() const { return *theme_; }
    double scale() const { return scale_; }
    // Content units per sheet pixel.
    double unit() const { return scale_ / 2; }
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    // The caption, where the widget has one (the CAPTION property).
    virtual void setCaption(const std::string& caption) {}
    virtual std::string caption() const { return ""; }
    void playSound(int n) const;
    void markRemoved() override;

    // Engine-internal: the kit sets up each widget after making it.
    void setup(const std::string& name, const std::string& themeName, double scale);

protected:
    const Theme* theme_ = nullptr;
    double scale_ = 2;
    bool enabled_ = true;
};

using WidgetPtr = std::shared_ptr<Widget>;

// ---------------------------------------------------------------- buttons

struct ButtonOptions {
    std::string name;
    double x = 0, y = 0;
    double width = 0;              // 0: the caption's width plus the theme's margins
    std::optional<double> height;  // default: the theme button's height
    std::string caption;
    int icon = 0;         // at the left of the caption
    int iconRight = 0;    // at the right edge (list buttons: icon::LIST)
    std::string image;    // an image button: this picture instead of the themed frame
    bool toggle = false;  // each release flips the toggle state
    bool toggled = false;
    double fontSize = 0;  // 0: the theme's widget size
    TextAlign textAlign = TextAlign::Center;
    std::optional<Color> textColor;
    int tapSound = widget_sound::PRESS;  // 0: silent
    std::string theme;
    double scale = 2;
    std::function<void(class Button&)> onPress;    // touch down on it
    std::function<void(class Button&)> onRelease;  // released on it (a press that counts)
};

class Button : public Widget {
public:
    void setCaption(const std::string& caption) override;
    std::string caption() const override;
    bool isToggled() const { return toggled_; }
    void setToggled(bool toggled);
    bool isPressed() const { return pressed_; }
    // The button's picture (image buttons) can be changed.
    void setImage(const std::string& file);
    void setEnabled(bool enabled) override;

    // Engine-internal.
    void build(const ButtonOptions& options);

private:
    void refresh();
    bool touch(const TouchEvent& e);
    ButtonOptions opts_;
    GroupPtr frame_;
    TextPtr label_;
    bool toggled_ = false, pressed_ = false;
};
using ButtonPtr = std::shared_ptr<Button>;

// ---------------------------------------------------------------- switches

struct SwitchOptions {
    std::string name;
    double x = 0, y = 0;
    double width = 0;  // the whole widget with its caption; 0: the switch alone
    std::string caption;
    TextAlign captionAlign = TextAlign::Left;  // the caption at the left (Left) or right (Right)
    bool on = false;                           // on is on: no inversion anywhere
    int changeSound = widget_sound::SWITCH;
    std::string theme;
    double scale = 2;
    std::function<void(class Switch&, bool on)> onChange;
};

class Switch : public Widget {
public:
    bool isOn() const { return on_; }
    // Without calling onChange.
    void setOn(bool on);
    void setCaption(const std::string& caption) override;
    std::string caption() const override;

    void build(const SwitchOptions& options);

private:
    SwitchOptions opts_;
    ImagePtr knob_;
    TextPtr label_;
    bool on_ = false;
};
using SwitchPtr = std::shared_ptr<Switch>;

// ---------------------------------------------------------------- sliders

struct SliderOptions {
    std::string name;
    double x = 0, y = 0;
    double width = 320;
    double minimum = 0, maximum = 100, step = 1;
    double value = 0;
    int changeSound = widget_sound::SLIDER_TICK;
    std::string theme;
    double scale = 2;
    // On every change of the value while the knob moves (only to values on a step).
    std::function<void(class Slider&, double value)> onChange;
    std::function<void(class Slider&, double value)> onRelease;
};

class Slider : public Widget {
public:
    double value() const { return value_; }
    // Snapped to a step within the range; without calling onChange.
    void setValue(double value);
    // The value the slider takes for a position along its track (0 left, 1 right).
    double valueAt(double fraction) const;
    // The track's ends in the slider's own coordinates.
    double trackLeft() const;
    double trackRight() const;

    void build(const SliderOptions& options);

private:
    double snap(double v) const;
    void place();
    bool touch(const TouchEvent& e);
    SliderOptions opts_;
    GroupPtr fill_;
    ImagePtr knob_;
    double value_ = 0;
};
using SliderPtr = std::shared_ptr<Slider>;

// ---------------------------------------------------------------- scroll views

struct ScrollViewOptions {
    std::string name;
    double x = 0, y = 0, width = 0, height = 0;
    double contentHeight = 0;
    double friction = 0.972;          // the momentum kept per frame after a flick
    std::optional<Color> background;  // none: transparent
    std::string theme;
    double scale = 2;
};

// A vertical scroll area: its content scrolls under a drag and keeps gliding after a flick; only
// what lies inside the area is drawn.
class ScrollView : public Widget {
public:
    GroupPtr content() const { return content_; }
    void insertContent(const ObjectPtr& object) { content_->insert(object); }
    // The content's vertical position: 0 at the top, negative further down.
    double contentY() const;
    double contentHeight() const { return contentHeight_; }
    void setContentHeight(double height);
    double viewHeight() const { return height_; }
    double viewWidth() const { return width_; }
    // Moves the content to y (clamped), at once or over timeMs.
    void scrollToY(double y, TimeMs timeMs = 0);
    // Whether a content point lies in the visible area.
    bool isInView(double cx, double cy) const;
    bool isMoving() const { return velocity_ != 0 || dragging_; }
    // Runs after the content has moved: a drag, a glide, a scroll (once a frame while it runs).
    std::function<void()> onScroll;

    void build(const ScrollViewOptions& options);
    void draw(Renderer& r, const Affine& toContent, double alpha) const override;
    void fingerprint(Fingerprint& print) const override;
    void markRemoved() override;

private:
    double clampY(double y) const;
    bool touch(const TouchEvent& e);
    void frame(const FrameEvent& f);
    // Tells onScroll when the content stands elsewhere than it last told.
    void moved();
    // Frames follow the content while it glides or scrolls.
    void watchFrames();
    ScrollViewOptions opts_;
    GroupPtr content_;
    double width_ = 0, height_ = 0, contentHeight_ = 0;
    double velocity_ = 0;  // units per frame
    bool dragging_ = false;
    double dragStartY_ = 0, dragContentY_ = 0, lastY_ = 0;
    double toldY_ = 0;
    TimeMs lastTime_ = 0;
    ListenerId frameListener_ = 0;
    Transition scrollTransition_;
};
using ScrollViewPtr = std::shared_ptr<ScrollView>;

// ---------------------------------------------------------------- lists

struct ListItem {
    std::string caption;
    int iconL = 0, iconR = 0;
    std::optional<Color> fill;       // the row drawn in this colour
    std::optional<Color> textColor;  // this row's caption, instead of the list's text colour
};

struct ListOptions {
    std::string name;
    double x = 0, y = 0;
    double width = 0;      // 0: fitted to the widest caption
    double height = 0;     // 0: every row
    double rowHeight = 0;  // 0: the theme's row height
    std::vector<ListItem> items;
    bool scrolls = true;              // false: rows beyond the height are not shown
    std::optional<Color> background;  // behind the rows
    std::optional<Color> textColor;
    double fontSize = 0;
    int selectSound = widget_sound::TYPE;
    std::string theme;
    double scale = 2;
    std::function<void(class List&, int index)> onSelect;   // index from 1
    std::function<void(class List&, int index)> onIconTap;  // a tap on a row's right icon
};

class List : public Widget {
public:
    int count() const { return int(opts_.items.size()); }
    const ListItem& item(int index) const;  // from 1
    void setItemIconR(int index, int icon);
    void setItems(std::vector<ListItem> items);
    // The row's display group, for tests and tools (from 1; null outside).
    GroupPtr row(int index) const;
    double rowHeight() const { return rowHeight_; }
    double listWidth() const { return width_; }
    double listHeight() const { return height_; }

    void build(const ListOptions& options);

private:
    void rebuild();
    // The rows' height in the view: a list that does not scroll keeps it to its own height.
    double scrollHeight() const;
    bool tapRow(int index, const TapEvent& e);
    ListOptions opts_;
    GroupPtr rows_;
    ScrollViewPtr scroll_;
    std::vector<GroupPtr> rowGroups_;
    double width_ = 0, height_ = 0, rowHeight_ = 0;
};
using ListPtr = std::shared_ptr<List>;

// ---------------------------------------------------------------- text fields

struct TextFieldOptions {
    std::string name;
    double x = 0, y = 0, width = 320;
    std::optional<double> height;
    std::string text;
    bool masked = false;                      // passwords: every character drawn as "*"
    std::function<bool(char32_t)> allowChar;  // null: every printable character
    std::size_t maxLength = 0;                // characters; 0: no limit
    bool allowEmpty = true;                   // false: an emptied field gets its text back
    std::optional<Color> textColor;           // default: the theme's dark input text
    double fontSize = 0;
    int tapSound = widget_sound::PRESS;
    std::string theme;
    double scale = 2;
    std::function<void(class TextField&)> onChange;
    // The return key; without a handler it ends the input.
    std::function<void(class TextField&)> onSubmit;
    std::function<void(class TextField&)> onFocus, onBlur;
};

class TextField : public Widget {
public:
    const std::string& text() const { return text_; }
    // Filtered and cut like typed text; without calling onChange.
    void setText(const std::string& text);
    void focus();
    void blur();
    bool isFocused() const;
    // The field that has the keyboard, or null.
    static TextField* focused();
    void setCaption(const std::string& caption) override { setText(caption); }
    std::string caption() const override { return text_; }

    // Engine-internal: typed text and editing keys.
    void typeText(const std::string& utf8);
    void backspace();
    void submit();

    void build(const TextFieldOptions& options);
    void markRemoved() override;

private:
    std::string filtered(const std::string& text, std::size_t room) const;
    void refresh();
    TextFieldOptions opts_;
    TextPtr label_;
    std::string text_, lastNonEmpty_;
};
using TextFieldPtr = std::shared_ptr<TextField>;

// ---------------------------------------------------------------- windows

struct WindowOptions {
    std::string name;
    // Default: the whole screen, letterbox margins included.
    std::optional<double> x, y, width, height;
    std::string caption;
    bool closeButton = true;
    bool modal = true;           // blocks touches and taps to everything below
    std::optional<Color> color;  // a plain colour instead of the themed frame
    std::string theme;
    double scale = 2;
    // The close button; without a handler it closes the window.
    std::function<void(class Window&)> onClose;
};

class Window : public Widget {
public:
    // Where the window's own objects go, in window coordinates (0, 0 its top-left corner).
    GroupPtr content() const { return content_; }
    double windowWidth() const { return width_; }
    double windowHeight() const { return height_; }
    // The top of the area below the caption.
    double bodyTop() const { return bodyTop_; }
    void setCaption(const std::string& caption) override;
    std::string caption() const override;
    void close();

    void build(const WindowOptions& options);

private:
    WindowOptions opts_;
    ObjectPtr blocker_;
    GroupPtr content_;
    TextPtr captionText_;
    double width_ = 0, height_ = 0, bodyTop_ = 0;
};
using WindowPtr = std::shared_ptr<Window>;

// ---------------------------------------------------------------- confirm and picker windows

struct ConfirmButton {
    std::string caption;
    int icon = 0;
};

struct ConfirmOptions {
    std::string name;
    std::string title, text;
    std::vector<ConfirmButton> buttons;
    bool stackButtons = false;      // one under another, each the full width
    double width = 0;               // content units; 0: 70% of the screen
    std::optional<double> height;   // none: fitted to the content
    std::optional<double> centreX;  // none: the content area's centre
    std::string theme;
    double scale = 2;
    // The pressed button's number, from 1. The window is not closed by the kit: the handler
    // closes it (or leaves it open).
    std::function<void(int button)> onPress;
};

struct PickerOptions {
    std::string name;
    std::string caption;
    std::vector<ListItem> items;
    bool scrolls = false;
    double listWidth = 0;  // 0: fitted
    // 0: the window's height (scrolling lists), or every row; the rows of a list that does not
    // scroll share a height too small for them.
    double listHeight = 0;
    double listScale = 0;  // 0: the window's scale
    // The list takes the window's whole height below its caption; its rows share it.
    bool fillsWindow = false;
    double fontSize = 0;  // 0: the theme's at the list's scale
    std::optional<Color> background;
    std::optional<Color> textColor;
    int selectSound = widget_sound::TYPE;
    std::string theme;
    double scale = 2;
    std::function<void(int index)> onSelect;
    std::function<void(int index)> onIconTap;
    std::function<void()> onClose;  // the close button; the kit closes the window when null
};

namespace widget {

ButtonPtr newButton(const GroupPtr& parent, const ButtonOptions& options);
SwitchPtr newSwitch(const GroupPtr& parent, const SwitchOptions& options);
SliderPtr newSlider(const GroupPtr& parent, const SliderOptions& options);
ScrollViewPtr newScrollView(const GroupPtr& parent, const ScrollViewOptions& options);
ListPtr newList(const GroupPtr& parent, const ListOptions& options);
TextFieldPtr newTextField(const GroupPtr& parent, const TextFieldOptions& options);
// Windows stand on top of the stage.
WindowPtr newWindow(const WindowOptions& options);
// The modal confirm window, centred: a title, a text and its buttons. One at a time: an open
// confirm window is closed first.
WindowPtr showConfirm(const ConfirmOptions& options);
WindowPtr confirmWindow();
// A full-screen black modal window with a list of options.
WindowPtr showPicker(const PickerOptions& options);

WidgetPtr find(const std::string& name);
template <class T>
std::shared_ptr<T> findAs(const std::string& name) {
    return std::dynamic_pointer_cast<T>(find(name));
}
// Sets the caption of the named widget; false when there is none.
bool setCaption(const std::string& name, const std::string& caption);
// Removes the named widget; false when there is none.
bool destroy(const std::string& name);

// Engine-internal: forgets every widget and theme (engine shutdown, tests).
void resetWidgets();

}  // namespace widget
}  // namespace engine
