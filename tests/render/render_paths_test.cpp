// The renderer's shortcuts must not show: texts take a new colour at the next frame, opaque
// pictures still blend when faded or turned, a turned picture reaching in from off screen still
// draws its visible part, and no frame keeps pixels of the one before.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "engine/display.h"
#include "engine/files.h"
#include "support/harness.h"

using namespace engine;
using harness::Harness;

namespace {
// Signed ints rather than bytes, so that Shot::at can answer -1 for a place outside the capture
// and near can subtract without wrapping.
struct Rgb {
    int r, g, b;
};

// Each channel is judged by itself. The default of 6 absorbs rounding and blending differences: a
// wanted 128 accepts 122 to 134, so half of 255 passes whether it is drawn as 127 or 128.
bool near(Rgb p, Rgb want, int tolerance = 6) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}

// Lets the test macros print a colour in a failure message. It has to stay in Rgb's own namespace
// to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, Rgb p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// The screen as drawn now, read back in output pixels.
class Shot {
public:
    // The tests change objects and then take a Shot without rendering themselves, so they rely on
    // captureScreen showing the present state. Every Shot writes the same file, but the pixels are
    // held in memory, so an earlier Shot keeps its own picture. The checks are EXPECTs because a
    // constructor cannot use the fatal ASSERT macros.
    Shot() {
        std::string path = *pathFor(Folder::Temporary, "shot.png");
        EXPECT_TRUE(display::captureScreen(path));
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            // One fixed pixel format, whatever the PNG loads as, because at() takes the channels
            // out by shifting.
            argb_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
        }
        EXPECT_TRUE(argb_) << "the capture cannot be read";
    }
    // SDL_FreeSurface accepts null, so a failed capture needs no check here. Copying is deleted
    // because two Shots holding one surface would free it twice.
    ~Shot() { SDL_FreeSurface(argb_); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    int width() const { return argb_ ? argb_->w : 0; }
    int height() const { return argb_ ? argb_->h : 0; }
    Rgb at(int x, int y) const {
        if (!argb_ || x < 0 || y < 0 || x >= argb_->w || y >= argb_->h) return {-1, -1, -1};
        // The pitch is in bytes and may include padding, so a row is pitch / 4 pixels long, not
        // necessarily the width.
        Uint32 v = static_cast<const Uint32*>(argb_->pixels)[y * (argb_->pitch / 4) + x];
        return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)};
    }
    // The strongest pixel inside the bounds (a glyph's solid middle).
    Rgb brightestIn(const Bounds& b) const {
        // The search starts from black and needs a strictly greater sum, so empty bounds give
        // black and places off the screen, which sum to -3, never win. The bounds are content
        // units used directly as pixels, which suits the 1138 x 640 screen of the callers. They
        // also use a black background, since a bright one could outshine the object.
        Rgb best{0, 0, 0};
        for (int y = int(b.yMin); y < int(b.yMax); ++y)
            for (int x = int(b.xMin); x < int(b.xMax); ++x) {
                Rgb p = at(x, y);
                if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
            }
        return best;
    }

private:
    SDL_Surface* argb_ = nullptr;
};

// A 100 x 140 picture of one colour; alpha below 255 makes every pixel see-through.
std::string writePicture(const char* name, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return harness::writePicture(name, 100, 140, {r, g, b, a});
}
}  // namespace

// One text object goes through all the steps, so each change meets a text already drawn in the
// previous colour.
TEST(RenderPaths, ATextTakesANewColourAtTheNextFrame) {
    Harness h({.width = 1138, .height = 640});
    display::setBackground(0, 0, 0);
    auto text = display::newText(nullptr, {.text = "MMMM", .x = 400, .y = 300, .fontSize = 80});
    text->setFillColor(1, 0, 0);
    EXPECT_TRUE(near(Shot().brightestIn(text->contentBounds()), {255, 0, 0})) << "red as made";

    text->setFillColor(0, 0, 1);
    EXPECT_TRUE(near(Shot().brightestIn(text->contentBounds()), {0, 0, 255}))
        << "through setFillColor";

    // Written straight to the field, with no setter called, so the change has to be noticed when
    // the text is drawn.
    text->fill = {0, 1, 0, 1};
    EXPECT_TRUE(near(Shot().brightestIn(text->contentBounds()), {0, 255, 0}))
        << "through the field";

    text->fill.a = 0.5;
    EXPECT_TRUE(near(Shot().brightestIn(text->contentBounds()), {0, 128, 0}))
        << "the fill's alpha fades it";

    // The fill is made solid again first, so that only the object's alpha is measured: with both
    // at 0.5 the green would be about 64 instead of 128.
    text->fill.a = 1;
    text->alpha = 0.5;
    EXPECT_TRUE(near(Shot().brightestIn(text->contentBounds()), {0, 128, 0}))
        << "the object's alpha fades it";

    text->alpha = 1;
    text->setText("WWWW");
    EXPECT_TRUE(near(Shot().brightestIn(text->contentBounds()), {0, 255, 0}))
        << "a new string keeps the colour";
}

TEST(RenderPaths, PicturesBlendWheneverTheyAreFadedSeeThroughOrTurned) {
    struct Case {
        const char* what;
        Uint8 alpha;  // of the picture's pixels
        double objectAlpha;
        Color tint;
        double rotation;
        // What the middle pixel must be over the red background. An opaque blue picture at alpha
        // 0.5 gives half of each, (128, 0, 128); pixels of alpha 128 let 127/255 of the red
        // through, (127, 0, 128); a tint of 0.5 with alpha 1 only darkens the blue, (0, 0, 128).
        Rgb centre;
    };
    const Case cases[] = {
        {"opaque", 255, 1, {1, 1, 1, 1}, 0, {0, 0, 255}},
        {"opaque, faded", 255, 0.5, {1, 1, 1, 1}, 0, {128, 0, 128}},
        {"opaque, tint half see-through", 255, 1, {1, 1, 1, 0.5}, 0, {128, 0, 128}},
        {"see-through pixels", 128, 1, {1, 1, 1, 1}, 0, {127, 0, 128}},
        {"opaque, tinted", 255, 1, {0.5, 0.5, 0.5, 1}, 0, {0, 0, 128}},
        {"opaque, turned", 255, 1, {1, 1, 1, 1}, 30, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h({.width = 1138, .height = 640});
        // Red shares no channel with the blue picture, so the red read back tells how much of the
        // background shows through.
        display::setBackground(1, 0, 0);
        std::string file = writePicture("picture.png", 0, 0, 255, c.alpha);
        auto img = display::newImage(nullptr, file, 300, 300, Folder::Documents);
        ASSERT_TRUE(img->isLoaded());
        img->alpha = c.objectAlpha;
        img->fill = c.tint;
        img->rotation = c.rotation;
        Shot shot;
        EXPECT_TRUE(near(shot.at(300, 300), c.centre)) << shot.at(300, 300);
        // Just inside the unturned picture's top-left corner: the picture, or the felt beside a
        // turned one.
        Rgb corner = shot.at(253, 232);
        // The unturned picture spans 250 to 350 across and 230 to 370 down, so (253, 232) is
        // inside it. Turned by 30 degrees, that pixel lies about 75 from the centre along the
        // picture's width, or 82 along its height if turned the other way, beyond the half sizes
        // of 50 and 70.
        if (c.rotation != 0)
            EXPECT_TRUE(near(corner, {255, 0, 0}))
                << "the turned corners are see-through " << corner;
        else
            EXPECT_TRUE(near(corner, c.centre)) << corner;
    }
}

TEST(RenderPaths, ATurnedPictureReachingInFromOffScreenDrawsItsVisiblePart) {
    Harness h({.width = 1138, .height = 640});
    display::setBackground(1, 0, 0);
    std::string file = writePicture("picture.png", 0, 0, 255, 255);
    // Both pictures have their centre off the screen, this one at x -40 and the other at y 700.
    // Pixel (5, 300) is 45 right of this centre, which after the turn is about 42 across and 15
    // along the height, inside the half sizes of 50 and 70.
    auto left = display::newImage(nullptr, file, -40, 300, Folder::Documents);
    left->rotation = 20;
    auto below = display::newImage(nullptr, file, 600, 700, Folder::Documents);
    below->rotation = -20;
    Shot shot;
    EXPECT_TRUE(near(shot.at(5, 300), {0, 0, 255})) << shot.at(5, 300);
    EXPECT_TRUE(near(shot.at(600, 635), {0, 0, 255})) << shot.at(600, 635);
}

TEST(RenderPaths, NoFrameKeepsThePixelsOfTheOneBefore) {
    // 1138 x 640 is covered exactly by the content area; at 1280 x 720 the content area falls a
    // fraction of a pixel short, and the last row is margin.
    for (auto [w, h] : {std::pair{1138, 640}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Harness harness({.width = w, .height = h});
        display::setBackground(0, 0, 1);
        Bounds sb = display::screenBounds();
        // The rect is centred on the screen and 20 larger each way, so it passes every edge by 10
        // and colours the margin row too.
        auto cover = display::newRect(nullptr, (sb.xMin + sb.xMax) / 2, (sb.yMin + sb.yMax) / 2,
                                      sb.width() + 20, sb.height() + 20);
        cover->setFillColor(1, 0, 0);
        {
            Shot shot;
            ASSERT_EQ(shot.width(), w);
            EXPECT_TRUE(near(shot.at(w / 2, h - 1), {255, 0, 0}))
                << "the rect reaches the last row";
        }
        // With the rect gone, nothing but the next frame's own clearing can take its red off the
        // screen, in the content area and in the margin alike.
        cover->removeSelf();
        Shot shot;
        // At 720 rows the last one is margin and must return to black; at 640 it belongs to the
        // content area and shows the blue background.
        Rgb margin = h == 720 ? Rgb{0, 0, 0} : Rgb{0, 0, 255};
        EXPECT_TRUE(near(shot.at(w / 2, h - 1), margin)) << shot.at(w / 2, h - 1);
        EXPECT_TRUE(near(shot.at(0, 0), {0, 0, 255})) << shot.at(0, 0);
        EXPECT_TRUE(near(shot.at(w - 1, h / 2), {0, 0, 255})) << shot.at(w - 1, h / 2);
    }
}

TEST(RenderPaths, AKeptCopyNeverShowsWhatWasDrawnBefore) {
    // Scaled and turned pictures and shapes are kept between frames; whatever changes them is
    // drawn at the next frame. A text's new colour is a new texture, which may take the old
    // one's address.
    struct Case {
        const char* what;
        std::function<ObjectPtr()> build;
        std::function<void(DisplayObject&)> change;
        Rgb before, after;
        std::optional<Point> at;  // the pixel looked at; else the strongest in the bounds
    };
    // Runs inside build, so the file is written after the case's own Harness has been made.
    auto picture = [] { return writePicture("picture.png", 0, 0, 255, 255); };
    const Case cases[] = {
        {"a turned text's colour",
         [] {
             auto t =
                 display::newText(nullptr, {.text = "MMMM", .x = 400, .y = 300, .fontSize = 80});
             t->setFillColor(1, 0, 0);
             t->rotation = 10;
             return t;
         },
         [](DisplayObject& o) { o.setFillColor(0, 1, 0); },
         {255, 0, 0},
         {0, 255, 0}},
        {"a scaled picture's tint",
         [&] {
             // The picture is 100 x 140, so 150 x 210 draws it at one and a half times its size.
             auto img = display::newImageRect(nullptr, picture(), 150, 210, Folder::Documents);
             img->x = 400, img->y = 300;
             return img;
         },
         [](DisplayObject& o) { o.setFillColor(0, 0, 0.5); },
         {0, 0, 255},
         {0, 0, 128}},
        {"a turned picture's angle",
         [&] {
             auto img = display::newImage(nullptr, picture(), 400, 300, Folder::Documents);
             img->rotation = 10;
             return img;
         },
         // Past the corner of the picture turned by 10 degrees, inside it turned on its side.
         [](DisplayObject& o) { o.rotation = 90; },
         {0, 0, 0},
         {0, 0, 255},
         Point{465, 300}},
        {"a sheet frame",
         [] {
             // A blue picture with a green border 20 wide. Frame 1 is cut from the corner and is
             // all green, frame 2 starts at (40, 40) and is all blue; frames count from 1.
             harness::writePicture("sheet.png", 100, 140, {0, 0, 255}, 20, {0, 255, 0});
             auto sheet = display::newImageSheet(
                 "sheet.png", {.frames = {{0, 0, 20, 20}, {40, 40, 20, 20}}}, Folder::Documents);
             auto img = display::newImageRect(nullptr, sheet, 1, 200, 200);
             img->x = 400, img->y = 300;
             return img;
         },
         [](DisplayObject& o) { static_cast<Image&>(o).setFrame(2); },
         {0, 255, 0},
         {0, 0, 255}},
        {"a rounded rect's colour",
         [] {
             auto r = display::newRoundedRect(nullptr, 400, 300, 200, 120, 20);
             r->setFillColor(1, 1, 0);
             return r;
         },
         [](DisplayObject& o) { o.setFillColor(0, 1, 1); },
         {255, 255, 0},
         {0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h({.width = 1138, .height = 640});
        display::setBackground(0, 0, 0);
        ObjectPtr o = c.build();
        auto look = [&] {
            Shot shot;
            return c.at ? shot.at(int(c.at->x), int(c.at->y))
                        : shot.brightestIn(o->contentBounds());
        };
        // This look is also what draws the object once and gives the renderer something to keep.
        // Without it the changed object would be drawn for the first time and the case would prove
        // nothing.
        Rgb before = look();
        EXPECT_TRUE(near(before, c.before)) << before;
        c.change(*o);
        Rgb after = look();
        EXPECT_TRUE(near(after, c.after)) << after;
    }
}
