#include "common/blocks.h"

#include <cmath>

#include "app/records.h"
#include "app/strings.h"
#include "engine/bitmap_text.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/timer.h"

namespace bj {

using namespace engine;

GroupPtr backGround;
WindowPtr wnd;

namespace {
SoundHooks sounds;

void setAnchor(DisplayObject& o, double ax, double ay) {
    o.anchorX = ax, o.anchorY = ay;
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

bool registerFontsAndTheme() {
    // The menu charsets draw "." a little lower and "'" a little higher than their cells say.
    CharsetOptions menu;
    menu.yOffsets = {{'.', 9}, {'\'', -9}};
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

void setSoundHooks(SoundHooks hooks) { sounds = std::move(hooks); }
void soundEffectHook(int effect, const std::string& sound) {
    if (sounds.soundEffect) sounds.soundEffect(effect, sound);
}
void playSoundHook(const std::string& sound) {
    if (sounds.playSound) sounds.playSound(sound);
}

engine::Color color3(double r, double g, double b) { return {r / 255, g / 255, b / 255, 1}; }
engine::Color color4(double r, double g, double b, double a) {
    return {r / 255, g / 255, b / 255, a / 255};
}

namespace anchor {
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

void clearLocalTransitionsStash(const TransitionList& list) {
    for (Transition t : list) transition::cancel(t);
}

GroupPtr createButton(const std::string& text, double width, double height, double fontSize,
                      const std::string& image, double alpha, bool darkText,
                      std::optional<double> imageRotation, std::optional<double> textRotation) {
    GroupPtr g = display::newGroup(nullptr);
    ImagePtr img = display::newImageRect(g, image.empty() ? BUTTON : image, width, height);
    img->x = width / 2, img->y = height / 2;
    img->alpha = alpha;
    if (imageRotation) img->rotation = *imageRotation;
    TextPtr t = fontText(g, text, FONT7, 1.15 * fontSize);
    t->x = width / 2, t->y = height / 2;
    t->fill = darkText ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    if (textRotation) t->rotation = *textRotation;
    return g;
}

GroupPtr createButtonG(const std::string& text, double width, double height, double fontSize,
                       const std::string& image, double alpha, bool darkText,
                       std::optional<double> rotation) {
    GroupPtr g = createButton(text, width, height, fontSize, image, alpha, darkText);
    for (const ObjectPtr& c : g->children()) anchor::Center(*c);
    if (rotation) g->rotation = *rotation;
    return g;
}

namespace {
GroupPtr box(const std::string& text, double width, double height, double fontSize, bool dark,
             const std::optional<std::string>& secondText,
             const std::function<void(const GroupPtr&)>& background) {
    GroupPtr g = display::newGroup(nullptr);
    background(g);
    engine::Color c = dark ? engine::Color{0.1, 0.1, 0.1, 1} : engine::Color{1, 1, 1, 1};
    if (secondText) {
        TextPtr a = fontText(g, text, FONT7, fontSize);
        a->x = width / 2, a->y = height / 3, a->fill = c;
        TextPtr b = fontText(g, *secondText, FONT7, fontSize);
        b->x = width / 2, b->y = 2 * height / 3, b->fill = c;
    } else {
        TextPtr a = fontText(g, text, FONT7, fontSize);
        a->x = width / 2, a->y = height / 2, a->fill = c;
    }
    return g;
}
}  // namespace

GroupPtr createBox(const std::string& text, double width, double height, double fontSize, double r,
                   double g, double b, double strokeWidth, std::optional<bool> darkText,
                   std::optional<std::string> secondText) {
    return box(text, width, height, fontSize, darkText.value_or(false), secondText,
               [&](const GroupPtr& grp) {
                   RectPtr rect = display::newRect(grp, width / 2, height / 2, width, height);
                   rect->fill = color3(r, g, b);
                   rect->strokeWidth = strokeWidth;
                   rect->stroke = {0, 0, 0, 1};
               });
}

GroupPtr createBoxCS(const std::string& text, double width, double height, double fontSize,
                     double r, double g, double b, std::optional<bool> lightText,
                     std::optional<std::string> secondText) {
    bool dark = lightText.has_value() && !*lightText;
    return box(text, width, height, fontSize, dark, secondText, [&](const GroupPtr& grp) {
        ImagePtr tile = display::newImageRect(grp, LEADERBOARDTILE, width - 5, height - 5);
        tile->x = width / 2, tile->y = height / 2;
        tile->fill = color3(r, g, b);
    });
}

TextPtr createText(const GroupPtr& group, const std::string& text, double size,
                   const std::string& font, double x, double y, const std::string& align,
                   const std::optional<std::string>& colour) {
    TextPtr t = fontText(group, text, font, size);
    t->x = x, t->y = y;
    if (align == "L")
        anchor::CenterLeft(*t);
    else if (align == "R")
        anchor::CenterRight(*t);
    else
        anchor::Center(*t);
    static const std::map<std::string, std::array<int, 3>> codes = {
        {"B", {30, 30, 60}}, {"W", {250, 250, 250}}, {"G", {0, 225, 0}},
        {"R", {255, 0, 0}},  {"O", {247, 148, 30}},  {"S", {92, 104, 120}}};
    if (!colour) {
        t->fill = color3(250, 250, 250);
    } else if (auto it = codes.find(*colour); it != codes.end()) {
        t->fill = color3(it->second[0], it->second[1], it->second[2]);
    }
    if (font == FONT7) t->xScale = 1.3, t->yScale = 1.15;
    return t;
}

PictureButtonPtr createPictureButton(TransitionList& transitions, const GroupPtr& group,
                                     std::function<bool(const TouchEvent&)> onTouch,
                                     const std::string& image, double width, double height,
                                     double x, double y, std::optional<TimeMs> swingTime,
                                     bool breathing, std::optional<TimeMs> delay, TimeMs popTime) {
    auto b = std::make_shared<PictureButton>();
    b->image = display::newImageRect(b, image, width, height);
    b->x = x, b->y = y;
    b->xScale = b->yScale = 0.000001;
    b->name = image;
    if (group) group->insert(b);
    TimeMs swing = swingTime ? *swingTime : engine::random(600, 900);
    TimeMs wait = delay ? *delay : engine::random(0, 500);
    TransitionList* list = &transitions;
    std::weak_ptr<PictureButton> weak = b;
    // Each swing starts the next one until done is set; the list lets the screen stop it.
    auto swingOn = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> selfFn = swingOn;
    *swingOn = [weak, swing, list, selfFn] {
        auto self = weak.lock();
        if (!self || self->done || self->isRemoved()) return;
        double to = self->xScale < 1 ? 1.04 : 0.97;
        TransitionParams p;
        p.xScale = to, p.yScale = to;
        p.time = TimeMs(std::lround(1.3 * double(swing)));
        p.easing = easing::inOutQuad;
        p.onComplete = [next = selfFn.lock()](DisplayObject&) {
            if (next) (*next)();
        };
        list->push_back(transition::to(self, p));
    };
    TransitionParams pop;
    pop.xScale = pop.yScale = breathing ? 1.1 : 1.0;
    pop.time = popTime;
    pop.delay = wait;
    pop.easing = easing::inOutQuad;
    if (breathing) {
        // Each running transition holds the next step; the chain ends with the button.
        pop.onComplete = [keepChain = swingOn](DisplayObject&) { (*keepChain)(); };
    }
    transitions.push_back(transition::to(b, pop));
    if (onTouch) b->onTouch = std::move(onTouch);
    return b;
}

TextFieldPtr createInputBox(double width, double height, double x, double y, bool secure,
                            const GroupPtr& group, const TextFieldPtr& next) {
    TextFieldOptions o;
    o.x = x - width / 2, o.y = y - height / 2;
    o.width = width, o.height = height;
    o.masked = secure;
    o.theme = THEME_1;
    std::weak_ptr<TextField> weakNext = next;
    o.onSubmit = [weakNext](TextField& field) {
        if (auto n = weakNext.lock(); n && !n->isRemoved())
            n->focus();
        else
            field.blur();
    };
    return widget::newTextField(group, o);
}

BackButtonPtr createBtnBack(std::function<void()> onBack, double alpha) {
    auto b = std::make_shared<BackButton>();
    display::stage()->insert(b);
    b->image = display::newImageRect(b, BACK_BUTTON, 100, 100);
    anchor::TopLeft(*b->image);
    b->x = -Global.visakX, b->y = -Global.visakY;
    b->image->alpha = alpha;
    b->name = BUTTON_BACK;
    BackButton* raw = b.get();
    b->onTouch = [raw, onBack](const TouchEvent& e) {
        if (raw->isDisabled) return false;
        auto keep = std::static_pointer_cast<BackButton>(raw->ptr());
        if (e.phase == TouchPhase::Began) {
            raw->xScale = raw->yScale = 0.95;
            input::setFocus(keep, e.id);
            soundEffectHook(GE_INTERFACE_SOUNDS, Sound.sndClick[2]);
        } else if ((e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) &&
                   input::focus(e.id) == raw) {
            raw->xScale = raw->yScale = 1;
            input::setFocus(nullptr, e.id);
            if (e.phase == TouchPhase::Ended) {
                // The button works once.
                raw->onTouch = nullptr;
                if (onBack) onBack();
            }
        }
        return true;
    };
    return b;
}

GroupPtr createBackGround(const std::string& image, bool) {
    GroupPtr g = display::newGroup(nullptr);
    for (auto [tx, ty] : {std::pair{0, 0}, {600, 0}, {0, 1024}, {600, 1024}}) {
        ImagePtr tile = display::newImageRect(g, image, 600, 1024);
        tile->x = tx, tile->y = ty;
        const Rgb& c = deskColor[1];
        tile->fill = color3(c.r, c.g, c.b);
    }
    g->x = 0.25 * display::contentWidth();
    g->y = 0.5 * display::contentHeight();
    g->toBack();
    if (display::contentWidth() / display::contentHeight() < 1.4) g->xScale = g->yScale = 1.1;
    backGround = g;
    return g;
}

void deleteObject(const ObjectPtr& object) {
    if (!object || object->isRemoved()) return;
    if (auto text = std::dynamic_pointer_cast<BitmapText>(object)) {
        deleteBitmapText(text);
        return;
    }
    if (auto g = std::dynamic_pointer_cast<Group>(object)) {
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

void windowDestroy() {
    if (wnd) wnd->close();
    wnd = nullptr;
}

ScreenRect fullScreen() {
    return {display::contentCenterX(), display::contentCenterY(),
            Global.screenWidth + 2 * Global.visakX, Global.screenHeight + 2 * Global.visakY};
}

double sizeOf(const std::string& spec, double total) {
    try {
        if (!spec.empty() && spec.back() == '%')
            return std::stod(spec.substr(0, spec.size() - 1)) / 100 * total;
        return std::stod(spec);
    } catch (...) {
        return total;
    }
}

}  // namespace bj
