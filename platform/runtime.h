#pragma once
// The runtime library the calculator's code calls: numbers and texts, dates, files, the program folder.
// Texts are UTF-8; every position and length counts characters (code points), never bytes.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// ---- numbers ----
// Strict numeric test: optional leading "-", digits with at most one "." (at least one digit),
// optional exponent E/e with optional sign and digits. Accepts every text NumberToText writes.
bool IsNumeric(const std::string& s);
// Text to double; reads every text IsNumeric accepts (".5", "-.5", "1E+20"). 0 for other texts.
// A text beyond the double range gives +-HUGE_VAL; callers that care test for it.
double CDbl(const std::string& s);
// Double to text: up to 15 significant digits, "-" and the magnitude for negatives,
// exponent form ("1E+20", "1.5E-11") for magnitudes of 1E15 and above or below 1E-10 (after rounding).
// leadingZero false writes a magnitude below 1 without the "0" before the point (".5").
std::string CStr(double v, bool leadingZero = true);
// Text to 32-bit integer: nearest, an exact half to the even neighbour; saturates at the range ends.
int32_t CLng(const std::string& s);
// Largest integer not greater than x (toward minus infinity).
double Int(double x);

// ---- texts (characters, 1-based positions) ----
int Len(const std::string& s);
// Steps by one character over UTF-8 bytes, as Len counts them: the byte length of the character that starts
// at byte i (0 at the end), and the byte where the character before byte i starts.
size_t Utf8CharLen(const std::string& s, size_t i);
size_t Utf8PrevCharStart(const std::string& s, size_t i);
// Position of needle in hay at or after character start (1-based); 0 when absent.
int InStr(const std::string& hay, const std::string& needle, int start = 1);
// length < 0: to the end.
std::string Mid(const std::string& s, int start, int length = -1);
std::string Left(const std::string& s, int n);
std::string Right(const std::string& s, int n);
std::string UCase(const std::string& s);
std::string LCase(const std::string& s);

// ---- date and time ----
struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};
DateTime Now();                              // from the backend's clock
int Weekday(const DateTime& d);              // Sunday = 1 .. Saturday = 7
std::string GeneralDate(const DateTime& d);  // the general date text (backend's form)
// "YYYY-MM-DD hh:mm:ss"; parse returns nullopt for anything else.
std::string IsoDateText(const DateTime& d);
std::optional<DateTime> ParseIsoDate(const std::string& s);

// ---- paths and files ----
// Windows-style path to a native one: "\" becomes "/", a drive "X:" at the start becomes the
// per-user drive folder for X (created on demand). Other texts pass unchanged.
std::string MapPath(const std::string& windowsPath);
// The program's own folder (no trailing separator).
std::string AppPath();
void SetAppPath(const std::string& folder);
// The folder that drive letter X maps to is DriveRoot()/x; default a per-user data folder.
void SetDriveRoot(const std::string& folder);
std::string DriveRoot();

// All take Windows-style or native paths (mapped with MapPath).
bool FileExists(const std::string& path);
bool Kill(const std::string& path);  // delete; false on failure
// Copies onto the destination entry itself: a link there is replaced by the copy, never followed; a
// destination that is some other kind of entry, or the source itself, fails.
bool FileCopy(const std::string& from, const std::string& to);
// The same, from a native path taken as it is (not mapped).
bool FileCopyFromNative(const std::string& nativeFrom, const std::string& to);
// A path as a file dialog returned it: an absolute native path ("/...") is used as it is, backslashes and
// all; a Windows-style one is mapped.
std::string DialogPath(const std::string& chosen);
// Whole file's bytes (Windows-style or native path); nullopt when it is not a regular file or cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);
// Whole file as UTF-8 text; nullopt when it cannot be read. A file that is not valid UTF-8 is read in
// legacyCodePage (a codec name such as "GB18030"; empty: the locale's), so that a save keeps its characters.
std::optional<std::string> ReadAllText(const std::string& path, const std::string& legacyCodePage = "");
// Creates or replaces the file with text (UTF-8) followed by CR LF; false on failure, with the system's
// reason in *why. Only a regular file, or a link to one, is replaced; anything else stays untouched.
bool WriteTextLine(const std::string& path, const std::string& text, std::string* why = nullptr);

// A user setting (such as keySoundPassword), or the default.
std::string GetSetting(const std::string& name, const std::string& defaultValue);

}  // namespace platform
