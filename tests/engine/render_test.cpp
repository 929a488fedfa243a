// What the renderer draws headless, read back from the captured PNG.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display.h"
#include "engine/files.h"
#include "support/harness.h"

using namespace engine;
using harness::Harness;

namespace {
// A 60 x 90 "card": white with a red border.
std::string writeCardImage() {
    // The 4-pixel border matters later: drawn at 120 x 180 the picture doubles in size, so the
    // border becomes 8 content units wide.
    return harness::writePicture("card.png", 60, 90, {255, 255, 255}, 4, {200, 0, 0});
}

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(SDL_Surface* s, double contentX, double contentY) {
    // Image pixels per content unit, so callers can give the same coordinates that they placed
    // objects with.
    double k = s->w / display::contentWidth();
    int x = int(contentX * k), y = int(contentY * k);
    // The surface must have 4 bytes per pixel. A row can be longer than its visible width, so the
    // row step comes from pitch, in bytes, divided by 4, and not from w.
    Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}
}  // namespace

TEST(Render, ACapturedFrameShowsRectsTextAndAnImage) {
    // A felt-green content area with a rotated red rect, a blue rounded box, a circle, a line,
    // two cards (one tinted) and a text: saved as captures/render_scene.png for a look.
    Harness h({.width = 1920, .height = 1080});
    display::setBackground(0.05, 0.35, 0.15);
    auto rect = display::newRect(nullptr, 200, 160, 200, 100);
    rect->setFillColor(1, 0, 0);
    // The rect turns about its centre, so the pixel checked there stays red at any angle.
    rect->rotation = 15;
    auto box = display::newRoundedRect(nullptr, 560, 160, 240, 120, 24);
    box->setFillColor(0.1, 0.2, 0.9);
    box->strokeWidth = 4;
    box->setStrokeColor(1, 1, 1);
    auto circle = display::newCircle(nullptr, 900, 160, 70);
    circle->setFillColor(1, 0.85, 0);
    auto line = display::newLine(nullptr, {{80, 330}, {400, 300}, {700, 350}, {1060, 310}});
    line->strokeWidth = 6;
    line->setStrokeColor(1, 1, 0, 0.6);
    std::string card = writeCardImage();
    // The card file is looked up in the Documents folder, so writeCardImage has to have put it
    // there first.
    auto img = display::newImageRect(nullptr, card, 120, 180, Folder::Documents);
    img->x = 200;
    img->y = 480;
    ASSERT_TRUE(img->isLoaded());
    auto tinted = display::newImageRect(nullptr, card, 120, 180, Folder::Documents);
    tinted->x = 360;
    tinted->y = 480;
    tinted->rotation = -10;
    // The fill colour multiplies the picture: white 255 times 0.5, 1 and 0.5 gives the 128, 255,
    // 128 expected below.
    tinted->setFillColor(0.5, 1, 0.5);
    auto text = display::newText(
        nullptr, {.text = "Blackjack pays 3 to 2", .x = 800, .y = 470, .fontSize = 48});
    text->setFillColor(1, 1, 1);
    auto wrapped = display::newText(nullptr, {.text = "Dealer must draw to 16 and stand on all 17s",
                                              .x = 800,
                                              .y = 570,
                                              .width = 420,
                                              .fontSize = 30,
                                              .align = TextAlign::Center});
    wrapped->setFillColor(1, 0.9, 0.3);

    std::string path = h.capture("render_scene.png");
    ASSERT_FALSE(path.empty());
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_TRUE(shot);
    // pixelAt reads whole 32-bit values, and a loaded PNG may have another layout. The conversion
    // makes a new surface, so the loaded one can be freed at once.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    EXPECT_EQ(rgb->w, 1920) << "full resolution";
    EXPECT_EQ(rgb->h, 1080);

    // A channel may be off by up to 29, which leaves room for rounding and smoothing but still
    // tells the scene's colours apart.
    auto near = [](Rgb p, int r, int g, int b) {
        return std::abs(p.r - r) < 30 && std::abs(p.g - g) < 30 && std::abs(p.b - b) < 30;
    };
    EXPECT_TRUE(near(pixelAt(rgb, 200, 160), 255, 0, 0)) << "the rect";
    EXPECT_TRUE(near(pixelAt(rgb, 560, 160), 26, 51, 230)) << "the rounded box";
    EXPECT_TRUE(near(pixelAt(rgb, 900, 160), 255, 217, 0)) << "the circle";
    EXPECT_TRUE(near(pixelAt(rgb, 200, 480), 255, 255, 255)) << "the card's face";
    // The card is centred on (200, 480), so its corner is at (140, 390). This point lies 2 units
    // inside that corner, well within the 8-unit border.
    EXPECT_TRUE(near(pixelAt(rgb, 142, 392), 200, 0, 0)) << "the card's border";
    EXPECT_TRUE(near(pixelAt(rgb, 360, 480), 128, 255, 128)) << "the tinted card";
    // The background's 0.05, 0.35 and 0.15 times 255 give about 13, 89 and 38.
    EXPECT_TRUE(near(pixelAt(rgb, 1000, 620), 13, 89, 38)) << "the felt";
    // Somewhere inside the text's box is a white glyph pixel.
    Bounds tb = text->contentBounds();
    bool glyph = false;
    // Walks along the text's middle row one content unit at a time and stops at the first
    // near-white pixel. The dark green behind the text cannot pass for white, so a hit must be a
    // glyph.
    for (double x = tb.xMin; x < tb.xMax && !glyph; x += 1)
        glyph = near(pixelAt(rgb, x, text->y), 255, 255, 255);
    EXPECT_TRUE(glyph) << "the text";
    SDL_FreeSurface(rgb);
}

TEST(Render, CapturesAnObjectsBoundsAsJpeg) {
    Harness h;
    auto r = display::newRect(nullptr, 300, 200, 100, 50);
    r->setFillColor(0, 0, 1);
    std::string path = *pathFor(Folder::Temporary, "moment.jpg");
    ASSERT_TRUE(display::captureObject(*r, path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_TRUE(s);
    double k = display::metrics().scale;
    // Only the object's own 100 x 50 box is saved, at screen scale. The 2 pixels of tolerance
    // allow for edges that fall between pixels.
    EXPECT_NEAR(s->w, 100 * k, 2);
    EXPECT_NEAR(s->h, 50 * k, 2);
    SDL_FreeSurface(s);
    // The ending of the path picks the format, and an ending that is not supported makes the
    // capture return false.
    EXPECT_FALSE(display::captureScreen(*pathFor(Folder::Temporary, "shot.gif"))) << "unknown type";
}
