#pragma once
// Engine-internal: the SDL renderer behind the display. A window with an accelerated renderer, or
// headless the software renderer on a surface of the screen's pixel size. Everything is drawn in
// content coordinates through one content-to-pixel transform (the letterbox of the surface).

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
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
    // A font at a pixel size, kept until close; null when the file cannot be opened.
    TTF_Font* font(const std::string& path, int pixelSize);
    SDL_Texture* makeTexture(SDL_Surface* surface);

private:
    // Whether local, mapped to pixels by m, lies wholly off the output: SDL would still turn a
    // rotated copy before clipping it away.
    bool outsideOutput(const Affine& m, const Bounds& local) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    Affine toPixel_;
    std::map<std::string, CachedTexture> textures_;
    std::set<SDL_Texture*> opaque_;  // loaded pictures without any transparent pixel
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

Renderer& renderer();

// A colour with an extra alpha factor, in bytes.
SDL_Color sdlColor(const Color& c, double alpha);

}  // namespace engine
