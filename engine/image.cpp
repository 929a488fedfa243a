/*
 * Vets picture files from outside the app by walking their PNG chunks or JPEG segments without
 * decoding a pixel, cuts a sheet into numbered frames, and draws an image as one rectangle of a
 * texture. checkPicture picks the walk from the first bytes, and both walks read through
 * PictureFile, which tests each read against the file's size. ImageSheet works out its rectangles
 * once, in the constructor; Image copies the one it shows into source_, which draw and fingerprint
 * then use.
 */
#include "engine/image.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "engine/renderer.h"

namespace engine {

namespace {

// Reads big-endian numbers at offsets of a file whose size is known.
class PictureFile {
public:
    explicit PictureFile(const std::string& path) : in_(path, std::ios::binary) {
        if (in_) in_.seekg(0, std::ios::end), size_ = std::uint64_t(in_.tellg());
    }
    bool isOpen() const { return bool(in_); }
    std::uint64_t size() const { return size_; }
    // n bytes at pos (n <= 8); false past the end.
    bool bytes(std::uint64_t pos, unsigned char* out, std::size_t n) {
        // Comparing with the bytes left, instead of adding n to pos, cannot wrap around. In a
        // 100-byte file pos 96 with n 4 passes, while pos 97 leaves 3 bytes and fails before the
        // stream is touched.
        if (pos > size_ || size_ - pos < n) return false;
        in_.seekg(std::streamoff(pos));
        return bool(in_.read(reinterpret_cast<char*>(out), std::streamsize(n)));
    }
    // n may be at most 4, the size of the buffer. The first byte is the highest: 0x01 0x02 gives
    // 0x0102, which is 258.
    bool number(std::uint64_t pos, std::size_t n, std::uint32_t& out) {
        unsigned char b[4];
        if (!bytes(pos, b, n)) return false;
        out = 0;
        for (std::size_t i = 0; i < n; ++i) out = (out << 8) | b[i];
        return true;
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

// Always returns false, so that a check can refuse and give its reason in one return statement;
// why may be null.
bool fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

bool withinCap(std::uint32_t w, std::uint32_t h, std::uint32_t cap, std::string* why) {
    if (w >= 1 && h >= 1 && w <= cap && h <= cap) return true;
    return fail(why, std::to_string(w) + " x " + std::to_string(h) + " pixels is beyond " +
                         std::to_string(cap) + " x " + std::to_string(cap));
}

// Chunks: a length, a type, the data and a CRC; IHDR first, IEND last.
bool checkPng(PictureFile& f, std::uint32_t cap, std::string* why) {
    // The walk starts behind the 8-byte signature. n counts the chunks, so that only the first is
    // held to be IHDR.
    for (std::uint64_t pos = 8, n = 0;; ++n) {
        std::uint32_t length = 0;
        unsigned char type[4];
        // Once both reads succeed, 8 bytes are known to lie at pos, so the subtraction in the
        // length test below cannot go under zero.
        if (!f.number(pos, 4, length) || !f.bytes(pos + 4, type, 4))
            return fail(why, "the PNG ends with no IEND chunk");
        std::string name(reinterpret_cast<char*>(type), 4);
        // PNG lengths stop at 2^31 - 1; the CRC follows the data.
        if (length > 0x7FFFFFFFu || f.size() - pos - 8 < std::uint64_t(length) + 4)
            return fail(why, "chunk " + name + " claims " + std::to_string(length) +
                                 " bytes, more than the " + std::to_string(f.size()) +
                                 "-byte file holds");
        // The data of IHDR starts at pos + 8 with the width, then the height. An oversized picture
        // is refused here, before the rest of the file is walked.
        if (n == 0) {
            std::uint32_t w = 0, h = 0;
            if (name != "IHDR" || length != 13 || !f.number(pos + 8, 4, w) ||
                !f.number(pos + 12, 4, h))
                return fail(why, "the PNG does not start with its IHDR chunk");
            if (!withinCap(w, h, cap, why)) return false;
        }
        if (name == "IEND") return true;
        // 12 is the length, type and CRC fields of 4 bytes each: IHDR at 8 with 13 data bytes puts
        // the next chunk at 33. Even an empty chunk moves pos on, so the loop ends.
        pos += 12 + std::uint64_t(length);
    }
}

// Segments: a marker and a length that counts itself; the frame header (SOFn) gives the size.
bool checkJpeg(PictureFile& f, std::uint32_t cap, std::string* why) {
    // Starts behind the two bytes of the start marker. Each pass returns or moves pos forward, by
    // 1, by 2 or by at least 4.
    for (std::uint64_t pos = 2;;) {
        unsigned char m[2];
        if (!f.bytes(pos, m, 2) || m[0] != 0xFF) return fail(why, "the JPEG has no frame header");
        unsigned char marker = m[1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            pos += 2;
            continue;
        }
        // The end of the image or the start of its scan data came before any frame header, so the
        // size is still unknown.
        if (marker == 0xD9 || marker == 0xDA) return fail(why, "the JPEG has no frame header");
        std::uint32_t length = 0;
        // The length includes its own 2 bytes, so less than 2 is invalid. At pos 2 a length of 16
        // puts the next marker at 20.
        if (!f.number(pos + 2, 2, length) || length < 2 || f.size() - pos - 2 < length)
            return fail(why, "a JPEG segment claims " + std::to_string(length) +
                                 " bytes, more than the " + std::to_string(f.size()) +
                                 "-byte file holds");
        // C4, C8 and CC fall within the range of the frame markers but do not start a frame.
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            std::uint32_t h = 0, w = 0;
            // Behind the marker and length comes one byte of sample precision, then the height
            // before the width.
            if (length < 8 || !f.number(pos + 5, 2, h) || !f.number(pos + 7, 2, w))
                return fail(why, "the JPEG frame header is cut short");
            return withinCap(w, h, cap, why);
        }
        pos += 2 + std::uint64_t(length);
    }
}

}  // namespace

bool checkPicture(const std::string& path, std::string* why, int maxSide) {
    // Clamping before the cast keeps a negative maxSide from becoming a huge unsigned cap: -1
    // gives 1, and 10000 gives 4096.
    const auto cap = std::uint32_t(std::clamp(maxSide, 1, MAX_PICTURE_SIDE));
    PictureFile f(path);
    if (!f.isOpen()) return fail(why, "the file cannot be read");
    unsigned char start[8];
    if (f.bytes(0, start, 8) &&
        std::string(reinterpret_cast<char*>(start), 8) == "\x89PNG\r\n\x1a\n")
        return checkPng(f, cap, why);
    if (f.bytes(0, start, 3) && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF)
        return checkJpeg(f, cap, why);
    return fail(why, "not a PNG or JPEG picture");
}

// The sums are made in 64 bits, since x + width of two large ints could overflow. A rectangle that
// ends exactly at the picture's edge is inside.
bool liesInside(const FrameRect& r, int width, int height) {
    return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 &&
           std::int64_t(r.x) + r.width <= width && std::int64_t(r.y) + r.height <= height;
}

ImageSheet::ImageSheet(std::string path, const SheetOptions& o, int fileWidth, int fileHeight)
    : path_(std::move(path)), width_(fileWidth), height_(fileHeight) {
    // Explicit frames win over a grid and are taken as given, with no check against the file's
    // size here.
    if (!o.frames.empty()) {
        frames_ = o.frames;
        return;
    }
    if (o.frameWidth <= 0 || o.frameHeight <= 0) return;
    // Cells cut off at the right or bottom edge are dropped: 100 x 70 pixels in 32 x 32 frames
    // gives 3 columns and 2 rows. A numFrames of 10 is then cut to 6, and index 4 lies at (32,
    // 32). With a file size of 0 the loop never runs, so it never divides by zero columns.
    int cols = fileWidth / o.frameWidth, rows = fileHeight / o.frameHeight;
    int n = o.numFrames > 0 ? std::min(o.numFrames, cols * rows) : cols * rows;
    for (int i = 0; i < n; ++i)
        frames_.push_back(
            {(i % cols) * o.frameWidth, (i / cols) * o.frameHeight, o.frameWidth, o.frameHeight});
}

FrameRect ImageSheet::frame(int n) const {
    if (n < 1 || n > frameCount()) return {};
    return frames_[static_cast<std::size_t>(n - 1)];
}

void Image::setSource(std::string path, SDL_Texture* texture, FrameRect source,
                      std::shared_ptr<SDL_Texture> owner) {
    path_ = std::move(path);
    texture_ = texture;
    owner_ = std::move(owner);
    source_ = source;
}

// Sets no texture; that comes from setSource, which also overwrites source_. Called after it, this
// narrows the image to the one frame.
void Image::setSheet(ImageSheetPtr sheet, int frame) {
    sheet_ = std::move(sheet);
    setFrame(frame);
}

void Image::setFrame(int n) {
    if (!sheet_) return;
    // The number is kept even when the sheet has no such frame; source_ is then empty and draw
    // shows nothing.
    frame_ = n;
    source_ = sheet_->frame(n);
}

void Image::fingerprint(Fingerprint& p) const {
    DisplayObject::fingerprint(p);
    // A texture lives as long as this image at least: one address, one picture.
    p.add(std::uint64_t(reinterpret_cast<std::uintptr_t>(texture_)));
    // Frames of one sheet can share a texture, so the rectangle has to count too, or a change of
    // frame would go unnoticed.
    for (int v : {source_.x, source_.y, source_.width, source_.height}) p.add(std::uint64_t(v));
}

void Image::draw(Renderer& r, const Affine& m, double a) const {
    if (!texture_ || source_.width <= 0) return;
    SDL_Rect src{source_.x, source_.y, source_.width, source_.height};
    r.drawTexture(texture_, &src, m, localBounds(), fill, a);
}

}  // namespace engine
