// Fuzz target: the runtime's number and text functions and the display formatters, with the relations
// between them that the calculator relies on. A broken relation traps, so the fuzzer keeps the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/formatters.h"
#include "platform/runtime.h"

namespace {

[[noreturn]] void broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "broken: %s: %s\n", what, detail.c_str());
  std::abort();
}

std::string show(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

bool validUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) return false;
    uint32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

bool hasFloatWords(const std::string& s) {
  for (const char* w : {"inf", "Inf", "INF", "nan", "NaN", "NAN"})
    if (s.find(w) != std::string::npos) return true;
  return false;
}

// What a number text written by the program must be: numeric, and the value it was made from.
void checkNumberText(const std::string& t, double v, double tolerance, const char* what) {
  if (!platform::IsNumeric(t) || hasFloatWords(t)) broken(what, "not a number text: " + t);
  const double back = platform::CDbl(t);
  if (!(std::fabs(back - v) <= tolerance))
    broken(what, t + " for " + show(v) + " (off by " + show(back - v) + ")");
}

void numbers(double v) {
  if (std::isfinite(v)) {
    for (bool lz : {true, false}) {
      const std::string t = platform::CStr(v, lz);
      // 15 digits of a number next to the largest double read back beyond the range: the calculator
      // refuses such values before they are written, so only the form is checked there.
      if (std::fabs(v) < 1e308)
        checkNumberText(t, v, std::fabs(v) * 1e-14, "CStr");
      else if (!platform::IsNumeric(t))
        broken("CStr", t);
      if (!lz && std::fabs(v) < 1 && t.find("0.") == 0) broken("CStr without the leading zero", t);
    }
    const double i = platform::Int(v);
    if (!(i <= v) || !(v - i <= 1) || i != std::floor(i)) broken("Int", show(v));
  }
  if (!engine::formattable(v)) return;
  for (const engine::FormatterSteps* st : {&engine::kWcSteps, &engine::kWctSteps, &engine::kWctsSteps}) {
    for (bool lz : {true, false}) {
      const std::string t = engine::formatNumber(v, *st, lz);
      checkNumberText(t, v, st->gridStep * 1.001 + std::fabs(v) * 1e-14, "formatNumber");
    }
  }
}

void texts(const std::string& s, const std::string& needle, int a, int b) {
  // Each reads any bytes; none may crash.
  const int len = platform::Len(s);
  const bool numeric = platform::IsNumeric(s);
  const double v = platform::CDbl(s);
  (void)platform::CLng(s);
  (void)platform::UCase(s);
  (void)platform::LCase(s);
  (void)platform::ParseIsoDate(s);
  const int at = platform::InStr(s, needle, a);
  const std::string mid = platform::Mid(s, a, b);
  const std::string left = platform::Left(s, b), right = platform::Right(s, b);
  if (numeric && std::isnan(v)) broken("CDbl of a numeric text is NaN", s);
  if (numeric) numbers(v);
  if (!validUtf8(s) || !validUtf8(needle)) return;
  // Positions and lengths count characters.
  if (len < 0 || len > static_cast<int>(s.size())) broken("Len", s);
  if (b >= 0 && platform::Len(left) != std::min(b, len)) broken("Left", s);
  if (b >= 0 && platform::Len(right) != std::min(b, len)) broken("Right", s);
  if (b >= 0 && platform::Left(s, b) + platform::Mid(s, b + 1) != s) broken("Left + Mid", s);
  if (at != 0 && platform::Mid(s, at, platform::Len(needle)) != needle) broken("InStr", s + " / " + needle);
  if (at != 0 && a >= 1 && at < a) broken("InStr before its start", s);
  if (platform::UCase(platform::LCase(s)) != platform::UCase(s) && s.size() < 64) {
    // Case mapping may change lengths for a few characters; only a crash matters there.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  data++;
  size--;
  if (mode % 4 == 0 && size >= 8) {
    // A double's own bits.
    double v;
    std::memcpy(&v, data, 8);
    numbers(v);
    return 0;
  }
  // A text, split into a hay and a needle at the first NUL; two small numbers for the positions.
  const std::string all(reinterpret_cast<const char*>(data), size);
  const size_t nul = all.find('\0');
  const std::string s = all.substr(0, nul);
  const std::string needle = nul == std::string::npos ? std::string() : all.substr(nul + 1);
  const int a = static_cast<int>(mode >> 4) - 2;
  const int b = static_cast<int>((mode >> 2) & 3) * 3 - 1;
  texts(s, needle, a, b);
  return 0;
}
