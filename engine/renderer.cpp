#include "engine/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/blend.h"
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

// Destroys the kept copies that gone(entry) picks; bytes counts what they held.
template <class Map, class Pick>
void dropKept(Map& kept, std::size_t& bytes, Pick gone) {
    std::erase_if(kept, [&](auto& entry) {
        if (!gone(entry)) return false;
        bytes -= std::size_t(entry.second.width) * entry.second.height * 4;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

std::uint32_t rgba(SDL_Color c) {
    return std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a;
}

// A turned picture's angle in steps that move its farthest corner by a quarter of a pixel: what
// a pixel can show of it.
double roundedAngle(double degrees, int width, int height) {
    double radius = std::max(std::hypot(width, height) / 2, 1.0);
    double step = std::max(0.25 / radius, 1e-4) * 180.0 / M_PI;
    return std::round(degrees / step) * step;
}

// A look-up that missed is remembered this many frames, waiting for its second time.
constexpr std::uint64_t ASKED_FRAMES = 120;

// Whether an accelerated renderer is really software: Mesa's llvmpipe, softpipe or swrast (virtual
// machines, remote and virtual X servers). Its frames cost more than SDL's own software renderer.
bool drawsInSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6))
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    std::string s(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (s.find(soft) != std::string::npos) {
            logMessage("the window's renderer draws in software (" + s +
                       "): drawing with SDL's software renderer instead");
            return true;
        }
    return false;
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
        if (renderer_ && drawsInSoftware(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (!renderer_) {
            // The window's own pixels, handed to the X server by the changed rectangles (not
            // through a texture of an accelerated renderer).
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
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
    dropKept(keptPictures_, keptBytes_, all);
    dropKept(keptShapes_, keptBytes_, all);
    askedShapes_.clear();
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    scratchWidth_ = scratchHeight_ = 0;
    measuring_ = false;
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
    Point p0 = toPixel_.apply(0, 0),
          p1 = toPixel_.apply(content.contentWidth, content.contentHeight);
    margins_ = !(p0.x <= 0 && p0.y <= 0 && p1.x >= w && p1.y >= h);
    // The pixels SDL fills for the content area's float rectangle (it truncates each field).
    contentRect_ = margins_ ? SDL_Rect{int(float(p0.x)), int(float(p0.y)), int(float(p1.x - p0.x)),
                                       int(float(p1.y - p0.y))}
                            : SDL_Rect{0, 0, w, h};
    // Drawing reaches every pixel the content area touches, also the part of one.
    int x0 = int(std::floor(p0.x)), y0 = int(std::floor(p0.y));
    clipRect_ = margins_ ? SDL_Rect{x0, y0, int(std::ceil(p1.x)) - x0, int(std::ceil(p1.y)) - y0}
                         : SDL_Rect{0, 0, w, h};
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
    ++frame_;
    trimCopies();
    updateViewport(content);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color bg = sdlColor(background, 1);
    bg.a = 255;
    Point p0 = toPixel_.apply(0, 0),
          p1 = toPixel_.apply(content.contentWidth, content.contentHeight);
    // One clear when the content area covers the whole output; otherwise black letterbox margins.
    // The software renderer waits with it: opaque copies drawn first (a felt of tiles) leave
    // less, often nothing, to clear.
    if (!margins_) {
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
    // Nothing of the stage reaches the margins (objects parked off the content area).
    SDL_RenderSetClipRect(renderer_, &clipRect_);
}

void Renderer::endFrame() { SDL_RenderSetClipRect(renderer_, nullptr); }

void Renderer::beginPartialFrame(const ContentMetrics& content) {
    ++frame_;
    trimCopies();
    updateViewport(content);
    pendingClear_.reset();
    covered_.clear();
}

void Renderer::clearRect(const SDL_Rect& rect, const Color& background) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (margins_) {
        useDrawColor(renderer_, {0, 0, 0, 255});
        SDL_RenderFillRect(renderer_, &rect);
    }
    SDL_Rect inside;
    if (!SDL_IntersectRect(&rect, &contentRect_, &inside)) return;
    SDL_Color bg = sdlColor(background, 1);
    bg.a = 255;
    useDrawColor(renderer_, bg);
    SDL_RenderFillRect(renderer_, &inside);
}

void Renderer::setClip(const SDL_Rect* rect) {
    SDL_Rect clip = clipRect_;
    if (rect && !SDL_IntersectRect(rect, &clipRect_, &clip)) clip = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, rect || margins_ ? &clip : nullptr);
}

void Renderer::presentRects(const std::vector<SDL_Rect>& rects) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    if (window_ && !rects.empty())
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

bool Renderer::admit(double x0, double y0, double x1, double y1) {
    // Whole pixels, two to spare for SDL's truncations and the margins of kept copies.
    auto whole = [](double v) { return int(std::clamp(v, -1e6, 1e6)); };
    SDL_Rect r{whole(std::floor(x0)) - 2, whole(std::floor(y0)) - 2, 0, 0};
    r.w = whole(std::ceil(x1)) + 2 - r.x;
    r.h = whole(std::ceil(y1)) + 2 - r.y;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&r, &clip, &r)) return false;
    }
    if (!measuring_) return true;
    SDL_Rect out{0, 0, outputWidth(), outputHeight()};
    if (!SDL_IntersectRect(&r, &out, &r)) return false;
    if (measured_.w <= 0 || measured_.h <= 0)
        measured_ = r;
    else
        SDL_UnionRect(&measured_, &r, &measured_);
    return true;
}

bool Renderer::recorded(std::initializer_list<double> draw) {
    if (!measuring_) return false;
    for (double v : draw) drawn_.add(v);
    return true;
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
    Affine m = toPixel_ * toContent;
    SDL_Color col = sdlColor(c, alpha);
    if (col.a == 0) return;
    if (m.isAxisAligned()) {
        Point p0 = m.apply(local.xMin, local.yMin), p1 = m.apply(local.xMax, local.yMax);
        if (!admit(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
                   std::max(p0.y, p1.y)))
            return;
        SDL_FRect r{float(p0.x), float(p0.y), float(p1.x - p0.x), float(p1.y - p0.y)};
        if (recorded({1, r.x, r.y, r.w, r.h, double(rgba(col))})) return;
        clearUncovered();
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
    Bounds covers = transformBounds(m, local);
    if (!admit(covers.xMin, covers.yMin, covers.xMax, covers.yMax)) return;
    const double source = double(reinterpret_cast<std::uintptr_t>(tex));
    // Opaque pictures drawn fully visible need no blending (much faster on the software renderer).
    bool opaqueSource = opaque_.count(tex) > 0, opaque = col.a == 255 && opaqueSource;
    bool turned = !m.isAxisAligned();
    bool upright = std::abs(m.a * m.c + m.b * m.d) < 1e-9 && m.a * m.d - m.b * m.c > 0;
    if (!upright && keeping_ && m.a * m.d - m.b * m.c > 0) {
        // Within three quarters of a pixel of upright at the picture's corners (a caption
        // stretched in its group, its letters turned a little): drawn upright, a turned copy
        // instead of triangles, which in software cost many times more. The nearest rotation (of
        // the polar decomposition), scaled along its axes.
        double phi = std::atan2(m.b - m.c, m.a + m.d), cs = std::cos(phi), sn = std::sin(phi);
        double sx = m.a * cs + m.b * sn, sy = -m.c * sn + m.d * cs;
        Affine u{sx * cs, sx * sn, -sy * sn, sy * cs, 0, 0};
        double err = std::hypot(m.a - u.a, m.b - u.b) * local.width() / 2 +
                     std::hypot(m.c - u.c, m.d - u.d) * local.height() / 2;
        if (sx > 0 && sy > 0 && err <= 0.75) {
            double mx = (local.xMin + local.xMax) / 2, my = (local.yMin + local.yMax) / 2;
            Point centre = m.apply(mx, my);
            u.tx = centre.x - (u.a * mx + u.c * my);
            u.ty = centre.y - (u.b * mx + u.d * my);
            m = u;
            upright = true;
            turned = !m.isAxisAligned();
        }
    }
    if (turned && upright && keeping_) {
        // Turned by less than a step is not turned.
        double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
        int w = int(float(local.width() * sx)), h = int(float(local.height() * sy));
        if (roundedAngle(angle, w, h) == 0) {
            Point c = m.apply((local.xMin + local.xMax) / 2, (local.yMin + local.yMax) / 2);
            m = {sx,
                 0,
                 0,
                 sy,
                 c.x - local.width() * sx / 2 - local.xMin * sx,
                 c.y - local.height() * sy / 2 - local.yMin * sy};
            turned = false;
        }
    }
    if (!turned) {
        Point p0 = m.apply(local.xMin, local.yMin), p1 = m.apply(local.xMax, local.yMax);
        SDL_FRect d{float(p0.x), float(p0.y), float(p1.x - p0.x), float(p1.y - p0.y)};
        // A copy at the picture's own size is as cheap as it gets; a scaled one goes through a
        // copy at its drawn size.
        bool scaled = int(d.w) != s.w || int(d.h) != s.h;
        if (scaled && keeping_ && drawKeptPicture(tex, s, d, 0, col, opaqueSource)) return;
        // SDL draws a copy at the whole pixels its rectangle truncates to.
        if (recorded({2, source, double(s.x), double(s.y), double(s.w), double(s.h),
                      double(int(d.x)), double(int(d.y)), double(int(d.w)), double(int(d.h)),
                      double(rgba(col)), double(opaque)}))
            return;
        bool untinted = col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255;
        if (keeping_ && !opaque && untinted && !scaled && blendOnScreen(tex, s, d)) return;
        SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        clearUncovered();
        SDL_RenderCopyF(renderer_, tex, &s, &d);
        return;
    }
    // Turned (not skewed, not mirrored): a rotated copy, cheaper than triangles in software.
    if (upright) {
        double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        Point centre = m.apply((local.xMin + local.xMax) / 2, (local.yMin + local.yMax) / 2);
        float w = float(local.width() * sx), h = float(local.height() * sy);
        SDL_FRect d{float(centre.x) - w / 2, float(centre.y) - h / 2, w, h};
        double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
        if (keeping_ && drawKeptPicture(tex, s, d, angle, col, false)) return;
        if (recorded({3, source, double(s.x), double(s.y), double(s.w), double(s.h), d.x, d.y, d.w,
                      d.h, angle, double(rgba(col))}))
            return;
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
    if (measuring_) {
        drawn_.add(4.0), drawn_.add(source);
        for (const SDL_Vertex& p : v)
            for (double f : {p.position.x, p.position.y, p.tex_coord.x, p.tex_coord.y})
                drawn_.add(f);
        drawn_.add(double(rgba(col)));
        return;
    }
    clearUncovered();
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

bool Renderer::blendOnScreen(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst) {
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(tex, &format, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_GetRenderTarget(renderer_))
        return false;
    // What SDL has queued lands first.
    clearUncovered();
    SDL_RenderFlush(renderer_);
    SDL_Surface* screen = surface_ ? surface_ : SDL_GetWindowSurface(window_);
    if (!screen || screen->format->BytesPerPixel != 4 || screen->format->Rmask != 0x00FF0000 ||
        screen->format->Gmask != 0x0000FF00 || screen->format->Bmask != 0x000000FF ||
        SDL_MUSTLOCK(screen))
        return false;
    // Where SDL would put it: at the whole pixels its rectangle truncates to, within the clip.
    SDL_Rect to{int(dst.x), int(dst.y), src.w, src.h}, area{0, 0, screen->w, screen->h}, part;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    if (!SDL_IntersectRect(&to, &area, &part)) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    const auto* from = reinterpret_cast<const std::uint32_t*>(
        static_cast<const Uint8*>(pixels) + std::ptrdiff_t(src.y + part.y - to.y) * pitch +
        (src.x + part.x - to.x) * 4);
    auto* onto = reinterpret_cast<std::uint32_t*>(
        static_cast<Uint8*>(screen->pixels) + std::ptrdiff_t(part.y) * screen->pitch + part.x * 4);
    blendPixels(from, pitch, onto, screen->pitch, part.w, part.h);
    SDL_UnlockTexture(tex);
    return true;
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
    bool replaces = kept.opaque && col.a == 255;
    SDL_SetTextureBlendMode(kept.texture, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(kept.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(kept.texture, col.a);
    SDL_Rect d{x + kept.x, y + kept.y, kept.width, kept.height};
    if (pendingClear_ && !(replaces && !SDL_RenderIsClipEnabled(renderer_))) clearUncovered();
    // An opaque copy replaces every pixel under it: what the clear would have put there is not
    // needed.
    if (pendingClear_) covered_.push_back(d);
    SDL_RenderCopy(renderer_, kept.texture, nullptr, &d);
}

template <class Key>
bool Renderer::askedBefore(std::map<Key, std::uint64_t>& asked, const Key& key) {
    auto [it, fresh] = asked.try_emplace(key, frame_);
    if (fresh) return false;
    asked.erase(it);
    return true;
}

SDL_Texture* Renderer::drawOnScratch(int width, int height, const std::function<void()>& draw) {
    if (width > scratchWidth_ || height > scratchHeight_) {
        int w = std::max(width, scratchWidth_), h = std::max(height, scratchHeight_);
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) return nullptr;
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratch_ = t;
        scratchWidth_ = w;
        scratchHeight_ = h;
    }
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, scratch_) != 0) return nullptr;
    SDL_Rect area{0, 0, width, height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &area);
    draw();
    SDL_SetRenderTarget(renderer_, screen);
    return scratch_;
}

bool Renderer::drawKeptPicture(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                               double angle, SDL_Color col, bool opaque) {
    // SDL truncates a drawn rectangle's fields: the whole pixels are what shows.
    int w = int(dst.w), h = int(dst.h);
    if (w <= 0 || h <= 0) return true;  // SDL draws nothing either
    int ox = 0, oy = 0, kw = w, kh = h;
    if (angle != 0) {
        angle = roundedAngle(angle, w, h);
        // Room for the turned corners on every side.
        double c = std::abs(std::cos(angle * M_PI / 180)),
               s = std::abs(std::sin(angle * M_PI / 180));
        kw = int(std::ceil(w * c + h * s)) + 4;
        kh = int(std::ceil(w * s + h * c)) + 4;
        ox = (kw - w) / 2;
        oy = (kh - h) / 2;
    }
    if (!keeps(kw, kh)) return false;
    // The copy holds the picture's tint and alpha, so that drawing it takes SDL's fast copy or
    // blend.
    auto draw = [&] {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        // Of the key's own size, so that one key always makes the same pixels.
        SDL_FRect at{float(ox), float(oy), float(w), float(h)};
        if (angle == 0)
            SDL_RenderCopyF(renderer_, tex, &src, &at);
        else
            SDL_RenderCopyExF(renderer_, tex, &src, &at, angle, nullptr, SDL_FLIP_NONE);
    };
    // SDL places a draw at the whole pixel its float corner truncates to.
    int x = int(dst.x), y = int(dst.y);
    PictureKey key{tex, src.x, src.y, src.w, src.h, w, h, angle, rgba(col)};
    const SDL_Color white{255, 255, 255, 255};
    bool replaces = opaque && angle == 0 && col.a == 255;
    // Whichever way it comes, the copy is the key's pixels at that corner.
    if (recorded({5, double(reinterpret_cast<std::uintptr_t>(tex)), double(src.x), double(src.y),
                  double(src.w), double(src.h), double(w), double(h), angle, double(key.rgba),
                  double(x), double(y), double(replaces)}))
        return true;
    // Kept from the first time: a wobbling letter comes back to the sizes and angles it took,
    // and making the copy costs what drawing it through the scratch texture costs.
    auto it = keptPictures_.find(key);
    if (it == keptPictures_.end()) {
        Kept k{nullptr, -ox, -oy, kw, kh, replaces};
        k.texture = drawOnTexture(kw, kh, draw);
        if (k.texture) {
            keptBytes_ += std::size_t(kw) * kh * 4;
            it = keptPictures_.emplace(key, k).first;
        }
    }
    if (it != keptPictures_.end()) {
        copyKept(it->second, x, y, white);
        return true;
    }
    // No texture for a copy of its own: through the scratch texture, the same pixels.
    SDL_Texture* t = drawOnScratch(kw, kh, draw);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_Rect from{0, 0, kw, kh}, to{x - ox, y - oy, kw, kh};
    clearUncovered();
    SDL_RenderCopy(renderer_, t, &from, &to);
    return true;
}

void Renderer::fillTriangles(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx,
                             SDL_Color col) {
    if (v.empty()) return;
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (auto& p : v) {
        x0 = std::min(x0, p.position.x), y0 = std::min(y0, p.position.y);
        x1 = std::max(x1, p.position.x), y1 = std::max(y1, p.position.y);
    }
    if (!admit(x0, y0, x1, y1)) return;
    if (measuring_) {
        drawn_.add(6.0);
        for (const SDL_Vertex& p : v) drawn_.add(p.position.x), drawn_.add(p.position.y);
        for (int i : idx) drawn_.add(double(i));
        drawn_.add(double(rgba(col)));
        return;
    }
    clearUncovered();
    auto direct = [&] {
        useDrawColor(renderer_, col);
        SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(),
                           int(idx.size()));
    };
    if (!keeping_) return direct();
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
        // A shape asked for the first time (one that changes every frame) is filled directly.
        if (!askedBefore(askedShapes_, shapeProbe_)) return direct();
        std::vector<SDL_Vertex> moved = v;
        for (auto& p : moved) p.position.x -= float(ox), p.position.y -= float(oy);
        Kept k{nullptr, 0, 0, w, h, false};
        k.texture = drawOnTexture(w, h, [&] {
            // Colour and alpha written as they are; the copy is blended when it is drawn.
            SDL_RenderGeometry(renderer_, nullptr, moved.data(), int(moved.size()), idx.data(),
                               int(idx.size()));
        });
        if (!k.texture) return direct();
        keptBytes_ += std::size_t(w) * h * 4;
        it = keptShapes_.emplace(shapeProbe_, k).first;
    }
    copyKept(it->second, ox, oy, {255, 255, 255, 255});
}

void Renderer::trimCopies() {
    if (frame_ % 32 == 0) {
        auto stale = [&](auto& entry) { return entry.second + ASKED_FRAMES < frame_; };
        std::erase_if(askedShapes_, stale);
    }
    // Several screens' worth: a menu's wobbling letters at each size and angle they take (about
    // four screens), the cards and chips of a table.
    std::size_t budget =
        std::max<std::size_t>(16u << 20, std::size_t(outputWidth()) * outputHeight() * 4 * 12);
    if (keptBytes_ <= budget) return;
    std::vector<std::pair<std::uint64_t, std::size_t>> uses;
    auto bytesOf = [](const Kept& k) { return std::size_t(k.width) * k.height * 4; };
    for (auto& [k, kept] : keptPictures_) uses.push_back({kept.frame, bytesOf(kept)});
    for (auto& [k, kept] : keptShapes_) uses.push_back({kept.frame, bytesOf(kept)});
    std::sort(uses.begin(), uses.end());
    // Down to three quarters of the budget, the least recently used first.
    std::size_t bytes = keptBytes_;
    std::uint64_t before = 0;
    for (auto& [frame, size] : uses) {
        if (bytes <= budget / 4 * 3) break;
        bytes -= size;
        before = frame + 1;
    }
    auto old = [&](auto& entry) { return entry.second.frame < before; };
    dropKept(keptPictures_, keptBytes_, old);
    dropKept(keptShapes_, keptBytes_, old);
}

void Renderer::destroyTexture(SDL_Texture* texture) {
    // A closed renderer took its textures with it.
    if (!texture || !renderer_) return;
    dropKept(keptPictures_, keptBytes_, [&](auto& entry) { return entry.first.source == texture; });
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
