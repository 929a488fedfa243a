/*
 * Builds the pieces that screens share: fonts and theme, buttons, boxes, texts, header and title,
 * back and info buttons, the desk and the handling of a press. The builders rest on a few private
 * helpers: fontText makes the texts, setAnchor moves reference points, and box lays captions over
 * a background drawn by a callback. Touch handlers report their clicks through the sound hooks,
 * which have to be set before anything is heard. The module also keeps the current background and
 * the open window, so that each can be replaced or closed from here.
 */
#include "common/blocks.h"

#include <cmath>

#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "engine/bitmap_text.h"
#include "engine/input.h"
#include "engine/native.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/timer.h"

namespace bj {

using namespace engine;

// The desk last made by createBackGround, kept so that the next call can delete it.
GroupPtr backGround;
WindowPtr wnd;

namespace {
constexpr double HEADER_HEIGHT = 100;
constexpr double TITLE_SIZE = 80;
// What each corner of the header keeps free of the title: a 100-unit button and a gap.
constexpr double TITLE_CORNER = 110;
// Empty until setSoundHooks is called. The two functions that use it test the hook first, so
// screens also work without sound.
SoundHooks sounds;

void setAnchor(DisplayObject& o, double ax, double ay) {
    o.anchorX = ax, o.anchorY = ay;
    // A bitmap text is laid out again so that its letters follow the new anchor.
    if (auto* t = dynamic_cast<BitmapText*>(&o)) t->relayout();
}

TextPtr fontText(const GroupPtr& parent, const std::string& text, const std::string& font,
                 double size) {
    TextOptions o;
    o.text = text;
    o.font = font;
    o.fontSize = size;
    return display::newText(parent, o);
}
}  // namespace

// True only when all three charsets and the theme load. Each load stands to the left of its &&, so
// one failure does not keep the later ones from being tried.
bool registerFontsAndTheme() {
    // The menu charsets draw "'" a little higher than their cells say. Their "." already sits on
    // the line: lowered, it read as a comma ("5,61%").
    CharsetOptions menu;
    menu.yOffsets = {{'\'', -9}};
    bool ok = bitmap_text::loadCharset(FONT1, "fonts/font1.fnt", menu);
    ok = bitmap_text::loadCharset(FONT2, "fonts/font2.fnt", menu) && ok;
    CharsetOptions names;
    names.scale = 0.5;
    ok = bitmap_text::loadCharset(FONT3, "fonts/Centered.fnt", names) && ok;
    ThemeDefinition theme;
    theme.name = THEME_1;
    theme.folder = "images/theme";
    theme.font = FONT7;
    theme.widgetFontSize = 24;
    theme.captionFontSize = 30;
    theme.sounds = {"snd_button.mp3", "snd_release.mp3", "snd_slidertick.mp3", "snd_type.mp3",
                    "snd_switch.mp3"};
    return widget::loadTheme(theme) && ok;
}

// Replaces the whole set at once: a hook left empty here goes silent even if an earlier call had
// set it.
void setSoundHooks(SoundHooks hooks) { sounds = std::move(hooks); }
void soundEffectHook(int effect, const std::string& sound) {
    if (sounds.soundEffect) sounds.soundEffect(effect, sound);
}
void playSoundHook(const std::string& sound) {
    if (sounds.playSound) sounds.playSound(sound);
}

// Takes channels from 0 to 255 and gives an opaque colour: 247, 148, 30 becomes about 0.97, 0.58,
// 0.12.
engine::Color color3(double r, double g, double b) { return {r / 255, g / 255, b / 255, 1}; }
// Alpha is on the 0 to 255 scale too: 128 is about half, while 1 is almost fully transparent.
engine::Color color4(double r, double g, double b, double a) {
    return {r / 255, g / 255, b / 255, a / 255};
}

namespace anchor {
// Anchors are fractions of the object's size, 0 for left or top and 1 for right or bottom; x and y
// then place that point of the object.
void TopLeft(DisplayObject& o) { setAnchor(o, 0, 0); }
void TopCenter(DisplayObject& o) { setAnchor(o, 0.5, 0); }
void TopRight(DisplayObject& o) { setAnchor(o, 1, 0); }
void CenterLeft(DisplayObject& o) { setAnchor(o, 0, 0.5); }
void Center(DisplayObject& o) { setAnchor(o, 0.5, 0.5); }
void CenterRight(DisplayObject& o) { setAnchor(o, 1, 0.5); }
void BottomLeft(DisplayObject& o) { setAnchor(o, 0, 1); }
void BottomCenter(DisplayObject& o) { setAnchor(o, 0.5, 1); }
void BottomRight(DisplayObject& o) { setAnchor(o, 1, 1); }
}  // namespace anchor

GroupPtr createButton(const ButtonSpec& spec) {
    GroupPtr g = display::newGroup(nullptr);
    ImagePtr img =
        display::newImageRect(g, spec.image.empty() ? BUTTON : spec.image, spec.width, spec.height);
    img->x = spec.width / 2, img->y = spec.height / 2;
    img->alpha = spec.alpha;
    img->rotation = spec.imageRotation;
    // The text is made 15 % larger than asked: a fontSize of 40 gives 46.
    TextPtr t = fontText(g, spec.text, FONT7, 1.15 * spec.fontSize);
    t->x = spec.width / 2, t->y = spec.height / 2;
    t->fill = spec.tone == TextTone::Dark ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    t->rotation = spec.textRotation;
    return g;
}

// The group's rotation adds to the ones in the spec: a textRotation of -90 with a rotation of 90
// leaves the text upright on a turned button.
GroupPtr createButtonG(const ButtonSpec& spec, double rotation) {
    GroupPtr g = createButton(spec);
    for (const ObjectPtr& c : g->children()) anchor::Center(*c);
    g->rotation = rotation;
    return g;
}

namespace {
GroupPtr box(const BoxSpec& spec, const std::function<void(const GroupPtr&)>& background) {
    GroupPtr g = display::newGroup(nullptr);
    // Runs before the lines are added, so the background lies beneath the text.
    background(g);
    engine::Color c =
        spec.tone == TextTone::Dark ? engine::Color{0.1, 0.1, 0.1, 1} : engine::Color{1, 1, 1, 1};
    auto line = [&](const std::string& text, double y) {
        TextPtr t = fontText(g, text, FONT7, spec.fontSize);
        t->x = spec.width / 2, t->y = y, t->fill = c;
    };
    // Two lines stand at one and two thirds of the height, one line in the middle: at height 90
    // that is 30 and 60, or 45. A second text that is set but empty still moves the first one up.
    if (spec.secondText) {
        line(spec.text, spec.height / 3);
        line(*spec.secondText, 2 * spec.height / 3);
    } else {
        line(spec.text, spec.height / 2);
    }
    return g;
}
}  // namespace

GroupPtr createBox(const BoxSpec& spec, double strokeWidth) {
    // The callback holds its values by reference, which works because box calls it before
    // returning and does not keep it.
    return box(spec, [&](const GroupPtr& grp) {
        RectPtr rect =
            display::newRect(grp, spec.width / 2, spec.height / 2, spec.width, spec.height);
        rect->fill = color3(spec.colour.r, spec.colour.g, spec.colour.b);
        rect->strokeWidth = strokeWidth;
        rect->stroke = {0, 0, 0, 1};
    });
}

GroupPtr createBoxCS(const BoxSpec& spec) {
    return box(spec, [&](const GroupPtr& grp) {
        // The tile is 5 units smaller than the box both ways, so boxes set side by side show a gap
        // between them.
        ImagePtr tile =
            display::newImageRect(grp, LEADERBOARDTILE, spec.width - 5, spec.height - 5);
        tile->x = spec.width / 2, tile->y = spec.height / 2;
        tile->fill = color3(spec.colour.r, spec.colour.g, spec.colour.b);
    });
}

// The alignment says which point of the text spec.x names: with Align::Right the text ends at x.
// In each case spec.y is its vertical middle.
TextPtr createText(const GroupPtr& group, const TextSpec& spec) {
    TextPtr t = fontText(group, spec.text, spec.font, spec.size);
    t->x = spec.x, t->y = spec.y;
    switch (spec.align) {
        case Align::Left:
            anchor::CenterLeft(*t);
            break;
        case Align::Right:
            anchor::CenterRight(*t);
            break;
        case Align::Center:
            anchor::Center(*t);
            break;
    }
    // Built once, on the first call. A new TextColour needs an entry here, since at() throws for a
    // missing one.
    static const std::map<TextColour, Rgb> colours = {
        {TextColour::White, {250, 250, 250}}, {TextColour::Blue, {30, 30, 60}},
        {TextColour::Green, {0, 225, 0}},     {TextColour::Red, {255, 0, 0}},
        {TextColour::Orange, {247, 148, 30}}, {TextColour::Slate, {92, 104, 120}}};
    const Rgb& c = colours.at(spec.colour);
    t->fill = color3(c.r, c.g, c.b);
    // This font is stretched through the scale, so a caller that sets xScale or yScale later loses
    // the stretch.
    if (spec.font == FONT7) t->xScale = 1.3, t->yScale = 1.15;
    return t;
}

// The button waits, pops up to its size and, when breathing, goes on swinging around it. The
// transitions run on the given lifetime, which is held by plain pointer.
PictureButtonPtr createPictureButton(Lifetime& life, const GroupPtr& group,
                                     const PictureButtonSpec& spec) {
    auto b = std::make_shared<PictureButton>();
    b->image = display::newImageRect(b, spec.image, spec.width, spec.height);
    b->x = spec.x, b->y = spec.y;
    // Practically invisible until the pop transition has waited out its delay.
    b->xScale = b->yScale = 0.000001;
    b->name = spec.image;
    if (group) group->insert(b);
    // Random times, unless the spec gives them, keep several buttons on one screen from moving in
    // step.
    TimeMs swing = spec.swingTime ? *spec.swingTime : engine::random(600, 900);
    TimeMs wait = spec.delay ? *spec.delay : engine::random(0, 500);
    Lifetime* owner = &life;
    std::weak_ptr<PictureButton> weak = b;
    // Each swing starts the next one until done is set; the lifetime ends the chain with it.
    auto swingOn = std::make_shared<std::function<void()>>();
    // The function refers to itself weakly, as a strong reference would be a cycle that is never
    // freed. The running transition holds the strong one.
    std::weak_ptr<std::function<void()>> selfFn = swingOn;
    *swingOn = [weak, swing, owner, selfFn] {
        auto self = weak.lock();
        if (!self || self->done || self->isRemoved()) return;
        // Each swing heads for the other side of 1: after the pop to 1.1 come 0.97, 1.04, 0.97 and
        // so on. With a swing of 600 each takes 780 ms.
        double to = self->xScale < 1 ? 1.04 : 0.97;
        TransitionParams p;
        p.xScale = to, p.yScale = to;
        p.time = TimeMs(std::lround(1.3 * double(swing)));
        p.easing = easing::inOutQuad;
        p.onComplete = [next = selfFn.lock()](DisplayObject&) {
            if (next) (*next)();
        };
        owner->to(self, p);
    };
    TransitionParams pop;
    // Without breathing the button stops at its natural size and no swing follows.
    pop.xScale = pop.yScale = spec.breathing ? 1.1 : 1.0;
    pop.time = spec.popTime;
    pop.delay = wait;
    pop.easing = easing::inOutQuad;
    if (spec.breathing) {
        // Each running transition holds the next step; the chain ends with the button.
        pop.onComplete = [keepChain = swingOn](DisplayObject&) { (*keepChain)(); };
    }
    life.to(b, pop);
    if (spec.onTouch) b->onTouch = spec.onTouch;
    return b;
}

TextFieldPtr createInputBox(const GroupPtr& group, const InputBoxSpec& spec) {
    TextFieldOptions o;
    // The spec gives the centre of the box and the field takes its top left corner: centre 300
    // with width 200 starts at 200.
    o.x = spec.x - spec.width / 2, o.y = spec.y - spec.height / 2;
    o.width = spec.width, o.height = spec.height;
    o.masked = spec.secure;
    o.theme = THEME_1;
    // Held weakly, so fields that lead to one another do not keep each other alive. Without a next
    // field, or once it is removed, submitting just drops the focus.
    std::weak_ptr<TextField> weakNext = spec.next;
    o.onSubmit = [weakNext](TextField& field) {
        if (auto n = weakNext.lock(); n && !n->isRemoved())
            n->focus();
        else
            field.blur();
    };
    return widget::newTextField(group, o);
}

BackButtonPtr createBtnBack(std::function<void()> onBack, double alpha, Presses presses) {
    auto b = std::make_shared<BackButton>();
    // The button goes straight onto the stage, so removing a screen's own group does not remove
    // it.
    display::stage()->insert(b);
    b->image = display::newImageRect(b, BACK_BUTTON, 100, 100);
    anchor::TopLeft(*b->image);
    b->x = -Global.visakX, b->y = -Global.visakY;
    b->image->alpha = alpha;
    b->name = BUTTON_BACK;
    BackButton* raw = b.get();
    b->onTouch = [raw, onBack, presses](const TouchEvent& e) {
        if (raw->isDisabled) return false;
        // Keeps the button alive until the handler returns, even if onBack removes it.
        auto keep = std::static_pointer_cast<BackButton>(raw->ptr());
        if (e.phase == TouchPhase::Began) {
            raw->xScale = raw->yScale = 0.95;
            input::setFocus(keep, e.id);
            soundEffectHook(GE_INTERFACE_SOUNDS, Sound.sndClick[2]);
        } else if ((e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) &&
                   input::focus(e.id) == raw) {
            // A cancelled touch restores the size and frees the focus too, but does not go back.
            raw->xScale = raw->yScale = 1;
            input::setFocus(nullptr, e.id);
            if (e.phase == TouchPhase::Ended) {
                if (presses == Presses::Once) raw->onTouch = nullptr;
                if (onBack) onBack();
            }
        }
        return true;
    };
    return b;
}

ImagePtr createHeader(const GroupPtr& group, const Rgb& tint) {
    // The bar covers the margins on both sides: with a screenWidth of 960 and a visakX of 44 it is
    // 1048 wide and starts at -44.
    ImagePtr bar =
        display::newImageRect(group, HEADER, Global.screenWidth + 2 * Global.visakX, HEADER_HEIGHT);
    anchor::TopLeft(*bar);
    bar->x = -Global.visakX, bar->y = -Global.visakY;
    bar->fill = color3(tint.r, tint.g, tint.b);
    bar->name = "header";
    return bar;
}

// Shrinks a title too wide for the space between the corner buttons. A title that fits gets scale
// 1, so calling this again after the text became shorter undoes an earlier shrink.
void fitTitle(const TextPtr& title) {
    if (!title) return;
    double room = 2 * (display::contentCenterX() + Global.visakX - TITLE_CORNER);
    // With the centre at 480 and no margin the room is 2 * (480 - 110) = 740, so a title 925 wide
    // is scaled to 0.8.
    double scale = title->width > room && room > 0 ? room / title->width : 1;
    title->xScale = title->yScale = scale;
}

TextPtr createTitle(const GroupPtr& group, const std::string& title, double y) {
    TextPtr t = fontText(group, title, FONT7, TITLE_SIZE);
    t->x = display::contentCenterX();
    // The given y counts from the top of the visible area, margin included.
    t->y = y - Global.visakY;
    t->fill = {1, 1, 1, 1};
    t->name = "title";
    fitTitle(t);
    return t;
}

// Opens the page in the browser on Windows if the link asks for it, otherwise as an overlay scene.
// The browser address uses webPage when there is one and gets the extension here; the overlay is
// given the page name as it stands.
void openHelpPage(const HelpLink& link) {
    if (device.isWindows && link.browserOnWindows) {
        engine::native::openURL(setting(HTML_URL) +
                                (link.webPage.empty() ? link.page : link.webPage) + ".html");
        return;
    }
    HelpParams help{.url = "html/" + link.page,
                    .title = HELP + " - " + link.title,
                    .isOverlay = true,
                    .needBackGround = true};
    scene::showOverlay(SCENE_HELP,
                       {.effect = ANIM_FADE, .time = link.fade, .params = toParams(help)});
}

void makePressable(const ObjectPtr& object, std::function<void()> onRelease, Click click,
                   std::function<bool()> blocked) {
    makePressable(object, std::move(onRelease), {.click = click, .blocked = std::move(blocked)});
}

// Takes over the object's onTouch, replacing any handler set before. The handler lives in the
// object, so it holds a plain pointer; a shared one would keep the object alive for ever.
void makePressable(const ObjectPtr& object, std::function<void()> action, const PressSpec& spec) {
    DisplayObject* raw = object.get();
    object->onTouch = [raw, action, spec](const TouchEvent& e) {
        // A blocked object still takes the touch, without sound or action.
        if (spec.blocked && spec.blocked()) return true;
        const bool shrinks = spec.scale != 1;
        // The touch is held to its end where the end matters: to act, or to restore the size.
        const bool holds = shrinks || spec.act == PressAct::OnRelease;
        if (e.phase == TouchPhase::Began) {
            if (spec.raise) raw->toFront();
            if (shrinks) raw->xScale = raw->yScale = spec.scale;
            if (holds) input::setFocus(raw->ptr(), e.id);
            if (spec.click) soundEffectHook(GE_INTERFACE_SOUNDS, Sound.sndClick[int(*spec.click)]);
            // With OnTouch the action runs here and not again at the end; the touch is then held
            // only if the size has to be restored.
            if (spec.act == PressAct::OnTouch && action) action();
        } else if (holds && (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) &&
                   input::focus(e.id) == raw) {
            // The size returns to 1, not to what it was, so a shrinking press suits objects whose
            // resting scale is 1.
            if (shrinks) raw->xScale = raw->yScale = 1;
            input::setFocus(nullptr, e.id);
            if (e.phase == TouchPhase::Ended && spec.act == PressAct::OnRelease && action) action();
        }
        return true;
    };
}

ImagePtr createBtnInfo(const GroupPtr& group, const HelpLink& link, std::function<bool()> blocked) {
    ImagePtr info = display::newImageRect(group, INFO2, 100, 100);
    anchor::TopRight(*info);
    // Mirrors the back button: the right edge lies on the edge of the visible area, margin
    // included.
    info->x = display::contentWidth() + Global.visakX, info->y = -Global.visakY;
    info->name = BUTTON_INFO;
    makePressable(
        info, [link] { openHelpPage(link); }, Click::Chrome, std::move(blocked));
    return info;
}

GroupPtr createDesk(const GroupPtr& parent, const std::string& image, const Rgb& tint) {
    GroupPtr g = display::newGroup(parent);
    // The steps equal the tile's size, 600 by 1024, so the four tiles meet without a gap or an
    // overlap.
    for (auto [tx, ty] : {std::pair{0, 0}, {600, 0}, {0, 1024}, {600, 1024}}) {
        ImagePtr tile = display::newImageRect(g, image, 600, 1024);
        tile->x = tx, tile->y = ty;
        tile->fill = color3(tint.r, tint.g, tint.b);
    }
    g->x = 0.25 * display::contentWidth();
    g->y = 0.5 * display::contentHeight();
    // Squarer screens get a larger desk: 1024 x 768 is 1.33 and is enlarged by a tenth, 16:9 is
    // 1.78 and is not.
    if (display::contentWidth() / display::contentHeight() < 1.4) g->xScale = g->yScale = 1.1;
    return g;
}

GroupPtr createBackGround(const std::string& image) {
    // One felt on the stage: a new one replaces the one before, which would otherwise be drawn
    // beneath it on every frame for the rest of the run.
    if (backGround) deleteObject(backGround);
    GroupPtr g = createDesk(nullptr, image, deskColor[1]);
    // A new group would otherwise lie over what the stage already shows.
    g->toBack();
    backGround = g;
    return g;
}

// Deletes a tree from the leaves up, so that bitmap texts at any depth go through
// deleteBitmapText. Null or an object already removed is ignored.
void deleteObject(const ObjectPtr& object) {
    if (!object || object->isRemoved()) return;
    if (auto text = std::dynamic_pointer_cast<BitmapText>(object)) {
        deleteBitmapText(text);
        return;
    }
    if (auto g = std::dynamic_pointer_cast<Group>(object)) {
        // Takes the first child each time, because every removal shifts the rest down.
        while (g->numChildren() > 0) {
            ObjectPtr first = g->child(0);
            std::size_t before = g->numChildren();
            deleteObject(first);
            // A child that would not leave is taken out by the group's own removal.
            if (g->numChildren() == before) break;
        }
    }
    object->removeSelf();
}

void setLabel(const std::string& widgetName, const std::string& text) {
    widget::setCaption(widgetName, text);
}

// Does nothing when no window is open; clearing the pointer keeps a second call from closing the
// same one again.
void windowDestroy() {
    if (wnd) wnd->close();
    wnd = nullptr;
}

// Centre first, then the size with the margins of both sides: a screenWidth of 960 with a visakX
// of 44 gives 1048.
ScreenRect fullScreen() {
    return {display::contentCenterX(), display::contentCenterY(),
            Global.screenWidth + 2 * Global.visakX, Global.screenHeight + 2 * Global.visakY};
}

}  // namespace bj
