// The renderer's own blending of see-through pixels must put on the screen what SDL's software
// blitter puts there: every alpha over varied colours, rows that do not fill a group of four,
// onto a screen with an alpha channel and onto one without; and a picture so drawn must land
// where SDL would put it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/blend.h"
#include "engine/display.h"
#include "engine/renderer.h"
#include "support/harness.h"

namespace {

struct Case {
    const char* name;
    Uint32 screenFormat;
    int width;  // pixels a row: a row's tail is blended one pixel at a time
};

class Blend : public testing::TestWithParam<Case> {};

// The same pixels, one copy blended by SDL and one by the renderer.
TEST_P(Blend, EqualsSdlsBlitterPixelForPixel) {
    const Case& c = GetParam();
    const int rows = 256 * 3 / c.width + 1;
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormat(0, c.width, rows, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, c.width, rows, 32, c.screenFormat);
    SDL_Surface* byUs = SDL_CreateRGBSurfaceWithFormat(0, c.width, rows, 32, c.screenFormat);
    ASSERT_TRUE(src && bySdl && byUs);
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < c.width; ++x) {
            int i = y * c.width + x;
            // Every alpha three times over, then runs of see-through pixels.
            std::uint32_t alpha = i < 256 * 3 ? std::uint32_t(i % 256) : 0;
            std::uint32_t colour = i % 7 == 0 ? 0xFFFFFF : i % 7 == 1 ? 0 : next() & 0xFFFFFF;
            static_cast<Uint32*>(src->pixels)[y * src->pitch / 4 + x] = alpha << 24 | colour;
            Uint32 under = next();
            static_cast<Uint32*>(bySdl->pixels)[y * bySdl->pitch / 4 + x] = under;
            static_cast<Uint32*>(byUs->pixels)[y * byUs->pitch / 4 + x] = under;
        }
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(src, nullptr, bySdl, nullptr), 0) << SDL_GetError();
    engine::blendPixels(static_cast<const std::uint32_t*>(src->pixels), src->pitch,
                        static_cast<std::uint32_t*>(byUs->pixels), byUs->pitch, c.width, rows);
    int differ = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < c.width; ++x) {
            Uint32 want = static_cast<Uint32*>(bySdl->pixels)[y * bySdl->pitch / 4 + x];
            Uint32 got = static_cast<Uint32*>(byUs->pixels)[y * byUs->pitch / 4 + x];
            Uint32 s = static_cast<Uint32*>(src->pixels)[y * src->pitch / 4 + x];
            if (want != got && ++differ <= 5)
                ADD_FAILURE() << std::hex << "at (" << x << ", " << y << ") source " << s
                              << ": SDL " << want << ", ours " << got;
        }
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(byUs);
}

INSTANTIATE_TEST_SUITE_P(Screens, Blend,
                         testing::Values(Case{"WithAlpha", SDL_PIXELFORMAT_ARGB8888, 64},
                                         Case{"WithAlphaAndATail", SDL_PIXELFORMAT_ARGB8888, 7},
                                         Case{"WithoutAlpha", SDL_PIXELFORMAT_RGB888, 64},
                                         Case{"WithoutAlphaAndATail", SDL_PIXELFORMAT_RGB888, 13},
                                         Case{"OnePixelARow", SDL_PIXELFORMAT_ARGB8888, 1}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace

// On the screen: a see-through picture drawn by the renderer lands on the pixels SDL would put
// it on, cut by the clip and the screen's edges the same way.
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Placement {
    const char* name;
    float x, y;     // the picture's top left, in output pixels
    SDL_Rect clip;  // w 0: none
};

class BlendOnScreen : public testing::TestWithParam<Placement> {};

TEST_P(BlendOnScreen, LandsWhereSdlPutsIt) {
    const Placement& p = GetParam();
    harness::Harness h({.width = 1138, .height = 640});
    engine::display::render();
    engine::Renderer& r = engine::renderer();
    SDL_Renderer* sdl = r.sdl();
    const int w = 300, hgt = 200;
    SDL_Texture* picture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, hgt);
    SDL_Texture* under = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           r.outputWidth(), r.outputHeight());
    ASSERT_TRUE(picture && under) << SDL_GetError();
    std::vector<Uint32> pixels(std::size_t(w) * hgt),
        noise(std::size_t(r.outputWidth()) * r.outputHeight());
    std::uint32_t seed = 99;
    for (Uint32& v : noise) v = (seed = seed * 1664525u + 1013904223u) | 0xFF000000;
    for (int i = 0; i < w * hgt; ++i)
        pixels[i] = Uint32(i % 256) << 24 | ((seed = seed * 1664525u + 1013904223u) & 0xFFFFFF);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
    SDL_UpdateTexture(under, nullptr, noise.data(), r.outputWidth() * 4);
    auto screen = [&] {
        SDL_Rect all{0, 0, r.outputWidth(), r.outputHeight()};
        return Surface(r.readPixels(all), SDL_FreeSurface);
    };
    auto drawUnder = [&] {
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, under, nullptr, nullptr);
    };
    const SDL_Rect* clip = p.clip.w > 0 ? &p.clip : nullptr;
    // By the renderer, placed in content units that land on the output pixels asked for.
    drawUnder();
    r.setClip(clip);
    engine::Affine toContent =
        r.contentToPixel().inverse() * engine::Affine{1, 0, 0, 1, double(p.x), double(p.y)};
    r.drawTexture(picture, nullptr, toContent, {0, 0, double(w), double(hgt)}, {1, 1, 1, 1}, 1);
    Surface ours = screen();
    // By SDL.
    drawUnder();
    SDL_RenderSetClipRect(sdl, clip);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_FRect d{p.x, p.y, float(w), float(hgt)};
    SDL_RenderCopyF(sdl, picture, nullptr, &d);
    Surface sdls = screen();
    ASSERT_TRUE(ours && sdls);
    long differ = 0;
    for (int y = 0; y < ours->h; ++y)
        for (int x = 0; x < ours->w; ++x)
            if (static_cast<Uint32*>(ours->pixels)[y * ours->pitch / 4 + x] !=
                    static_cast<Uint32*>(sdls->pixels)[y * sdls->pitch / 4 + x] &&
                differ++ == 0)
                ADD_FAILURE() << "first difference at (" << x << ", " << y << ")";
    EXPECT_EQ(differ, 0);
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(under);
}

INSTANTIATE_TEST_SUITE_P(Places, BlendOnScreen,
                         testing::Values(Placement{"Inside", 100, 50, {}},
                                         Placement{"BetweenPixels", 100.7f, 50.4f, {}},
                                         Placement{"OverTheTopLeftEdge", -120.5f, -60.25f, {}},
                                         Placement{"OverTheBottomRightEdge", 1000.5f, 520, {}},
                                         Placement{"Clipped", 100, 50, {150, 80, 101, 57}},
                                         Placement{"ClippedAway", 100, 50, {600, 400, 50, 50}}),
                         [](const testing::TestParamInfo<Placement>& info) {
                             return info.param.name;
                         });

}  // namespace
