// Hand-made resource files: every glyph and theme rectangle lies inside its page or sheet, or its
// entry is refused with a log line; numbers that would overflow the arithmetic on them never
// reach it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/bitmap_text.h"
#include "engine/files.h"
#include "engine/widget.h"
#include "support/harness.h"

namespace {

using namespace engine;

// A descriptor of a 64 x 64 page with one glyph of the given fields.
std::string descriptor(const std::string& glyph, const std::string& page = "64") {
    return "common lineHeight=10 base=8 scaleW=" + page + " scaleH=" + page +
           "\npage id=0 file=\"page.png\"\nchar id=65 " + glyph + "\n";
}

TEST(ResourceFiles, AGlyphOffItsPageOrWithOverflowingNumbersRefusesTheDescriptor) {
    const struct {
        const char* what;
        std::string glyph;
    } refused[] = {
        {"x past the end of int",
         "x=2147483600 y=0 width=100 height=10 xoffset=0 yoffset=0 xadvance=10"},
        {"a negative x", "x=-8 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10"},
        {"a negative y", "x=0 y=-1 width=10 height=5 xoffset=0 yoffset=0 xadvance=10"},
        {"a huge height", "x=0 y=10 width=10 height=2147483647 xoffset=0 yoffset=0 xadvance=10"},
        {"one pixel off the page", "x=55 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10"},
        {"a huge y offset", "x=0 y=0 width=10 height=10 xoffset=0 yoffset=2147483647 xadvance=10"},
        {"a huge advance", "x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=-2147483648"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(parseBMFont(descriptor(c.glyph), &why));
        EXPECT_NE(why.find("glyph 65"), std::string::npos) << why;
    }
    std::string why;
    EXPECT_FALSE(parseBMFont(
        descriptor("x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4", "-64"), &why));
    EXPECT_FALSE(why.empty());
    // Up to the page's far corner is inside.
    auto corner =
        parseBMFont(descriptor("x=54 y=54 width=10 height=10 xoffset=-3 yoffset=2 xadvance=11"));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->glyphs.at(0).cell.x, 54);
}

// The documents folder stands in for the resource folder, so a test can write what it loads.
class HandMadeResources : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<harness::Harness>(
            harness::HarnessOptions{.width = 960, .height = 640});
        files::configureFolders({h->documentsDir(), h->temporaryDir(), h->documentsDir()});
    }
    void TearDown() override { h.reset(); }
    void write(const std::string& name, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(h->documentsDir()) / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    void picture(const std::string& name, int side) {
        write(name, "");
        harness::writePicture(name, side, side, {200, 200, 200});
    }
    std::unique_ptr<harness::Harness> h;
};

TEST_F(HandMadeResources, ACharsetWhoseGlyphLiesOffItsPageImageIsRefused) {
    // The descriptor claims a 512 x 512 page; the page image is 64 x 64.
    picture("fonts/page.png", 64);
    const char* off = "x=100 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10";
    write("fonts/off.fnt", descriptor(off, "512"));
    EXPECT_FALSE(bitmap_text::loadCharset("OFF", "fonts/off.fnt"));
    EXPECT_FALSE(bitmap_text::charset("OFF"));
    EXPECT_TRUE(h->logContains("glyph 65 lies outside its page"));
    const char* in = "x=54 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10";
    write("fonts/in.fnt", descriptor(in, "512"));
    EXPECT_TRUE(bitmap_text::loadCharset("IN", "fonts/in.fnt"));
}

TEST_F(HandMadeResources, ThemePartsOffTheSheetOrWithOverflowingNumbersAreLeftOut) {
    picture("theme/sheet.png", 64);
    picture("theme/icons.png", 64);
    write("theme/theme.json", R"({
      "widgets": "sheet.png", "icons": "icons.png", "iconCell": 32, "iconCount": 4,
      "parts": {
        "good": {"frame": [0, 0, 32, 32], "slice": [8, 8, 8, 8]},
        "corner": {"frame": [32, 32, 32, 32], "slice": [0, 0, 0, 0]},
        "offSheet": {"frame": [40, 0, 32, 32], "slice": [0, 0, 0, 0]},
        "hugeX": {"frame": [2147483647, 0, 10, 10], "slice": [2, 0, 2, 0]},
        "hugeWidth": {"frame": [0, 0, 2147483647, 10], "slice": [0, 0, 0, 0]},
        "hugeSlice": {"frame": [0, 0, 32, 32], "slice": [2147483647, 0, 1, 0]},
        "beyondInt": {"frame": [4294967296, 0, 10, 10], "slice": [0, 0, 0, 0]},
        "negative": {"frame": [-1, 0, 10, 10], "slice": [0, 0, 0, 0]},
        "sliceWiderThanFrame": {"frame": [0, 0, 10, 10], "slice": [6, 0, 6, 0]},
        "noSlice": {"frame": [0, 0, 10, 10]},
        "notAnObject": [0, 0, 10, 10]
      }
    })");
    ASSERT_TRUE(widget::loadTheme({.name = "hand-made", .folder = "theme"}));
    const Theme* theme = widget::theme("hand-made");
    ASSERT_TRUE(theme);
    ASSERT_TRUE(theme->part("good"));
    ASSERT_TRUE(theme->part("corner"));
    EXPECT_EQ(theme->part("corner")->frame.x, 32);
    for (const char* bad : {"offSheet", "hugeX", "hugeWidth", "hugeSlice", "beyondInt", "negative",
                            "sliceWiderThanFrame", "noSlice", "notAnObject"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(theme->part(bad));
        EXPECT_TRUE(h->logContains(std::string("theme part ") + bad));
    }
    // The parts that stayed still draw: every piece of the sheet lies inside it.
    for (int n = 1; n <= theme->widgets->frameCount(); ++n) {
        FrameRect f = theme->widgets->frame(n);
        EXPECT_TRUE(f.x >= 0 && f.y >= 0 && std::int64_t(f.x) + f.width <= 64 &&
                    std::int64_t(f.y) + f.height <= 64)
            << n;
    }
    EXPECT_EQ(theme->iconCount, 4);
}

TEST_F(HandMadeResources, AnIconGridThatCannotBeCutFromItsSheetIsLeftOut) {
    picture("theme/sheet.png", 64);
    picture("theme/icons.png", 64);
    for (const char* grid :
         {R"("iconCell": 0, "iconCount": 4)", R"("iconCell": -32, "iconCount": 4)",
          R"("iconCell": 4294967328, "iconCount": 4)", R"("iconCell": 32, "iconCount": -1)"}) {
        SCOPED_TRACE(grid);
        h->clearLog();
        write("theme/theme.json",
              std::string(R"({"widgets": "sheet.png", "icons": "icons.png", )") + grid +
                  R"(, "parts": {}})");
        ASSERT_TRUE(widget::loadTheme({.name = "grid", .folder = "theme"}));
        EXPECT_EQ(widget::theme("grid")->iconCount, 0);
        EXPECT_TRUE(h->logContains("theme icons"));
    }
}

}  // namespace
