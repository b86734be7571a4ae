#pragma once
// UTF-8 texts one character at a time: the one decoder behind the runtime's text functions, typed text
// and the Qt text boxes, so that all of them count the same characters.
//
// A byte that starts no well-formed sequence (a stray continuation byte, a sequence cut short, an
// overlong form, an encoded surrogate, a value above U+10FFFF) is one character of its own, so that broken
// text still counts and cuts without running past its end.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

struct Char {
  char32_t code = 0;  // the code point; for a byte that starts no well-formed sequence, the byte's value
  size_t length = 0;  // bytes, 1 to 4 (0 only at the end of the text)
  bool valid = false;
};

// The character that starts at byte `at` of s; length 0 when at is at or past the end.
inline Char decode(std::string_view s, size_t at) {
  if (at >= s.size()) return {};
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[at + k]); };
  const size_t left = s.size() - at;
  const unsigned char c = b(0);
  const Char bad{c, 1, false};
  if (c < 0x80) return {c, 1, true};
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // overlong below
    if (c == 0xED) hi = 0x9F;  // surrogates above
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;  // overlong below
    if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF above
  } else {
    return bad;
  }
  if (left < n || b(1) < lo || b(1) > hi) return bad;
  char32_t code = c & (0xFF >> (n + 1));
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return bad;
    code = (code << 6) | (b(k) & 0x3F);
  }
  return {code, n, true};
}

// A code point that is a character: not a surrogate, not beyond U+10FFFF.
constexpr bool isScalar(char32_t code) {
  return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// The bytes of one character; a code point that is no character gives U+FFFD.
inline std::string encode(char32_t code) {
  if (!isScalar(code)) code = 0xFFFD;
  std::string s;
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    s += static_cast<char>(0xE0 | (code >> 12));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (code >> 18));
    s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  }
  return s;
}

}  // namespace platform::utf8
