#pragma once
// Bitmap texts: charsets read from AngelCode BMFont text descriptors (one page image each), and
// texts made of one image per character that can move in and out character by character and
// keep wobbling gently.
//
// A text's characters stand in slots (one group each) on a line centred on the text's (x, y) by
// default (anchorX, anchorY as for other objects). In/out movements move the slots; the wobble
// moves the images inside them, so the two never fight.
//
// Texts decode UTF-8 as engine/utf8.h reads it: a byte that is not part of valid UTF-8 is read as
// Latin-1 (the menu charsets carry the Latin-1 letters 196, 214 and 220). A character without a
// glyph is skipped; a space without one still leaves a gap.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/display_object.h"
#include "engine/easing.h"
#include "engine/image.h"
#include "engine/timer.h"

namespace engine {

struct BitmapGlyph {
    std::uint32_t id = 0;
    FrameRect cell;  // on the page; empty for glyphs that only advance (the space)
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int frame = 0;  // frame of the page's sheet, 0 when the glyph has no cell
};

// A parsed descriptor.
struct BMFont {
    std::string face;
    int size = 0;
    int lineHeight = 0, base = 0;
    int pageWidth = 0, pageHeight = 0;
    std::string pageFile;
    std::vector<BitmapGlyph> glyphs;  // in descriptor order
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> kerning;
};

// Reads the text format; nothing (and a reason in error) when a required line or field is
// missing or malformed, a glyph's cell does not lie inside the page, or a page size, offset or
// advance goes beyond MAX_SHEET_SIDE.
std::optional<BMFont> parseBMFont(const std::string& text, std::string* error = nullptr);

struct CharsetOptions {
    double scale = 1;  // the whole charset drawn at this scale
    // Extra vertical offsets of single characters, in descriptor pixels (positive: lower).
    std::map<std::uint32_t, int> yOffsets;
};

class Charset {
public:
    Charset(std::string name, BMFont font, ImageSheetPtr sheet, const CharsetOptions& options);
    const std::string& name() const { return name_; }
    const BMFont& font() const { return font_; }
    const ImageSheetPtr& sheet() const { return sheet_; }
    double scale() const { return scale_; }
    const BitmapGlyph* glyph(std::uint32_t id) const;
    int kerning(std::uint32_t first, std::uint32_t second) const;

private:
    std::string name_;
    BMFont font_;
    ImageSheetPtr sheet_;
    double scale_;
    std::unordered_map<std::uint32_t, BitmapGlyph> byId_;
};

namespace bitmap_text {
// Loads a descriptor (a path in the resource folder; its page is looked up beside it) under a
// name; false (logged) when it cannot be read or a glyph lies outside the page image. A second load
// under a name replaces the first.
bool loadCharset(const std::string& name, const std::string& descriptorPath,
                 const CharsetOptions& options = {});
const Charset* charset(const std::string& name);
void unloadCharsets();
}  // namespace bitmap_text

// One character's movement in or out: the offsets and values the characters come from (in) or
// go to (out), relative to their places.
struct CharMovement {
    double dx = 0, dy = 0;
    std::optional<double> scale;  // e.g. 0 to grow from nothing
    std::optional<double> alpha;  // e.g. 0 to fade
    double rotation = 0;
    double zigzag = 0;      // animateIn: characters land this far above and below the line in turn
    TimeMs time = 500;      // of each character
    TimeMs charDelay = 20;  // between one character's start and the next one's
    TimeMs delay = 0;       // before the first character
    Easing easing = easing::inOutQuad;
    std::function<void()> onComplete;  // when the last character has arrived
};

// The continuing wobble: every period each character eases to a random scale within 1 +- scale,
// a rotation within +- rotation degrees and a vertical shift within +- shift units.
struct Wobble {
    TimeMs period = 600;
    double scale = 0.05;
    double rotation = 1;
    double shift = 1;
};

class BitmapText : public Group {
public:
    BitmapText(const Charset& charset, double spacing);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    const std::string& charsetName() const { return charsetName_; }
    // Tints every character; clearTint gives them their own colours back.
    void setTint(double r, double g, double b);
    void clearTint();
    // The laid-out line, in the text's own units (before its scale).
    double textWidth() const { return textWidth_; }
    double lineHeight() const { return lineHeight_; }
    std::size_t charCount() const { return slots_.size(); }
    GroupPtr charSlot(std::size_t i) const { return i < slots_.size() ? slots_[i] : nullptr; }
    // Re-places the characters after a change of anchorX/anchorY.
    void relayout();

    void animateIn(const CharMovement& movement);
    void animateOut(const CharMovement& movement);
    void wobble(const Wobble& wobble);
    void stopWobble();

    void markRemoved() override;

private:
    void build();
    void wobbleStep();
    Point placeShift() const;
    const Charset* charset() const;
    std::string charsetName_;
    std::string text_;
    double spacing_ = 0;
    double textWidth_ = 0, lineHeight_ = 0;
    std::optional<Color> tint_;
    std::vector<GroupPtr> slots_;
    std::vector<Point> places_;
    Wobble wobble_;
    Timer wobbleTimer_;
    std::uint32_t wobbleSeed_ = 1;
};

using BitmapTextPtr = std::shared_ptr<BitmapText>;

// A text of a loaded charset, inserted on top of parent (the stage when null); null when the
// charset is not loaded (logged).
BitmapTextPtr newBitmapText(const GroupPtr& parent, const std::string& charset,
                            const std::string& text, double x, double y, double spacing = 0);

// Removes a bitmap text with its animations (the kit's own delete); null is ignored.
void deleteBitmapText(const BitmapTextPtr& text);

// Decodes UTF-8, reading invalid bytes as Latin-1 (utf8::decode).
std::vector<std::uint32_t> decodeText(const std::string& text);

}  // namespace engine
