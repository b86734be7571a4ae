// The one UTF-8 decoder: which bytes make a character, and what a broken sequence counts as.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::utf8::decode;
using platform::utf8::encode;

TEST(Utf8Test, DecodesOneCharacterOrOneBadByte) {
  struct Case {
    std::string bytes;
    char32_t code;
    size_t length;
    bool valid;
  };
  const Case cases[] = {
      {"a", U'a', 1, true},
      {std::string(1, '\0'), 0, 1, true},
      {"\xc2\xa0", 0xA0, 2, true},
      {"\xdf\xbf", 0x7FF, 2, true},
      {"星", 0x661F, 3, true},
      {"\xef\xbf\xbd", 0xFFFD, 3, true},
      {"\xf0\x9f\x98\x80", 0x1F600, 4, true},
      {"\xf4\x8f\xbf\xbf", 0x10FFFF, 4, true},
      // Each of these is one bad byte: its value, length 1.
      {"\x80", 0x80, 1, false},              // a continuation byte on its own
      {"\xc0\xaf", 0xC0, 1, false},          // overlong two-byte form
      {"\xc1\xbf", 0xC1, 1, false},          // overlong two-byte form
      {"\xe0\x9f\xbf", 0xE0, 1, false},      // overlong three-byte form
      {"\xed\xa0\x80", 0xED, 1, false},      // an encoded surrogate
      {"\xf0\x8f\xbf\xbf", 0xF0, 1, false},  // overlong four-byte form
      {"\xf4\x90\x80\x80", 0xF4, 1, false},  // beyond U+10FFFF
      {"\xf5\x80\x80\x80", 0xF5, 1, false},  // no lead byte
      {"\xff", 0xFF, 1, false},
      {"\xe6\x98", 0xE6, 1, false},  // cut short by the end of the text
      {"\xe6\x98"
       "a",
       0xE6, 1, false},  // cut short by an ASCII character
      {"\xe6"
       "\xe6\x98\x9f",
       0xE6, 1, false},  // cut short by the next lead byte
  };
  for (const Case& c : cases) {
    const auto ch = decode(c.bytes, 0);
    EXPECT_EQ(ch.code, c.code) << testing::PrintToString(c.bytes);
    EXPECT_EQ(ch.length, c.length) << testing::PrintToString(c.bytes);
    EXPECT_EQ(ch.valid, c.valid) << testing::PrintToString(c.bytes);
  }
  EXPECT_EQ(decode("a", 1).length, 0u);  // at the end there is nothing to decode
}

TEST(Utf8Test, EncodesCharactersAndReplacesWhatIsNone) {
  for (char32_t code :
       {U'a', char32_t{0x7FF}, char32_t{0x800}, char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
    const std::string s = encode(code);
    const auto ch = decode(s, 0);
    EXPECT_TRUE(ch.valid);
    EXPECT_EQ(ch.code, code);
    EXPECT_EQ(ch.length, s.size());
  }
  EXPECT_EQ(encode(0xD800), "\xef\xbf\xbd");
  EXPECT_EQ(encode(0x110000), "\xef\xbf\xbd");
}

}  // namespace
