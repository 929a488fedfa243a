#pragma once
// The builders every screen is made of: text buttons on an image, coloured boxes, plain texts with
// a colour code, popping picture buttons, input fields, the back button and the felt backdrop;
// and the helpers that place, colour and remove what they built. Each returns what it made and
// leaves placing it in a screen group and its touch handling to the caller unless said otherwise.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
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

// The screens' transition lists: builders append what they start, the screen cancels them all.
using TransitionList = std::vector<engine::Transition>;
void clearLocalTransitionsStash(const TransitionList& list);

// A group with its origin at the top-left corner: the image (width x height, alpha) behind the
// text in FONT7 at 1.15 x fontSize, both centred; white text, black with darkText; the image and
// the text each turned by their own rotation.
engine::GroupPtr createButton(const std::string& text, double width, double height, double fontSize,
                              const std::string& image = "", double alpha = 0.9,
                              bool darkText = false,
                              std::optional<double> imageRotation = std::nullopt,
                              std::optional<double> textRotation = std::nullopt);
// As createButton with centre anchors, the whole group turned by rotation. Its second child is
// the caption.
engine::GroupPtr createButtonG(const std::string& text, double width, double height,
                               double fontSize, const std::string& image = "", double alpha = 0.9,
                               bool darkText = false,
                               std::optional<double> rotation = std::nullopt);
// A width x height rectangle of the colour (0..255) with a black outline, the text in FONT7 at
// fontSize: one line centred, or with a second text the lines at a third and two thirds of the
// height; dark grey text when darkText is true, else white.
engine::GroupPtr createBox(const std::string& text, double width, double height, double fontSize,
                           double r, double g, double b, double strokeWidth,
                           std::optional<bool> darkText = std::nullopt,
                           std::optional<std::string> secondText = std::nullopt);
// As createBox on the LEADERBOARDTILE image tinted with the colour, no outline; dark grey text
// when lightText is false, white otherwise (and when it is not given).
engine::GroupPtr createBoxCS(const std::string& text, double width, double height, double fontSize,
                             double r, double g, double b,
                             std::optional<bool> lightText = std::nullopt,
                             std::optional<std::string> secondText = std::nullopt);
// A plain text at (x, y): align "L" centre-left, "R" centre-right, else centred; colour codes
// "B", "W", "G", "R", "O", "S" (none: near white; any other: the platform's default). FONT7 texts
// are stretched 1.3 wide and 1.15 high. Inserted into group when one is given.
engine::TextPtr createText(const engine::GroupPtr& group, const std::string& text, double size,
                           const std::string& font, double x, double y,
                           const std::string& align = "",
                           const std::optional<std::string>& colour = std::nullopt);

// A picture that pops in and then, breathing, pulses between 0.97 and 1.04 until done is set.
class PictureButton : public engine::Group {
public:
    engine::ImagePtr image;
    bool done = false;
};
using PictureButtonPtr = std::shared_ptr<PictureButton>;
PictureButtonPtr createPictureButton(TransitionList& transitions, const engine::GroupPtr& group,
                                     std::function<bool(const engine::TouchEvent&)> onTouch,
                                     const std::string& image, double width, double height,
                                     double x, double y,
                                     std::optional<engine::TimeMs> swingTime = std::nullopt,
                                     bool breathing = true,
                                     std::optional<engine::TimeMs> delay = std::nullopt,
                                     engine::TimeMs popTime = 800);

// A one-line text field at (x, y) (its centre), masked when secure; the return key moves the
// focus to next, or ends the input when there is none.
engine::TextFieldPtr createInputBox(double width, double height, double x, double y, bool secure,
                                    const engine::GroupPtr& group,
                                    const engine::TextFieldPtr& next = nullptr);

// The back button at the physical top-left corner; it works once.
class BackButton : public engine::Group {
public:
    engine::ImagePtr image;
    bool isDisabled = false;
};
using BackButtonPtr = std::shared_ptr<BackButton>;
BackButtonPtr createBtnBack(std::function<void()> onBack, double alpha = 1);

// The table-felt backdrop: four tinted tiles behind everything on the stage.
extern engine::GroupPtr backGround;
engine::GroupPtr createBackGround(const std::string& image, bool unused = true);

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
// "55%" of total, or a plain number of units.
double sizeOf(const std::string& spec, double total);

}  // namespace bj
