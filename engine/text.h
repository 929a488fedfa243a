#pragma once
// TrueType texts (SDL2_ttf). A text measures itself: width and height follow its string, font
// and size, and a wrap width when one is given (lines broken at spaces, aligned left, centre or
// right). Rendered at the screen's pixel density so that it stays sharp at any content scale.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display_object.h"

struct SDL_Texture;

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextOptions {
    std::string text;
    double x = 0, y = 0;
    double width = 0;  // wrap width in content units; 0: one line per "\n"-separated line
    std::string font;  // a .ttf file, relative to the resource folder or absolute; empty: default
    double fontSize = 24;
    TextAlign align = TextAlign::Left;
};

class Text : public DisplayObject {
public:
    explicit Text(const TextOptions& options);
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    const std::string& font() const { return font_; }
    void setFont(const std::string& font);
    double wrapWidth() const { return wrapWidth_; }
    void setWrapWidth(double width);
    TextAlign align() const { return align_; }
    void setAlign(TextAlign align);

    void draw(Renderer& r, const Affine& toContent, double alpha) const override;
    void fingerprint(Fingerprint& print) const override;
    void markRemoved() override;

private:
    void layout();
    // The string in the fill colour, so that it is drawn without colour modulation (the software
    // renderer's fast blend); false when the string cannot be rendered.
    bool renderTexture() const;
    void releaseTexture() const;
    std::string text_, font_;
    double fontSize_ = 24, wrapWidth_ = 0;
    TextAlign align_ = TextAlign::Left;
    std::string fontPath_;  // the laid-out font, its size and wrap width in pixels
    int pixelSize_ = 0, wrapPixels_ = 0;
    // Owned; remade by every change of the string or its layout, and when the fill colour changes.
    mutable SDL_Texture* texture_ = nullptr;
    mutable std::uint32_t ink_ = 0;  // 0xRRGGBB of the texture
    mutable int pixelWidth_ = 0, pixelHeight_ = 0;
};

using TextPtr = std::shared_ptr<Text>;

// The font used when none is named (DejaVu Sans).
const std::string& defaultFontPath();

}  // namespace engine
