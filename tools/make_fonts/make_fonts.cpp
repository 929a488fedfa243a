// Generates the app's bitmap charsets and widget theme images from the DejaVu fonts.
//   make_fonts <dejavu folder> <repository root>
// Writes fonts/font1.{png,fnt}, fonts/font2.{png,fnt}, fonts/Centered.{png,fnt} (AngelCode BMFont
// text descriptors) and images/theme/{gfx_widgets@2x.png,gfx_icons@2x.png,gfx_mask.png,theme.json}.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Colour channels and alpha run from 0 to 1, and the colour is not multiplied by the alpha. Bytes
// come in only when pixels are read from or written to an SDL surface.
struct Rgba {
    float r, g, b, a;
};

// A straight-alpha RGBA canvas with the few drawing operations the theme needs.
struct Canvas {
    int w, h;
    std::vector<Rgba> px;
    // Starts fully transparent. A canvas of size 0 by 0 is allowed and stands for a glyph without
    // ink.
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, Rgba{0, 0, 0, 0}) {}
    // Does no range check, so callers must keep within the canvas; blend() checks before it calls.
    Rgba& at(int x, int y) { return px[size_t(y) * w + x]; }
    const Rgba& at(int x, int y) const { return px[size_t(y) * w + x]; }

    // Lays a colour over the pixel. Since colours are not premultiplied, the weighted sum has to
    // be divided by the resulting alpha. Half-opaque white over a transparent pixel gives alpha
    // 0.5 and 0.5 / 0.5 = 1, still pure white; without the division soft edges would turn dark.
    void blend(int x, int y, Rgba c) {
        if (x < 0 || y < 0 || x >= w || y >= h || c.a <= 0) return;
        Rgba& d = at(x, y);
        float a = c.a + d.a * (1 - c.a);
        if (a <= 0) return;
        d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / a;
        d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / a;
        d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / a;
        d.a = a;
    }

    // Paints every pixel of a region by a signed distance (negative inside) and a colour per pixel.
    void shape(int x0, int y0, int x1, int y1, const std::function<float(float, float)>& dist,
               const std::function<Rgba(float, float)>& colour) {
        // The region is cut to the canvas, so shapes may reach past its edges.
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                // Distance and colour are taken at the pixel's centre, hence the added half.
                float d = dist(x + 0.5f, y + 0.5f);
                // Turns distance into coverage for smooth edges: a centre on the edge covers half
                // the pixel, half a pixel inside covers it fully, and half a pixel outside leaves
                // it untouched.
                float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover <= 0) continue;
                Rgba c = colour(x + 0.5f, y + 0.5f);
                c.a *= cover;
                blend(x, y, c);
            }
    }
};

// Signed distance to a rounded rectangle, worked out in one quarter by symmetry. For a 100 by 60
// box with radius 10, the centre gives qx = -40 and qy = -20, so -20 - 10 = -30, the distance to
// the nearest edge. The radius must not exceed half the shorter side; at exactly half, a square
// becomes a circle.
float roundRectDist(float px, float py, float x, float y, float w, float h, float r) {
    float cx = x + w / 2, cy = y + h / 2;
    float qx = std::fabs(px - cx) - (w / 2 - r), qy = std::fabs(py - cy) - (h / 2 - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distance to a line with round ends. The point is projected onto the segment and t is held
// between 0 and 1, so beyond an end the distance is to that end. The two ends must differ, or the
// division is by zero.
float segmentDist(float px, float py, float ax, float ay, float bx, float by, float halfWidth) {
    float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    float t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    float dx = wx - t * vx, dy = wy - t * vy;
    return std::sqrt(dx * dx + dy * dy) - halfWidth;
}

Rgba rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
// Blends alpha along with the colour. t is not limited here, so callers keep it between 0 and 1.
Rgba mix(Rgba p, Rgba q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
            p.a + (q.a - p.a) * t};
}

// Filled rounded rectangle with a vertical gradient and an outline of the given width.
void panel(Canvas& c, float x, float y, float w, float h, float r, Rgba top, Rgba bottom,
           float stroke, Rgba strokeColour) {
    // The fill and the outline use the same distance, so their edges agree.
    auto d = [=](float px, float py) { return roundRectDist(px, py, x, y, w, h, r); };
    // The region is a little larger than the panel so that the half-covered pixels along its edge
    // are not cut off.
    c.shape(int(x) - 1, int(y) - 1, int(x + w) + 2, int(y + h) + 2, d, [=](float, float py) {
        return mix(top, bottom, std::clamp((py - y) / h, 0.0f, 1.0f));
    });
    // The outline is the band where the distance lies between -stroke and 0, so it runs inside the
    // edge and does not enlarge the panel. With a stroke of 2, a distance of -1 gives -1, the
    // middle of the band. It is painted after the fill and covers its rim.
    if (stroke > 0)
        c.shape(
            int(x) - 1, int(y) - 1, int(x + w) + 2, int(y + h) + 2,
            [=](float px, float py) { return std::fabs(d(px, py) + stroke / 2) - stroke / 2; },
            [=](float, float) { return strokeColour; });
}

void savePng(const Canvas& c, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* out = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const Rgba& p = c.px[size_t(y) * c.w + x];
            // Rows are found by the surface's pitch, which may be larger than four bytes times the
            // width. The RGBA32 format has its bytes in the order red, green, blue, alpha on every
            // machine.
            uint8_t* o = out + y * s->pitch + x * 4;
            o[0] = uint8_t(std::lround(std::clamp(p.r, 0.f, 1.f) * 255));
            o[1] = uint8_t(std::lround(std::clamp(p.g, 0.f, 1.f) * 255));
            o[2] = uint8_t(std::lround(std::clamp(p.b, 0.f, 1.f) * 255));
            o[3] = uint8_t(std::lround(std::clamp(p.a, 0.f, 1.f) * 255));
        }
    if (IMG_SavePNG(s, path.c_str()) != 0) throw std::runtime_error("cannot write " + path);
    SDL_FreeSurface(s);
}

// ---------------------------------------------------------------- charsets

struct Glyph {
    uint32_t id;
    // Stays 0 by 0 for a character without ink, such as the space; pack() tests for this.
    Canvas img{0, 0};
    // The offsets lead from the pen position and the top of the line to the cropped ink.
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int x = 0, y = 0;  // place on the page
};

struct Style {
    bool white;  // plain white glyphs, tinted by the app (FONT3)
    // The gradient runs from top through mid to bottom. These colours go unused in a white style.
    Rgba top, mid, bottom, outline;
    // The outline widens the glyph on all four sides, while the shadow extends it to the right and
    // downwards.
    int outlinePx, shadowPx;
    bool glass;  // a light band over the upper half
};

// Throws if the font cannot be opened, so the result needs no check; the caller closes it.
TTF_Font* openFont(const std::string& path, int size) {
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) throw std::runtime_error("cannot open " + path + ": " + TTF_GetError());
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return f;
}

Canvas fromSurface(SDL_Surface* src) {
    // Converts first so that the bytes can be read in a known order whatever format the source
    // has. The copy is freed here, and the source remains the caller's to free.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    Canvas c(s->w, s->h);
    auto* in = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = in + y * s->pitch + x * 4;
            c.at(x, y) = Rgba{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
        }
    SDL_FreeSurface(s);
    return c;
}

// Draws one character in layers, shadow, outline, then fill, and crops the result to its ink.
// capTop and baseline are rows of the uncropped fill and must be the same for the whole charset,
// so that the gradient sits at the same height in every letter.
Glyph renderGlyph(TTF_Font* font, uint32_t cp, const Style& st, int capTop, int baseline) {
    Glyph g;
    g.id = cp;
    int minx, maxx, miny, maxy, adv;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) != 0)
        throw std::runtime_error("glyph missing: " + std::to_string(cp));
    // The outline makes letters wider, so the pen moves on by one outline width more than the font
    // asks.
    g.xadvance = adv + st.outlinePx;
    // A space has an advance but nothing to draw.
    if (cp == ' ') return g;
    SDL_Color white{255, 255, 255, 255};
    // The outline is a setting of the font, which is shared by the whole charset, so it is cleared
    // before the fill is drawn and again after the outline.
    TTF_SetFontOutline(font, 0);
    SDL_Surface* fillS = TTF_RenderGlyph32_Blended(font, cp, white);
    Canvas fill = fromSurface(fillS);
    SDL_FreeSurface(fillS);
    int o = st.outlinePx, sh = st.shadowPx;
    // Room for the outline on both sides and the shadow on one: with 3 for each, the canvas is 9
    // pixels wider and higher than the fill.
    Canvas comp(fill.w + 2 * o + sh, fill.h + 2 * o + sh);
    if (o > 0) {
        TTF_SetFontOutline(font, o);
        SDL_Surface* outS = TTF_RenderGlyph32_Blended(font, cp, white);
        Canvas out = fromSurface(outS);
        SDL_FreeSurface(outS);
        TTF_SetFontOutline(font, 0);
        // The shadow is the outlined shape in black at 55 percent, moved right and down. It goes
        // first, so the outline and fill cover most of it.
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                float a = out.at(x, y).a;
                comp.blend(x + sh, y + sh, Rgba{0, 0, 0, a * 0.55f});
            }
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                Rgba c = st.outline;
                c.a *= out.at(x, y).a;
                comp.blend(x, y, c);
            }
    }
    // The fill's rows are lines of the text: the gradient runs from the capital top to the
    // baseline.
    for (int y = 0; y < fill.h; ++y)
        for (int x = 0; x < fill.w; ++x) {
            float a = fill.at(x, y).a;
            if (a <= 0) continue;
            Rgba c{1, 1, 1, a};
            if (!st.white) {
                // Position between capital top and baseline, from 0 to 1. With capTop 12 and
                // baseline 52, row 32 gives 0.5, the mid colour. Accents above and tails below are
                // clamped to the end colours.
                float t = std::clamp(float(y - capTop) / float(baseline - capTop), 0.0f, 1.0f);
                c = t < 0.5f ? mix(st.top, st.mid, t * 2) : mix(st.mid, st.bottom, (t - 0.5f) * 2);
                // The white sheen fades as it goes down: 35 percent at the capital top, 17.5
                // percent at t = 0.21 and none from 0.42 on.
                if (st.glass && t < 0.42f) c = mix(c, Rgba{1, 1, 1, 1}, 0.35f * (1 - t / 0.42f));
                // Mixing also blended the alphas of the style colours, so the glyph's own coverage
                // is put back to keep its edges smooth.
                c.a = a;
            }
            // Moved in by the outline width so that the fill sits centred within it.
            comp.blend(x + o, y + o, c);
        }
    // Crop to the ink; the offsets keep the ink where the pen would have put it.
    int x0 = comp.w, y0 = comp.h, x1 = -1, y1 = -1;
    for (int y = 0; y < comp.h; ++y)
        for (int x = 0; x < comp.w; ++x)
            if (comp.at(x, y).a > 0.004f) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return g;
    g.img = Canvas(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) g.img.at(x - x0, y - y0) = comp.at(x, y);
    // Measured on the canvas that includes the outline. The fill begins outlinePx below its top,
    // which is why makeCharset() writes the base as ascent plus outlinePx.
    g.xoffset = x0;
    g.yoffset = y0;
    return g;
}

// Shelf packing, two pixels apart, into a page of the given width; returns the page height used.
int pack(std::vector<Glyph>& glyphs, int pageW, int spacing) {
    int x = spacing, y = spacing, row = 0;
    for (Glyph& g : glyphs) {
        // Glyphs without ink take no room and keep the position 0, 0.
        if (g.img.w == 0) continue;
        // Starts a new shelf when the glyph and its margin would pass the right edge: at x = 470 a
        // width of 41 gives 513, too much for 512. A glyph must itself be no wider than the page
        // less both margins, as a new shelf would not help it.
        if (x + g.img.w + spacing > pageW) x = spacing, y += row + spacing, row = 0;
        g.x = x, g.y = y;
        x += g.img.w + spacing;
        // A shelf is as high as its tallest glyph.
        row = std::max(row, g.img.h);
    }
    return y + row + spacing;
}

// What makes one charset. The name is used for both output files and for the page reference
// between them; the face is just written to the descriptor.
struct CharsetSpec {
    std::string name, face, fontFile;
    int size;
    std::vector<uint32_t> chars;  // in frame order
    Style style;
    bool kerning;
};

std::string letterOf(uint32_t cp) {
    if (cp == ' ') return "space";
    // The letter stands in double quotes in the descriptor, so a quote needs a backslash in front
    // of it.
    if (cp == '"') return "\\\"";
    std::string s;
    if (cp < 0x80)
        s += char(cp);
    else
        s += char(0xC0 | (cp >> 6)), s += char(0x80 | (cp & 0x3F));
    return s;
}

// Renders the characters, packs them on one page and writes the image and its descriptor. Packing
// has to come before both, since it sets the places that the copying and the char lines use.
void makeCharset(const CharsetSpec& spec, const std::string& dejavu, const std::string& outDir) {
    TTF_Font* font = openFont(dejavu + "/" + spec.fontFile, spec.size);
    int ascent = TTF_FontAscent(font), lineSkip = TTF_FontLineSkip(font);
    int minx, maxx, miny, maxy, adv;
    // The capital H stands for the height of capitals: maxy is its top above the baseline, so with
    // an ascent of 50 and a maxy of 38 the capitals begin at row 12.
    TTF_GlyphMetrics32(font, 'H', &minx, &maxx, &miny, &maxy, &adv);
    int capTop = ascent - maxy, baseline = ascent;
    std::vector<Glyph> glyphs;
    for (uint32_t cp : spec.chars)
        glyphs.push_back(renderGlyph(font, cp, spec.style, capTop, baseline));
    const int pageW = 512;
    int used = pack(glyphs, pageW, 2);
    // The page height is the smallest power of two, from 64 up, that holds the shelves: 300 rows
    // used give a page 512 high.
    int pageH = 64;
    while (pageH < used) pageH *= 2;
    Canvas page(pageW, pageH);
    for (const Glyph& g : glyphs)
        for (int y = 0; y < g.img.h; ++y)
            for (int x = 0; x < g.img.w; ++x) page.at(g.x + x, g.y + y) = g.img.at(x, y);
    savePng(page, outDir + "/" + spec.name + ".png");

    std::vector<std::string> kern;
    // Tries each ordered pair and keeps those with an adjustment, so the work grows with the
    // square of the charset: 95 characters make 9025 pairs.
    if (spec.kerning)
        for (uint32_t a : spec.chars)
            for (uint32_t b : spec.chars) {
                int k = TTF_GetFontKerningSizeGlyphs32(font, a, b);
                if (k != 0)
                    kern.push_back("kerning first=" + std::to_string(a) +
                                   " second=" + std::to_string(b) + " amount=" + std::to_string(k));
            }
    std::ofstream f(outDir + "/" + spec.name + ".fnt");
    f << "info face=\"" << spec.face << "\" size=" << spec.size
      << " bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
         "spacing=2,2\n";
    // Line height grows by the outline at top and bottom, and the base by the top one alone, to
    // match the offsets measured in renderGlyph().
    f << "common lineHeight=" << lineSkip + 2 * spec.style.outlinePx
      << " base=" << ascent + spec.style.outlinePx << " scaleW=" << pageW << " scaleH=" << pageH
      << " pages=1 packed=0\n";
    f << "page id=0 file=\"" << spec.name << ".png\"\n";
    f << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs)
        f << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.img.w
          << " height=" << g.img.h << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
          << " xadvance=" << g.xadvance << " page=0 chnl=0 letter=\"" << letterOf(g.id) << "\"\n";
    if (spec.kerning) {
        f << "kernings count=" << kern.size() << "\n";
        for (const std::string& k : kern) f << k << "\n";
    }
    // Closed last, because the kerning lookups above still need the font.
    TTF_CloseFont(font);
}

// The order here becomes the order of the frames. There are no small letters and no space, so a
// menu text with them has no frames for those characters.
std::vector<uint32_t> menuChars() {
    std::vector<uint32_t> v;
    for (char c = '0'; c <= '9'; ++c) v.push_back(uint32_t(c));
    v.push_back('A');
    // The codes 196, 214 and 220 follow their base letters A, O and U. They are given as numbers
    // because they do not fit a plain ASCII character.
    v.push_back(196);
    for (char c = 'B'; c <= 'O'; ++c) v.push_back(uint32_t(c));
    v.push_back(214);
    for (char c = 'P'; c <= 'U'; ++c) v.push_back(uint32_t(c));
    v.push_back(220);
    for (char c = 'V'; c <= 'Z'; ++c) v.push_back(uint32_t(c));
    for (char c : std::string("'*@():,$.!-%+?;#/_")) v.push_back(uint32_t(c));
    return v;
}

// ---------------------------------------------------------------- widget theme

struct Part {
    // Written as the key of this part in theme.json.
    std::string name;
    int x, y, w, h;
    int l, t, r, b;  // slice insets: the stretchable middle lies between them
};

struct SheetBuilder {
    Canvas canvas;
    std::vector<Part> parts;
    // The next free cell and the height of the current shelf, with two pixels kept between cells
    // and along the edges.
    int cx = 2, cy = 2, row = 0;
    explicit SheetBuilder(int w, int h) : canvas(w, h) {}
    // Reserves a cell and draws into it with a local origin.
    void add(const std::string& name, int w, int h, int l, int t, int r, int b,
             const std::function<void(Canvas&, float, float)>& draw) {
        // Moves to a new shelf before the height is checked, so a full sheet throws before
        // anything is drawn outside it.
        if (cx + w + 2 > canvas.w) cx = 2, cy += row + 2, row = 0;
        if (cy + h + 2 > canvas.h) throw std::runtime_error("widget sheet full");
        // The drawing gets the whole canvas and is not clipped to its cell, so it must keep within
        // w and h or it will spill into its neighbours.
        draw(canvas, float(cx), float(cy));
        parts.push_back({name, cx, cy, w, h, l, t, r, b});
        cx += w + 2;
        row = std::max(row, h);
    }
};

const Rgba kGold = rgb(214, 178, 92);
const Rgba kGoldDark = rgb(120, 90, 30);

void drawButton(Canvas& c, float x, float y, float w, float h, Rgba top, Rgba bottom, Rgba edge) {
    // A shadow of the same size as the button but two pixels lower; painted first, it shows only
    // as a thin rim below.
    panel(c, x + 1, y + 3, w - 2, h - 4, 14, rgb(0, 0, 0, 0.35f), rgb(0, 0, 0, 0.35f), 0, {});
    panel(c, x + 1, y + 1, w - 2, h - 4, 14, top, bottom, 2.5f, edge);
    // A soft gloss on the upper half.
    panel(c, x + 5, y + 4, w - 10, (h - 4) * 0.42f, 10, rgb(255, 255, 255, 0.22f),
          rgb(255, 255, 255, 0.04f), 0, {});
}

void drawSwitch(Canvas& c, float x, float y, bool on) {
    float w = 104, h = 48;
    // The track is 40 high and its radius is half of that, which makes the ends round.
    panel(c, x + 2, y + 4, w - 4, h - 8, (h - 8) / 2, on ? rgb(60, 170, 60) : rgb(70, 70, 70),
          on ? rgb(20, 110, 20) : rgb(40, 40, 40), 2, kGold);
    // The knob's centre is 26 from the end it rests at: 78 when on, 26 when off. With a radius of
    // 21 it stays 5 pixels clear of the cell's edge.
    float kx = on ? x + w - 26 : x + 26, ky = y + h / 2;
    panel(c, kx - 21, ky - 21, 42, 42, 21, rgb(250, 246, 232), rgb(190, 180, 150), 2, kGoldDark);
}

void drawCheckBox(Canvas& c, float x, float y, bool on) {
    panel(c, x + 3, y + 3, 38, 38, 8, rgb(250, 248, 240), rgb(205, 200, 185), 2.5f, kGoldDark);
    if (on) {
        auto d = [=](float px, float py) {
            // The smaller of two distances joins the strokes into one shape, so the bend of the
            // tick is painted once and shows no seam.
            return std::min(segmentDist(px, py, x + 11, y + 22, x + 19, y + 31, 3.5f),
                            segmentDist(px, py, x + 19, y + 31, x + 34, y + 12, 3.5f));
        };
        c.shape(int(x), int(y), int(x + 44), int(y + 44), d,
                [](float, float) { return rgb(20, 130, 20); });
    }
}

void drawRadio(Canvas& c, float x, float y, bool on) {
    panel(c, x + 3, y + 3, 38, 38, 19, rgb(250, 248, 240), rgb(205, 200, 185), 2.5f, kGoldDark);
    // The dot's centre is at 13 + 9 = 22, the same as the ring's at 3 + 19.
    if (on) panel(c, x + 13, y + 13, 18, 18, 9, rgb(40, 160, 40), rgb(10, 100, 10), 0, {});
}

// Draws the widget parts onto one sheet and hands back their places, which writeThemeJson() needs
// afterwards. The drawings leave a margin inside their cells for the smooth edges.
void makeWidgetSheet(const std::string& dir, std::vector<Part>& partsOut) {
    SheetBuilder s(512, 512);
    // The insets of 32 take in the whole rounded corner, 2 of margin plus a radius of 22, so
    // stretching the middle does not distort it.
    s.add("window", 96, 96, 32, 32, 32, 32, [](Canvas& c, float x, float y) {
        panel(c, x + 2, y + 2, 92, 92, 22, rgb(24, 40, 30, 0.96f), rgb(8, 16, 10, 0.96f), 3, kGold);
    });
    s.add("container", 64, 64, 16, 16, 16, 16, [](Canvas& c, float x, float y) {
        panel(c, x + 1, y + 1, 62, 62, 12, rgb(0, 0, 0, 0.35f), rgb(0, 0, 0, 0.45f), 2,
              rgb(255, 255, 255, 0.25f));
    });
    // The three button states share size and insets, so one can take the place of another without
    // moving the edges. Of the 80 pixels across, the middle 32 stretch.
    s.add("button", 80, 56, 24, 0, 24, 0, [](Canvas& c, float x, float y) {
        drawButton(c, x, y, 80, 56, rgb(70, 110, 80), rgb(22, 50, 30), kGold);
    });
    s.add("button_pressed", 80, 56, 24, 0, 24, 0, [](Canvas& c, float x, float y) {
        drawButton(c, x, y, 80, 56, rgb(30, 60, 40), rgb(10, 28, 16), kGold);
    });
    s.add("button_toggled", 80, 56, 24, 0, 24, 0, [](Canvas& c, float x, float y) {
        drawButton(c, x, y, 80, 56, rgb(220, 180, 80), rgb(140, 95, 20), rgb(255, 235, 170));
    });
    s.add("input", 80, 56, 18, 0, 18, 0, [](Canvas& c, float x, float y) {
        panel(c, x + 1, y + 2, 78, 52, 10, rgb(215, 212, 200), rgb(250, 249, 244), 2.5f, kGoldDark);
    });
    s.add("slider_track", 64, 20, 12, 0, 12, 0, [](Canvas& c, float x, float y) {
        panel(c, x + 1, y + 2, 62, 16, 8, rgb(20, 20, 20), rgb(70, 70, 70), 2, kGoldDark);
    });
    // Same size, shape and insets as the track, so the fill lies exactly over it.
    s.add("slider_fill", 64, 20, 12, 0, 12, 0, [](Canvas& c, float x, float y) {
        panel(c, x + 1, y + 2, 62, 16, 8, rgb(250, 220, 120), rgb(180, 120, 30), 2, kGoldDark);
    });
    s.add("slider_knob", 48, 48, 0, 0, 0, 0, [](Canvas& c, float x, float y) {
        panel(c, x + 3, y + 5, 42, 42, 21, rgb(0, 0, 0, 0.35f), rgb(0, 0, 0, 0.35f), 0, {});
        panel(c, x + 3, y + 2, 42, 42, 21, rgb(252, 248, 236), rgb(190, 180, 150), 2.5f, kGoldDark);
    });
    s.add("switch_on", 104, 48, 0, 0, 0, 0,
          [](Canvas& c, float x, float y) { drawSwitch(c, x, y, true); });
    s.add("switch_off", 104, 48, 0, 0, 0, 0,
          [](Canvas& c, float x, float y) { drawSwitch(c, x, y, false); });
    s.add("check_on", 44, 44, 0, 0, 0, 0,
          [](Canvas& c, float x, float y) { drawCheckBox(c, x, y, true); });
    s.add("check_off", 44, 44, 0, 0, 0, 0,
          [](Canvas& c, float x, float y) { drawCheckBox(c, x, y, false); });
    s.add("radio_on", 44, 44, 0, 0, 0, 0,
          [](Canvas& c, float x, float y) { drawRadio(c, x, y, true); });
    s.add("radio_off", 44, 44, 0, 0, 0, 0,
          [](Canvas& c, float x, float y) { drawRadio(c, x, y, false); });
    s.add("list_row", 64, 64, 12, 12, 12, 12, [](Canvas& c, float x, float y) {
        panel(c, x + 1, y + 1, 62, 62, 8, rgb(255, 255, 255, 0.10f), rgb(255, 255, 255, 0.03f),
              1.5f, rgb(255, 255, 255, 0.18f));
    });
    s.add("list_row_pressed", 64, 64, 12, 12, 12, 12, [](Canvas& c, float x, float y) {
        panel(c, x + 1, y + 1, 62, 62, 8, rgb(214, 178, 92, 0.55f), rgb(150, 110, 40, 0.55f), 1.5f,
              kGold);
    });
    s.add("tooltip", 64, 48, 14, 14, 14, 14, [](Canvas& c, float x, float y) {
        panel(c, x + 1, y + 1, 62, 46, 12, rgb(250, 240, 200), rgb(220, 200, 140), 2, kGoldDark);
    });
    s.add("progress_track", 64, 20, 12, 0, 12, 0, [](Canvas& c, float x, float y) {
        panel(c, x + 1, y + 2, 62, 16, 8, rgb(20, 20, 20), rgb(60, 60, 60), 2, kGoldDark);
    });
    s.add("progress_fill", 64, 20, 12, 0, 12, 0, [](Canvas& c, float x, float y) {
        panel(c, x + 1, y + 2, 62, 16, 8, rgb(120, 220, 120), rgb(30, 130, 30), 2, kGoldDark);
    });
    s.add("bubble", 64, 48, 14, 14, 14, 14, [](Canvas& c, float x, float y) {
        panel(c, x + 1, y + 1, 62, 46, 20, rgb(40, 40, 40, 0.9f), rgb(10, 10, 10, 0.9f), 2, kGold);
    });
    // Has insets at top and bottom only, so its rounded ends are kept while the bar grows in
    // height.
    s.add("scrollbar", 12, 48, 0, 6, 0, 6, [](Canvas& c, float x, float y) {
        panel(c, x + 2, y + 1, 8, 46, 4, rgb(255, 255, 255, 0.55f), rgb(255, 255, 255, 0.4f), 0,
              {});
    });
    savePng(s.canvas, dir + "/gfx_widgets@2x.png");
    partsOut = s.parts;
}

// Icons on a grid of 64-pixel cells, numbered from 1 left to right, top to bottom.
void makeIconSheet(const std::string& dir) {
    // Eight columns by four rows of 64 give a sheet of 512 by 256 with 32 cells. writeThemeJson()
    // states the cell size, columns and count as fixed text, so a change here must be made there
    // too. Cells without a drawing stay transparent.
    const int cell = 64, cols = 8, rows = 4;
    Canvas c(cell * cols, cell * rows);
    auto origin = [&](int n) {
        // Numbers start at 1, so one is taken off first: icon 23 gives 22 % 8 = 6 and 22 / 8 = 2,
        // which puts its cell at 384, 128.
        return std::pair<float, float>(float((n - 1) % cols * cell), float((n - 1) / cols * cell));
    };
    // Draws lines given as start and end points within the cell. The nearest line decides the
    // distance, so lines that cross or meet form one shape, and the region limits the drawing to
    // its own cell.
    auto stroke = [&](int n, std::vector<std::array<float, 4>> segs, float width, Rgba colour) {
        auto [ox, oy] = origin(n);
        c.shape(
            int(ox), int(oy), int(ox) + cell, int(oy) + cell,
            [=](float px, float py) {
                float d = 1e9f;
                for (auto& s : segs)
                    d = std::min(d, segmentDist(px, py, ox + s[0], oy + s[1], ox + s[2], oy + s[3],
                                                width / 2));
                return d;
            },
            [=](float, float) { return colour; });
    };
    auto disc = [&](int n, Rgba top, Rgba bottom) {
        auto [ox, oy] = origin(n);
        panel(c, ox + 6, oy + 6, 52, 52, 26, top, bottom, 2.5f, rgb(255, 255, 255, 0.9f));
    };
    // 1 delete
    disc(1, rgb(230, 60, 50), rgb(150, 20, 15));
    stroke(1, {{20, 32, 44, 32}}, 7, rgb(255, 255, 255));
    // 2 move
    stroke(2, {{14, 20, 50, 20}, {14, 32, 50, 32}, {14, 44, 50, 44}}, 5, rgb(230, 230, 230));
    // 3 close
    disc(3, rgb(90, 90, 90), rgb(30, 30, 30));
    stroke(3, {{22, 22, 42, 42}, {42, 22, 22, 42}}, 6, rgb(255, 255, 255));
    // 4 checked and 5 unchecked check items
    for (int n : {4, 5}) {
        auto [ox, oy] = origin(n);
        panel(c, ox + 10, oy + 10, 44, 44, 9, rgb(250, 248, 240), rgb(205, 200, 185), 3, kGoldDark);
    }
    stroke(4, {{19, 33, 28, 43}, {28, 43, 46, 20}}, 7, rgb(20, 140, 20));
    // 15 yes, 16 no
    stroke(15, {{14, 34, 26, 46}, {26, 46, 50, 18}}, 8, rgb(90, 220, 90));
    stroke(16, {{18, 18, 46, 46}, {46, 18, 18, 46}}, 8, rgb(240, 80, 70));
    // 23 list button arrow
    stroke(23, {{24, 18, 40, 32}, {40, 32, 24, 46}}, 7, rgb(240, 230, 200));
    // 27 check-list button
    stroke(27, {{12, 20, 22, 20}, {12, 32, 22, 32}, {12, 44, 22, 44}}, 5, rgb(240, 230, 200));
    // The tick has a colour of its own, so it needs a second call on the same cell.
    stroke(27, {{30, 32, 37, 40}, {37, 40, 52, 22}}, 6, rgb(120, 230, 120));
    savePng(c, dir + "/gfx_icons@2x.png");
}

void writeThemeJson(const std::string& dir, const std::vector<Part>& parts) {
    std::ofstream f(dir + "/theme.json");
    // The file names must match those the sheets and the mask are saved under, and the icon
    // figures must match the grid in makeIconSheet().
    f << "{\n  \"widgets\": \"gfx_widgets@2x.png\",\n  \"icons\": \"gfx_icons@2x.png\",\n"
         "  \"mask\": \"gfx_mask.png\",\n  \"iconCell\": 64,\n  \"iconColumns\": 8,\n  "
         "\"iconCount\": 32,\n"
         "  \"parts\": {\n";
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        // Names go in as they are, without escaping, so a part's name must not contain quotes or
        // backslashes. The comma is left off after the last part, as JSON does not allow one
        // there.
        f << "    \"" << p.name << "\": {\"frame\": [" << p.x << ", " << p.y << ", " << p.w << ", "
          << p.h << "], \"slice\": [" << p.l << ", " << p.t << ", " << p.r << ", " << p.b << "]}"
          << (i + 1 < parts.size() ? "," : "") << "\n";
    }
    f << "  }\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fonts <dejavu folder> <repository root>\n");
        // Wrong usage ends with 2, a failure while working with 1.
        return 2;
    }
    std::string dejavu = argv[1], root = argv[2];
    try {
        // No SDL subsystem is asked for, since the tool works on surfaces in memory and needs no
        // window.
        if (SDL_Init(0) != 0 || TTF_Init() != 0) throw std::runtime_error("SDL init failed");
        std::vector<uint32_t> ascii;
        // The printable ASCII characters from 32 to 126, 95 in all, with the space and small
        // letters that the menu charsets lack.
        for (uint32_t c = 32; c < 127; ++c) ascii.push_back(c);
        Style red{false, rgb(255, 150, 120), rgb(225, 30, 25), rgb(120, 0, 0), rgb(40, 0, 0), 3, 3,
                  false};
        Style gold{
            false, rgb(255, 248, 200), rgb(245, 196, 60), rgb(160, 100, 15), rgb(60, 34, 0), 3, 3,
            true};
        // With no outline, renderGlyph() skips the shadow and outline layers and leaves plain
        // white shapes.
        Style white{true, {}, {}, {}, {}, 0, 0, false};
        makeCharset({"font1", "DejaVu Serif Condensed Bold Italic",
                     "DejaVuSerifCondensed-BoldItalic.ttf", 56, menuChars(), red, false},
                    dejavu, root + "/fonts");
        makeCharset(
            {"font2", "DejaVu Sans Bold", "DejaVuSans-Bold.ttf", 52, menuChars(), gold, false},
            dejavu, root + "/fonts");
        makeCharset({"Centered", "DejaVu Sans Bold", "DejaVuSans-Bold.ttf", 45, ascii, white, true},
                    dejavu, root + "/fonts");
        std::string theme = root + "/images/theme";
        std::vector<Part> parts;
        // Has to run before writeThemeJson(), as it fills the list of parts.
        makeWidgetSheet(theme, parts);
        makeIconSheet(theme);
        // A solid white, fully opaque square.
        Canvas mask(64, 64);
        for (Rgba& p : mask.px) p = Rgba{1, 1, 1, 1};
        savePng(mask, theme + "/gfx_mask.png");
        writeThemeJson(theme, parts);
    } catch (const std::exception& e) {
        // Errors thrown by the steps above end up here. Files written before the failure stay on
        // disk, so the output may then be a mix of new and old.
        std::fprintf(stderr, "make_fonts: %s\n", e.what());
        return 1;
    }
    TTF_Quit();
    SDL_Quit();
    return 0;
}
