/*
 * Turns a string into one texture holding all its lines and draws that texture as a display
 * object. Most setters change one input and run layout(), which resolves the font, converts sizes
 * to pixels, renders through renderTexture() and derives width and height in content units. draw()
 * then places the texture, rendering it again first when the fill colour no longer matches the one
 * baked into it. The object owns the texture and releases it before making another, on removal and
 * on destruction.
 */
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
// An absolute path is returned without a check. A relative one must exist in the resource folder,
// or the default font stands in.
std::string resolveFont(const std::string& font) {
    if (font.empty()) return defaultFontPath();
    if (font.front() == '/') return font;
    if (auto p = pathFor(Folder::Resource, font); p && std::filesystem::exists(*p)) return *p;
    logMessage("font not found: " + font + " (using the default font)");
    return defaultFontPath();
}

// Alpha is left out, so red 255, green 128, blue 0 gives 0xFF8000 at any opacity.
std::uint32_t rgb(SDL_Color c) { return std::uint32_t(c.r) << 16 | c.g << 8 | c.b; }

int ttfAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}
}  // namespace

Text::Text(const TextOptions& o)
    : text_(o.text),
      font_(o.font),
      fontSize_(o.fontSize),
      wrapWidth_(std::max(0.0, o.width)),
      align_(o.align) {
    x = o.x;
    y = o.y;
    layout();
}

Text::~Text() { releaseTexture(); }

// Const because draw() gets here through renderTexture(). Clearing the pointer makes a repeated
// call do nothing.
void Text::releaseTexture() const {
    if (texture_) renderer().destroyTexture(texture_);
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
    // Dropping the old texture and its size first means that no early return below leaves stale
    // pixels behind. A removed text stops here, so a later setter cannot give it a texture again.
    releaseTexture();
    pixelWidth_ = pixelHeight_ = 0;
    if (isRemoved()) return;
    Renderer& r = renderer();
    // Until the renderer is open, one unit counts as one pixel. At 2 pixels per unit a size of 24
    // is rendered at 48 pixels, and a result 100 pixels wide measures 50 units.
    double ppu = r.isOpen() && r.pixelsPerUnit() > 0 ? r.pixelsPerUnit() : 1.0;
    fontPath_ = resolveFont(font_);
    pixelSize_ = int(std::lround(fontSize_ * ppu));
    wrapPixels_ = int(std::lround(wrapWidth_ * ppu));
    TTF_Font* f = r.font(fontPath_, pixelSize_);
    if (!f) {
        width = wrapWidth_;
        height = 0;
        return;
    }
    // An empty string has no texture but keeps the height of one line.
    if (text_.empty()) {
        width = wrapWidth_;
        height = TTF_FontLineSkip(f) / ppu;
        return;
    }
    if (!renderTexture()) {
        width = wrapWidth_;
        height = 0;
        return;
    }
    width = wrapWidth_ > 0 ? wrapWidth_ : pixelWidth_ / ppu;
    height = pixelHeight_ / ppu;
}

bool Text::renderTexture() const {
    releaseTexture();
    TTF_Font* f = renderer().font(fontPath_, pixelSize_);
    if (!f) return false;
    SDL_Color ink = sdlColor(fill, 1);
    // The texture is made opaque and draw() applies fill.a, so fading needs no new rendering.
    ink.a = 255;
    ink_ = rgb(ink);
    // The alignment is stored in the font object, so it is set before each rendering. A wrap
    // length of 0 breaks lines only at newlines.
    TTF_SetFontWrappedAlign(f, ttfAlign(align_));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text_.c_str(), ink, Uint32(wrapPixels_));
    if (!s) {
        logMessage(std::string("cannot draw text: ") + TTF_GetError());
        return false;
    }
    pixelWidth_ = s->w;
    pixelHeight_ = s->h;
    texture_ = renderer().makeTexture(s);
    SDL_FreeSurface(s);
    return true;
}

void Text::fingerprint(Fingerprint& p) const {
    DisplayObject::fingerprint(p);
    // The texture follows from these (and the fill colour).
    p.add(text_);
    p.add(fontPath_);
    p.add(std::uint64_t(pixelSize_));
    p.add(std::uint64_t(wrapPixels_));
    p.add(std::uint64_t(align_));
}

void Text::draw(Renderer& r, const Affine& m, double a) const {
    if (!texture_) return;
    // Only the colour differs here, so the font path and pixel sizes from layout() still hold.
    if (rgb(sdlColor(fill, 1)) != ink_) renderTexture();
    Bounds box = localBounds();
    double ppu = r.pixelsPerUnit() > 0 ? r.pixelsPerUnit() : 1.0;
    double w = pixelWidth_ / ppu;
    // Within a wrap box the lines sit to its left, centre or right.
    double left = box.xMin;
    // For 120 units of text in a box of 200, centring shifts the texture by 40 and right alignment
    // by 80.
    if (wrapWidth_ > 0 && w < box.width()) {
        if (align_ == TextAlign::Center) left += (box.width() - w) / 2;
        if (align_ == TextAlign::Right) left += box.width() - w;
    }
    // Without a wrap width the texture is stretched to the bounds: 150 units over a text of 100
    // gives 1.5. With one, it keeps its own width.
    double scaleX = width > 0 && wrapWidth_ <= 0 ? box.width() / w : 1.0;
    r.drawTexture(texture_, nullptr, m, {left, box.yMin, left + w * scaleX, box.yMax},
                  {1, 1, 1, fill.a}, a);
}

}  // namespace engine
