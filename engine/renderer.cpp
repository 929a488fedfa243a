#include "engine/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {

namespace {
Uint8 byte(double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

bool isOpaque(SDL_Surface* s) {
    if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !s->format->palette) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                    y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(argb);
    return opaque;
}

// Opaque colours are drawn without blending: the software renderer then fills directly instead of
// blending every pixel (through a scratch surface for triangles); the pixels are the same.
void useDrawColor(SDL_Renderer* r, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

SDL_Vertex vertex(const Point& p, SDL_Color c, float u = 0, float v = 0) {
    return {{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {u, v}};
}

// Destroys the kept copies that gone(entry) picks.
template <class Map, class Pick>
void dropKept(Map& kept, Pick gone) {
    std::erase_if(kept, [&](auto& entry) {
        if (!gone(entry)) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

std::uint32_t rgba(SDL_Color c) {
    return std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a;
}
}  // namespace

SDL_Color sdlColor(const Color& c, double alpha) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

Renderer& renderer() {
    static Renderer r;
    return r;
}

bool Renderer::open(bool headless, int pixelWidth, int pixelHeight, const std::string& title) {
    if (headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            logMessage(std::string("cannot make the drawing surface: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else {
        // The window stands for the screen: its shape, fitted into the desktop.
        int w = pixelWidth, h = pixelHeight;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            double fit = std::min({1.0, usable.w * 0.9 / w, usable.h * 0.9 / h});
            w = std::max(1, int(w * fit));
            h = std::max(1, int(h * fit));
        }
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            logMessage(std::string("cannot open the window: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        logMessage(std::string("cannot make the renderer: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_RendererInfo info;
    keeping_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
               (info.flags & SDL_RENDERER_TARGETTEXTURE);
    return true;
}

void Renderer::close() {
    auto all = [](auto&) { return true; };
    dropKept(keptPictures_, all);
    dropKept(keptShapes_, all);
    for (auto& [path, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    opaque_.clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    toPixel_ = {};
}

int Renderer::outputWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::updateViewport(const ContentMetrics& content) {
    int w = outputWidth(), h = outputHeight();
    if (w <= 0 || h <= 0 || content.contentWidth <= 0) return;
    double s = std::min(w / content.contentWidth, h / content.contentHeight);
    double ox = (w - content.contentWidth * s) / 2, oy = (h - content.contentHeight * s) / 2;
    toPixel_ = {s, 0, 0, s, ox, oy};
}

Point Renderer::pixelToContent(double px, double py) const {
    // Window coordinates are in points; the output may have more pixels (high density).
    double k = 1;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0) k = double(outputWidth()) / ww;
    }
    return toPixel_.inverse().apply(px * k, py * k);
}

void Renderer::beginFrame(const Color& background, const ContentMetrics& content) {
    dropUnusedCopies();
    ++frame_;
    updateViewport(content);
    SDL_Color bg = sdlColor(background, 1);
    bg.a = 255;
    Point p0 = toPixel_.apply(0, 0),
          p1 = toPixel_.apply(content.contentWidth, content.contentHeight);
    // One clear when the content area covers the whole output; otherwise black letterbox margins.
    // The software renderer waits with it: opaque copies drawn first (a felt of tiles) leave
    // less, often nothing, to clear.
    if (p0.x <= 0 && p0.y <= 0 && p1.x >= outputWidth() && p1.y >= outputHeight()) {
        if (keeping_ && surface_) {
            pendingClear_ = bg;
            covered_.clear();
            return;
        }
        useDrawColor(renderer_, bg);
        SDL_RenderClear(renderer_);
        return;
    }
    useDrawColor(renderer_, {0, 0, 0, 255});
    SDL_RenderClear(renderer_);
    useDrawColor(renderer_, bg);
    SDL_FRect area{float(p0.x), float(p0.y), float(p1.x - p0.x), float(p1.y - p0.y)};
    SDL_RenderFillRectF(renderer_, &area);
}

void Renderer::clearUncovered() {
    if (!pendingClear_) return;
    SDL_Color bg = *pendingClear_;
    pendingClear_.reset();
    int w = outputWidth(), h = outputHeight();
    // Band by band (between the covered rectangles' top and bottom edges), the gaps between
    // them.
    std::vector<int> ys{0, h};
    for (const SDL_Rect& r : covered_)
        for (int y : {r.y, r.y + r.h})
            if (y > 0 && y < h) ys.push_back(y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<SDL_Rect> gaps;
    std::vector<std::pair<int, int>> spans;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        int y0 = ys[i], y1 = ys[i + 1];
        spans.clear();
        for (const SDL_Rect& r : covered_)
            if (r.y <= y0 && r.y + r.h >= y1) spans.push_back({r.x, r.x + r.w});
        std::sort(spans.begin(), spans.end());
        int x = 0;
        for (auto [a, b] : spans) {
            if (a > x) gaps.push_back({x, y0, a - x, y1 - y0});
            x = std::max(x, b);
        }
        if (x < w) gaps.push_back({x, y0, w - x, y1 - y0});
    }
    covered_.clear();
    if (gaps.empty()) return;
    // A clear ignores the clip; so do the gaps.
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip), SDL_RenderSetClipRect(renderer_, nullptr);
    useDrawColor(renderer_, bg);
    SDL_RenderFillRects(renderer_, gaps.data(), int(gaps.size()));
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
}

void Renderer::present() {
    clearUncovered();
    SDL_RenderPresent(renderer_);
}

SDL_Surface* Renderer::readPixels(const SDL_Rect& rect) {
    clearUncovered();
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) !=
        0) {
        logMessage(std::string("cannot read the screen: ") + SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

void Renderer::fillRect(const Affine& toContent, const Bounds& local, const Color& c,
                        double alpha) {
    clearUncovered();
    Affine m = toPixel_ * toContent;
    SDL_Color col = sdlColor(c, alpha);
    if (col.a == 0) return;
    if (m.isAxisAligned()) {
        Point p0 = m.apply(local.xMin, local.yMin), p1 = m.apply(local.xMax, local.yMax);
        SDL_FRect r{float(p0.x), float(p0.y), float(p1.x - p0.x), float(p1.y - p0.y)};
        useDrawColor(renderer_, col);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    fillConvex(toContent,
               {{local.xMin, local.yMin},
                {local.xMax, local.yMin},
                {local.xMax, local.yMax},
                {local.xMin, local.yMax}},
               c, alpha);
}

void Renderer::fillConvex(const Affine& toContent, const std::vector<Point>& local, const Color& c,
                          double alpha) {
    if (local.size() < 3) return;
    SDL_Color col = sdlColor(c, alpha);
    if (col.a == 0) return;
    Affine m = toPixel_ * toContent;
    vertices_.clear();
    for (auto& p : local) vertices_.push_back(vertex(m.apply(p.x, p.y), col));
    indices_.clear();
    for (int i = 1; i + 1 < int(local.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    fillTriangles(vertices_, indices_, col);
}

void Renderer::strokePath(const Affine& toContent, const std::vector<Point>& local, bool closed,
                          double width, const Color& c, double alpha) {
    if (local.size() < 2 || width <= 0) return;
    SDL_Color col = sdlColor(c, alpha);
    if (col.a == 0) return;
    Affine m = toPixel_ * toContent;
    // Stroke width in pixels: content width times the average scale of the transform.
    double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    double half = std::max(0.5, width * scale / 2);
    // Corners are mitred (shared vertices), so a translucent stroke has no darker overlaps.
    std::vector<Point> pts;
    for (auto& p : local) {
        Point q = m.apply(p.x, p.y);
        if (pts.empty() || std::hypot(q.x - pts.back().x, q.y - pts.back().y) > 1e-6)
            pts.push_back(q);
    }
    if (closed && pts.size() > 2 &&
        std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) < 1e-6)
        pts.pop_back();
    std::size_t n = pts.size();
    if (n < 2) return;
    auto normal = [&](std::size_t a, std::size_t b) {
        double dx = pts[b].x - pts[a].x, dy = pts[b].y - pts[a].y, len = std::hypot(dx, dy);
        return Point{-dy / len, dx / len};
    };
    std::vector<SDL_Vertex>& v = vertices_;
    v.clear();
    for (std::size_t i = 0; i < n; ++i) {
        bool hasIn = closed || i > 0, hasOut = closed || i + 1 < n;
        Point nIn = hasIn ? normal((i + n - 1) % n, i) : normal(i, i + 1);
        Point nOut = hasOut ? normal(i, (i + 1) % n) : nIn;
        Point miter{nIn.x + nOut.x, nIn.y + nOut.y};
        double ml = std::hypot(miter.x, miter.y);
        double len = half;
        if (ml < 1e-6) {
            miter = nIn;  // the path turns straight back
        } else {
            miter = {miter.x / ml, miter.y / ml};
            double cosHalf = miter.x * nIn.x + miter.y * nIn.y;
            len = std::min(half / std::max(cosHalf, 1e-6), half * 4);
        }
        v.push_back(vertex({pts[i].x + miter.x * len, pts[i].y + miter.y * len}, col));
        v.push_back(vertex({pts[i].x - miter.x * len, pts[i].y - miter.y * len}, col));
    }
    indices_.clear();
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        int a = int(2 * i), b = int(2 * ((i + 1) % n));
        indices_.insert(indices_.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
    fillTriangles(v, indices_, col);
}

bool Renderer::outsideOutput(const Affine& m, const Bounds& local) const {
    Bounds b = transformBounds(m, local);
    // A pixel to spare for the rounding of the copies.
    return b.xMax < -1 || b.yMax < -1 || b.xMin > outputWidth() + 1 || b.yMin > outputHeight() + 1;
}

void Renderer::drawTexture(SDL_Texture* tex, const SDL_Rect* src, const Affine& toContent,
                           const Bounds& local, const Color& tint, double alpha) {
    if (!tex) return;
    SDL_Color col = sdlColor(tint, alpha);
    if (col.a == 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect whole{0, 0, tw, th};
    const SDL_Rect& s = src ? *src : whole;
    if (s.w <= 0 || s.h <= 0) return;
    Affine m = toPixel_ * toContent;
    if (outsideOutput(m, local)) return;
    // Opaque pictures drawn fully visible need no blending (much faster on the software renderer).
    bool opaque = col.a == 255 && opaque_.count(tex);
    if (m.isAxisAligned()) {
        Point p0 = m.apply(local.xMin, local.yMin), p1 = m.apply(local.xMax, local.yMax);
        SDL_FRect d{float(p0.x), float(p0.y), float(p1.x - p0.x), float(p1.y - p0.y)};
        // A copy at the picture's own size is as cheap as it gets; a scaled one is kept.
        bool scaled = int(d.w) != s.w || int(d.h) != s.h;
        if (scaled && drawKeptPicture(tex, s, d, 0, col, opaque)) return;
        SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        clearUncovered();
        SDL_RenderCopyF(renderer_, tex, &s, &d);
        return;
    }
    // Turned (not skewed, not mirrored): a rotated copy, cheaper than triangles in software.
    if (std::abs(m.a * m.c + m.b * m.d) < 1e-9 && m.a * m.d - m.b * m.c > 0) {
        double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        Point centre = m.apply((local.xMin + local.xMax) / 2, (local.yMin + local.yMax) / 2);
        float w = float(local.width() * sx), h = float(local.height() * sy);
        SDL_FRect d{float(centre.x) - w / 2, float(centre.y) - h / 2, w, h};
        double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
        if (drawKeptPicture(tex, s, d, angle, col, false)) return;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);  // the turned corners are see-through
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        clearUncovered();
        SDL_RenderCopyExF(renderer_, tex, &s, &d, angle, nullptr, SDL_FLIP_NONE);
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    float u0 = float(s.x) / tw, v0 = float(s.y) / th, u1 = float(s.x + s.w) / tw,
          v1 = float(s.y + s.h) / th;
    SDL_Vertex v[4] = {vertex(m.apply(local.xMin, local.yMin), col, u0, v0),
                       vertex(m.apply(local.xMax, local.yMin), col, u1, v0),
                       vertex(m.apply(local.xMax, local.yMax), col, u1, v1),
                       vertex(m.apply(local.xMin, local.yMax), col, u0, v1)};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    clearUncovered();
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

bool Renderer::keeps(int width, int height) const {
    // No larger than twice the screen: a huge picture mostly off the screen is drawn directly.
    return keeping_ && width > 0 && height > 0 &&
           double(width) * height <= 2.0 * outputWidth() * outputHeight();
}

SDL_Texture* Renderer::drawOnTexture(int width, int height, const std::function<void()>& draw) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) return nullptr;
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    SDL_SetRenderTarget(renderer_, screen);
    return t;
}

void Renderer::copyKept(Kept& kept, int x, int y, SDL_Color col) {
    kept.frame = frame_;
    SDL_SetTextureColorMod(kept.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(kept.texture, col.a);
    SDL_Rect d{x + kept.x, y + kept.y, kept.width, kept.height};
    if (pendingClear_ && !(kept.opaque && col.a == 255 && !SDL_RenderIsClipEnabled(renderer_)))
        clearUncovered();
    // An opaque copy replaces every pixel under it: what the clear would have put there is not
    // needed.
    if (pendingClear_) covered_.push_back(d);
    SDL_RenderCopy(renderer_, kept.texture, nullptr, &d);
}

bool Renderer::drawKeptPicture(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                               double angle, SDL_Color col, bool opaque) {
    int w = int(dst.w), h = int(dst.h), ox = 0, oy = 0, kw = w, kh = h;
    if (angle != 0) {
        // Room for the turned corners on every side.
        double c = std::abs(std::cos(angle * M_PI / 180)),
               s = std::abs(std::sin(angle * M_PI / 180));
        kw = int(std::ceil(w * c + h * s)) + 4;
        kh = int(std::ceil(w * s + h * c)) + 4;
        ox = (kw - w) / 2;
        oy = (kh - h) / 2;
    }
    if (!keeps(kw, kh)) return false;
    // A scaled copy holds its colour and alpha, so that drawing it takes SDL's fast copy or blend
    // (see-through pixels then round within 2 %, as SDL's own blends differ by that). A turned
    // copy takes them as it is drawn, exactly as SDL blends a turned picture.
    bool holdsColour = angle == 0;
    const SDL_Color white{255, 255, 255, 255}, made = holdsColour ? col : white;
    PictureKey key{tex, src.x, src.y, src.w, src.h, dst.w, dst.h, angle, rgba(made)};
    auto it = keptPictures_.find(key);
    if (it == keptPictures_.end()) {
        Kept k{nullptr, -ox, -oy, kw, kh, opaque && angle == 0};
        k.texture = drawOnTexture(kw, kh, [&] {
            // Written as they are, alpha too; the same size and centre as the direct draw, so
            // SDL scales and turns it alike.
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(tex, made.r, made.g, made.b);
            SDL_SetTextureAlphaMod(tex, made.a);
            SDL_FRect at{float(ox), float(oy), dst.w, dst.h};
            if (angle == 0)
                SDL_RenderCopyF(renderer_, tex, &src, &at);
            else
                SDL_RenderCopyExF(renderer_, tex, &src, &at, angle, nullptr, SDL_FLIP_NONE);
        });
        if (!k.texture) return false;
        SDL_SetTextureBlendMode(k.texture, k.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        it = keptPictures_.emplace(key, k).first;
    }
    // SDL places a draw at the whole pixel its float corner truncates to.
    copyKept(it->second, int(dst.x), int(dst.y), holdsColour ? white : col);
    return true;
}

void Renderer::fillTriangles(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx,
                             SDL_Color col) {
    clearUncovered();
    auto direct = [&] {
        useDrawColor(renderer_, col);
        SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(),
                           int(idx.size()));
    };
    if (!keeping_ || v.empty()) return direct();
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (auto& p : v) {
        x0 = std::min(x0, p.position.x), y0 = std::min(y0, p.position.y);
        x1 = std::max(x1, p.position.x), y1 = std::max(y1, p.position.y);
    }
    // SDL truncates coordinates towards zero: moved by whole pixels, they round alike only where
    // none is negative.
    if (x0 < 0 || y0 < 0) return direct();
    int ox = int(x0), oy = int(y0), w = int(x1) - ox + 2, h = int(y1) - oy + 2;
    if (!keeps(w, h)) return direct();
    shapeProbe_.xy.clear();
    for (auto& p : v)
        shapeProbe_.xy.insert(shapeProbe_.xy.end(),
                              {p.position.x - float(ox), p.position.y - float(oy)});
    shapeProbe_.indices = idx;
    shapeProbe_.rgba = rgba(col);
    auto it = keptShapes_.find(shapeProbe_);
    if (it == keptShapes_.end()) {
        std::vector<SDL_Vertex> moved = v;
        for (auto& p : moved) p.position.x -= float(ox), p.position.y -= float(oy);
        Kept k{nullptr, 0, 0, w, h, false};
        k.texture = drawOnTexture(w, h, [&] {
            // Colour and alpha written as they are; the copy is blended when it is drawn.
            SDL_RenderGeometry(renderer_, nullptr, moved.data(), int(moved.size()), idx.data(),
                               int(idx.size()));
        });
        if (!k.texture) return direct();
        SDL_SetTextureBlendMode(k.texture, SDL_BLENDMODE_BLEND);
        it = keptShapes_.emplace(shapeProbe_, k).first;
    }
    copyKept(it->second, ox, oy, {255, 255, 255, 255});
}

void Renderer::dropUnusedCopies() {
    auto unused = [&](auto& entry) { return entry.second.frame < frame_; };
    dropKept(keptPictures_, unused);
    dropKept(keptShapes_, unused);
}

void Renderer::destroyTexture(SDL_Texture* texture) {
    // A closed renderer took its textures with it.
    if (!texture || !renderer_) return;
    dropKept(keptPictures_, [&](auto& entry) { return entry.first.source == texture; });
    SDL_DestroyTexture(texture);
}

const CachedTexture* Renderer::texture(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.texture ? &it->second : nullptr;
    CachedTexture t;
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
        t.width = s->w;
        t.height = s->h;
        t.texture = makeTexture(s);
        if (t.texture && isOpaque(s)) opaque_.insert(t.texture);
        SDL_FreeSurface(s);
    }
    if (!t.texture) {
        // Not remembered: the file may appear later (a download).
        logMessage("cannot load image " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return &(textures_[path] = t);
}

TTF_Font* Renderer::font(const std::string& path, int pixelSize, int style) {
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_tuple(path, pixelSize, style);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) logMessage("cannot open font " + path + ": " + TTF_GetError());
    if (f && style != TTF_STYLE_NORMAL) TTF_SetFontStyle(f, style);
    fonts_[key] = f;
    return f;
}

SDL_Texture* Renderer::makeTexture(SDL_Surface* surface) {
    if (!renderer_ || !surface) return nullptr;
    // In the software renderer's own format a copy is a plain copy and a blend takes SDL's fast
    // 32-bit path.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb);
    SDL_FreeSurface(argb);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace engine
