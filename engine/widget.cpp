#include "engine/widget.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/timer.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<Theme>>& themes() {
    static std::map<std::string, std::shared_ptr<Theme>> all;
    return all;
}
std::shared_ptr<Theme> lastTheme;
widget::SoundHook soundHook;
std::map<std::string, std::weak_ptr<Widget>>& registry() {
    static std::map<std::string, std::weak_ptr<Widget>> all;
    return all;
}
std::weak_ptr<Window> theConfirm;
bool resetOnShutdown = false;

// Widgets, themes and listeners belong to one run of the engine.
void forgetAtShutdown() {
    if (resetOnShutdown) return;
    resetOnShutdown = true;
    onShutdown([] { widget::resetWidgets(); });
}
TextField* focusedField = nullptr;
ListenerId rawListener = 0, blurListener = 0;

GroupPtr asGroup(const std::shared_ptr<DisplayObject>& o) {
    return std::static_pointer_cast<Group>(o);
}

void topLeft(DisplayObject& o) { o.anchorX = 0, o.anchorY = 0; }

// The nine pieces of a theme part stretched over w x h (top-left at 0, 0). Corners keep their
// size; a box too small for them shrinks them evenly.
GroupPtr nineSlice(const GroupPtr& parent, const Theme& theme, const std::string& partName,
                   double w, double h, double u) {
    GroupPtr g = display::newGroup(parent);
    const ThemePart* p = theme.part(partName);
    if (!p) return g;
    double L = p->left * u, R = p->right * u, T = p->top * u, B = p->bottom * u;
    if (L + R > w && L + R > 0) {
        double k = w / (L + R);
        L *= k, R *= k;
    }
    bool rows = p->top > 0 || p->bottom > 0;
    if (rows && T + B > h) {
        double k = h / (T + B);
        T *= k, B *= k;
    }
    double colX[3] = {0, L, w - R}, colW[3] = {L, w - L - R, R};
    double rowY[3] = {0, T, h - B}, rowH[3] = {T, h - T - B, B};
    if (!rows) rowY[1] = 0, rowH[1] = h;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            int frame = p->frames[r * 3 + c];
            if (frame == 0 || colW[c] <= 0 || rowH[r] <= 0) continue;
            ImagePtr img = display::newImageRect(g, theme.widgets, frame, colW[c], rowH[r]);
            topLeft(*img);
            img->x = colX[c], img->y = rowY[r];
        }
    return g;
}

ImagePtr partImage(const GroupPtr& parent, const Theme& theme, const std::string& partName,
                   double u) {
    const ThemePart* p = theme.part(partName);
    if (!p) return nullptr;
    return display::newImageRect(parent, theme.widgets, p->frames[4], p->frame.width * u,
                                 p->frame.height * u);
}

double partHeight(const Theme& theme, const std::string& partName, double u) {
    const ThemePart* p = theme.part(partName);
    return p ? p->frame.height * u : 0;
}

ImagePtr iconImage(const GroupPtr& parent, const Theme& theme, int n, double size) {
    if (n < 1 || n > theme.iconCount || !theme.icons) return nullptr;
    return display::newImageRect(parent, theme.icons, n, size, size);
}

TextPtr makeText(const GroupPtr& parent, const Theme& theme, const std::string& s, double size,
                 const Color& c) {
    TextOptions o;
    o.text = s;
    o.font = theme.def.font;
    o.fontSize = size;
    TextPtr t = display::newText(parent, o);
    t->fill = c;
    return t;
}

template <class T>
std::shared_ptr<T> make(const GroupPtr& parent, const std::string& name,
                        const std::string& themeName, double scale) {
    auto w = std::make_shared<T>();
    (parent ? parent : display::stage())->insert(w);
    w->setup(name, themeName, scale);
    return w;
}

// A widget of kind T placed in parent (the stage when null) and built from its options.
template <class T, class Options>
std::shared_ptr<T> makeBuilt(const GroupPtr& parent, const Options& o) {
    auto w = make<T>(parent, o.name, o.theme, o.scale);
    w->build(o);
    return w;
}

// Keeps a widget alive through a handler that may remove it.
template <class T>
std::shared_ptr<T> hold(T* w) {
    return std::static_pointer_cast<T>(w->ptr());
}

std::u32string toU32(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + std::size_t(len) > s.size()) len = 1;
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

std::string toUtf8(char32_t cp) {
    std::string s;
    if (cp < 0x80)
        s += char(cp);
    else if (cp < 0x800)
        s += char(0xC0 | (cp >> 6)), s += char(0x80 | (cp & 0x3F));
    else if (cp < 0x10000)
        s += char(0xE0 | (cp >> 12)), s += char(0x80 | ((cp >> 6) & 0x3F)),
            s += char(0x80 | (cp & 0x3F));
    else
        s += char(0xF0 | (cp >> 18)), s += char(0x80 | ((cp >> 12) & 0x3F)),
            s += char(0x80 | ((cp >> 6) & 0x3F)), s += char(0x80 | (cp & 0x3F));
    return s;
}

// Text input reaches the focused field from SDL's events; a touch nobody took ends the input.
void installTextInput() {
    if (rawListener) return;
    rawListener = input::addRawEventListener([](const SDL_Event& e) {
        TextField* f = focusedField;
        if (!f) return false;
        auto keep = hold(f);
        if (e.type == SDL_TEXTINPUT) {
            f->typeText(e.text.text);
            return true;
        }
        if (e.type == SDL_KEYDOWN) {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_BACKSPACE) {
                f->backspace();
                return true;
            }
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                f->submit();
                return true;
            }
        }
        return false;
    });
    blurListener = input::addTouchListener([](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began && focusedField) hold(focusedField)->blur();
        return false;
    });
}

}  // namespace

const ThemePart* Theme::part(const std::string& name) const {
    auto it = parts.find(name);
    return it == parts.end() ? nullptr : &it->second;
}

namespace widget {

bool loadTheme(const ThemeDefinition& def) {
    forgetAtShutdown();
    std::optional<std::string> path = pathFor(Folder::Resource, def.folder + "/theme.json");
    std::optional<std::string> text = path ? readFile(*path) : std::nullopt;
    if (!text) {
        logMessage("widget: cannot read theme " + def.folder);
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j["parts"].is_object() || !j["widgets"].is_string()) {
        logMessage("widget: bad theme file " + def.folder);
        return false;
    }
    auto theme = std::make_shared<Theme>();
    theme->def = def;
    SheetOptions sheet;
    for (auto& [name, p] : j["parts"].items()) {
        auto four = [&](const char* key, int out[4]) {
            const nlohmann::json& a = p[key];
            if (!a.is_array() || a.size() != 4) return false;
            for (int i = 0; i < 4; ++i) {
                if (!a[std::size_t(i)].is_number_integer() || a[std::size_t(i)].get<int>() < 0)
                    return false;
                out[i] = a[std::size_t(i)].get<int>();
            }
            return true;
        };
        int fr[4], sl[4];
        // A malformed part is left out: widgets that need it draw without it.
        if (!p.is_object() || !four("frame", fr) || !four("slice", sl) || sl[0] + sl[2] > fr[2] ||
            sl[1] + sl[3] > fr[3])
            continue;
        ThemePart part;
        part.frame = {fr[0], fr[1], fr[2], fr[3]};
        part.left = sl[0], part.top = sl[1], part.right = sl[2], part.bottom = sl[3];
        const FrameRect& f = part.frame;
        int xs[4] = {0, part.left, f.width - part.right, f.width};
        int ys[4] = {0, part.top, f.height - part.bottom, f.height};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                int w = xs[c + 1] - xs[c], h = ys[r + 1] - ys[r];
                if (w <= 0 || h <= 0) continue;
                sheet.frames.push_back({f.x + xs[c], f.y + ys[r], w, h});
                part.frames[r * 3 + c] = int(sheet.frames.size());
            }
        theme->parts[name] = part;
    }
    theme->widgets =
        display::newImageSheet(def.folder + "/" + j["widgets"].get<std::string>(), sheet);
    if (j["icons"].is_string() && j["iconCell"].is_number_integer() &&
        j["iconCount"].is_number_integer()) {
        SheetOptions icons;
        icons.frameWidth = icons.frameHeight = j["iconCell"].get<int>();
        icons.numFrames = theme->iconCount = j["iconCount"].get<int>();
        theme->icons =
            display::newImageSheet(def.folder + "/" + j["icons"].get<std::string>(), icons);
    }
    themes()[def.name] = theme;
    lastTheme = theme;
    return true;
}

const Theme* theme(const std::string& name) {
    auto it = themes().find(name);
    return it == themes().end() ? nullptr : it->second.get();
}

const Theme* defaultTheme() { return lastTheme.get(); }

void setSoundHook(SoundHook hook) { soundHook = std::move(hook); }

}  // namespace widget

// ---------------------------------------------------------------- Widget

void Widget::setup(const std::string& name, const std::string& themeName, double scale) {
    forgetAtShutdown();
    this->name = name;
    theme_ = themeName.empty() ? widget::defaultTheme() : widget::theme(themeName);
    if (!theme_) theme_ = widget::defaultTheme();
    if (!theme_) {
        // Widgets still work without a theme (nothing themed is drawn).
        static Theme empty;
        theme_ = &empty;
    }
    scale_ = scale > 0 ? scale : 2;
    if (!name.empty()) registry()[name] = std::static_pointer_cast<Widget>(ptr());
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    alpha = enabled ? 1 : 0.5;
}

void Widget::playSound(int n) const {
    if (!soundHook || n < 1 || n > int(theme_->def.sounds.size())) return;
    soundHook(theme_->def.sounds[std::size_t(n - 1)]);
}

void Widget::markRemoved() {
    auto it = registry().find(name);
    if (it != registry().end()) {
        auto w = it->second.lock();
        if (!w || w.get() == this) registry().erase(it);
    }
    Group::markRemoved();
}

// ---------------------------------------------------------------- Button

void Button::build(const ButtonOptions& o) {
    opts_ = o;
    toggled_ = o.toggled;
    x = o.x, y = o.y;
    double u = unit();
    double fontSize = o.fontSize > 0 ? o.fontSize : theme_->def.widgetFontSize * u;
    label_ =
        makeText(asGroup(ptr()), *theme_, o.caption, fontSize, o.textColor.value_or(theme_->text));
    double h = o.height.value_or(o.image.empty() ? partHeight(*theme_, "button", u) : 0);
    double w = o.width;
    if (w <= 0) w = label_->width + 48 * u + (o.icon ? h * 0.7 : 0) + (o.iconRight ? h * 0.7 : 0);
    if (h <= 0) h = label_->height + 16 * u;
    width = w, height = h;
    refresh();
    onTouch = [this](const TouchEvent& e) { return touch(e); };
}

void Button::refresh() {
    if (frame_) frame_->removeSelf();
    GroupPtr self = asGroup(ptr());
    double u = unit(), w = width, h = height;
    if (!opts_.image.empty()) {
        frame_ = display::newGroup(nullptr);
        ImagePtr img = display::newImageRect(frame_, opts_.image, w, h);
        topLeft(*img);
        if (pressed_) img->fill = {0.75, 0.75, 0.75, 1};
    } else {
        frame_ = nineSlice(nullptr, *theme_,
                           pressed_   ? "button_pressed"
                           : toggled_ ? "button_toggled"
                                      : "button",
                           w, h, u);
    }
    self->insert(0, frame_);
    double iconSize = h * 0.62, left = 0, right = w;
    if (opts_.icon) {
        if (ImagePtr i = iconImage(frame_, *theme_, opts_.icon, iconSize)) {
            i->x = 14 * u + iconSize / 2, i->y = h / 2;
            left = 14 * u + iconSize;
        }
    }
    if (opts_.iconRight) {
        if (ImagePtr i = iconImage(frame_, *theme_, opts_.iconRight, iconSize)) {
            i->x = w - 10 * u - iconSize / 2, i->y = h / 2;
            right = w - 10 * u - iconSize;
        }
    }
    double margin = 14 * u;
    label_->y = h / 2 + (pressed_ ? 1 * u : 0);
    switch (opts_.textAlign) {
        case TextAlign::Left:
            label_->anchorX = 0, label_->x = left + margin;
            break;
        case TextAlign::Right:
            label_->anchorX = 1, label_->x = right - margin;
            break;
        case TextAlign::Center:
            label_->anchorX = 0.5, label_->x = (left + right) / 2;
            break;
    }
    // A caption longer than the room is narrowed rather than drawn past the edges.
    double room = std::max(1.0, right - left - 2 * margin);
    label_->xScale = label_->width > room ? room / label_->width : 1;
}

void Button::setCaption(const std::string& caption) {
    opts_.caption = caption;
    label_->setText(caption);
    refresh();
}

std::string Button::caption() const { return opts_.caption; }

void Button::setToggled(bool t) {
    toggled_ = t;
    refresh();
}

void Button::setImage(const std::string& file) {
    opts_.image = file;
    refresh();
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    if (!enabled && pressed_) {
        pressed_ = false;
        refresh();
    }
}

bool Button::touch(const TouchEvent& e) {
    if (!enabled_ || !isVisible) return false;
    auto keep = hold(this);
    switch (e.phase) {
        case TouchPhase::Began:
            input::setFocus(ptr(), e.id);
            pressed_ = true;
            refresh();
            playSound(opts_.tapSound);
            if (opts_.onPress) opts_.onPress(*this);
            break;
        case TouchPhase::Moved: {
            bool inside = hits(e.x, e.y);
            if (inside != pressed_) {
                pressed_ = inside;
                refresh();
            }
            break;
        }
        case TouchPhase::Ended: {
            input::setFocus(nullptr, e.id);
            bool inside = hits(e.x, e.y);
            pressed_ = false;
            if (inside && opts_.toggle) toggled_ = !toggled_;
            refresh();
            if (inside && opts_.onRelease) opts_.onRelease(*this);
            break;
        }
        case TouchPhase::Cancelled:
            input::setFocus(nullptr, e.id);
            pressed_ = false;
            refresh();
            break;
    }
    return true;
}

// ---------------------------------------------------------------- Switch

void Switch::build(const SwitchOptions& o) {
    opts_ = o;
    on_ = o.on;
    x = o.x, y = o.y;
    double u = unit();
    const ThemePart* p = theme_->part("switch_on");
    double sw = p ? p->frame.width * u : 104 * u, sh = p ? p->frame.height * u : 48 * u;
    double w = std::max(o.width, sw);
    label_ =
        makeText(asGroup(ptr()), *theme_, o.caption, theme_->def.widgetFontSize * u, theme_->text);
    label_->y = sh / 2;
    double switchX;
    if (o.captionAlign == TextAlign::Right) {
        switchX = 0;
        label_->anchorX = 1, label_->x = w;
    } else {
        switchX = w - sw;
        label_->anchorX = 0, label_->x = 0;
    }
    width = w, height = sh;
    setOn(on_);
    if (knob_) knob_->x = switchX + sw / 2;
    onTouch = [this, switchX, sw](const TouchEvent& e) {
        if (!enabled_ || !isVisible) return false;
        auto keep = hold(this);
        if (e.phase == TouchPhase::Began) input::setFocus(ptr(), e.id);
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            input::setFocus(nullptr, e.id);
            if (e.phase == TouchPhase::Ended && hits(e.x, e.y)) {
                setOn(!on_);
                if (knob_) knob_->x = switchX + sw / 2;
                playSound(opts_.changeSound);
                if (opts_.onChange) opts_.onChange(*this, on_);
            }
        }
        return true;
    };
}

void Switch::setOn(bool on) {
    on_ = on;
    double oldX = knob_ ? knob_->x : 0;
    if (knob_) knob_->removeSelf();
    knob_ = partImage(asGroup(ptr()), *theme_, on ? "switch_on" : "switch_off", unit());
    if (knob_) knob_->x = oldX, knob_->y = height / 2;
}

void Switch::setCaption(const std::string& caption) {
    opts_.caption = caption;
    label_->setText(caption);
}

std::string Switch::caption() const { return opts_.caption; }

// ---------------------------------------------------------------- Slider

void Slider::build(const SliderOptions& o) {
    opts_ = o;
    if (opts_.step <= 0) opts_.step = 1;
    if (opts_.maximum < opts_.minimum) std::swap(opts_.maximum, opts_.minimum);
    x = o.x, y = o.y;
    double u = unit();
    double kh = partHeight(*theme_, "slider_knob", u), th = partHeight(*theme_, "slider_track", u);
    width = o.width, height = std::max(kh, th);
    GroupPtr self = asGroup(ptr());
    // An invisible strip over the whole widget takes touches anywhere along the track.
    RectPtr area = display::newRect(self, 0, 0, width, height);
    topLeft(*area);
    area->alpha = 0;
    area->isHitTestable = true;
    GroupPtr track = nineSlice(self, *theme_, "slider_track", width, th, u);
    track->y = (height - th) / 2;
    fill_ = display::newGroup(self);
    knob_ = partImage(self, *theme_, "slider_knob", u);
    if (knob_) knob_->y = height / 2;
    value_ = snap(o.value);
    place();
    onTouch = [this](const TouchEvent& e) { return touch(e); };
}

double Slider::trackLeft() const { return knob_ ? knob_->width / 2 : 0; }
double Slider::trackRight() const { return width - trackLeft(); }

double Slider::snap(double v) const {
    v = std::clamp(v, opts_.minimum, opts_.maximum);
    double steps = std::floor((v - opts_.minimum) / opts_.step + 0.5);
    return std::min(opts_.maximum, opts_.minimum + steps * opts_.step);
}

double Slider::valueAt(double fraction) const {
    return snap(opts_.minimum + std::clamp(fraction, 0.0, 1.0) * (opts_.maximum - opts_.minimum));
}

void Slider::setValue(double v) {
    value_ = snap(v);
    place();
}

void Slider::place() {
    double range = opts_.maximum - opts_.minimum;
    double f = range > 0 ? (value_ - opts_.minimum) / range : 0;
    double kx = trackLeft() + f * (trackRight() - trackLeft());
    if (knob_) knob_->x = kx;
    fill_->removeChildren();
    double th = partHeight(*theme_, "slider_fill", unit());
    if (kx > 0) {
        GroupPtr g =
            nineSlice(fill_, *theme_, "slider_fill", std::max(kx, 24 * unit()), th, unit());
        g->y = (height - th) / 2;
    }
}

bool Slider::touch(const TouchEvent& e) {
    if (!enabled_ || !isVisible) return false;
    auto keep = hold(this);
    if (e.phase == TouchPhase::Began) input::setFocus(ptr(), e.id);
    Point local = contentToLocal(e.x, e.y);
    double span = trackRight() - trackLeft();
    double v = valueAt(span > 0 ? (local.x - trackLeft()) / span : 0);
    if (v != value_ && e.phase != TouchPhase::Cancelled) {
        value_ = v;
        place();
        playSound(opts_.changeSound);
        if (opts_.onChange) opts_.onChange(*this, value_);
    }
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
        input::setFocus(nullptr, e.id);
        if (opts_.onRelease) opts_.onRelease(*this, value_);
    }
    return true;
}

// ---------------------------------------------------------------- ScrollView

void ScrollView::build(const ScrollViewOptions& o) {
    opts_ = o;
    x = o.x, y = o.y;
    width_ = width = o.width;
    height_ = height = o.height;
    GroupPtr self = asGroup(ptr());
    RectPtr area = display::newRect(self, 0, 0, width_, height_);
    topLeft(*area);
    if (o.background) {
        area->fill = *o.background;
    } else {
        area->alpha = 0;
    }
    area->isHitTestable = true;
    content_ = display::newGroup(self);
    contentHeight_ = o.contentHeight;
    onTouch = [this](const TouchEvent& e) { return touch(e); };
    frameListener_ = runtime::addEnterFrameListener([this](const FrameEvent& f) { frame(f); });
}

double ScrollView::contentY() const { return content_->y; }

double ScrollView::clampY(double y) const {
    double lowest = std::min(0.0, height_ - contentHeight_);
    return std::clamp(y, lowest, 0.0);
}

void ScrollView::setContentHeight(double h) {
    contentHeight_ = h;
    content_->y = clampY(content_->y);
}

void ScrollView::scrollToY(double y, TimeMs timeMs) {
    velocity_ = 0;
    if (scrollTransition_) transition::cancel(scrollTransition_);
    scrollTransition_ = {};
    double target = clampY(y);
    if (timeMs <= 0) {
        content_->y = target;
        return;
    }
    TransitionParams p;
    p.y = target;
    p.time = timeMs;
    p.easing = easing::outQuad;
    scrollTransition_ = transition::to(content_, p);
}

bool ScrollView::isInView(double cx, double cy) const {
    Point l = contentToLocal(cx, cy);
    return l.x >= 0 && l.y >= 0 && l.x <= width_ && l.y <= height_;
}

bool ScrollView::touch(const TouchEvent& e) {
    if (!enabled_ || !isVisible) return false;
    auto keep = hold(this);
    switch (e.phase) {
        case TouchPhase::Began:
            if (scrollTransition_) transition::cancel(scrollTransition_);
            input::setFocus(ptr(), e.id);
            dragging_ = true;
            velocity_ = 0;
            dragStartY_ = lastY_ = e.y;
            dragContentY_ = content_->y;
            lastTime_ = e.time;
            break;
        case TouchPhase::Moved: {
            if (!dragging_) break;
            double newY = clampY(dragContentY_ + (e.y - dragStartY_));
            TimeMs dt = std::max<TimeMs>(1, e.time - lastTime_);
            // Units per frame, from the latest movement.
            velocity_ = (e.y - lastY_) / double(dt) * (1000.0 / FRAMES_PER_SECOND);
            lastY_ = e.y;
            lastTime_ = e.time;
            content_->y = newY;
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            input::setFocus(nullptr, e.id);
            dragging_ = false;
            // A finger that stopped before lifting leaves no momentum.
            if (e.time - lastTime_ > 100) velocity_ = 0;
            break;
    }
    return true;
}

void ScrollView::frame(const FrameEvent&) {
    if (dragging_ || velocity_ == 0) return;
    double y = clampY(content_->y + velocity_);
    if (y == content_->y) {
        velocity_ = 0;
        return;
    }
    content_->y = y;
    velocity_ *= opts_.friction;
    if (std::fabs(velocity_) < 0.05) velocity_ = 0;
}

void ScrollView::draw(Renderer& r, const Affine& toContent, double a) const {
    SDL_Renderer* sdl = r.sdl();
    Affine toPixel = r.contentToPixel() * toContent;
    Point p0 = toPixel.apply(0, 0), p1 = toPixel.apply(width_, height_);
    SDL_Rect clip{int(std::floor(std::min(p0.x, p1.x))), int(std::floor(std::min(p0.y, p1.y))), 0,
                  0};
    clip.w = int(std::ceil(std::max(p0.x, p1.x))) - clip.x;
    clip.h = int(std::ceil(std::max(p0.y, p1.y))) - clip.y;
    SDL_Rect outer;
    bool hadClip = SDL_RenderIsClipEnabled(sdl);
    SDL_RenderGetClipRect(sdl, &outer);
    if (hadClip) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&outer, &clip, &both)) return;
        clip = both;
    }
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_RenderSetClipRect(sdl, &clip);
    Group::draw(r, toContent, a);
    SDL_RenderSetClipRect(sdl, hadClip ? &outer : nullptr);
}

void ScrollView::markRemoved() {
    if (frameListener_) runtime::removeListener(frameListener_);
    frameListener_ = 0;
    Widget::markRemoved();
}

// ---------------------------------------------------------------- List

void List::build(const ListOptions& o) {
    opts_ = o;
    x = o.x, y = o.y;
    double u = unit();
    rowHeight_ = o.rowHeight > 0 ? o.rowHeight : 60 * u;
    double fontSize = o.fontSize > 0 ? o.fontSize : theme_->def.widgetFontSize * u;
    width_ = o.width;
    if (width_ <= 0) {
        // Fitted to the widest caption with room for the icons.
        double widest = 0;
        for (const ListItem& it : o.items) {
            TextPtr probe = makeText(nullptr, *theme_, it.caption, fontSize, theme_->text);
            widest = std::max(widest, probe->width);
            probe->removeSelf();
        }
        width_ = widest + 2 * rowHeight_ + 40 * u;
    }
    double all = rowHeight_ * double(o.items.size());
    height_ = o.height > 0 ? o.height : all;
    width = width_, height = height_;
    GroupPtr self = asGroup(ptr());
    if (o.background) {
        RectPtr bg = display::newRect(self, 0, 0, width_, height_);
        topLeft(*bg);
        bg->fill = *o.background;
    }
    if (o.scrolls && all > height_) {
        ScrollViewOptions so;
        so.width = width_, so.height = height_, so.contentHeight = all;
        so.theme = o.theme, so.scale = o.scale;
        scroll_ = widget::newScrollView(self, so);
        rows_ = scroll_->content();
    } else {
        // A list that does not scroll still never draws past its height.
        ScrollViewOptions so;
        so.width = width_, so.height = height_, so.contentHeight = height_;
        so.theme = o.theme, so.scale = o.scale;
        scroll_ = widget::newScrollView(self, so);
        rows_ = scroll_->content();
    }
    rebuild();
}

const ListItem& List::item(int index) const { return opts_.items.at(std::size_t(index - 1)); }

GroupPtr List::row(int index) const {
    if (index < 1 || index > int(rowGroups_.size())) return nullptr;
    return rowGroups_[std::size_t(index - 1)];
}

void List::setItemIconR(int index, int icon) {
    if (index < 1 || index > count()) return;
    opts_.items[std::size_t(index - 1)].iconR = icon;
    rebuild();
}

void List::setItems(std::vector<ListItem> items) {
    opts_.items = std::move(items);
    if (scroll_) scroll_->setContentHeight(rowHeight_ * double(opts_.items.size()));
    rebuild();
}

void List::rebuild() {
    rows_->removeChildren();
    rowGroups_.clear();
    double u = unit(), h = rowHeight_;
    double fontSize = opts_.fontSize > 0 ? opts_.fontSize : theme_->def.widgetFontSize * u;
    for (std::size_t i = 0; i < opts_.items.size(); ++i) {
        const ListItem& it = opts_.items[i];
        GroupPtr row = display::newGroup(rows_);
        row->name = name.empty() ? "" : name + ".row" + std::to_string(i + 1);
        row->y = h * double(i);
        GroupPtr bg = nineSlice(row, *theme_, "list_row", width_, h - 4 * u, u);
        bg->y = 2 * u;
        if (it.fill) {
            RoundedRectPtr swatch =
                display::newRoundedRect(row, 0, 2 * u, width_, h - 4 * u, 8 * u);
            topLeft(*swatch);
            swatch->fill = *it.fill;
        }
        double left = 16 * u, iconSize = h * 0.7;
        if (it.iconL) {
            if (ImagePtr ic = iconImage(row, *theme_, it.iconL, iconSize)) {
                ic->x = left + iconSize / 2, ic->y = h / 2;
                left += iconSize + 10 * u;
            }
        }
        double right = width_ - 16 * u;
        if (it.iconR) {
            if (ImagePtr ic = iconImage(row, *theme_, it.iconR, iconSize)) {
                ic->x = right - iconSize / 2, ic->y = h / 2;
                ic->name = row->name.empty() ? "" : row->name + ".iconR";
                right -= iconSize + 10 * u;
            }
        }
        TextPtr t =
            makeText(row, *theme_, it.caption, fontSize, opts_.textColor.value_or(theme_->text));
        t->anchorX = 0, t->x = left, t->y = h / 2;
        if (t->width > right - left) t->xScale = std::max(0.1, (right - left) / t->width);
        int index = int(i) + 1;
        row->onTap = [this, index](const TapEvent& e) { return tapRow(index, e); };
        rowGroups_.push_back(row);
    }
}

bool List::tapRow(int index, const TapEvent& e) {
    if (!enabled_ || !isVisible) return false;
    // Rows scrolled out of sight are not there to tap.
    if (scroll_ && !scroll_->isInView(e.x, e.y)) return false;
    auto keep = hold(this);
    GroupPtr r = row(index);
    const ListItem& it = item(index);
    if (it.iconR && opts_.onIconTap && r) {
        Point l = r->contentToLocal(e.x, e.y);
        double iconLeft = width_ - 16 * unit() - rowHeight_ * 0.7 - 8 * unit();
        if (l.x >= iconLeft) {
            playSound(opts_.selectSound);
            opts_.onIconTap(*this, index);
            return true;
        }
    }
    if (opts_.onSelect) {
        playSound(opts_.selectSound);
        opts_.onSelect(*this, index);
    }
    return true;
}

// ---------------------------------------------------------------- TextField

void TextField::build(const TextFieldOptions& o) {
    opts_ = o;
    x = o.x, y = o.y;
    double u = unit();
    width = o.width;
    height = o.height.value_or(partHeight(*theme_, "input", u));
    GroupPtr self = asGroup(ptr());
    nineSlice(self, *theme_, "input", width, height, u);
    double fontSize = o.fontSize > 0 ? o.fontSize : theme_->def.widgetFontSize * u;
    label_ = makeText(self, *theme_, "", fontSize, o.textColor.value_or(theme_->darkText));
    label_->anchorX = 0, label_->x = 14 * u, label_->y = height / 2;
    text_ = filtered(o.text, o.maxLength ? o.maxLength : std::string::npos);
    lastNonEmpty_ = text_;
    refresh();
    installTextInput();
    onTouch = [this](const TouchEvent& e) {
        if (!enabled_ || !isVisible) return false;
        if (e.phase == TouchPhase::Began) {
            auto keep = hold(this);
            playSound(opts_.tapSound);
            focus();
        }
        return true;
    };
}

std::string TextField::filtered(const std::string& utf8, std::size_t room) const {
    std::string out;
    std::size_t n = 0;
    for (char32_t c : toU32(utf8)) {
        if (n >= room) break;
        bool ok = opts_.allowChar ? opts_.allowChar(c) : (c >= 0x20 && c != 0x7F);
        if (!ok) continue;
        out += toUtf8(c);
        ++n;
    }
    return out;
}

void TextField::setText(const std::string& t) {
    text_ = filtered(t, opts_.maxLength ? opts_.maxLength : std::string::npos);
    if (!text_.empty()) lastNonEmpty_ = text_;
    refresh();
}

void TextField::refresh() {
    std::string shown = text_;
    if (opts_.masked) shown = std::string(toU32(text_).size(), '*');
    if (isFocused()) shown += theme_->def.textCursor;
    label_->setText(shown);
    double room = width - 28 * unit();
    // The end of a long text stays in sight.
    label_->xScale = 1;
    label_->anchorX = 0;
    label_->x = 14 * unit();
    if (label_->width > room) {
        label_->anchorX = 1;
        label_->x = width - 14 * unit();
    }
}

void TextField::typeText(const std::string& utf8) {
    std::size_t have = toU32(text_).size();
    std::size_t room =
        opts_.maxLength ? (opts_.maxLength > have ? opts_.maxLength - have : 0) : std::string::npos;
    std::string add = filtered(utf8, room);
    if (add.empty()) return;
    text_ += add;
    lastNonEmpty_ = text_;
    playSound(widget_sound::TYPE);
    refresh();
    if (opts_.onChange) opts_.onChange(*this);
}

void TextField::backspace() {
    std::u32string u = toU32(text_);
    if (u.empty()) return;
    u.pop_back();
    std::string out;
    for (char32_t c : u) out += toUtf8(c);
    text_ = out;
    if (!text_.empty()) lastNonEmpty_ = text_;
    playSound(widget_sound::TYPE);
    refresh();
    if (opts_.onChange) opts_.onChange(*this);
}

void TextField::submit() {
    if (opts_.onSubmit) {
        opts_.onSubmit(*this);
    } else {
        blur();
    }
}

void TextField::focus() {
    if (focusedField == this) return;
    if (focusedField) hold(focusedField)->blur();
    focusedField = this;
    SDL_StartTextInput();
    refresh();
    if (opts_.onFocus) opts_.onFocus(*this);
}

void TextField::blur() {
    if (focusedField != this) return;
    focusedField = nullptr;
    SDL_StopTextInput();
    if (!opts_.allowEmpty && text_.empty() && !lastNonEmpty_.empty()) {
        text_ = lastNonEmpty_;
        if (opts_.onChange) opts_.onChange(*this);
    }
    refresh();
    if (opts_.onBlur) opts_.onBlur(*this);
}

bool TextField::isFocused() const { return focusedField == this; }

TextField* TextField::focused() { return focusedField; }

void TextField::markRemoved() {
    if (focusedField == this) {
        focusedField = nullptr;
        SDL_StopTextInput();
    }
    Widget::markRemoved();
}

// ---------------------------------------------------------------- Window

void Window::build(const WindowOptions& o) {
    opts_ = o;
    Bounds screen = display::screenBounds();
    x = o.x.value_or(screen.xMin);
    y = o.y.value_or(screen.yMin);
    width_ = width = o.width.value_or(screen.width());
    height_ = height = o.height.value_or(screen.height());
    double u = unit();
    GroupPtr self = asGroup(ptr());
    if (o.modal) {
        // Below the window and above everything else: it takes every touch and tap.
        RectPtr block = display::newRect(self, screen.xMin - x, screen.yMin - y, screen.width(),
                                         screen.height());
        topLeft(*block);
        block->alpha = 0;
        block->isHitTestable = true;
        block->onTouch = [](const TouchEvent&) { return true; };
        block->onTap = [](const TapEvent&) { return true; };
        blocker_ = block;
    }
    if (o.color) {
        RectPtr bg = display::newRect(self, 0, 0, width_, height_);
        topLeft(*bg);
        bg->fill = *o.color;
        bg->isHitTestable = true;
        bg->onTouch = [](const TouchEvent&) { return true; };
    } else {
        GroupPtr frame = nineSlice(self, *theme_, "window", width_, height_, u);
        frame->onTouch = [](const TouchEvent&) { return true; };
    }
    double capSize = theme_->def.captionFontSize * u;
    captionText_ = makeText(self, *theme_, o.caption, capSize, theme_->captionText);
    captionText_->x = width_ / 2;
    captionText_->y = 18 * u + capSize * 0.6;
    bodyTop_ = o.caption.empty() ? 16 * u : captionText_->y + capSize * 0.7;
    content_ = display::newGroup(self);
    if (o.closeButton) {
        ButtonOptions b;
        b.name = o.name.empty() ? "" : o.name + ".close";
        b.width = 56 * u;
        b.height = 56 * u;
        b.x = width_ - 56 * u - 12 * u, b.y = 12 * u;
        b.icon = icon::CLOSE;
        b.theme = o.theme, b.scale = o.scale;
        b.onRelease = [this](Button&) {
            auto keep = hold(this);
            if (opts_.onClose)
                opts_.onClose(*this);
            else
                close();
        };
        ButtonPtr close = widget::newButton(self, b);
    }
    // Keeps a long caption clear of the close button.
    double room = width_ - 2 * (o.closeButton ? 80 * u : 20 * u);
    if (captionText_->width > room && room > 0) captionText_->xScale = room / captionText_->width;
}

void Window::setCaption(const std::string& caption) {
    opts_.caption = caption;
    captionText_->setText(caption);
}

std::string Window::caption() const { return opts_.caption; }

void Window::close() {
    if (!isRemoved()) removeSelf();
}

// ---------------------------------------------------------------- constructors

namespace widget {

ButtonPtr newButton(const GroupPtr& parent, const ButtonOptions& o) {
    return makeBuilt<Button>(parent, o);
}

SwitchPtr newSwitch(const GroupPtr& parent, const SwitchOptions& o) {
    return makeBuilt<Switch>(parent, o);
}

SliderPtr newSlider(const GroupPtr& parent, const SliderOptions& o) {
    return makeBuilt<Slider>(parent, o);
}

ScrollViewPtr newScrollView(const GroupPtr& parent, const ScrollViewOptions& o) {
    return makeBuilt<ScrollView>(parent, o);
}

ListPtr newList(const GroupPtr& parent, const ListOptions& o) { return makeBuilt<List>(parent, o); }

TextFieldPtr newTextField(const GroupPtr& parent, const TextFieldOptions& o) {
    return makeBuilt<TextField>(parent, o);
}

WindowPtr newWindow(const WindowOptions& o) { return makeBuilt<Window>(nullptr, o); }

WindowPtr showConfirm(const ConfirmOptions& o) {
    if (auto old = theConfirm.lock()) old->close();
    const Theme* th = o.theme.empty() ? defaultTheme() : theme(o.theme);
    if (!th) th = defaultTheme();
    double u = o.scale / 2;
    Bounds screen = display::screenBounds();
    double w = o.width > 0 ? o.width : display::contentWidth() * 0.7;
    double pad = 24 * u, btnH = 56 * u, gap = 12 * u;
    std::size_t n = std::max<std::size_t>(1, o.buttons.size());
    double buttonsH = o.stackButtons ? double(n) * btnH + double(n - 1) * gap : btnH;
    double capSize = (th ? th->def.captionFontSize : 30) * u;
    double textSize = (th ? th->def.widgetFontSize : 24) * u;
    double captionH = o.title.empty() ? pad : 18 * u + capSize * 1.3;
    // Measure the text at its size; a fixed height that cannot hold it makes it smaller.
    TextOptions to;
    to.text = o.text;
    to.font = th ? th->def.font : "";
    to.fontSize = textSize;
    to.width = w - 2 * pad;
    to.align = TextAlign::Center;
    TextPtr probe = std::make_shared<Text>(to);
    double textH = o.text.empty() ? 0 : probe->height;
    double h = o.height.value_or(captionH + textH + 2 * pad + buttonsH + pad);
    double room = h - captionH - 2 * pad - buttonsH - pad;
    while (!o.text.empty() && textH > room && to.fontSize > 10) {
        to.fontSize *= 0.9;
        probe = std::make_shared<Text>(to);
        textH = probe->height;
    }
    WindowOptions wo;
    wo.name = o.name;
    wo.caption = o.title;
    wo.closeButton = false;
    wo.width = w, wo.height = h;
    wo.x = display::contentCenterX() - w / 2;
    wo.y = display::contentCenterY() - h / 2;
    wo.theme = o.theme, wo.scale = o.scale;
    (void)screen;
    WindowPtr win = newWindow(wo);
    TextPtr body = display::newText(win->content(), to);
    body->fill = th ? th->text : Color{};
    body->x = w / 2;
    body->y = captionH + pad + (room > textH ? (room - textH) / 2 : 0) + textH / 2;
    auto onPress = o.onPress;
    double top = h - pad - buttonsH;
    for (std::size_t i = 0; i < o.buttons.size(); ++i) {
        ButtonOptions b;
        b.name = o.name.empty() ? "" : o.name + ".button" + std::to_string(i + 1);
        b.caption = o.buttons[i].caption;
        b.icon = o.buttons[i].icon;
        b.theme = o.theme, b.scale = o.scale;
        b.height = btnH;
        if (o.stackButtons) {
            b.width = w - 2 * pad;
            b.x = pad;
            b.y = top + double(i) * (btnH + gap);
        } else {
            double bw = (w - 2 * pad - double(n - 1) * gap) / double(n);
            b.width = bw;
            b.x = pad + double(i) * (bw + gap);
            b.y = top;
        }
        int number = int(i) + 1;
        b.onRelease = [onPress, number](Button&) {
            if (onPress) onPress(number);
        };
        newButton(win->content(), b);
    }
    theConfirm = win;
    return win;
}

WindowPtr confirmWindow() {
    auto w = theConfirm.lock();
    return w && !w->isRemoved() ? w : nullptr;
}

WindowPtr showPicker(const PickerOptions& o) {
    WindowOptions wo;
    wo.name = o.name;
    wo.caption = o.caption;
    wo.color = Color{0, 0, 0, 1};
    wo.theme = o.theme, wo.scale = o.scale;
    auto onClose = o.onClose;
    if (onClose) wo.onClose = [onClose](Window&) { onClose(); };
    WindowPtr win = newWindow(wo);
    ListOptions lo;
    lo.name = o.name.empty() ? "" : o.name + ".list";
    lo.items = o.items;
    lo.scrolls = o.scrolls;
    lo.width = o.listWidth;
    lo.background = o.background;
    lo.textColor = o.textColor;
    lo.selectSound = o.selectSound;
    lo.theme = o.theme;
    lo.scale = o.listScale > 0 ? o.listScale : o.scale;
    double bodyH = win->windowHeight() - win->bodyTop() - 20 * o.scale / 2;
    double rowH = 60 * lo.scale / 2;
    double all = rowH * double(o.items.size());
    lo.height = o.listHeight > 0 ? o.listHeight : o.scrolls ? bodyH : std::min(all, bodyH);
    if (!o.scrolls && o.listHeight <= 0 && all > bodyH)
        lo.rowHeight = bodyH / double(o.items.size());
    auto onSelect = o.onSelect;
    auto onIconTap = o.onIconTap;
    if (onSelect) lo.onSelect = [onSelect](List&, int i) { onSelect(i); };
    if (onIconTap) lo.onIconTap = [onIconTap](List&, int i) { onIconTap(i); };
    ListPtr list = newList(win->content(), lo);
    list->x = (win->windowWidth() - list->listWidth()) / 2;
    list->y = win->bodyTop() + (bodyH - list->listHeight()) / 2;
    return win;
}

WidgetPtr find(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) return nullptr;
    auto w = it->second.lock();
    return w && !w->isRemoved() ? w : nullptr;
}

bool setCaption(const std::string& name, const std::string& caption) {
    WidgetPtr w = find(name);
    if (!w) return false;
    w->setCaption(caption);
    return true;
}

bool destroy(const std::string& name) {
    WidgetPtr w = find(name);
    if (!w) return false;
    w->removeSelf();
    return true;
}

void resetWidgets() {
    registry().clear();
    themes().clear();
    lastTheme.reset();
    theConfirm.reset();
    focusedField = nullptr;
    if (rawListener) runtime::removeListener(rawListener);
    if (blurListener) runtime::removeListener(blurListener);
    rawListener = blurListener = 0;
    soundHook = nullptr;
    resetOnShutdown = false;
}

}  // namespace widget
}  // namespace engine
