// Every text the app decodes goes through one UTF-8 reading: well-formed sequences give their
// code points; a byte that does not start one (a surrogate, a code point above U+10FFFF, an
// overlong form, a truncated or broken sequence, a stray continuation byte) is read alone as its
// Latin-1 character, so the menu charsets' single-byte umlauts still draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/names.h"
#include "app/records.h"
#include "common/blocks.h"
#include "engine/bitmap_text.h"
#include "engine/utf8.h"
#include "engine/widget.h"
#include "support/harness.h"

namespace {

using namespace engine;

struct Case {
    const char* what;
    std::string bytes;
    std::u32string codePoints;
    std::string fieldText;  // what a text field keeps: always well-formed UTF-8
};

const Case cases[] = {
    {"ASCII", "Az", U"Az", "Az"},
    {"two bytes", "\xC3\xA9", U"\u00E9", "\xC3\xA9"},
    {"three bytes", "\xE2\x82\xAC", U"\u20AC", "\xE2\x82\xAC"},
    {"four bytes", "\xF0\x9F\x82\xA1", U"\U0001F0A1", "\xF0\x9F\x82\xA1"},
    {"the last before the surrogates", "\xED\x9F\xBF", U"\uD7FF", "\xED\x9F\xBF"},
    {"the first after the surrogates", "\xEE\x80\x80", U"\uE000", "\xEE\x80\x80"},
    {"the highest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    {"a surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u0080", "\xC3\xAD\xC2\xA0\xC2\x80"},
    {"the last surrogate", "\xED\xBF\xBF", U"\u00ED\u00BF\u00BF", "\xC3\xAD\xC2\xBF\xC2\xBF"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080",
     "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
    {"an overlong slash", "\xC0\xAF", U"\u00C0\u00AF", "\xC3\x80\xC2\xAF"},
    {"an overlong three-byte form", "\xE0\x80\xAF", U"\u00E0\u0080\u00AF",
     "\xC3\xA0\xC2\x80\xC2\xAF"},
    {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", U"\u00F0\u008F\u00BF\u00BF",
     "\xC3\xB0\xC2\x8F\xC2\xBF\xC2\xBF"},
    {"a five-byte form", "\xF8\x88\x80\x80\x80", U"\u00F8\u0088\u0080\u0080\u0080",
     "\xC3\xB8\xC2\x88\xC2\x80\xC2\x80\xC2\x80"},
    {"a sequence cut short",
     "\xE2\x82"
     "A",
     U"\u00E2\u0082A",
     "\xC3\xA2\xC2\x82"
     "A"},
    {"a sequence cut by the end", "A\xF0\x9F\x82", U"A\u00F0\u009F\u0082",
     "A\xC3\xB0\xC2\x9F\xC2\x82"},
    {"a lead byte before ASCII",
     "\xC3"
     "A",
     U"\u00C3A",
     "\xC3\x83"
     "A"},
    {"a stray continuation byte", "\x80", U"\u0080", "\xC2\x80"},
    {"Latin-1 umlauts", "\xC4\xD6\xDC", U"\u00C4\u00D6\u00DC", "\xC3\x84\xC3\x96\xC3\x9C"},
    {"a valid letter after a surrogate", "\xED\xA0\x80\xC3\xA9", U"\u00ED\u00A0\u0080\u00E9",
     "\xC3\xAD\xC2\xA0\xC2\x80\xC3\xA9"},
};

TEST(Utf8, BitmapTextsAndTextFieldsReadEverySequenceAlike) {
    harness::Harness h({.width = 960, .height = 640});
    bj::resetAppState();
    ASSERT_TRUE(bj::registerFontsAndTheme());
    TextFieldPtr field = widget::newTextField(nullptr, {.name = "field", .theme = bj::THEME_1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8::decode(c.bytes), c.codePoints);
        EXPECT_EQ(utf8::length(c.bytes), c.codePoints.size());
        EXPECT_EQ(utf8::encode(c.codePoints), c.fieldText);
        EXPECT_EQ(decodeText(c.bytes),
                  std::vector<std::uint32_t>(c.codePoints.begin(), c.codePoints.end()));
        field->setText(c.bytes);
        EXPECT_EQ(field->text(), c.fieldText);
        // What the field keeps reads back as the same characters.
        EXPECT_EQ(decodeText(field->text()), decodeText(c.bytes));
    }
}

TEST(Utf8, CodePointsUtf8CannotCarryAreWrittenAsTheReplacementCharacter) {
    EXPECT_EQ(utf8::encode(std::u32string{U'a', 0xD800, 0xDFFF, U'b'}),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(utf8::encode(std::u32string{0x110000, 0x7FFFFFFF}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
