#pragma once
// Engine-internal: the SDL renderer behind the display. A window with an accelerated renderer, or
// headless the software renderer on a surface of the screen's pixel size. Everything is drawn in
// content coordinates through one content-to-pixel transform (the letterbox of the surface).
//
// The software renderer keeps what it drew: a scaled or turned picture as it lands on the screen,
// a shape as its pixels. A frame that draws it again copies it, which costs a fraction of scaling,
// turning or filling triangles in software. Each kept copy is made by SDL's own drawing code, on a
// texture instead of the screen. A scaled or turned picture always reaches the screen as such a
// copy, at its own size, tint and alpha: kept from the first time a size and angle is asked for
// (a wobbling letter keeps coming back to the few it takes), or from a scratch texture used again
// and again when no copy of its own can be made. So a picture looks the same whichever way it
// came, and a clip cuts it pixel for pixel. Sizes are whole pixels (SDL truncates them anyway)
// and angles are rounded to steps that move a picture's corner by a quarter of a pixel. The kept
// copies are bounded in memory; the least recently used go first.
//
// The software renderer also keeps its pixels between frames, so a frame may redraw only some
// rectangles of the screen (beginPartialFrame, clearRect, presentRects). While measuring,
// primitives draw nothing: they add the pixels they would touch to measured() and what they would
// draw, as SDL will draw it (whole pixels, rounded angles), to drawnPrint(). Two draws with one
// print put the same pixels on the screen.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/content_scaling.h"
#include "engine/display_object.h"
#include "engine/geometry.h"

namespace engine {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

class Renderer {
public:
    bool open(bool headless, int pixelWidth, int pixelHeight, const std::string& title);
    void close();
    bool isOpen() const { return renderer_ != nullptr; }
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }

    // Recomputes the letterbox for the current output size (a window may have been resized).
    void updateViewport(const ContentMetrics& content);
    const Affine& contentToPixel() const { return toPixel_; }
    double pixelsPerUnit() const { return toPixel_.a; }
    // Window pixels to content coordinates (for input).
    Point pixelToContent(double px, double py) const;

    void beginFrame(const Color& background, const ContentMetrics& content);
    // Drops the content area's clip after the stage is drawn.
    void endFrame();
    void present();

    // Whether the pixels of a frame stay until they are drawn over (the software renderer): a
    // frame may then draw only the rectangles that changed.
    bool keepsPixels() const { return keeping_; }
    // A frame that draws only inside rectangles of the output: each is cleared with clearRect,
    // then drawn with setClip on it, then all are presented with presentRects.
    void beginPartialFrame(const ContentMetrics& content);
    // The background inside the content area, black in the margins.
    void clearRect(const SDL_Rect& rect, const Color& background);
    // Limits drawing to rect (and the content area); null: the content area only.
    void setClip(const SDL_Rect* rect);
    void presentRects(const std::vector<SDL_Rect>& rects);
    // The output's pixels inside the content area.
    const SDL_Rect& contentRect() const { return contentRect_; }

    void setMeasuring(bool on) { measuring_ = on; }
    void resetMeasured() {
        measured_ = {0, 0, 0, 0};
        drawn_ = {};
    }
    // The union of what the primitives would have touched since resetMeasured, inside the clip.
    const SDL_Rect& measured() const { return measured_; }
    // What they would have drawn since resetMeasured.
    std::uint64_t drawnPrint() const { return drawn_.value(); }
    // Bytes held by kept copies (for benchmarks and tests).
    std::size_t keptBytes() const { return keptBytes_; }
    // A copy of the drawn pixels inside rect (output pixels); null on failure.
    SDL_Surface* readPixels(const SDL_Rect& rect);
    int outputWidth() const;
    int outputHeight() const;

    // Shapes in local coordinates mapped by toContent.
    void fillRect(const Affine& toContent, const Bounds& local, const Color& c, double alpha);
    void fillConvex(const Affine& toContent, const std::vector<Point>& local, const Color& c,
                    double alpha);
    void strokePath(const Affine& toContent, const std::vector<Point>& local, bool closed,
                    double width, const Color& c, double alpha);
    void drawTexture(SDL_Texture* tex, const SDL_Rect* src, const Affine& toContent,
                     const Bounds& local, const Color& tint, double alpha);

    // One texture per file, kept until close.
    const CachedTexture* texture(const std::string& path);
    // A font at a pixel size in a TTF_STYLE_ style, kept until close; null when the file cannot
    // be opened.
    TTF_Font* font(const std::string& path, int pixelSize, int style = TTF_STYLE_NORMAL);
    SDL_Texture* makeTexture(SDL_Surface* surface);
    // Destroys a texture made by makeTexture, and the copies kept of it.
    void destroyTexture(SDL_Texture* texture);

private:
    // Whether local, mapped to pixels by m, lies wholly off the output: SDL would still turn a
    // rotated copy before clipping it away.
    bool outsideOutput(const Affine& m, const Bounds& local) const;
    // Every primitive asks first with the output pixels it covers: false when they miss the
    // clip; while measuring they are added to measured().
    bool admit(double x0, double y0, double x1, double y1);
    // While measuring: adds a draw to drawnPrint() and answers true (the caller draws nothing).
    bool recorded(std::initializer_list<double> draw);

    struct Kept {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;  // where the copy's corner lands, from the draw's own corner
        int width = 0, height = 0;
        bool opaque = false;
        std::uint64_t frame = 0;  // the last frame that drew it
    };
    // A picture at a size in whole pixels, turned by a rounded angle (0: not turned), in a tint
    // and alpha.
    struct PictureKey {
        SDL_Texture* source;
        int sx, sy, sw, sh;
        int w, h;
        double angle;
        std::uint32_t rgba;
        auto operator<=>(const PictureKey&) const = default;
    };
    // A shape: its vertices relative to the whole pixel its corner lies in, and its colour.
    struct ShapeKey {
        std::vector<float> xy;
        std::vector<int> indices;
        std::uint32_t rgba = 0;
        auto operator<=>(const ShapeKey&) const = default;
    };
    bool keeps(int width, int height) const;
    // A transparent texture of that size with what draw() draws on it.
    SDL_Texture* drawOnTexture(int width, int height, const std::function<void()>& draw);
    // The scratch texture cleared in its top left width x height, with what draw() draws there;
    // null when it cannot grow that large.
    SDL_Texture* drawOnScratch(int width, int height, const std::function<void()>& draw);
    void copyKept(Kept& kept, int x, int y, SDL_Color col);
    // Whether a shape's look-up that missed makes a kept copy: the second time the same is asked
    // for (until then it is filled directly).
    template <class Key>
    bool askedBefore(std::map<Key, std::uint64_t>& asked, const Key& key);
    // Draws the picture through a copy at its drawn size (kept or scratch); false when it is
    // too large for one.
    bool drawKeptPicture(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                         SDL_Color col, bool opaque);
    // Lays a see-through copy at its own size on the screen with blendPixels, when its pixels can
    // be read (a streaming texture: in software, plain pixels) and the screen is drawn on; false
    // when SDL must draw it.
    bool blendOnScreen(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst);
    // Keeps the copies within their memory budget, the least recently used going first.
    void trimCopies();
    // Fills triangles of one colour: from the kept copy when there is one.
    void fillTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                       SDL_Color col);
    // The frame's clear, where no opaque copy drawn since the frame began has covered the screen.
    void clearUncovered();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    Affine toPixel_;
    bool keeping_ = false;  // the software renderer keeps copies
    std::uint64_t frame_ = 0;
    std::optional<SDL_Color> pendingClear_;  // the frame's background, not cleared yet
    std::vector<SDL_Rect> covered_;          // by opaque copies drawn since
    std::map<PictureKey, Kept> keptPictures_;
    std::map<ShapeKey, Kept> keptShapes_;
    std::map<ShapeKey, std::uint64_t> askedShapes_;
    std::size_t keptBytes_ = 0;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0, scratchHeight_ = 0;
    SDL_Rect contentRect_{0, 0, 0, 0};  // the background's pixels
    SDL_Rect clipRect_{0, 0, 0, 0};     // every pixel the content area touches
    bool margins_ = false;              // the content area leaves part of the output black
    bool measuring_ = false;
    SDL_Rect measured_{0, 0, 0, 0};
    Fingerprint drawn_;
    ShapeKey shapeProbe_;  // the look-up's key, reused
    // Reused by every shape, so that drawing allocates nothing.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::map<std::string, CachedTexture> textures_;
    std::set<SDL_Texture*> opaque_;  // loaded pictures without any transparent pixel
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

Renderer& renderer();

// A colour with an extra alpha factor, in bytes.
SDL_Color sdlColor(const Color& c, double alpha);

}  // namespace engine
