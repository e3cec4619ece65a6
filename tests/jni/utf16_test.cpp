/*
 * Checks text conversion between UTF-8 and UTF-16. A table of named cases drives the way to
 * UTF-16, malformed bytes included, and two plain tests cover the way back.
 */
#include "engine/jni/utf16.h"

#include <gtest/gtest.h>

namespace {

using eng::jni::utf16_to_utf8;
using eng::jni::utf8_to_utf16;

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Utf8ToUtf16 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16, Converts) { EXPECT_EQ(utf8_to_utf16(GetParam().utf8), GetParam().utf16); }

// Malformed input costs one U+FFFD per offending byte, not one per sequence: the cut-off E2 82
// gives two, the encoded surrogate ED A0 80 three. The three-byte length on embedded_nul keeps the
// text from ending at its NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToUtf16,
    testing::Values(Utf8Case{"ascii", "Chartboost_othergames", u"Chartboost_othergames"},
                    Utf8Case{"empty", "", u""},
                    Utf8Case{"embedded_nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                    Utf8Case{"two_and_three_bytes", "J\xC3\xB6rg \xE2\x82\xAC", u"J\u00F6rg \u20AC"},
                    Utf8Case{"outside_the_bmp", "\xF0\x9F\x94\x8D", u"\U0001F50D"},
                    Utf8Case{"stray_continuation", "a\x80z", u"a\uFFFDz"},
                    Utf8Case{"cut_short", "a\xE2\x82", u"a\uFFFD\uFFFD"},
                    Utf8Case{"overlong_slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    Utf8Case{"encoded_surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"beyond_unicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"invalid_lead", "\xFFok", u"\uFFFDok"}),
    [](const testing::TestParamInfo<Utf8Case>& param_info) { return std::string(param_info.param.name); });

TEST(Utf16ToUtf8, RoundTripsValidText) {
  const std::string text = "level_1_1 J\xC3\xB6rg \xE2\x82\xAC \xF0\x9F\x94\x8D";
  EXPECT_EQ(utf16_to_utf8(utf8_to_utf16(text)), text);
}

TEST(Utf16ToUtf8, UnpairedSurrogatesBecomeReplacements) {
  const std::u16string lone_high{u'a', char16_t(0xD83D), u'b'};
  const std::u16string lone_low{char16_t(0xDC0D)};
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \xBD escape.
  EXPECT_EQ(utf16_to_utf8(lone_high), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(utf16_to_utf8(lone_low), "\xEF\xBF\xBD");
}

}  // namespace
