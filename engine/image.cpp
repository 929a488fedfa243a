#include "engine/image.h"

#include <cstdint>

#include "engine/renderer.h"

namespace engine {

bool liesInside(const FrameRect& r, int width, int height) {
    return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 &&
           std::int64_t(r.x) + r.width <= width && std::int64_t(r.y) + r.height <= height;
}

ImageSheet::ImageSheet(std::string path, const SheetOptions& o, int fileWidth, int fileHeight)
    : path_(std::move(path)), width_(fileWidth), height_(fileHeight) {
    if (!o.frames.empty()) {
        frames_ = o.frames;
        return;
    }
    if (o.frameWidth <= 0 || o.frameHeight <= 0) return;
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

void Image::setSource(std::string path, SDL_Texture* texture, FrameRect source) {
    path_ = std::move(path);
    texture_ = texture;
    source_ = source;
}

void Image::setSheet(ImageSheetPtr sheet, int frame) {
    sheet_ = std::move(sheet);
    setFrame(frame);
}

void Image::setFrame(int n) {
    if (!sheet_) return;
    frame_ = n;
    source_ = sheet_->frame(n);
}

void Image::draw(Renderer& r, const Affine& m, double a) const {
    if (!texture_ || source_.width <= 0) return;
    SDL_Rect src{source_.x, source_.y, source_.width, source_.height};
    r.drawTexture(texture_, &src, m, localBounds(), fill, a);
}

}  // namespace engine
