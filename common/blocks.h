#pragma once
// The builders every screen is made of: text buttons on an image, coloured boxes, plain texts,
// popping picture buttons, input fields, the back button and the felt backdrop;
// and the helpers that place, colour and remove what they built. Each returns what it made and
// leaves placing it in a screen group and its touch handling to the caller unless said otherwise.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/colors.h"
#include "engine/display.h"
#include "engine/scene_lifetime.h"
#include "engine/scene_params.h"
#include "engine/transition.h"
#include "engine/widget.h"

namespace bj {

// Text fonts (files of the resource folder) and the third bitmap charset.
inline const std::string FONT5 = "fonts/ARIALN.ttf";
inline const std::string FONT7 = "fonts/sing.ttf";
inline const std::string FONT3 = "FONT3";

// Registers FONT1, FONT2 (with their two offsets), FONT3 (scaled by 0.5) and the widget theme
// THEME_1, once at start-up; false when a resource is missing.
bool registerFontsAndTheme();

// The interface clicks and the countdown's clock go through the sound services, which register
// here at start-up; until then nothing sounds.
struct SoundHooks {
    std::function<void(int effect, const std::string& sound)> soundEffect;
    std::function<void(const std::string& sound)> playSound;
};
void setSoundHooks(SoundHooks hooks);
void soundEffectHook(int effect, const std::string& sound);
void playSoundHook(const std::string& sound);

// 0..255 components to the platform's 0..1.
engine::Color color3(double r, double g, double b);
engine::Color color4(double r, double g, double b, double a);

// The nine anchor setters.
namespace anchor {
void TopLeft(engine::DisplayObject& o);
void TopCenter(engine::DisplayObject& o);
void TopRight(engine::DisplayObject& o);
void CenterLeft(engine::DisplayObject& o);
void Center(engine::DisplayObject& o);
void CenterRight(engine::DisplayObject& o);
void BottomLeft(engine::DisplayObject& o);
void BottomCenter(engine::DisplayObject& o);
void BottomRight(engine::DisplayObject& o);
}  // namespace anchor

// The text of a button or box: white, or dark on light images.
enum class TextTone { Light, Dark };

// A group with its origin at the top-left corner: the image (width x height, alpha) behind the
// text in FONT7 at 1.15 x fontSize, both centred; the image and the text each turned by their
// own rotation.
struct ButtonSpec {
    std::string text;
    double width = 0, height = 0, fontSize = 0;
    std::string image;  // empty: BUTTON
    double alpha = 0.9;
    TextTone tone = TextTone::Light;  // Dark: black text
    double imageRotation = 0, textRotation = 0;
};
engine::GroupPtr createButton(const ButtonSpec& spec);
// As createButton with centre anchors, the whole group turned by rotation. Its second child is
// the caption.
engine::GroupPtr createButtonG(const ButtonSpec& spec, double rotation = 0);

// A width x height box with the text in FONT7 at fontSize: one line centred, or with a second
// text the lines at a third and two thirds of the height; Dark gives dark grey text.
struct BoxSpec {
    std::string text;
    std::optional<std::string> secondText;
    double width = 0, height = 0, fontSize = 0;
    Rgb colour;  // 0..255
    TextTone tone = TextTone::Light;
};
// A rectangle of the colour with a black outline strokeWidth wide.
engine::GroupPtr createBox(const BoxSpec& spec, double strokeWidth);
// The LEADERBOARDTILE image tinted with the colour, no outline.
engine::GroupPtr createBoxCS(const BoxSpec& spec);

enum class Align { Center, Left, Right };  // Left and Right anchor the text at its middle
// The text colours: near white, dark blue, green, red, orange, slate.
enum class TextColour { White, Blue, Green, Red, Orange, Slate };
struct TextSpec {
    std::string text;
    double size = 0;
    std::string font = FONT7;
    double x = 0, y = 0;
    Align align = Align::Center;
    TextColour colour = TextColour::White;
};
// A plain text at (x, y); FONT7 texts are stretched 1.3 wide and 1.15 high. Inserted into group
// when one is given.
engine::TextPtr createText(const engine::GroupPtr& group, const TextSpec& spec);

// A picture that pops in and then, breathing, pulses between 0.97 and 1.04 until done is set.
class PictureButton : public engine::Group {
public:
    engine::ImagePtr image;
    bool done = false;
};
using PictureButtonPtr = std::shared_ptr<PictureButton>;
struct PictureButtonSpec {
    std::string image;
    double width = 0, height = 0, x = 0, y = 0;
    std::function<bool(const engine::TouchEvent&)> onTouch;
    std::optional<engine::TimeMs> swingTime;  // each pulse; default a random 600..900 ms
    bool breathing = true;
    std::optional<engine::TimeMs> delay;  // before the pop; default a random 0..500 ms
    engine::TimeMs popTime = 800;
};
// Its transitions belong to the screen's lifetime, which ends them.
PictureButtonPtr createPictureButton(engine::Lifetime& life, const engine::GroupPtr& group,
                                     const PictureButtonSpec& spec);

// A one-line text field centred on (x, y), masked when secure; the return key moves the focus to
// next, or ends the input when there is none.
struct InputBoxSpec {
    double x = 0, y = 0, width = 0, height = 0;
    bool secure = false;
    engine::TextFieldPtr next;
};
engine::TextFieldPtr createInputBox(const engine::GroupPtr& group, const InputBoxSpec& spec);

// The back button at the physical top-left corner; it works once.
class BackButton : public engine::Group {
public:
    engine::ImagePtr image;
    bool isDisabled = false;
};
using BackButtonPtr = std::shared_ptr<BackButton>;
// Presses::Every keeps it armed after a press (the help viewer's, whose back may only step its
// page history back).
enum class Presses { Once, Every };
BackButtonPtr createBtnBack(std::function<void()> onBack, double alpha = 1,
                            Presses presses = Presses::Once);

// The standard header bar: HEADER across the whole physical width, 100 units high, at the
// physical top-left corner, tinted with the colour (deskColor[1] on most screens).
engine::ImagePtr createHeader(const engine::GroupPtr& group, const Rgb& tint = deskColor[1]);
// A screen's title in FONT7 at size 80, white, centred on the content area, its centre y units
// below the physical top.
engine::TextPtr createTitle(const engine::GroupPtr& group, const std::string& title, double y = 45);
// A long title shrinks to stay clear of the back and info buttons in the header's corners
// ("Help - Custom Casino Editor"); again after its text or size changed.
void fitTitle(const engine::TextPtr& title);

// The params of the help page viewer (SCENE_HELP).
struct HelpParams {
    std::string url;                    // the page among the resources, without ".html"
    std::optional<std::string> anchor;  // a place in the page
    std::optional<std::string> title;   // the header's title; none: HELP
    bool isOverlay = false;             // a modal overlay whose back closes it
    bool needBackGround = false;        // a tinted table backdrop under the page
    // The name of an object of the caller hidden while the page shows (the result's medal).
    std::optional<std::string> medal;
    static constexpr auto fields =
        std::tuple{engine::field("url", &HelpParams::url),
                   engine::field("anchor", &HelpParams::anchor),
                   engine::field("title", &HelpParams::title),
                   engine::field("isOverlay", &HelpParams::isOverlay),
                   engine::field("needBackGround", &HelpParams::needBackGround),
                   engine::field("medal", &HelpParams::medal)};
};

// What an info button opens: html/<page> as a modal help overlay titled HELP + " - " + title,
// or on Windows desktops the page's web copy, HTML_URL + webPage + ".html", in the browser.
struct HelpLink {
    std::string page;              // "settingsDealer"
    std::string title;             // the screen's title
    std::string webPage;           // the web copy's name; empty: the page
    bool browserOnWindows = true;  // false: the viewer on Windows too
    engine::TimeMs fade = 200;
};
void openHelpPage(const HelpLink& link);

// Press feedback of the app's buttons: touch-down shrinks the object to 0.95, takes the focus
// and plays the interface click; the release restores it and acts. While blocked() says so the
// touch is ignored (and reported handled).
enum class Click { Content = 1, Chrome = 2 };  // Sound.sndClick[1] or [2]
void makePressable(const engine::ObjectPtr& object, std::function<void()> onRelease,
                   Click click = Click::Content, std::function<bool()> blocked = nullptr);

// The same idiom for the presses that differ from it: when the press acts, how the object
// shows it, and its sound.
enum class PressAct {
    OnRelease,  // a release over the object that took the touch acts
    OnTouch,    // touch-down acts at once
};
struct PressSpec {
    PressAct act = PressAct::OnRelease;
    // The size while held, back to 1 at the release; 1 leaves the object's size alone (an
    // object whose size shows something else, or a press with no feedback).
    double scale = 0.95;
    std::optional<Click> click = Click::Content;  // none: silent (the action plays its own)
    std::function<bool()> blocked;                // while true the touch is ignored
    bool raise = false;                           // brought to the front of its group at touch-down
};
void makePressable(const engine::ObjectPtr& object, std::function<void()> action,
                   const PressSpec& spec);

// The info button INFO2, 100 x 100 at the physical top-right corner, opening the help link;
// ignored while blocked() (a modal overlay above the screen).
engine::ImagePtr createBtnInfo(const engine::GroupPtr& group, const HelpLink& link,
                               std::function<bool()> blocked);

// Four 600 x 1024 tiles of the image tinted with the colour, covering the content area (enlarged
// 1.1 when the width-to-height ratio is below 1.4), on top of parent (the stage when null).
engine::GroupPtr createDesk(const engine::GroupPtr& parent, const std::string& image,
                            const Rgb& tint);
// The table-felt backdrop: the desk tiles behind everything on the stage.
extern engine::GroupPtr backGround;
engine::GroupPtr createBackGround(const std::string& image);

// Removes an object and everything inside it (bitmap texts through their own delete).
void deleteObject(const engine::ObjectPtr& object);

// Sets the CAPTION of the named widget.
void setLabel(const std::string& widgetName, const std::string& text);

// The one full-screen widget window a screen may have open.
extern engine::WindowPtr wnd;
void windowDestroy();

// The whole physical screen in content units, letterbox margins included, from Global.
struct ScreenRect {
    double x, y, width, height;  // centre and size
};
ScreenRect fullScreen();

}  // namespace bj
