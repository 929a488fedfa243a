#pragma once
// Images from files (PNG, JPEG) and frames of image sheets. Textures are loaded once per file and
// shared. A file that cannot be read gives an image that draws nothing (isLoaded() false) and a
// log line, never a crash.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/display_object.h"

struct SDL_Texture;

namespace engine {

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The longest side of a sheet or a font page that resource descriptors may describe; their
// coordinates and offsets stay within it, so no arithmetic on them can overflow.
constexpr int MAX_SHEET_SIDE = 16384;

// Whether r has no negative extent and lies wholly inside a width x height picture.
bool liesInside(const FrameRect& r, int width, int height);

// The longest side of a picture from outside the app (a download) that is decoded.
constexpr int MAX_PICTURE_SIDE = 4096;

// Whether a picture file from outside the app may be handed to the decoder: a PNG whose chunks
// all lie inside the file up to its end chunk, or a JPEG whose segments do up to its frame
// header, of at most maxSide (itself at most MAX_PICTURE_SIDE) pixels a side. A damaged or
// hostile file could otherwise keep the decoder reading forever or make it allocate without
// bound. Anything else is refused, the reason in why.
bool checkPicture(const std::string& path, std::string* why = nullptr,
                  int maxSide = MAX_PICTURE_SIDE);

// The pixels of decoded pictures from outside the app that are kept for a later use beyond the
// ones on the stage: the least recently used go first once the kept ones pass it.
constexpr std::size_t OUTSIDE_PICTURE_BUDGET = std::size_t(16) << 20;

// Frames of one image file: either a grid (frameWidth x frameHeight, numFrames of them, left to
// right, top to bottom) or explicit rectangles. Frames are numbered from 1.
struct SheetOptions {
    int frameWidth = 0, frameHeight = 0, numFrames = 0;
    std::vector<FrameRect> frames;
};

class ImageSheet {
public:
    ImageSheet(std::string path, const SheetOptions& options, int fileWidth, int fileHeight);
    const std::string& path() const { return path_; }
    // The file's size in pixels; 0 when it could not be read.
    int width() const { return width_; }
    int height() const { return height_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    // Frame n (1..frameCount); an empty rectangle outside that range.
    FrameRect frame(int n) const;

private:
    std::string path_;
    int width_ = 0, height_ = 0;
    std::vector<FrameRect> frames_;
};

using ImageSheetPtr = std::shared_ptr<ImageSheet>;

class Image : public DisplayObject {
public:
    // The resolved file path.
    const std::string& path() const { return path_; }
    bool isLoaded() const { return texture_ != nullptr; }
    // Size of the file (or of the frame) in pixels.
    int naturalWidth() const { return source_.width; }
    int naturalHeight() const { return source_.height; }
    // Sheet images: shows frame n (1-based) of the sheet; keeps the display size.
    void setFrame(int n);
    int frame() const { return frame_; }
    const ImageSheetPtr& sheet() const { return sheet_; }

    void draw(Renderer& r, const Affine& toContent, double alpha) const override;
    void fingerprint(Fingerprint& print) const override;

    // Engine-internal (display::newImage and friends). A picture from outside the app comes with
    // its texture's owner, which the image holds while it exists.
    void setSource(std::string path, SDL_Texture* texture, FrameRect source,
                   std::shared_ptr<SDL_Texture> owner = nullptr);
    void setSheet(ImageSheetPtr sheet, int frame);

private:
    std::string path_;
    SDL_Texture* texture_ = nullptr;  // owned by the texture cache, or by owner_
    std::shared_ptr<SDL_Texture> owner_;
    FrameRect source_;
    ImageSheetPtr sheet_;
    int frame_ = 0;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
