#include "engine/text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

const std::string& defaultFontPath() {
    static const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

namespace {
std::string resolveFont(const std::string& font) {
    if (font.empty()) return defaultFontPath();
    if (font.front() == '/') return font;
    if (auto p = pathFor(Folder::Resource, font); p && std::filesystem::exists(*p)) return *p;
    logMessage("font not found: " + font + " (using the default font)");
    return defaultFontPath();
}

int ttfAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}
}  // namespace

Text::Text(const TextOptions& o)
    : text_(o.text), font_(o.font), fontSize_(o.fontSize), wrapWidth_(std::max(0.0, o.width)), align_(o.align) {
    x = o.x;
    y = o.y;
    layout();
}

Text::~Text() { releaseTexture(); }

void Text::releaseTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

void Text::markRemoved() {
    DisplayObject::markRemoved();
    releaseTexture();
}

void Text::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    layout();
}
void Text::setFontSize(double s) {
    fontSize_ = s;
    layout();
}
void Text::setFont(const std::string& f) {
    font_ = f;
    layout();
}
void Text::setWrapWidth(double w) {
    wrapWidth_ = std::max(0.0, w);
    layout();
}
void Text::setAlign(TextAlign a) {
    align_ = a;
    layout();
}

void Text::layout() {
    releaseTexture();
    pixelWidth_ = pixelHeight_ = 0;
    if (isRemoved()) return;
    Renderer& r = renderer();
    double ppu = r.isOpen() && r.pixelsPerUnit() > 0 ? r.pixelsPerUnit() : 1.0;
    TTF_Font* f = r.font(resolveFont(font_), int(std::lround(fontSize_ * ppu)));
    if (!f) {
        width = wrapWidth_;
        height = 0;
        return;
    }
    if (text_.empty()) {
        width = wrapWidth_;
        height = TTF_FontLineSkip(f) / ppu;
        return;
    }
    TTF_SetFontWrappedAlign(f, ttfAlign(align_));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text_.c_str(), SDL_Color{255, 255, 255, 255},
                                                    Uint32(std::lround(wrapWidth_ * ppu)));
    if (!s) {
        logMessage(std::string("cannot draw text: ") + TTF_GetError());
        width = wrapWidth_;
        height = 0;
        return;
    }
    pixelWidth_ = s->w;
    pixelHeight_ = s->h;
    texture_ = r.makeTexture(s);
    SDL_FreeSurface(s);
    width = wrapWidth_ > 0 ? wrapWidth_ : pixelWidth_ / ppu;
    height = pixelHeight_ / ppu;
}

void Text::draw(Renderer& r, const Affine& m, double a) const {
    if (!texture_) return;
    Bounds box = localBounds();
    double ppu = r.pixelsPerUnit() > 0 ? r.pixelsPerUnit() : 1.0;
    double w = pixelWidth_ / ppu;
    // Within a wrap box the lines sit to its left, centre or right.
    double left = box.xMin;
    if (wrapWidth_ > 0 && w < box.width()) {
        if (align_ == TextAlign::Center) left += (box.width() - w) / 2;
        if (align_ == TextAlign::Right) left += box.width() - w;
    }
    double scaleX = width > 0 && wrapWidth_ <= 0 ? box.width() / w : 1.0;
    r.drawTexture(texture_, nullptr, m, {left, box.yMin, left + w * scaleX, box.yMax}, fill, a);
}

}  // namespace engine
