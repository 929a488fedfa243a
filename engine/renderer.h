#pragma once
// Engine-internal: the SDL renderer behind the display. A window with an accelerated renderer, or
// headless the software renderer on a surface of the screen's pixel size. Everything is drawn in
// content coordinates through one content-to-pixel transform (the letterbox of the surface).
//
// The software renderer keeps what it drew: a scaled or turned picture as it lands on the screen,
// a shape as its pixels. A frame that draws it again copies it, which costs a fraction of scaling,
// turning or filling triangles in software. Each kept copy is made by SDL's own drawing code, on a
// texture instead of the screen, so it holds the pixels a direct draw would make. A copy the last
// frame did not use is dropped.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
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
    void present();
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

    struct Kept {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;  // where the copy's corner lands, from the draw's own corner
        int width = 0, height = 0;
        bool opaque = false;
        std::uint64_t frame = 0;  // the last frame that drew it
    };
    // A picture drawn to a float rectangle (SDL's own rounding follows from it), turned or not.
    struct PictureKey {
        SDL_Texture* source;
        int sx, sy, sw, sh;
        float w, h;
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
    void copyKept(Kept& kept, int x, int y, SDL_Color col);
    // Copies the kept picture (making it when missing); false when this draw is not kept.
    bool drawKeptPicture(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                         SDL_Color col, bool opaque);
    // Fills triangles of one colour: from the kept copy when there is one.
    void fillTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                       SDL_Color col);
    void dropUnusedCopies();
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
