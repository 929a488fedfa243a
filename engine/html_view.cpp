/*
 * Shows pages from the resource folder as a scrollable display object, with litehtml parsing and
 * laying them out and the nested container answering its requests for fonts, pictures, style
 * sheets and drawing. Opening a page, following a link and going back meet in load, which builds
 * the document, takes its caption and sets the scroll position. To draw, the container paints a
 * band of the page into a surface, the surface is copied to a texture, and a frame shows the slice
 * under the scroll position. Layout uses content units and painting uses pixels; a changed density
 * forces a new layout. A tapped link is followed after litehtml has returned.
 */
#include "engine/html_view.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <litehtml/litehtml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/display.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/native.h"
#include "engine/renderer.h"
#include "engine/text.h"

namespace engine {

namespace {

// What every page starts from (a browser's own defaults): block elements, margins, headings,
// lists, tables and links. A page's style sheet refines it.
const char* const BASE_STYLE = R"(
html { display: block; position: relative; }
head, meta, title, link, style, script { display: none; }
body { display: block; margin: 8px; }
div, section, article, header, footer, nav, aside, center, form { display: block; }
center { text-align: center; }
p { display: block; margin-top: 1em; margin-bottom: 1em; }
h1, h2, h3, h4, h5, h6 { display: block; font-weight: bold; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; }
b, strong, th { font-weight: bold; }
i, em { font-style: italic; }
span, a, b, strong, i, em { display: inline; }
a { color: #00f; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
img[align="left"] { float: left; }
img[align="right"] { float: right; }
br { display: inline-block; }
hr { display: block; margin: 0.5em auto; border-style: solid; border-width: 1px; }
ul, ol { display: block; margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
dl { display: block; margin-top: 1em; margin-bottom: 1em; }
dt { display: block; }
dd { display: block; margin-left: 40px; }
blockquote { display: block; margin: 1em 40px; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead, tbody, tfoot { display: table-row-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; }
caption { display: table-caption; }
code, kbd, samp, tt { font-family: monospace; }
pre { display: block; font-family: monospace; white-space: pre; margin: 1em 0; }
)";

// One context serves the documents of all views, so the base style is parsed once, on first use.
// Documents are created with a pointer to it, which a function-local static keeps valid until the
// program ends.
litehtml::context& htmlContext() {
    static litehtml::context context;
    static bool loaded = false;
    if (!loaded) {
        context.load_master_stylesheet(BASE_STYLE);
        loaded = true;
    }
    return context;
}

// The cast is needed because std::tolower takes the value of an unsigned char, and a UTF-8 byte
// above 127 would be negative where char is signed.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A blank string has no first non-blank character, so it is caught before the subtraction. For two
// blanks, "a b" and one blank, b is 2 and e is 4, which gives three characters.
std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The scheme of an address ("http"), or "" for a relative one.
std::string schemeOf(const std::string& url) {
    // A colon ends a scheme only while nothing but letters, digits, plus, minus and dots came
    // before it. "MailTo:x" gives "mailto", while "a/b:c" stops at the slash and counts as
    // relative.
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return "";
    for (std::size_t i = 1; i < url.size(); ++i) {
        char c = url[i];
        if (c == ':') return lower(url.substr(0, i));
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return "";
    }
    return "";
}

// A relative address resolved against the file it appears in, both relative to the resource
// folder; nothing for an absolute address, a scheme, a backslash or a ".." above the folder.
std::optional<std::string> resolveInResources(const std::string& baseFile, std::string href) {
    // The query and fragment name no file, so "a.html?x#y" is looked up as "a.html". An address
    // that is only a fragment becomes empty here and is turned down by the next test.
    href = href.substr(0, href.find_first_of("?#"));
    if (href.empty() || href[0] == '/' || href.find('\\') != std::string::npos ||
        href.find('\0') != std::string::npos || !schemeOf(href).empty())
        return std::nullopt;
    // One stack serves both walks: the base file's folder fills it, then the address pushes and
    // pops on top. From "help/en/a.html", "../img/b.png" pops "en" and gives "help/img/b.png";
    // "../../../b.png" finds the stack empty at its third ".." and fails.
    std::vector<std::string> parts;
    std::size_t slash = baseFile.rfind('/');
    std::string dir = slash == std::string::npos ? "" : baseFile.substr(0, slash);
    auto walk = [&parts](const std::string& path) {
        std::stringstream in(path);
        std::string seg;
        while (std::getline(in, seg, '/')) {
            if (seg.empty() || seg == ".") continue;
            if (seg == "..") {
                if (parts.empty()) return false;
                parts.pop_back();
            } else {
                parts.push_back(seg);
            }
        }
        return true;
    };
    // The folder must be walked before the address, since the address climbs out of it. An address
    // such as "." at the top level leaves no part at all and names no file, so it yields nothing
    // too.
    if (!walk(dir) || !walk(href) || parts.empty()) return std::nullopt;
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// Gives nothing both when the name maps to no path and when the file cannot be read, so callers
// have one failure to test for.
std::optional<std::string> readResource(const std::string& relative) {
    std::optional<std::string> path = pathFor(Folder::Resource, relative);
    return path ? readFile(*path) : std::nullopt;
}

// The extension is compared in lower case, so "INDEX.HTM" passes as a page as well.
bool hasPageExtension(const std::string& page) {
    std::string ext = lower(std::filesystem::path(page).extension().string());
    return ext == ".html" || ext == ".htm";
}

// ---- drawing on an ARGB8888 surface (straight alpha, so a transparent page stays correct) ----

Uint32 over(Uint32 dst, Uint32 src, unsigned alphaMod) {
    // The source's own alpha is scaled by alphaMod and rounded: 128 with a modifier of 128 gives
    // (16384 + 127) / 255 = 64. Everything below works with this combined value.
    unsigned sa = ((src >> 24) * alphaMod + 127) / 255;
    if (sa == 0) return dst;
    unsigned da = dst >> 24;
    // A fully transparent destination still has colour bits, and mixing them in would tint the
    // edges of text on a clear page. The source colour is therefore taken unmixed, with its own
    // alpha.
    if (sa == 255 || da == 0) return (src & 0xFFFFFFu) | (sa << 24);
    // On an opaque pixel the result stays opaque and a plain weighted mean is enough. With s =
    // 200, d = 100 and sa = 128 it is (25600 + 12700 + 127) / 255 = 150.
    if (da == 255) {
        Uint32 out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            unsigned s = (src >> shift) & 255, d = (dst >> shift) & 255;
            out |= ((s * sa + d * (255 - sa) + 127) / 255) << shift;
        }
        return out;
    }
    // With both pixels translucent, the colours are weighted by their alphas and divided by the
    // resulting alpha, because the surface holds straight alpha. For sa = da = 128, oa is 192, and
    // a source channel of 255 over 0 becomes 170. Rounding oa down can push the quotient past 255,
    // hence the limit.
    unsigned oa = sa + (da * (255 - sa) + 127) / 255;
    Uint32 out = oa << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        unsigned s = (src >> shift) & 255, d = (dst >> shift) & 255;
        unsigned v = (s * sa * 255 + d * da * (255 - sa)) / (oa * 255);
        out |= std::min(v, 255u) << shift;
    }
    return out;
}

// The pitch counts bytes and may include padding, so the row offset is added to a byte pointer
// before the cast. The surface must have 32-bit pixels.
Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// Rectangles that do not meet give an all-zero one, whose width and height of 0 make the callers'
// loops run zero times.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) return {0, 0, 0, 0};
    return r;
}

// The channels are widened before the shift, since an alpha above 127 moved up 24 bits would not
// fit a signed int. The layout matches the ARGB8888 surfaces.
Uint32 argb(const litehtml::web_color& c) {
    return Uint32(c.alpha) << 24 | Uint32(c.red) << 16 | Uint32(c.green) << 8 | c.blue;
}

// Fills from x0 up to but not including x1 and does no clipping: callers pass a row and a span
// already inside the surface. Opaque colours skip the blending, which matters for large
// backgrounds.
void fillSpan(SDL_Surface* dst, int y, int x0, int x1, Uint32 colour) {
    Uint32* p = row(dst, y);
    if ((colour >> 24) == 255) {
        std::fill(p + x0, p + x1, colour);
        return;
    }
    for (int x = x0; x < x1; ++x) p[x] = over(p[x], colour, 255);
}

void fillRect(SDL_Surface* dst, const SDL_Rect& r, const SDL_Rect& clip, Uint32 colour) {
    SDL_Rect c = intersect(r, clip);
    for (int y = c.y; y < c.y + c.h; ++y) fillSpan(dst, y, c.x, c.x + c.w, colour);
}

// The rectangle with its four corners rounded (radii in pixels, top-left, top-right,
// bottom-right, bottom-left).
void fillRounded(SDL_Surface* dst, const SDL_Rect& r, const int radius[4], const SDL_Rect& clip,
                 Uint32 colour) {
    // A row is filled as one span, shortened at both ends by the corner's curve at that height.
    // The height is taken at the pixel's centre, hence the 0.5. For a radius of 4 the first row
    // has dy = 3.5 and an inset of 2.06, so 2 pixels; the second has 2.5 and 0.88, so 1.
    SDL_Rect c = intersect(r, clip);
    auto inset = [](int rad, double dy) {
        if (rad <= 0 || dy <= 0) return 0.0;
        return rad - std::sqrt(std::max(0.0, double(rad) * rad - dy * dy));
    };
    for (int y = c.y; y < c.y + c.h; ++y) {
        double fromTop = y - r.y + 0.5, fromBottom = r.y + r.h - y - 0.5;
        // A low box can have a top and a bottom corner on the same row, so the deeper inset of the
        // two wins.
        double left = std::max(inset(radius[0], radius[0] - fromTop),
                               inset(radius[3], radius[3] - fromBottom));
        double right = std::max(inset(radius[1], radius[1] - fromTop),
                                inset(radius[2], radius[2] - fromBottom));
        // Insets are measured from the full rectangle, not the clipped one, so a partly visible
        // corner keeps its shape. The clip is then applied to the ends, and large radii may leave
        // no span at all.
        int x0 = std::max(c.x, r.x + int(std::lround(left)));
        int x1 = std::min(c.x + c.w, r.x + r.w - int(std::lround(right)));
        if (x1 > x0) fillSpan(dst, y, x0, x1, colour);
    }
}

void blit(SDL_Surface* src, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
          unsigned alphaMod = 255) {
    // Both surfaces must be ARGB8888 and clip must lie within dst. A start left of the clip skips
    // source columns: with x = -10 and a clip starting at 0, reading begins at column 10.
    SDL_Rect c = intersect({x, y, src->w, src->h}, clip);
    for (int yy = c.y; yy < c.y + c.h; ++yy) {
        const Uint32* s = row(src, yy - y) + (c.x - x);
        Uint32* d = row(dst, yy) + c.x;
        for (int i = 0; i < c.w; ++i) d[i] = over(d[i], s[i], alphaMod);
    }
}

// A size of zero is raised to one pixel so that a surface can still be made. The result can be
// null, and whoever asks for it has to free it.
SDL_Surface* newCanvas(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                          SDL_PIXELFORMAT_ARGB8888);
}

// ---- fonts: the DejaVu families, each with its bold and slanted faces ----

struct Family {
    const char* names;     // lower-case CSS names, ';' separated
    const char* files[4];  // regular, bold, slanted, bold slanted
};

// The order matters in two ways: familyFor falls back to the entry at index 3, so the sans-serif
// family must stay there, and names are compared with lower-cased input, so they must be written
// in lower case.
const Family FAMILIES[] = {
    {"monospace;dejavu sans mono;courier;courier new",
     {"DejaVuSansMono", "DejaVuSansMono-Bold", "DejaVuSansMono-Oblique",
      "DejaVuSansMono-BoldOblique"}},
    {"serif;dejavu serif;times;times new roman;georgia",
     {"DejaVuSerif", "DejaVuSerif-Bold", "DejaVuSerif-Italic", "DejaVuSerif-BoldItalic"}},
    {"dejavu sans condensed;arial narrow",
     {"DejaVuSansCondensed", "DejaVuSansCondensed-Bold", "DejaVuSansCondensed-Oblique",
      "DejaVuSansCondensed-BoldOblique"}},
    {"sans-serif;dejavu sans;arial;helvetica;verdana",
     {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSans-Oblique", "DejaVuSans-BoldOblique"}},
};

// The first name in the CSS list that the table knows decides. For "Foo, 'Courier New', serif",
// Foo matches nothing, the quotes are stripped from the second name, and the monospace family is
// returned before serif is looked at. The reference points into the static table and stays valid.
const Family& familyFor(const std::string& faceNames) {
    std::stringstream in(faceNames);
    std::string name;
    while (std::getline(in, name, ',')) {
        name = lower(trim(name));
        name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
        name.erase(std::remove(name.begin(), name.end(), '\''), name.end());
        for (const Family& f : FAMILIES) {
            std::stringstream names(f.names);
            std::string n;
            while (std::getline(names, n, ';'))
                if (n == name) return f;
        }
    }
    return FAMILIES[3];
}

// The style holds what SDL_ttf has to add to the file's own shape, so a real bold file comes with
// the normal style. Underline and strikethrough are added later by create_font.
struct FontChoice {
    std::string path;
    int style = TTF_STYLE_NORMAL;
};

// The face's own file where it is installed; else the upright or regular one, slanted or
// emboldened by SDL_ttf.
FontChoice chooseFont(const std::string& faceNames, bool bold, bool italic) {
    std::string dir = std::filesystem::path(defaultFontPath()).parent_path().string() + "/";
    const Family& f = familyFor(faceNames);
    auto file = [&](int i) { return dir + f.files[i] + ".ttf"; };
    // The index follows the order of Family::files: bold adds 1 and slanted adds 2, so bold
    // slanted is 3.
    int wanted = (bold ? 1 : 0) + (italic ? 2 : 0);
    if (fileExists(file(wanted))) return {file(wanted), TTF_STYLE_NORMAL};
    int style = italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
    // A real bold face with an artificial slant is preferred to a regular face with both effects.
    // Reaching this line with bold alone means file 1 was already found missing, and the regular
    // file is tried next.
    if (bold && fileExists(file(1))) return {file(1), style};
    if (fileExists(file(0))) return {file(0), style | (bold ? TTF_STYLE_BOLD : 0)};
    return {defaultFontPath(), style | (bold ? TTF_STYLE_BOLD : 0)};
}

// This is what litehtml holds as a font handle, made in create_font and deleted in delete_font;
// deleting it leaves the TTF_Font open. The ascent is kept in pixels as well, because the rounded
// content-unit value would shift the drawn baseline.
struct Font {
    TTF_Font* ttf = nullptr;  // owned by the renderer's font cache
    int ascentPixels = 0;
    int ascent = 0, height = 0;  // content units, as told to the layout
};

}  // namespace

// ---------------------------------------------------------------- the container

class HtmlView::Container final : public litehtml::document_container {
public:
    // The view builds its container in its initialiser list, before its own size is set, so the
    // constructor may keep the reference but must not read the view's fields.
    explicit Container(HtmlView& view) : view_(view) {}
    ~Container() {
        doc_.reset();  // it hands its fonts back through delete_font
        clearCaches();
    }

    // Parses and lays out the page at the given pixel density; false (the shown page left as it
    // was) when it cannot be read.
    bool loadDocument(const std::string& page, double density) {
        // The file is read before any member changes, which is what leaves the shown page intact
        // on failure. page_ must be set before relayout, since pictures and style sheets are
        // resolved against it while the document is built.
        std::optional<std::string> html = readResource(page);
        if (!html) return false;
        source_ = std::move(*html);
        page_ = page;
        return relayout(density);
    }
    bool relayout(double density) {
        if (page_.empty()) return false;
        // The cached words were rendered at the old pixel size. Pictures can stay: the originals
        // do not depend on density and the scaled ones are stored under their pixel size.
        if (density != density_) clearTextCache();
        density_ = density;
        // set_caption is called back while the new document is built, so the old caption has to go
        // first, or a page without a title would keep it. density_ is set earlier still, because
        // create_font uses it.
        caption_.clear();
        doc_.reset();
        doc_ = litehtml::document::createFromUTF8(source_.c_str(), this, &htmlContext());
        if (!doc_) return false;
        // Layout gets the view's width in content units, with at least one unit for a view of no
        // width.
        doc_->render(std::max(1, int(std::lround(view_.width))));
        return true;
    }
    void drop() {
        doc_.reset();
        clearCaches();
    }

    const litehtml::document::ptr& document() const { return doc_; }
    const std::string& page() const { return page_; }
    const std::string& caption() const { return caption_; }
    double density() const { return density_; }
    // The href of the link the last click landed on, taken once.
    std::optional<std::string> takeClicked() {
        // A moved-from optional still counts as holding a value, so without the reset the same
        // click would be followed again.
        auto c = std::move(clicked_);
        clicked_.reset();
        return c;
    }

    // The part of the page from top down, height content units tall.
    void paint(SDL_Surface* canvas, int top, double height) {
        if (!doc_) return;
        // The canvas is set only for the length of the draw call. The drawing callbacks test it
        // and do nothing outside paint.
        canvas_ = canvas;
        // The whole canvas is the bottom clip, in pixels; del_clip leaves it in place, so
        // clips_.back() is valid throughout the drawing.
        clips_.assign(1, SDL_Rect{0, 0, canvas->w, canvas->h});
        litehtml::position clip(0, 0, int(std::ceil(view_.width)), int(std::ceil(height)));
        // The negative offset moves the page up so that its row top lands on the first canvas row.
        // The positions litehtml then hands to the callbacks include that offset and need only the
        // scaling to pixels.
        doc_->draw(litehtml::uint_ptr(this), 0, -top, &clip);
        canvas_ = nullptr;
    }

    // ---- litehtml::document_container ----
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override {
        // The families have two weights, so CSS weights from 600 up take the bold face and lighter
        // ones the regular.
        FontChoice choice = chooseFont(faceName ? faceName : "", weight >= 600,
                                       italic == litehtml::fontStyleItalic);
        if (decoration & litehtml::font_decoration_underline) choice.style |= TTF_STYLE_UNDERLINE;
        if (decoration & litehtml::font_decoration_linethrough)
            choice.style |= TTF_STYLE_STRIKETHROUGH;
        // The font is opened at the pixels it is drawn with: a size of 16 at density 1.5 asks for
        // 24. The text is then sharp, and its measures are divided back for the layout.
        TTF_Font* ttf =
            renderer().font(choice.path, int(std::lround(size * density_)), choice.style);
        // A zero handle is what text_width and draw_text test for, so text without a font has no
        // width and is not drawn.
        if (!ttf) return 0;
        auto* font = new Font;
        font->ttf = ttf;
        font->ascentPixels = TTF_FontAscent(ttf);
        font->ascent = int(std::lround(TTF_FontAscent(ttf) / density_));
        // SDL_ttf reports the descent as a negative number, while the layout wants a positive one.
        // The height is the sum of the two rounded parts, so they fit the line box exactly.
        int descent = int(std::lround(-TTF_FontDescent(ttf) / density_));
        font->height = font->ascent + descent;
        if (fm) {
            fm->ascent = font->ascent;
            fm->descent = descent;
            fm->height = font->height;
            int minx, maxx, miny, maxy, advance;
            // The x-height is the top edge of the letter x; a font without that glyph gets half
            // its ascent instead.
            fm->x_height = TTF_GlyphMetrics32(ttf, 'x', &minx, &maxx, &miny, &maxy, &advance) == 0
                               ? int(std::lround(maxy / density_))
                               : font->ascent / 2;
            // Spaces carry the underline of a link from word to word.
            fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
        }
        return litehtml::uint_ptr(font);
    }
    void delete_font(litehtml::uint_ptr hFont) override { delete reinterpret_cast<Font*>(hFont); }
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override {
        auto* font = reinterpret_cast<Font*>(hFont);
        int w = 0, h = 0;
        if (!font || !text || !*text || TTF_SizeUTF8(font->ttf, text, &w, &h) != 0) return 0;
        // Rounded up so that a word's box is not narrower than its pixels: 37 pixels at density 2
        // are 18.5 units, reported as 19.
        return int(std::ceil(w / density_));
    }
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override {
        auto* font = reinterpret_cast<Font*>(hFont);
        if (!font || !text || !*text || !canvas_) return;
        // The surface belongs to the text cache and must not be freed here. It is used at once,
        // because a later call may clear the cache.
        SDL_Surface* s = textSurface(font->ttf, text, color);
        if (!s) return;
        // A run sits in its box as a line's text sits in its line (a list number gets the line's
        // height, a word its font's).
        int x = px(pos.x);
        // The baseline is found in content units, scaled, and the exact pixel ascent is taken off.
        // With y = 10, a box of 20, a font height of 16, an ascent of 12, density 1.5 and 18
        // ascent pixels: 10 + 2 + 12 = 24, scaled to 36, so the surface starts at 18.
        int y = px(pos.y + (pos.height - font->height) / 2.0 + font->ascent) - font->ascentPixels;
        // The words are rendered opaque, so the colour's alpha is applied here.
        blit(s, canvas_, x, y, clips_.back(), color.alpha);
    }
    // Multiplying first keeps the precision of the integer division: 12 points give 16 pixels and
    // 10 give 13, while 96 / 72 on its own would be 1.
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override {
        return std::max(1, int(std::lround(view_.options_.fontSize)));
    }
    const litehtml::tchar_t* get_default_font_name() const override { return "DejaVu Sans"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override {
        if (!canvas_) return;
        SDL_Rect box = rect(marker.pos);
        // A marker with a picture returns either way, so a picture that cannot be loaded leaves
        // the item without a marker instead of falling back to a shape.
        if (!marker.image.empty()) {
            if (SDL_Surface* img = image(marker.image, marker.baseurl, box.w, box.h))
                blit(img, canvas_, box.x, box.y, clips_.back());
            return;
        }
        Uint32 colour = argb(marker.color);
        // Radii of half the width turn a square box into a disc. The same array serves the default
        // case, which draws a disc for marker types not listed.
        int round[4] = {box.w / 2, box.w / 2, box.w / 2, box.w / 2};
        switch (marker.marker_type) {
            case litehtml::list_style_type_square:
                fillRect(canvas_, box, clips_.back(), colour);
                break;
            case litehtml::list_style_type_circle: {
                // A ring: the disc's rows without the inner disc's.
                int t = std::max(1, box.w / 5);
                SDL_Rect inner{box.x + t, box.y + t, box.w - 2 * t, box.h - 2 * t};
                int in[4] = {inner.w / 2, inner.w / 2, inner.w / 2, inner.w / 2};
                SDL_Surface* ring = newCanvas(box.w, box.h);
                if (!ring) break;
                SDL_Rect all{0, 0, box.w, box.h};
                fillRounded(ring, all, round, all, colour | 0xFF000000u);
                fillRounded(ring, {t, t, inner.w, inner.h}, in, all, 0);
                blit(ring, canvas_, box.x, box.y, clips_.back(), marker.color.alpha);
                SDL_FreeSurface(ring);
                break;
            }
            default:
                fillRounded(canvas_, box, round, clips_.back(), colour);
                break;
        }
    }
    // Reads the picture right away into the cache, where the later size and drawing requests find
    // it. The returned surface is ignored because the cache owns it.
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override {
        original(src ? src : "", baseurl);
    }
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override {
        SDL_Surface* img = original(src ? src : "", baseurl);
        // Pictures are one content unit a pixel, as the display's images.
        sz.width = img ? img->w : 0;
        sz.height = img ? img->h : 0;
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override {
        if (!canvas_) return;
        // The root's background covers the whole current clip and not just its box, so a page
        // shorter than the view is coloured to the bottom.
        SDL_Rect clip = bg.is_root ? clips_.back() : intersect(rect(bg.clip_box), clips_.back());
        if (clip.w <= 0 || clip.h <= 0) return;
        if (bg.color.alpha) {
            const litehtml::border_radiuses& r = bg.border_radius;
            // The horizontal radii alone are used, so corners are drawn as circle arcs. They are
            // measured from the border box, even where the clip box is smaller.
            int radius[4] = {px(r.top_left_x), px(r.top_right_x), px(r.bottom_right_x),
                             px(r.bottom_left_x)};
            if (bg.is_root || !(radius[0] || radius[1] || radius[2] || radius[3]))
                fillRect(canvas_, clip, clip, argb(bg.color));
            else
                fillRounded(canvas_, rect(bg.border_box), radius, clip, argb(bg.color));
        }
        if (bg.image.empty()) return;
        SDL_Surface* img =
            image(bg.image, bg.baseurl.c_str(), px(bg.image_size.width), px(bg.image_size.height));
        if (!img) return;
        int x0 = px(bg.position_x), y0 = px(bg.position_y);
        bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                       bg.repeat == litehtml::background_repeat_repeat_x;
        bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                       bg.repeat == litehtml::background_repeat_repeat_y;
        // Steps back by whole tiles until the first one starts at or before the clip's edge. With
        // start 50, edge 0 and a step of 20, (50 + 19) / 20 is 3 tiles, so tiling begins at -10. A
        // start already before the edge is kept, and blit cuts what lies outside.
        auto first = [](int start, int edge, int step) {
            return start > edge ? start - (start - edge + step - 1) / step * step : start;
        };
        int xs = repeatX ? first(x0, clip.x, img->w) : x0;
        int ys = repeatY ? first(y0, clip.y, img->h) : y0;
        // The loops advance by the picture's size, which is above zero because image returns null
        // for an empty size. Without repetition the breaks leave a single tile in that direction.
        for (int y = ys; y < clip.y + clip.h; y += img->h) {
            for (int x = xs; x < clip.x + clip.w; x += img->w) {
                blit(img, canvas_, x, y, clip);
                if (!repeatX) break;
            }
            if (!repeatY) break;
        }
    }
    void draw_borders(litehtml::uint_ptr, const litehtml::borders& b, const litehtml::position& pos,
                      bool) override {
        if (!canvas_) return;
        SDL_Rect box = rect(pos);
        // A visible border is at least one pixel wide, so thin lines do not vanish at a low
        // density. The comparison relies on litehtml listing none and hidden before the visible
        // styles, all of which are drawn here as solid bars.
        auto width = [this](const litehtml::border& e) {
            return e.width > 0 && e.style > litehtml::border_style_hidden ? std::max(1, px(e.width))
                                                                          : 0;
        };
        int top = width(b.top), bottom = width(b.bottom), left = width(b.left),
            right = width(b.right);
        const SDL_Rect& clip = clips_.back();
        // The top and bottom bars take the full width and the side bars fit between them, so a
        // translucent border is not blended twice in the corners.
        if (top) fillRect(canvas_, {box.x, box.y, box.w, top}, clip, argb(b.top.color));
        if (bottom)
            fillRect(canvas_, {box.x, box.y + box.h - bottom, box.w, bottom}, clip,
                     argb(b.bottom.color));
        if (left)
            fillRect(canvas_, {box.x, box.y + top, left, box.h - top - bottom}, clip,
                     argb(b.left.color));
        if (right)
            fillRect(canvas_, {box.x + box.w - right, box.y + top, right, box.h - top - bottom},
                     clip, argb(b.right.color));
    }
    void set_caption(const litehtml::tchar_t* caption) override {
        caption_ = caption ? caption : "";
    }
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) override {
        // Followed once the click has returned: the document must not be replaced under it.
        clicked_ = url ? url : "";
    }
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
        // Works byte by byte. The start flag is set at the beginning and after white space, so
        // capitalising turns "two words" into "Two Words"; runs of several spaces make no
        // difference.
        bool start = true;
        for (char& c : text) {
            auto u = static_cast<unsigned char>(c);
            if (tt == litehtml::text_transform_uppercase) c = char(std::toupper(u));
            if (tt == litehtml::text_transform_lowercase) c = char(std::tolower(u));
            if (tt == litehtml::text_transform_capitalize && start) c = char(std::toupper(u));
            start = std::isspace(u);
        }
    }
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override {
        // An address is resolved against the base given with the request, or against the page when
        // there is none. If the sheet cannot be read, text and baseurl stay untouched and the page
        // goes on without it.
        std::optional<std::string> file =
            resolveInResources(baseurl.empty() ? page_ : baseurl, url);
        std::optional<std::string> css = file ? readResource(*file) : std::nullopt;
        if (!css) {
            logMessage("html view: style sheet not loaded: " + url);
            return;
        }
        text = std::move(*css);
        // From here on the sheet's own path is the base, so "bg.png" named in "css/main.css" is
        // found as "css/bg.png" and not beside the page.
        baseurl = *file;
    }
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool validX,
                  bool validY) override {
        SDL_Rect r = rect(pos);
        const SDL_Rect& top = clips_.empty() ? SDL_Rect{0, 0, 0, 0} : clips_.back();
        // An axis marked as not valid takes the extent of the surrounding clip, so it is not
        // limited further. A clip is pushed even when the intersection is empty, because a
        // del_clip will pop it.
        if (!validX) r.x = top.x, r.w = top.w;
        if (!validY) r.y = top.y, r.h = top.h;
        clips_.push_back(intersect(r, top));
    }
    void del_clip() override {
        // The bottom entry set by paint is kept even if more clips are removed than were set.
        if (clips_.size() > 1) clips_.pop_back();
    }
    void get_client_rect(litehtml::position& client) const override {
        client =
            litehtml::position(0, 0, int(std::lround(view_.width)), int(std::lround(view_.height)));
    }
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t*, const litehtml::string_map&,
        const std::shared_ptr<litehtml::document>&) override {
        // Null tells litehtml to create its own element for the tag.
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        // Media queries see the view's size in content units, not pixels, so a change of density
        // does not switch a page to other rules.
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = int(std::lround(view_.width));
        media.height = media.device_height = int(std::lround(view_.height));
        media.color = 8;
        media.color_index = 256;
        media.monochrome = 0;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "en";
        culture.clear();
    }

private:
    int px(double units) const { return int(std::lround(units * density_)); }
    // Both edges are rounded and the size is their difference, so neighbouring boxes meet without
    // a gap or overlap. At density 1.5 a box from 1 to 2 covers pixel 2 up to 3 and the next
    // starts at 3; rounding its width of 1.5 by itself would give 2.
    SDL_Rect rect(const litehtml::position& p) const {
        int x0 = px(p.x), y0 = px(p.y);
        return {x0, y0, px(p.x + p.width) - x0, px(p.y + p.height) - y0};
    }

    // The file a picture's address names in the resources; nothing (logged) when it lies outside.
    std::optional<std::string> pictureFile(const std::string& src, const char* baseurl) const {
        // Pictures named in a style sheet come with the sheet's path as their base; those without
        // a base are taken relative to the page.
        std::optional<std::string> file =
            resolveInResources(baseurl && *baseurl ? std::string(baseurl) : page_, src);
        if (!file) logMessage("html view: picture refused: " + src);
        return file;
    }
    // The picture as read (ARGB); null when it cannot be.
    SDL_Surface* original(const std::string& src, const char* baseurl) {
        std::optional<std::string> file = pictureFile(src, baseurl);
        return file ? loadPicture(*file) : nullptr;
    }
    SDL_Surface* loadPicture(const std::string& file) {
        // A failed picture is stored as null too, so a missing file is tried and logged once until
        // the caches are cleared.
        auto it = images_.find(file);
        if (it != images_.end()) return it->second;
        SDL_Surface* argbImage = nullptr;
        if (std::optional<std::string> path = pathFor(Folder::Resource, file)) {
            if (SDL_Surface* loaded = IMG_Load(path->c_str())) {
                // The drawing helpers read pixels as 32-bit ARGB, so whatever format the file had
                // is converted before it is cached.
                argbImage = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(loaded);
            }
        }
        if (!argbImage) logMessage("html view: cannot load picture " + file);
        return images_[file] = argbImage;
    }
    // The picture at a drawn size in pixels (kept: a page draws it on every scroll).
    SDL_Surface* image(const std::string& src, const char* baseurl, int w, int h) {
        // The surface returned belongs to images_ or scaled_, so callers must not free it. A
        // picture drawn at its own size uses the original directly and gets no second copy.
        std::optional<std::string> file = pictureFile(src, baseurl);
        SDL_Surface* img = file ? loadPicture(*file) : nullptr;
        if (!img || w <= 0 || h <= 0) return nullptr;
        if (img->w == w && img->h == h) return img;
        // The size is part of the key, as in "pics/a.png|40x30", so one picture can be kept at
        // several sizes. A failed stretch is stored as null and not tried again.
        std::string key = *file + "|" + std::to_string(w) + "x" + std::to_string(h);
        auto it = scaled_.find(key);
        if (it != scaled_.end()) return it->second;
        SDL_Surface* out = newCanvas(w, h);
        if (out && SDL_SoftStretchLinear(img, nullptr, out, nullptr) != 0) {
            SDL_FreeSurface(out);
            out = nullptr;
        }
        return scaled_[key] = out;
    }
    SDL_Surface* textSurface(TTF_Font* ttf, const char* text, const litehtml::web_color& c) {
        // The key joins the font, the colour without its alpha, and the text. Leaving out alpha
        // lets one surface serve a word at any opacity. The text comes last, so a bar inside it
        // cannot be mistaken for a separator.
        std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(ttf)) + "|" +
                          std::to_string(argb(c) & 0xFFFFFFu) + "|" + text;
        auto it = texts_.find(key);
        if (it != texts_.end()) return it->second;
        // The words of a few pages; beyond that the cache starts again.
        if (texts_.size() > 8000) clearTextCache();
        SDL_Surface* out = nullptr;
        if (SDL_Surface* s =
                TTF_RenderUTF8_Blended(ttf, text, SDL_Color{c.red, c.green, c.blue, 255})) {
            out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
        }
        return texts_[key] = out;
    }
    void clearTextCache() {
        for (auto& [k, s] : texts_) SDL_FreeSurface(s);
        texts_.clear();
    }
    // scaled_ holds stretched copies but no pointer from images_, so nothing is freed twice.
    // SDL_FreeSurface ignores null, so the stored failures need no check.
    void clearCaches() {
        clearTextCache();
        for (auto& [k, s] : images_) SDL_FreeSurface(s);
        for (auto& [k, s] : scaled_) SDL_FreeSurface(s);
        images_.clear();
        scaled_.clear();
    }

    HtmlView& view_;
    litehtml::document::ptr doc_;
    // page_ is the shown page's path relative to the resource folder and the base for its
    // addresses. source_ keeps the page's text, so a new density can lay it out again without
    // reading the file.
    std::string page_, source_, caption_;
    double density_ = 1;
    std::optional<std::string> clicked_;
    // Borrowed from the view while paint runs, and null otherwise.
    SDL_Surface* canvas_ = nullptr;
    // Clips in canvas pixels, innermost last. An entry is already cut by those beneath it, so the
    // last one is enough for drawing.
    std::vector<SDL_Rect> clips_;
    // Owned surfaces: originals under their resource path, stretched copies under path and pixel
    // size. Null marks a picture that failed.
    std::map<std::string, SDL_Surface*> images_, scaled_;
    std::unordered_map<std::string, SDL_Surface*> texts_;
};

// ---------------------------------------------------------------- the view

namespace {
// Without an open renderer a density of 1 is assumed, so a page can be loaded and measured early.
// draw compares densities and lays it out again if the real one differs.
double currentDensity() {
    Renderer& r = renderer();
    return r.isOpen() && r.pixelsPerUnit() > 0 ? r.pixelsPerUnit() : 1.0;
}
}  // namespace

// The touch and mouse handlers capture this and are stored in the object itself. No page is loaded
// here; the view stays empty until open is called.
HtmlView::HtmlView(const HtmlViewOptions& options)
    : options_(options), container_(std::make_unique<Container>(*this)) {
    name = options.name;
    x = options.x;
    y = options.y;
    width = options.width;
    height = options.height;
    onTouch = [this](const TouchEvent& e) { return onTouchEvent(e); };
    onMouse = [this](const MouseEvent& e) { return onMouseEvent(e); };
}

HtmlView::~HtmlView() { release(); }

// Frees the picture, the document and the caches on removal, without waiting for the last
// reference to the view to go. With no document left, draw and tapAt return at once.
void HtmlView::markRemoved() {
    DisplayObject::markRemoved();
    release();
    container_->drop();
}

// Setting both pointers to null makes a repeated call harmless and tells draw and paint that a new
// picture is needed. It is const because paint, which runs inside the const draw, calls it.
void HtmlView::release() const {
    // Through the renderer: it may keep copies of the texture.
    if (texture_) renderer().destroyTexture(texture_);
    if (canvas_) SDL_FreeSurface(canvas_);
    texture_ = nullptr;
    canvas_ = nullptr;
}

const std::string& HtmlView::page() const { return container_->page(); }

void HtmlView::report(const std::string& url, HtmlRequestKind kind) const {
    if (options_.onRequest) options_.onRequest({url, kind});
}

bool HtmlView::open(const std::string& address) {
    // Splits "a.html#top" into the page and "top". Without a '#', page is as long as the address
    // and the anchor stays empty.
    std::string page = address.substr(0, address.find('#'));
    std::string anchor = page.size() < address.size() ? address.substr(page.size() + 1) : "";
    const std::string& resources = folderPath(Folder::Resource);
    // A full path into the resource folder is accepted by cutting that folder off; what remains
    // goes through the same checks as a relative address.
    if (page.rfind(resources + "/", 0) == 0) page = page.substr(resources.size() + 1);
    // The closing slash keeps a root of "help" from also admitting "helper/a.html". An empty root
    // gives an empty prefix, which every page matches.
    std::string prefix = options_.root.empty() ? "" : options_.root + "/";
    // The ".." parts are resolved before the prefix is compared, so "help/../other/a.html" is
    // judged as "other/a.html".
    std::optional<std::string> clean = resolveInResources("", page);
    if (!clean || clean->rfind(prefix, 0) != 0 || !hasPageExtension(*clean)) {
        logMessage("html view: page refused: " + address);
        report(address, HtmlRequestKind::Refused);
        return false;
    }
    // The position of the page being left is stored now, because load sets the scroll position
    // anew.
    if (!history_.empty()) history_.back().scrollY = scrollY_;
    if (!load(*clean, anchor, 0)) {
        logMessage("html view: cannot open " + *clean);
        report(address, HtmlRequestKind::Refused);
        return false;
    }
    // Pushed after loading, so the entry starts with the position the anchor led to.
    history_.push_back({*clean, scrollY_});
    report(*clean + (anchor.empty() ? "" : "#" + anchor), HtmlRequestKind::Page);
    return true;
}

bool HtmlView::followLink(const std::string& rawHref) {
    std::string href = trim(rawHref);
    if (href.empty()) return false;
    // A jump within the page keeps the document and adds no history entry, so going back returns
    // to the previous page and not to the previous place.
    if (href[0] == '#') {
        bool found = scrollToAnchor(href.substr(1));
        report(href, found ? HtmlRequestKind::Anchor : HtmlRequestKind::Refused);
        return found;
    }
    std::string scheme = schemeOf(href);
    if (scheme == "http" || scheme == "https") {
        // Schemes are case-insensitive; the browser port takes them in lower case.
        bool opened = native::openURL(scheme + href.substr(scheme.size()));
        report(href, opened ? HtmlRequestKind::Browser : HtmlRequestKind::Refused);
        return opened;
    }
    // Any scheme other than the two web ones leaves no target, and the link is refused below.
    // Relative links start from the folder of the current page, unlike the addresses given to
    // open.
    std::optional<std::string> target =
        scheme.empty() ? resolveInResources(page(), href) : std::nullopt;
    std::size_t hash = href.find('#');
    std::string anchor = hash == std::string::npos ? "" : href.substr(hash + 1);
    std::string prefix = options_.root.empty() ? "" : options_.root + "/";
    if (!target || target->rfind(prefix, 0) != 0 || !hasPageExtension(*target)) {
        logMessage("html view: link refused: " + href);
        report(href, HtmlRequestKind::Refused);
        return false;
    }
    // Read before load overwrites it, and written to the history only once the new page has
    // loaded, so a failed link leaves the history as it was.
    double left = scrollY_;
    if (!load(*target, anchor, 0)) {
        logMessage("html view: cannot open " + *target);
        report(href, HtmlRequestKind::Refused);
        return false;
    }
    if (!history_.empty()) history_.back().scrollY = left;
    history_.push_back({*target, scrollY_});
    report(href, HtmlRequestKind::Page);
    return true;
}

bool HtmlView::goBack() {
    if (!canGoBack()) return false;
    // The last entry stands for the page on show, so it is dropped and the one beneath is loaded.
    // Its stored scroll position already reflects any anchor it was opened with, so no anchor is
    // passed.
    history_.pop_back();
    const Entry& previous = history_.back();
    if (!load(previous.page, "", previous.scrollY)) return false;
    report(previous.page, HtmlRequestKind::Page);
    return true;
}

bool HtmlView::load(const std::string& page, const std::string& anchor, double scrollY) {
    if (!container_->loadDocument(page, currentDensity())) return false;
    // Recorded so that the next draw at the same density does not lay the page out a second time.
    laidOutDensity_ = container_->density();
    title_ = container_->caption();
    // Reset directly, because the old value belongs to another page. An anchor that is found then
    // decides the position; a missing one falls back to the scrollY passed in.
    scrollY_ = 0;
    if (anchor.empty() || !scrollToAnchor(anchor)) setScrollY(scrollY);
    changed();
    return true;
}

bool HtmlView::scrollToAnchor(const std::string& anchor) {
    const auto& doc = container_->document();
    if (!doc || anchor.empty()) return false;
    // Only plain names make a selector: anything else is no place of the page.
    for (char c : anchor)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    // An element with that id comes first, then the older form, a link with that name. The
    // position is clamped when set, so an anchor near the end of the page may appear below the
    // view's top edge.
    litehtml::element::ptr el = doc->root()->select_one("#" + anchor);
    if (!el) el = doc->root()->select_one("a[name=\"" + anchor + "\"]");
    if (!el) return false;
    setScrollY(el->get_placement().y);
    return true;
}

double HtmlView::documentWidth() const {
    const auto& doc = container_->document();
    return doc ? doc->width() : 0;
}

// Addresses come back as written in the page, unresolved. One that is linked twice appears twice,
// and links without an href are left out.
std::vector<std::string> HtmlView::links() const {
    std::vector<std::string> out;
    if (const auto& doc = container_->document())
        for (const litehtml::element::ptr& a : doc->root()->select_all("a"))
            if (const char* href = a->get_attr("href")) out.push_back(href);
    return out;
}

double HtmlView::documentHeight() const {
    const auto& doc = container_->document();
    return doc ? doc->height() : 0;
}

// A page shorter than the view gives 0 and not a negative number, which also keeps the limits
// given to std::clamp in order.
double HtmlView::maxScrollY() const { return std::max(0.0, documentHeight() - height); }

void HtmlView::setScrollY(double y) {
    // Positions are rounded to whole content units before clamping. For a page of 1000 in a view
    // of 300 the limit is 700, so a request for 812.4 ends there.
    double clamped = std::clamp(std::round(y), 0.0, maxScrollY());
    // Returning early leaves the revision alone, so dragging against the end of the page does not
    // count as a change.
    if (clamped == scrollY_) return;
    scrollY_ = clamped;
    // The drawn page moves; it is painted again only where the band it holds runs out.
    ++revision_;
}

std::optional<Bounds> HtmlView::linkBounds(const std::string& href) const {
    const auto& doc = container_->document();
    if (!doc) return std::nullopt;
    // The first link whose href matches exactly as written decides; later links to the same
    // address are not considered.
    for (const litehtml::element::ptr& a : doc->root()->select_all("a")) {
        const char* h = a->get_attr("href");
        if (!h || href != h) continue;
        // An inline link is where its words were placed.
        Bounds b{1e18, 1e18, -1e18, -1e18};
        // Walks the link and its descendants and joins their boxes, skipping those without a size.
        // The bounds start inside out, so the first box sets all four sides, and if none was found
        // they stay inverted and count as empty.
        std::vector<litehtml::element::ptr> todo{a};
        while (!todo.empty()) {
            litehtml::element::ptr el = todo.back();
            todo.pop_back();
            for (std::size_t i = 0; i < el->get_children_count(); ++i)
                todo.push_back(el->get_child(int(i)));
            litehtml::position p = el->get_placement();
            if (p.width <= 0 || p.height <= 0) continue;
            b.xMin = std::min(b.xMin, double(p.left()));
            b.yMin = std::min(b.yMin, double(p.top()));
            b.xMax = std::max(b.xMax, double(p.right()));
            b.yMax = std::max(b.yMax, double(p.bottom()));
        }
        if (b.empty()) return std::nullopt;
        double left = -anchorX * width, top = -anchorY * height - scrollY_;
        Point p0 = localToContent(left + b.xMin, top + b.yMin);
        Point p1 = localToContent(left + b.xMax, top + b.yMax);
        // A mirrored view swaps the corners, so minimum and maximum are sorted again after the
        // conversion.
        return Bounds{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
                      std::max(p0.y, p1.y)};
    }
    return std::nullopt;
}

Point HtmlView::toDocument(double cx, double cy) const {
    Point local = contentToLocal(cx, cy);
    return {local.x + anchorX * width, local.y + anchorY * height + scrollY_};
}

bool HtmlView::onTouchEvent(const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            // The focus set for this touch is cleared in both ways it can finish, ended or
            // cancelled, so a new exit path has to do the same.
            input::setFocus(ptr(), e.id);
            dragging_ = false;
            dragStartScroll_ = scrollY_;
            return true;
        case TouchPhase::Moved: {
            Point now = contentToLocal(e.x, e.y), start = contentToLocal(e.xStart, e.yStart);
            // Once the finger has passed the threshold, dragging_ stays set until the touch
            // finishes. Bringing the finger back to its start therefore does not turn the drag
            // into a tap.
            if (std::hypot(e.x - e.xStart, e.y - e.yStart) > input::TAP_MAX_MOVE) dragging_ = true;
            // The position is worked out from where the drag began, not added up move by move, so
            // rounding and clamping do not build up. From a scroll of 100, a finger 30 units
            // higher gives 130. Local coordinates keep this right in a scaled or rotated view.
            if (dragging_) setScrollY(dragStartScroll_ - (now.y - start.y));
            return true;
        }
        case TouchPhase::Ended:
            input::setFocus(nullptr, e.id);
            if (!dragging_) tapAt(e.x, e.y);
            dragging_ = false;
            return true;
        case TouchPhase::Cancelled:
            input::setFocus(nullptr, e.id);
            dragging_ = false;
            return true;
    }
    return false;
}

void HtmlView::tapAt(double cx, double cy) {
    // A copy of the pointer, not a reference: followLink may replace the container's document, and
    // this one has to outlive the calls below.
    const litehtml::document::ptr doc = container_->document();
    if (!doc) return;
    Point d = toDocument(cx, cy);
    int x = int(std::floor(d.x)), y = int(std::floor(d.y));
    // litehtml wants the point both in the page and in the visible window. The page does not
    // scroll sideways, so x serves for both.
    int clientY = int(std::floor(d.y - scrollY_));
    litehtml::position::vector redraw;
    // Press and release at one point make the click, during which on_anchor_click merely notes the
    // address. A finger leaves no pointer behind, so the mouse is then said to leave, which ends
    // any hover state.
    doc->on_lbutton_down(x, y, x, clientY, redraw);
    doc->on_lbutton_up(x, y, x, clientY, redraw);
    doc->on_mouse_leave(redraw);
    if (!redraw.empty()) changed();
    if (std::optional<std::string> href = container_->takeClicked()) followLink(*href);
}

bool HtmlView::onMouseEvent(const MouseEvent& e) {
    // An event without vertical wheel movement is reported as not handled. A wheel turn counts as
    // handled even at the end of the page, and a positive value scrolls towards the top.
    if (e.scrollY == 0) return false;
    setScrollY(scrollY_ - e.scrollY * WHEEL_STEP);
    return true;
}

void HtmlView::draw(Renderer& r, const Affine& m, double a) const {
    if (!container_->document() || width <= 0 || height <= 0) return;
    double density = r.pixelsPerUnit() > 0 ? r.pixelsPerUnit() : 1.0;
    if (density != laidOutDensity_) {
        // Text is laid out at the pixels it is drawn with: a new density lays the page out anew.
        container_->relayout(density);
        laidOutDensity_ = density;
        stale_ = true;
    }
    double bottom = std::min(scrollY_ + height, std::max(documentHeight(), scrollY_ + height));
    if (stale_ || !texture_ || scrollY_ < bandTop_ || bottom > bandTop_ + BAND_VIEWS * height)
        paint(r);
    // When the texture could not be made nothing is drawn, and the next draw tries again because
    // texture_ is still null.
    if (!texture_) return;
    // The visible part of the band, at the view's own pixels.
    int w = int(std::ceil(width * laidOutDensity_)), h = int(std::ceil(height * laidOutDensity_));
    SDL_Rect src{0, int(std::lround((scrollY_ - bandTop_) * laidOutDensity_)), w, h};
    // Sizes are rounded up and the offset to the nearest pixel, so the slice could reach past the
    // bottom of the canvas by a pixel; the clamp holds it inside. canvas_ exists whenever texture_
    // does, since paint makes or releases them together.
    src.y = std::clamp(src.y, 0, std::max(0, canvas_->h - h));
    r.drawTexture(texture_, &src, m, localBounds(), {1, 1, 1, 1}, a);
}

// Scrolling changes none of the position or size fields, so the revision is added to make it show
// in the fingerprint.
void HtmlView::fingerprint(Fingerprint& p) const {
    DisplayObject::fingerprint(p);
    p.add(revision_);
}

// The spare height is split evenly above and below the view, except near the top of the page,
// where the band starts at 0. If BAND_VIEWS were 3, a view of 400 scrolled to 1000 would get the
// band from 600 to 1800.
void HtmlView::paint(Renderer& r) const {
    // A band of the page a few views tall around the scroll position: scrolling within it only
    // moves the part shown.
    bandTop_ = std::max(0.0, std::round(scrollY_ - height * (BAND_VIEWS - 1) / 2));
    // The size depends on the view and the density, not on the page, so surface and texture are
    // reused across scrolls and pages until one of those changes.
    int w = int(std::ceil(width * laidOutDensity_)),
        h = int(std::ceil(height * BAND_VIEWS * laidOutDensity_));
    if (!canvas_ || canvas_->w != w || canvas_->h != h) {
        release();
        canvas_ = newCanvas(w, h);
        texture_ =
            SDL_CreateTexture(r.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        // If either could not be made, both are given up, so the rest of the class can rely on
        // having both or neither.
        if (!canvas_ || !texture_) {
            logMessage(std::string("html view: cannot make its picture: ") + SDL_GetError());
            release();
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    // Cleared to transparent because the container blends onto what is there. Parts without a
    // background then let the objects behind the view show through.
    SDL_FillRect(canvas_, nullptr, 0);
    // bandTop_ was rounded above, so the conversion to int loses nothing and the painted rows
    // agree with the offset used in draw.
    container_->paint(canvas_, int(bandTop_), height * BAND_VIEWS);
    // The pixels are copied as they are, which works because surface and texture share the
    // ARGB8888 format and the texture's blend mode expects straight alpha.
    SDL_UpdateTexture(texture_, nullptr, canvas_->pixels, canvas_->pitch);
    stale_ = false;
}

// Without a parent the view goes onto the stage. The parent receives it before it is returned, and
// a page still has to be opened on it.
HtmlViewPtr newHtmlView(const GroupPtr& parent, const HtmlViewOptions& options) {
    auto view = std::make_shared<HtmlView>(options);
    (parent ? parent : display::stage())->insert(view);
    return view;
}

}  // namespace engine
