#include "platform/runtime.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/backend.h"
#include "platform/utf8.h"

namespace fs = std::filesystem;

namespace platform {

// ---- numbers ----

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool IsNumeric(const std::string& s) {
  size_t i = 0;
  const size_t n = s.size();
  if (i < n && s[i] == '-') ++i;
  int digits = 0;
  while (i < n && isDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    int expDigits = 0;
    while (i < n && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

// A text beyond the double range reads as +-HUGE_VAL (callers that care test std::isinf); one too small
// for it reads as 0 or the nearest subnormal.
double CDbl(const std::string& s) {
  if (!IsNumeric(s)) return 0;
  // strtod in the C locale: the user's locale may use "," as the decimal point.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return cLocale ? strtod_l(s.c_str(), nullptr, cLocale) : std::strtod(s.c_str(), nullptr);
}

// Fixed form for 1E-10 <= |v| < 1E15 after rounding to 15 digits, exponent form ("1.5E-11") otherwise.
// The exponent form starts below 1E-10 (not earlier) so that every value the formatters keep shows in
// fixed form. Non-finite values, which no caller should pass, give "Inf", "-Inf" and "NaN" (not numeric).
std::string CStr(double v, bool leadingZero) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  if (v == 0) return "0";  // also -0
  const bool negative = v < 0;
  // Correctly rounded to 15 significant digits, locale-independent: "d.dddddddddddddde+XX".
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  std::string sci(buf, res.ptr);
  const size_t ePos = sci.find('e');
  std::string digits;
  digits += sci[0];
  digits += sci.substr(2, ePos - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exp10 = std::atoi(sci.c_str() + ePos + 1);

  std::string out = negative ? "-" : "";
  if (exp10 >= -10 && exp10 < 15) {
    if (exp10 >= 0) {
      const size_t intLen = static_cast<size_t>(exp10) + 1;
      if (digits.size() <= intLen) {
        out += digits + std::string(intLen - digits.size(), '0');
      } else {
        out += digits.substr(0, intLen) + "." + digits.substr(intLen);
      }
    } else {
      if (leadingZero) out += "0";
      out += "." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
    out += e;
  }
  return out;
}

int32_t CLng(const std::string& s) {
  if (!IsNumeric(s)) return 0;
  const double d = CDbl(s);
  if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  double r = std::floor(d);
  const double frac = d - r;  // exact for doubles in this range
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  return static_cast<int32_t>(r);
}

double Int(double x) {
  return std::floor(x);
}

// ---- texts ----

namespace {

size_t charLen(const std::string& s, size_t i) {
  return utf8::decode(s, i).length;
}

// Byte offsets of every character start, plus s.size() at the end.
std::vector<size_t> charStarts(const std::string& s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); i += charLen(s, i)) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

}  // namespace

size_t Utf8CharLen(const std::string& s, size_t i) {
  return i < s.size() ? charLen(s, i) : 0;
}

// The longest well-formed sequence that ends at i, else the one byte before it: the same steps as going
// forward, since a valid sequence's later bytes never start one.
size_t Utf8PrevCharStart(const std::string& s, size_t i) {
  if (i == 0) return 0;
  for (size_t back = 4; back >= 2; --back)
    if (i >= back && charLen(s, i - back) == back) return i - back;
  return i - 1;
}

int Len(const std::string& s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += charLen(s, i)) ++n;
  return n;
}

int InStr(const std::string& hay, const std::string& needle, int start) {
  if (start < 1) start = 1;
  const std::vector<size_t> starts = charStarts(hay);
  const int count = static_cast<int>(starts.size()) - 1;
  if (start > count + 1) return 0;
  if (needle.empty()) return start;
  for (int k = start - 1; k < count; ++k) {
    if (hay.compare(starts[k], needle.size(), needle) == 0) return k + 1;
  }
  return 0;
}

std::string Mid(const std::string& s, int start, int length) {
  if (start < 1) start = 1;
  const std::vector<size_t> starts = charStarts(s);
  const int count = static_cast<int>(starts.size()) - 1;
  if (start > count || length == 0) return "";
  const int from = start - 1;
  const int to = (length < 0 || length > count - from) ? count : from + length;
  return s.substr(starts[from], starts[to] - starts[from]);
}

std::string Left(const std::string& s, int n) {
  if (n <= 0) return "";
  return Mid(s, 1, n);
}

std::string Right(const std::string& s, int n) {
  if (n <= 0) return "";
  const int count = Len(s);
  if (n >= count) return s;
  return Mid(s, count - n + 1);
}

// ASCII letters only: the program upper-cases function names and file suffixes, never other scripts.
std::string UCase(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string LCase(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// ---- date and time ----

namespace {

bool isLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 in the proleptic Gregorian calendar.
long daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

DateTime Now() {
  return CurrentBackend().now();
}

int Weekday(const DateTime& d) {
  const long days = daysFromCivil(d.year, d.month, d.day);  // 1970-01-01 was a Thursday (5)
  long w = (days + 4) % 7;
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

std::string GeneralDate(const DateTime& d) {
  return CurrentBackend().generalDateText(d);
}

std::string IsoDateText(const DateTime& d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  return buf;
}

std::optional<DateTime> ParseIsoDate(const std::string& s) {
  static const char pattern[] = "dddd-dd-dd dd:dd:dd";
  if (s.size() != sizeof pattern - 1) return std::nullopt;
  for (size_t i = 0; i < s.size(); ++i) {
    if (pattern[i] == 'd' ? !isDigit(s[i]) : s[i] != pattern[i]) return std::nullopt;
  }
  const auto num = [&](size_t pos, size_t len) { return std::stoi(s.substr(pos, len)); };
  DateTime d;
  d.year = num(0, 4);
  d.month = num(5, 2);
  d.day = num(8, 2);
  d.hour = num(11, 2);
  d.minute = num(14, 2);
  d.second = num(17, 2);
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month) ||
      d.hour > 23 || d.minute > 59 || d.second > 59)
    return std::nullopt;
  return d;
}

// ---- paths and files ----

namespace {

std::string& appPathSetting() {
  static std::string p;
  return p;
}

std::string& driveRootSetting() {
  static std::string p;
  return p;
}

std::string exePath() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

std::string homeFolder() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

}  // namespace

// A drive folder stands in for a Windows drive, whose names ignore case: each part of the path takes the
// spelling of an existing entry that differs only in ASCII case, so "c:\\123.mp3" finds "C:\\123.MP3".
std::string matchCaseInsensitively(const std::string& folder, const std::string& rest) {
  std::string out;
  std::string dir = folder;
  size_t pos = 0;
  while (pos < rest.size()) {
    size_t next = rest.find('/', pos + 1);
    if (next == std::string::npos) next = rest.size();
    std::string part = rest.substr(pos + 1, next - pos - 1);  // without its leading "/"
    std::error_code ec;
    if (!part.empty() && part != "." && part != ".." && !fs::exists(dir + "/" + part, ec)) {
      for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (LCase(name) == LCase(part)) {
          part = name;
          break;
        }
      }
    }
    out += "/" + part;
    dir += "/" + part;
    pos = next;
  }
  return out;
}

std::string MapPath(const std::string& windowsPath) {
  std::string p = windowsPath;
  for (char& c : p)
    if (c == '\\') c = '/';
  const char c0 = p.empty() ? 0 : p[0];
  const bool drive = p.size() >= 2 && p[1] == ':' && ((c0 >= 'A' && c0 <= 'Z') || (c0 >= 'a' && c0 <= 'z'));
  if (!drive) return p;
  std::string folder = DriveRoot() + "/" + LCase(std::string(1, c0));
  std::error_code ec;
  fs::create_directories(folder, ec);  // a failure shows later, when the file is used
  std::string rest = p.substr(2);
  if (rest.empty()) return folder;
  if (rest[0] != '/') rest = "/" + rest;
  return folder + matchCaseInsensitively(folder, rest);
}

std::string AppPath() {
  if (!appPathSetting().empty()) return appPathSetting();
  std::string exe = exePath();
  if (exe.empty()) return ".";
  fs::path parent = fs::path(exe).parent_path();
  return parent.empty() ? "/" : parent.string();
}

void SetAppPath(const std::string& folder) {
  appPathSetting() = folder;
}

void SetDriveRoot(const std::string& folder) {
  driveRootSetting() = folder;
}

std::string DriveRoot() {
  if (!driveRootSetting().empty()) return driveRootSetting();
  std::string data;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') {
    data = x;
  } else {
    data = homeFolder() + "/.local/share";
  }
  std::string name = fs::path(exePath()).filename().string();
  if (name.empty()) name = "orvelcalc";
  return data + "/" + name + "/drives";
}

bool FileExists(const std::string& path) {
  const std::string p = MapPath(path);
  if (p.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool Kill(const std::string& path) {
  const std::string p = MapPath(path);
  return !p.empty() && ::unlink(p.c_str()) == 0;
}

namespace {

std::string errnoText(int e) {
  return QString::fromLocal8Bit(std::strerror(e)).toStdString();
}

}  // namespace

std::string DialogPath(const std::string& chosen) {
  return !chosen.empty() && chosen[0] == '/' ? chosen : MapPath(chosen);
}

bool FileCopy(const std::string& from, const std::string& to) {
  return FileCopyFromNative(MapPath(from), to);
}

// The destination entry itself is replaced: a link there is removed, never followed, so that a planted link
// cannot steer the copy onto its target; anything else that is not a regular file is left alone.
bool FileCopyFromNative(const std::string& nativeFrom, const std::string& to) {
  const std::string dst = MapPath(to);
  if (nativeFrom.empty() || dst.empty()) return false;
  const int in = ::open(nativeFrom.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return false;
  struct stat src {};
  if (::fstat(in, &src) != 0 || !S_ISREG(src.st_mode)) {
    ::close(in);
    return false;
  }
  struct stat old {};
  if (::lstat(dst.c_str(), &old) == 0) {
    // A copy onto the source itself would empty it first.
    if (old.st_dev == src.st_dev && old.st_ino == src.st_ino) {
      ::close(in);
      return false;
    }
    if (S_ISLNK(old.st_mode)) {
      if (::unlink(dst.c_str()) != 0) {
        ::close(in);
        return false;
      }
    } else if (!S_ISREG(old.st_mode)) {
      ::close(in);
      return false;
    }
  }
  const int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    ::close(in);
    return false;
  }
  struct stat now {};
  bool ok = ::fstat(out, &now) == 0 && S_ISREG(now.st_mode);
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  return ok;
}

namespace {

// The codeset of the user's locale, from the environment (whether or not setlocale was called).
// A C/POSIX locale counts as UTF-8: Debian desktops run UTF-8 locales, and a plain "C" from a
// stripped-down environment should not turn every non-ASCII character into "?".
std::string localeCodeset() {
  locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (!loc) return "UTF-8";
  std::string cs = nl_langinfo_l(CODESET, loc);
  freelocale(loc);
  if (cs.empty() || cs == "ANSI_X3.4-1968" || cs == "ASCII" || cs == "US-ASCII") return "UTF-8";
  return cs;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& windowsPath) {
  const std::string path = MapPath(windowsPath);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  struct stat st {};
  if (::fstat(::fileno(f), &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

namespace {

// Whole well-formed UTF-8, by the same rules as the text functions' character steps.
bool isUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t n = charLen(s, i);
    if (n == 1) return false;
    i += n;
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadAllText(const std::string& path, const std::string& legacyCodePage) {
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  if (isUtf8(*bytes)) {
    if (bytes->starts_with("\xEF\xBB\xBF")) bytes->erase(0, 3);  // the mark is no part of the text
    return bytes;
  }
  // Not UTF-8: a file from a system that writes its own code page, kept character for character.
  const std::string cs = legacyCodePage.empty() ? localeCodeset() : legacyCodePage;
  QStringDecoder dec(cs.c_str());
  if (!dec.isValid()) dec = QStringDecoder(QStringConverter::Latin1);
  const QString text = dec.decode(QByteArray::fromStdString(*bytes));
  bytes.reset();
  return text.toStdString();
}

bool WriteTextLine(const std::string& path, const std::string& text, std::string* why) {
  const auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  std::string p = MapPath(path);
  if (p.empty()) return fail(errnoText(ENOENT));
  // Only a regular file is ever replaced. A link to one is followed, as editors do, and its target
  // rewritten; a link to anything else (a device, a folder) or to nothing leaves everything untouched.
  struct stat st {};
  if (::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = ::realpath(p.c_str(), nullptr);
    if (!real) return fail(errnoText(errno));
    p = real;
    std::free(real);
  }
  if (::stat(p.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fail(errnoText(EISDIR));
    if (!S_ISREG(st.st_mode)) return fail("Not a regular file");
  } else if (errno != ENOENT) {
    return fail(errnoText(errno));
  }
  // Written beside the target and renamed over it, so that a failed write keeps the old file whole.
  QSaveFile f(QString::fromStdString(p));
  if (!f.open(QIODevice::WriteOnly)) return fail(f.errorString().toStdString());
  QByteArray encoded = QByteArray::fromStdString(text);
  encoded.append("\r\n");
  if (f.write(encoded) != encoded.size()) {
    const std::string reason = f.errorString().toStdString();
    f.cancelWriting();
    return fail(reason);
  }
  if (!f.commit()) return fail(f.errorString().toStdString());
  return true;
}

std::string GetSetting(const std::string& name, const std::string& defaultValue) {
  return CurrentBackend().setting(name).value_or(defaultValue);
}

}  // namespace platform
