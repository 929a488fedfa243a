// Pictures from outside the app (downloads in the documents or temporary folder) are checked
// before the decoder sees them: a PNG whose chunks run past the file's end, or a picture larger
// than the cap, is refused and its image stays a placeholder that draws nothing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/display.h"
#include "engine/files.h"
#include "engine/image.h"
#include "support/harness.h"

namespace {

using namespace engine;

std::string bigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A PNG chunk whose length field says `claimed`, with `data` and its CRC.
std::string chunk(const std::string& type, const std::string& data, std::uint32_t claimed) {
    std::string body = type + data;
    return bigEndian(claimed) + body + bigEndian(SDL_crc32(0, body.data(), body.size()));
}

const std::string PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

std::string header(std::uint32_t width, std::uint32_t height) {
    std::string data = bigEndian(width) + bigEndian(height) + std::string("\x08\x02\0\0\0", 5);
    return chunk("IHDR", data, 13);
}

// 56 bytes: a 1 x 1 picture whose transparency chunk claims a megabyte. libpng reads on past the
// end of such a file without ever finishing.
std::string hangingPng() {
    std::string png = PNG_SIGNATURE + header(1, 1) + bigEndian(1 << 20) + "tRNS";
    png.resize(56, '\0');
    return png;
}

std::string jpegWithFrame(int width, int height) {
    std::string jpg = "\xFF\xD8";
    jpg += std::string("\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
    jpg += std::string("\xFF\xC0\x00\x0B\x08", 5) + char(height >> 8) + char(height) +
           char(width >> 8) + char(width) + std::string("\x01\x01\x11\x00", 4);
    jpg += "\xFF\xD9";
    return jpg;
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<harness::Harness>(
            harness::HarnessOptions{.width = 960, .height = 640});
    }
    void TearDown() override { h.reset(); }
    std::string write(Folder folder, const std::string& name, const std::string& bytes) {
        std::string path = *pathFor(folder, name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string fileBytes(const std::string& name) {
        std::ifstream in(*pathFor(Folder::Documents, name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::unique_ptr<harness::Harness> h;
};

TEST_F(Pictures, ADownloadedPngWhoseChunkClaimsMoreThanTheFileIsRefusedAtOnce) {
    std::string bytes = hangingPng();
    ASSERT_EQ(bytes.size(), 56u);
    write(Folder::Temporary, "avatar.png", bytes);
    ImagePtr img = display::newImage(nullptr, "avatar.png", 0, 0, Folder::Temporary);
    EXPECT_FALSE(img->isLoaded());
    EXPECT_TRUE(h->logContains("chunk tRNS claims 1048576 bytes"));
    // Reached by its absolute path, or as a sheet, or as the picture of an image button, alike.
    std::string path = write(Folder::Documents, "flag.png", bytes);
    EXPECT_FALSE(display::newImage(nullptr, path)->isLoaded());
    ImageSheetPtr sheet =
        display::newImageSheet("flag.png", {.frameWidth = 1, .frameHeight = 1}, Folder::Documents);
    EXPECT_EQ(sheet->frameCount(), 0);
    EXPECT_FALSE(display::newImage(nullptr, sheet, 1)->isLoaded());
}

TEST_F(Pictures, OnlyWholePngAndJpegFilesWithinTheSizeCapAreDecoded) {
    harness::writePicture("small.png", 16, 8, {200, 10, 10});
    harness::writePicture("widest.png", MAX_PICTURE_SIDE, 2, {200, 10, 10});
    harness::writePicture("too_wide.png", MAX_PICTURE_SIDE + 1, 2, {200, 10, 10});
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    IMG_SaveJPG(s, pathFor(Folder::Documents, "photo.jpg")->c_str(), 90);
    SDL_FreeSurface(s);
    std::string whole = fileBytes("small.png");
    std::string png1x1 = PNG_SIGNATURE + header(1, 1);
    const struct {
        const char* what;
        std::string file;
        std::string bytes;  // empty: the file written above
        bool decoded;
        const char* reason;
    } cases[] = {
        {"a small PNG", "small.png", "", true, ""},
        {"a PNG as wide as the cap", "widest.png", "", true, ""},
        {"a PNG wider than the cap", "too_wide.png", "", false, "4097 x 2 pixels"},
        {"a JPEG", "photo.jpg", "", true, ""},
        {"a PNG cut short", "cut.png", whole.substr(0, whole.size() - 20), false, "claims"},
        {"a PNG without its end", "no_end.png", png1x1, false, "no IEND"},
        {"a PNG that claims a huge size", "huge.png",
         PNG_SIGNATURE + header(100000, 100000) + chunk("IEND", "", 0), false,
         "100000 x 100000 pixels"},
        {"a PNG chunk longer than PNG allows", "long.png",
         png1x1 + chunk("IDAT", "", 0xFFFFFFF0u) + chunk("IEND", "", 0), false, "claims"},
        {"a PNG that starts with another chunk", "order.png", PNG_SIGNATURE + chunk("IEND", "", 0),
         false, "IHDR"},
        {"a JPEG that claims a huge size", "huge.jpg", jpegWithFrame(20000, 30000), false,
         "20000 x 30000 pixels"},
        {"a JPEG without its frame header", "headless.jpg", std::string("\xFF\xD8\xFF\xD9", 4),
         false, "frame header"},
        {"a JPEG segment past the end", "cut.jpg", std::string("\xFF\xD8\xFF\xE0\x40\x00JF", 8),
         false, "claims"},
        {"neither a PNG nor a JPEG", "text.png", "<html>not found</html>", false,
         "not a PNG or JPEG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.empty()) write(Folder::Documents, c.file, c.bytes);
        h->clearLog();
        std::string why;
        EXPECT_EQ(checkPicture(*pathFor(Folder::Documents, c.file), &why), c.decoded) << why;
        ImagePtr img = display::newImage(nullptr, c.file, 0, 0, Folder::Documents);
        EXPECT_EQ(img->isLoaded(), c.decoded);
        if (!c.decoded) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
            EXPECT_TRUE(h->logContains("refused picture")) << why;
        }
    }
}

// A picture from outside fit for its place: one beyond the side its place allows is refused
// before it is decoded; the ones no image shows are kept within the budget; a file written again
// shows its new pixels.
TEST_F(Pictures, OutsidePicturesFitTheirPlaceAndTheBudget) {
    harness::writePicture("big.png", 1024, 1024, {200, 10, 10});
    ImagePtr refused = display::newPictureRect(nullptr, "big.png", 110, 110, 512);
    EXPECT_FALSE(refused->isLoaded());
    EXPECT_TRUE(h->logContains("1024 x 1024 pixels is beyond 512 x 512"));
    EXPECT_TRUE(display::newPictureRect(nullptr, "big.png", 110, 110, 1024)->isLoaded());

    // Forty pictures of 4 MB each, shown and removed one after the other; one stays shown.
    ImagePtr shown = display::newPictureRect(nullptr, "big.png", 110, 110, 1024);
    for (int i = 0; i < 40; ++i) {
        std::string name = "p" + std::to_string(i) + ".png";
        harness::writePicture(name, 1024, 1024, {10, 10, Uint8(i)});
        ImagePtr img = display::newPictureRect(nullptr, name, 110, 110, 1024);
        EXPECT_TRUE(img->isLoaded());
        img->removeSelf();
    }
    EXPECT_LE(display::keptOutsidePictureBytes(), OUTSIDE_PICTURE_BUDGET);
    EXPECT_GT(display::keptOutsidePictureBytes(), 0u);
    EXPECT_TRUE(shown->isLoaded());

    harness::writePicture("again.png", 8, 8, {10, 200, 10});
    EXPECT_EQ(display::newPictureRect(nullptr, "again.png", 1, 1, 64)->naturalWidth(), 8);
    // Written again (a download to the same file): the image shows the new file.
    harness::writePicture("again.png", 16, 16, {10, 200, 10});
    EXPECT_EQ(display::newPictureRect(nullptr, "again.png", 1, 1, 64)->naturalWidth(), 16);
}

}  // namespace
