// The runtime library: conversions, texts, dates, paths and files, pictures, value texts.
#include "platform/runtime.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/picture.h"
#include "platform/variant.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Missing and empty files both come back as "", because a stream that failed to open yields no
// characters. Binary mode keeps "\r\n" pairs as they are on disk, which the line-ending checks
// rely on.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Truncates any earlier content and writes the whole string, embedded zero bytes included. The
// stream closes on return, so the file is complete before the caller reads or copies it.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A fresh folder, removed afterwards; the drive letters map below it.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp needs the six trailing X characters and replaces them in place, so this same buffer
    // holds the real folder name after the call.
    std::string tmpl = (fs::temp_directory_path() / "runtime_test_XXXXXX").string();
    // A failure leaves SetUp at once with dir_ still empty; TearDown still runs, and removing an
    // empty path deletes nothing.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    // Every drive path a test maps therefore ends up inside the folder that TearDown deletes.
    SetDriveRoot(dir_ + "/drives");
  }
  void TearDown() override {
    // The root is shared by the whole process, so it goes back to the default before the next
    // test.
    SetDriveRoot("");
    // With an error code, remove_all reports trouble through ec instead of throwing, so a failed
    // cleanup does not fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
};

// The headless backend with a date text of its own, to show that GeneralDate asks the backend.
class DateBackend : public headless::HeadlessBackend {
 public:
  // The prefix cannot come from IsoDateText itself, so finding it in a result proves that the call
  // went through this override.
  std::string generalDateText(const DateTime& d) override { return "general " + IsoDateText(d); }
};

// ---- numbers ----

TEST(NumericTest, AcceptsPlainNumbersAndExponentsOnly) {
  struct Case {
    const char* text;
    bool numeric;
  };
  // The accepted form is an optional minus, digits with at most one point and at least one digit,
  // then optionally e or E with an optional sign and whole digits. A leading plus, blanks, commas,
  // hex and words such as "inf" are refused, although strtod would take several of them.
  const Case cases[] = {
      {"-3", true},       {"12.5", true},
      {"1E+20", true},    {"1.5E-11", true},
      {"-2.5E+16", true}, {".5", true},
      {"-.5", true},      {"5.", true},
      {"0", true},        {"1e5", true},
      {"1E5", true},      {"007", true},
      {"", false},        {"-", false},
      {".", false},       {"-.", false},
      {"1.2.3", false},   {"SIN(30", false},
      {"3/4", false},     {" 5", false},
      {"5 ", false},      {"+5", false},
      {"1E", false},      {"1E+", false},
      {"E5", false},      {".E5", false},
      {"--5", false},     {"5-", false},
      {"inf", false},     {"nan", false},
      {"1,5", false},     {"0x10", false},
      {"1E2.5", false},   {"\xe4\xb8\x80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
}

TEST(NumericTest, TextToDouble) {
  struct Case {
    const char* text;
    double value;
  };
  // Text that fails IsNumeric gives 0 as a whole: "3/4" is not read as far as its leading 3, and "
  // 5" is not trimmed.
  const Case cases[] = {
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5},
      {"-3", -3},
      {"12.5", 12.5},
      {"1E+20", 1e20},
      {"1.5E-11", 1.5e-11},
      {"1e3", 1000},
      {"3.14159265358979", 3.14159265358979},
      // Not numeric: 0.
      {"", 0},
      {"abc", 0},
      {" 5", 0},
      {"3/4", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CDbl(c.text), c.value) << '"' << c.text << '"';
  // Overflow is different from bad text: the result is an infinity with the right sign, not 0. Too
  // small a value, as in the last check, becomes 0.
  EXPECT_EQ(CDbl("1E+400"), HUGE_VAL);
  EXPECT_EQ(CDbl("-1E+400"), -HUGE_VAL);
  EXPECT_EQ(CDbl("1E-400"), 0);
}

TEST(NumericTest, DoubleToText) {
  struct Case {
    double value;
    bool leadingZero;
    const char* text;
  };
  // Values are rounded to 15 significant digits first, and the rounded value decides between fixed
  // and exponent form. So 0.1 + 0.2, stored as 0.30000000000000004, prints "0.3", and
  // 999999999999999.9 becomes 1E+15. The leadingZero flag matters only in fixed form: 1.5e-11
  // gives the same text either way. Negative zero loses its sign.
  const Case cases[] = {
      {4 * std::atan(1.0), true, "3.14159265358979"},
      {0.5, true, "0.5"},
      {0.5, false, ".5"},
      {-0.5, true, "-0.5"},
      {-0.5, false, "-.5"},
      {-0.0, true, "0"},
      {0, false, "0"},
      {100, true, "100"},
      {-1234.5, true, "-1234.5"},
      {0.1 + 0.2, true, "0.3"},
      {2.0 / 3, true, "0.666666666666667"},
      {0.000002, true, "0.000002"},
      {1e-10, true, "0.0000000001"},
      {1e-10, false, ".0000000001"},
      {9.999999999999999e-11, true, "0.0000000001"},  // rounds up into the fixed range
      {999999999999999, true, "999999999999999"},
      {999999999999999.9, true, "1E+15"},  // rounds up out of the fixed range
      {1e15, true, "1E+15"},
      {1e20, true, "1E+20"},
      {1.5e-11, true, "1.5E-11"},
      {1.5e-11, false, "1.5E-11"},
      {-1.5e-11, true, "-1.5E-11"},
      {-2.5e16, true, "-2.5E+16"},
      {1e-300, true, "1E-300"},
      {1.23456789012345678e100, true, "1.23456789012346E+100"},
      {std::numeric_limits<double>::max(), true, "1.79769313486232E+308"},
  };
  for (const Case& c : cases) EXPECT_EQ(CStr(c.value, c.leadingZero), c.text) << c.value;
}

TEST(NumericTest, TextOfEveryValueIsNumericAndReadsBack) {
  const double values[] = {
      0.5,     -0.5,     0.1 + 0.2,          1e20,  -1.5e-11,      1e15,      999999999999999, 12.3456789012,
      2.0 / 3, -2.0 / 3, 4 * std::atan(1.0), 1e-10, 123456789.123, -0.000001, 1e300,           5e-324,
      7};
  for (double x : values) {
    // Both forms must read back, since ".5" and "-.5" are texts that CStr itself can produce.
    for (bool leadingZero : {true, false}) {
      const std::string t = CStr(x, leadingZero);
      EXPECT_TRUE(IsNumeric(t)) << t;
      if (x == 5e-324) continue;  // a subnormal has fewer than 15 digits to keep
      // Rounding to 15 significant digits moves a value by at most half a unit in the last digit.
      // That is relatively largest for a mantissa near 1, where it is 5e-15, hence this tolerance.
      EXPECT_NEAR(CDbl(t), x, std::fabs(x) * 5e-15) << t;
    }
  }
}

TEST(NumericTest, TextToIntegerRoundsHalvesToEven) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Exact halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, while 2.5001 is past
  // the half and gives 3. Results beyond 32 bits stop at the nearest limit instead of wrapping:
  // 2147483648 gives 2147483647. The lowest value is written as a subtraction because 2147483648
  // does not fit in an int literal.
  const Case cases[] = {
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"-3.5", -4},
      {"0.5", 0},
      {"1.5", 2},
      {".5", 0},
      {"-.5", 0},
      {"2.4999", 2},
      {"2.5001", 3},
      {"-2.6", -3},
      {"7", 7},
      {"666666667", 666666667},
      {"-1E+3", -1000},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"1E+20", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-1E+20", -2147483647 - 1},
      {"1E+400", 2147483647},
      {"", 0},
      {"abc", 0},
      {"3/4", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CLng(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumericTest, IntRoundsTowardMinusInfinity) {
  EXPECT_EQ(Int(2.7), 2);
  // Truncation would give -2 here; only rounding downward gives -3.
  EXPECT_EQ(Int(-2.3), -3);
  EXPECT_EQ(Int(-2), -2);
  EXPECT_EQ(Int(666666666.6666666), 666666666);
}

// ---- texts ----

TEST(TextTest, CountsCharactersNotBytes) {
  // Three characters of three UTF-8 bytes each, so a count of bytes would give 9 instead of 3.
  const std::string day = "星期日";
  EXPECT_EQ(Len(day), 3);
  EXPECT_EQ(Len(""), 0);
  EXPECT_EQ(Left(day, 2), "星期");
  EXPECT_EQ(Left(day, 0), "");
  // A count beyond the end is cut to what is there, not treated as an error.
  EXPECT_EQ(Left(day, 9), day);
  EXPECT_EQ(Right(day, 1), "日");
  EXPECT_EQ(Right(day, 9), day);
  EXPECT_EQ(Mid(day, 2, 1), "期");
  EXPECT_EQ(Mid(day, 2), "期日");
  // Positions start at 1, so 4 is just past the last character and yields an empty text.
  EXPECT_EQ(Mid(day, 4), "");
  EXPECT_EQ(Mid(day, 3, 5), "日");
  EXPECT_EQ(InStr(day, "日"), 3);
  // Four digits and one character come before the match, giving position 6; counted in bytes it
  // would be 8.
  EXPECT_EQ(InStr("2024年星期五 13:04", "星"), 6);
  // The search begins at the fourth character, but the result still counts from the start of the
  // text.
  EXPECT_EQ(InStr("abcabc", "c", 4), 6);
  EXPECT_EQ(InStr("abcabc", "x"), 0);
  EXPECT_EQ(InStr("abc", "c", 4), 0);
  // An empty search text is found right at the starting position.
  EXPECT_EQ(InStr("abc", "", 2), 2);
  EXPECT_EQ(UCase("sin(30"), "SIN(30");
  // Only the letters change; the bytes of the character between them must survive untouched.
  EXPECT_EQ(UCase("l n星a"), "L N星A");
  EXPECT_EQ(LCase("C:\\123.MP3"), "c:\\123.mp3");
}

TEST(TextTest, InvalidUtf8CountsEachBadByteAsOneCharacter) {
  const std::string cut = std::string("星").substr(0, 2);  // a character cut short
  // Four bytes in all: 0xFF, the first two bytes of a three-byte character, and "a". None of the
  // first three forms a valid character, so each takes one position and "a" is the fourth.
  const std::string broken = "\xff" + cut + "a";
  EXPECT_EQ(Len(broken), 4);
  EXPECT_EQ(Left(broken, 1), "\xff");
  EXPECT_EQ(Right(broken, 1), "a");
  EXPECT_EQ(Mid(broken, 2, 2), cut);
  EXPECT_EQ(InStr(broken, "a"), 4);
  EXPECT_EQ(Len("\xed\xa0\x80"), 3);  // an encoded surrogate is not a character
  EXPECT_EQ(Len("\xe6\x98"), 2);
}

// ---- date and time ----

TEST(DateTest, WeekdayStartsOnSunday) {
  struct Case {
    DateTime date;
    // Runs from 1 for Sunday to 7 for Saturday.
    int weekday;
  };
  const Case cases[] = {
      {{2024, 1, 5}, 6},   // Friday
      {{2024, 1, 7}, 1},   // Sunday
      {{2024, 1, 6}, 7},   // Saturday
      {{2000, 2, 29}, 3},  // Tuesday
      {{1970, 1, 1}, 5},   // Thursday
      {{1900, 1, 1}, 2},   // Monday
  };
  for (const Case& c : cases) EXPECT_EQ(Weekday(c.date), c.weekday) << IsoDateText(c.date);
}

TEST(DateTest, IsoTextAndStrictParse) {
  EXPECT_EQ(IsoDateText({2024, 1, 5, 7, 8, 9}), "2024-01-05 07:08:09");
  EXPECT_EQ(ParseIsoDate("2024-01-05 07:08:09"), (DateTime{2024, 1, 5, 7, 8, 9}));
  EXPECT_EQ(ParseIsoDate("2024-02-29 23:59:59"), (DateTime{2024, 2, 29, 23, 59, 59}));
  // 2000 is a leap year because it divides by 400; 1900, among the bad texts below, divides only
  // by 100 and has no 29 February.
  EXPECT_EQ(ParseIsoDate("2000-02-29 00:00:00"), (DateTime{2000, 2, 29, 0, 0, 0}));
  // Both shape and range count. "+024-01-05 12:00:00" has the right length but a sign where a
  // digit belongs, and a single trailing blank is enough to refuse a text.
  const char* bad[] = {"",
                       "2023-02-29 00:00:00",
                       "1900-02-29 00:00:00",
                       "2024-04-31 00:00:00",
                       "2024-13-01 00:00:00",
                       "2024-00-10 00:00:00",
                       "2024-01-00 00:00:00",
                       "2024-01-05 24:00:00",
                       "2024-01-05 12:60:00",
                       "2024-01-05 12:00:60",
                       "2024-1-5 12:00:00",
                       "2024-01-05T12:00:00",
                       "2024-01-05 12:00:00 ",
                       "2024-01-05",
                       "+024-01-05 12:00:00"};
  for (const char* s : bad) EXPECT_EQ(ParseIsoDate(s), std::nullopt) << '"' << s << '"';
}

TEST(DateTest, ClockTextAndSettingsComeFromTheBackend) {
  DateBackend fake;
  const DateTime clock{2024, 1, 5, 13, 4, 5};
  fake.setClock(clock);
  fake.setSetting("keySoundPassword", "secret");
  SetBackend(&fake);
  EXPECT_EQ(Now(), clock);
  EXPECT_EQ(GeneralDate({2024, 1, 5, 13, 4, 5}), "general 2024-01-05 13:04:05");
  EXPECT_EQ(GetSetting("keySoundPassword", "dflt"), "secret");
  EXPECT_EQ(GetSetting("other", "dflt"), "dflt");
  // The backend is a local object, so the global pointer must be dropped before it goes out of
  // scope. The checks above are EXPECT, not ASSERT, so a failure cannot skip this line.
  SetBackend(nullptr);
}

// ---- paths and files ----

using PathTest = TempFolder;

TEST_F(PathTest, MapsDrivesAndSeparators) {
  const std::string root = dir_ + "/drives";
  EXPECT_EQ(DriveRoot(), root);
  struct Case {
    std::string in, out;
  };
  // The drive letter becomes a lower-case folder below the root, with or without a separator after
  // the colon. Paths without a letter only have their backslashes turned, so relative and Unix
  // paths keep their meaning.
  const Case cases[] = {
      {"C:\\123.mp3", root + "/c/123.mp3"},
      {"c:\\123.wav", root + "/c/123.wav"},
      {"D:\\a\\b.txt", root + "/d/a/b.txt"},
      {"C:123.jpg", root + "/c/123.jpg"},
      {"E:", root + "/e"},
      {"\\a\\b", "/a/b"},
      {"123.jpg", "123.jpg"},
      {"/tmp/x", "/tmp/x"},
      {"/opt/app\\coclus.txt", "/opt/app/coclus.txt"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MapPath(c.in), c.out) << c.in;
  // Mapping must leave the drive's folder in place: PictureTest saves straight into the mapped
  // folder, and QImage does not create folders.
  EXPECT_TRUE(fs::is_directory(root + "/c"));
  EXPECT_TRUE(fs::is_directory(root + "/d"));
}

TEST_F(PathTest, DefaultFolders) {
  // Clears the root set by the fixture, so that DriveRoot falls back to its default.
  SetDriveRoot("");
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied now because setenv may invalidate the pointer from getenv. Later, old serves only to
  // tell whether the variable existed, so that an absent one is unset again instead of left empty.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  EXPECT_EQ(DriveRoot(), dir_ + "/" + fs::path(exe).filename().string() + "/drives");
  if (old) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }

  SetAppPath("");
  EXPECT_EQ(AppPath(), fs::path(exe).parent_path().string());
  SetAppPath("/opt/orvelcalc");
  EXPECT_EQ(AppPath(), "/opt/orvelcalc");
  // An empty path brings back the executable's folder, so later tests do not see the one set
  // above.
  SetAppPath("");
}

using FileTest = TempFolder;

TEST_F(FileTest, WriteLineAndReadBack) {
  const std::string path = "C:\\coclus.txt";
  const std::string text = "第一行\r\nsecond \"line\"";
  ASSERT_TRUE(WriteTextLine(path, text));
  EXPECT_EQ(ReadAllText(path), text + "\r\n");
  // The locale here is UTF-8 or C (taken as UTF-8): the bytes are the text's own.
  EXPECT_EQ(readBytes(MapPath(path)), text + "\r\n");
  // Rewriting empties the file first.
  ASSERT_TRUE(WriteTextLine(path, "x"));
  EXPECT_EQ(ReadAllText(path), "x\r\n");
  // An empty text is still a line, so the file holds the two terminator bytes and is not empty.
  ASSERT_TRUE(WriteTextLine(path, ""));
  EXPECT_EQ(ReadAllText(path), "\r\n");
}

TEST_F(FileTest, FailuresAreReported) {
  EXPECT_FALSE(WriteTextLine(dir_ + "/missing/a.txt", "x"));
  EXPECT_FALSE(WriteTextLine("", "x"));
  EXPECT_FALSE(WriteTextLine(dir_, "x"));
  // Nothing at all, as opposed to an empty text, is how a reader tells a failed read from an empty
  // file.
  EXPECT_EQ(ReadAllText(dir_ + "/missing.txt"), std::nullopt);
  EXPECT_EQ(ReadAllText(dir_), std::nullopt);
  EXPECT_EQ(ReadAllText(""), std::nullopt);
  // The folder exists, but only files count.
  EXPECT_FALSE(FileExists(dir_));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(Kill(dir_ + "/missing.txt"));
  EXPECT_FALSE(Kill(""));
}

// Drive folders stand in for Windows drives, whose file names ignore case.
TEST_F(FileTest, DrivePathsIgnoreCase) {
  writeBytes(dir_ + "/song.mp3", "x");
  ASSERT_TRUE(FileCopy(dir_ + "/song.mp3", "C:\\123.MP3"));
  EXPECT_TRUE(FileExists("c:\\123.mp3"));
  EXPECT_EQ(MapPath("c:\\123.mp3"), MapPath("C:\\123.MP3"));
  ASSERT_TRUE(FileCopy(dir_ + "/song.mp3", "c:\\123.mp3"));  // replaces the same file, makes no twin
  EXPECT_TRUE(Kill("c:\\123.Mp3"));
  EXPECT_FALSE(FileExists("C:\\123.MP3"));
}

TEST_F(FileTest, ExistsCopyAndKill) {
  const std::string song = dir_ + "/song.mp3";
  // The explicit length carries the zero byte and the two bytes after it; without it the string
  // would end after "ID3".
  writeBytes(song, std::string("ID3\0\x01\x02", 6));
  EXPECT_FALSE(FileExists("C:\\123.mp3"));
  ASSERT_TRUE(FileCopy(song, "C:\\123.mp3"));
  EXPECT_TRUE(FileExists("C:\\123.mp3"));
  EXPECT_EQ(readBytes(MapPath("C:\\123.mp3")), std::string("ID3\0\x01\x02", 6));

  // Overwrites an existing copy.
  writeBytes(song, "second");
  ASSERT_TRUE(FileCopy(song, "C:\\123.mp3"));
  EXPECT_EQ(readBytes(MapPath("C:\\123.mp3")), "second");

  // A failed copy must not leave an empty target behind, which the next check confirms.
  EXPECT_FALSE(FileCopy(dir_ + "/missing.mp3", "C:\\123.wav"));
  EXPECT_FALSE(FileExists("C:\\123.wav"));
  // A target folder is never created: a chosen path with a "." in a folder name gives such a target.
  EXPECT_FALSE(FileCopy(song, "C:\\123.d/song.mp3"));
  EXPECT_FALSE(fs::exists(MapPath("C:\\123.d")));
  // Copying a file onto itself is refused, and the content must survive: truncating the target
  // first would destroy the source.
  EXPECT_FALSE(FileCopy(song, song));
  EXPECT_EQ(readBytes(song), "second");

  EXPECT_TRUE(Kill("C:\\123.mp3"));
  EXPECT_FALSE(FileExists("C:\\123.mp3"));
  EXPECT_FALSE(Kill("C:\\123.mp3"));
}

// Save replaces only a regular file: through a link to one (as editors do), never onto a device, a FIFO,
// a folder or the target of a dangling link; each failure gives the system's reason and touches nothing.
TEST_F(FileTest, SaveWritesOnlyRegularFiles) {
  const std::string real = dir_ + "/real.txt";
  writeBytes(real, "old");
  const std::string viaLink = dir_ + "/coclus.txt";
  fs::create_symlink(real, viaLink);
  std::string why;
  ASSERT_TRUE(WriteTextLine(viaLink, "new", &why)) << why;
  EXPECT_TRUE(fs::is_symlink(viaLink));  // the link stays a link; its target holds the text
  EXPECT_EQ(readBytes(real), "new\r\n");

  fs::create_directory(dir_ + "/folder");
  ASSERT_EQ(::mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
  // As root, a device node of our own stands in for /dev/null; elsewhere the FIFO and folder cases hold.
  const bool device = ::mknod((dir_ + "/null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  struct Case {
    const char* what;
    std::string target;  // what the link at coclus.txt points to
  };
  const Case cases[] = {
      {"a FIFO", dir_ + "/fifo"},
      {"a folder", dir_ + "/folder"},
      {"nothing (dangling)", dir_ + "/nowhere.txt"},
      {"a device", device ? dir_ + "/null" : dir_ + "/fifo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(viaLink);
    fs::create_symlink(c.target, viaLink);
    const auto before = fs::symlink_status(c.target).type();
    why.clear();
    EXPECT_FALSE(WriteTextLine(viaLink, "text", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(fs::is_symlink(viaLink));
    EXPECT_EQ(fs::symlink_status(c.target).type(), before);
  }
  EXPECT_FALSE(fs::exists(dir_ + "/nowhere.txt"));
  // The folder itself, not through a link.
  why.clear();
  EXPECT_FALSE(WriteTextLine(dir_ + "/folder", "text", &why));
  EXPECT_EQ(why, std::strerror(EISDIR));
  why.clear();
  EXPECT_FALSE(WriteTextLine(dir_ + "/missing/a.txt", "text", &why));
  EXPECT_FALSE(why.empty());
}

// A file that is not UTF-8 comes from a system that writes its own code page: it reads in that code page,
// and a save writes UTF-8 whatever the locale.
TEST_F(FileTest, TextInALegacyCodePage) {
  struct Case {
    const char* codePage;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"GB18030", "\xD6\xD0\xCE\xC4\xCB\xB5\xC3\xF7\r\n\xA3\xC1\xA2\xE3", "中文说明\r\nＡ\xE2\x82\xAC"},
      {"windows-1252", "caf\xE9 \x80 \x96 \x93q\x94\r\n", "café € – “q”\r\n"},
      // Valid UTF-8 reads as it is in any edition; its byte-order mark is no part of the text.
      {"GB18030", "\xEF\xBB\xBF中文 café\r\n", "中文 café\r\n"},
      {"windows-1252", "中文 café\r\n", "中文 café\r\n"},
      {"windows-1252", "", ""},
  };
  const std::string path = dir_ + "/coclus.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    writeBytes(path, c.bytes);
    const auto text = ReadAllText(path, c.codePage);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.text);
    ASSERT_TRUE(WriteTextLine(path, *text));
    EXPECT_EQ(readBytes(path), c.text + "\r\n");
  }
  // Random bytes are kept whole: each byte is one character of the code page, so nothing grows into U+FFFD.
  std::string junk;
  uint32_t x = 7;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  writeBytes(path, junk);
  const auto text = ReadAllText(path, "windows-1252");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("\xEF\xBF\xBD"), std::string::npos);
}

// The song copy's destination is the entry itself: a link there is replaced, never followed.
TEST_F(FileTest, CopyReplacesALinkAtTheDestination) {
  const std::string song = dir_ + "/song.mp3";
  writeBytes(song, "song");
  const std::string dest = MapPath("C:\\123.mp3");
  const std::string victim = dir_ + "/victim.txt";
  struct Case {
    const char* what;
    bool victimExists;
  };
  for (const Case& c : {Case{"a dangling link", false}, Case{"a link to a file", true}}) {
    SCOPED_TRACE(c.what);
    fs::remove(dest);
    fs::remove(victim);
    if (c.victimExists) writeBytes(victim, "keep");
    fs::create_symlink(victim, dest);
    ASSERT_TRUE(FileCopy(song, "C:\\123.mp3"));
    EXPECT_FALSE(fs::is_symlink(dest));
    EXPECT_EQ(readBytes(dest), "song");
    EXPECT_EQ(fs::exists(victim), c.victimExists);
    if (c.victimExists) {
      EXPECT_EQ(readBytes(victim), "keep");
    }
  }
  // A destination that is a folder fails; a link there to the source itself is replaced by a copy.
  fs::remove(dest);
  fs::create_directory(dest);
  EXPECT_FALSE(FileCopy(song, "C:\\123.mp3"));
  fs::remove(dest);
  fs::create_symlink(song, dest);
  EXPECT_TRUE(FileCopy(song, "C:\\123.mp3"));
  EXPECT_FALSE(fs::is_symlink(dest));
  EXPECT_EQ(readBytes(song), "song");
  fs::create_symlink(song, dir_ + "/link.mp3");
  EXPECT_FALSE(FileCopy(dir_ + "/link.mp3", song));  // onto the source itself, which it would empty
  EXPECT_EQ(readBytes(song), "song");
  // Kill removes a link, not what it points to.
  fs::remove(dest);
  fs::create_symlink(song, dest);
  EXPECT_TRUE(Kill("C:\\123.mp3"));
  EXPECT_EQ(readBytes(song), "song");
}

// A native path that a file dialog returned is used as it is: "\" is a legal character of a Linux name.
TEST_F(FileTest, DialogPathsKeepNativeNames) {
  const std::string song = dir_ + "/AC\\DC.mp3";
  writeBytes(song, "rock");
  EXPECT_EQ(DialogPath(song), song);
  EXPECT_EQ(DialogPath("C:\\123.mp3"), MapPath("C:\\123.mp3"));
  ASSERT_TRUE(FileCopyFromNative(DialogPath(song), "C:\\123.mp3"));
  EXPECT_EQ(readBytes(MapPath("C:\\123.mp3")), "rock");
}

// ---- pictures ----

using PictureTest = TempFolder;

TEST_F(PictureTest, LoadsSavedPictures) {
  QImage src(8, 6, QImage::Format_RGB32);
  src.fill(QColor(200, 40, 40));
  src.setPixel(1, 2, qRgb(10, 20, 30));
  const std::string folder = MapPath("C:\\");
  for (const char* ext : {"png", "bmp", "jpg"}) {
    const std::string file = std::string("pic.") + ext;
    ASSERT_TRUE(src.save(QString::fromStdString(folder + file))) << ext;
    auto img = LoadPicture("C:\\" + file);
    ASSERT_TRUE(img.has_value()) << ext;
    EXPECT_EQ(img->width(), 8);
    EXPECT_EQ(img->height(), 6);
    EXPECT_EQ(img->qimage().format(), QImage::Format_RGB32);
    // Chosen away from the odd pixel at (1, 2), whose colour lossy JPEG compression can spread to
    // its neighbours. JPEG gets a tolerance of 12 per channel, while PNG and BMP must match
    // exactly.
    const Colour c = img->pixel(6, 4);
    if (std::string(ext) == "jpg") {
      EXPECT_NEAR(c.r, 200, 12);
      EXPECT_NEAR(c.g, 40, 12);
      EXPECT_NEAR(c.b, 40, 12);
    } else {
      EXPECT_EQ(c, RGB(200, 40, 40));
      EXPECT_EQ(img->pixel(1, 2), RGB(10, 20, 30));
    }
  }
  // Decoded by content, whatever the name says.
  fs::rename(folder + "pic.png", folder + "pic.jpg");
  EXPECT_TRUE(LoadPicture("C:\\pic.jpg").has_value());
}

TEST_F(PictureTest, MissingOrBrokenFilesGiveNothing) {
  QImage src(64, 64, QImage::Format_RGB32);
  src.fill(QColor(1, 2, 3));
  ASSERT_TRUE(src.save(QString::fromStdString(dir_ + "/good.png")));
  const std::string png = readBytes(dir_ + "/good.png");

  writeBytes(dir_ + "/garbage.jpg", "this is not a picture at all");
  writeBytes(dir_ + "/empty.jpg", "");
  // Twenty bytes cover the PNG signature, the first chunk's length and type, and the width, so the
  // file is recognisable but breaks off inside its header.
  writeBytes(dir_ + "/header.png", png.substr(0, 20));
  EXPECT_FALSE(LoadPicture(dir_ + "/missing.jpg").has_value());
  EXPECT_FALSE(LoadPicture(dir_ + "/garbage.jpg").has_value());
  EXPECT_FALSE(LoadPicture(dir_ + "/empty.jpg").has_value());
  EXPECT_FALSE(LoadPicture(dir_ + "/header.png").has_value());
  EXPECT_FALSE(LoadPicture(dir_).has_value());
  EXPECT_FALSE(LoadPicture("").has_value());
}

// Each load gives what a fresh decode of the file as it is now would give, whatever was loaded before.
TEST_F(PictureTest, AFileIsDecodedOnceAndAgainWhenItChanges) {
  const std::string file = dir_ + "/pic.png";
  auto save = [&](QColor c, int w, const std::string& target) {
    QImage img(w, 3, QImage::Format_RGB32);
    img.fill(c);
    ASSERT_TRUE(img.save(QString::fromStdString(dir_ + "/next.png")));
    fs::rename(dir_ + "/next.png", target);
  };
  save(QColor(10, 20, 30), 4, file);
  auto first = LoadPicture(file);
  ASSERT_TRUE(first.has_value());
  // Unchanged: the same decoded pixels, shared.
  auto again = LoadPicture(file);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->qimage().constBits(), first->qimage().constBits());
  // Drawing on one copy leaves the file's pixels as they were for the next caller.
  first->setPixel(0, 0, RGB(1, 1, 1));
  EXPECT_EQ(LoadPicture(file)->pixel(0, 0), RGB(10, 20, 30));

  struct Case {
    const char* change;
    std::function<void()> apply;
    int width;
    Colour colour;
  };
  const Case cases[] = {
      {"replaced by another file of the same size", [&] { save(QColor(40, 50, 60), 4, file); }, 4,
       RGB(40, 50, 60)},
      {"replaced by a wider picture", [&] { save(QColor(70, 80, 90), 6, file); }, 6, RGB(70, 80, 90)},
      {"rewritten in place, same size, later time",
       [&] {
         save(QColor(100, 110, 120), 6, dir_ + "/other.png");
         writeBytes(file, readBytes(dir_ + "/other.png"));
         fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
       },
       6, RGB(100, 110, 120)},
      {"removed", [&] { fs::remove(file); }, 0, RGB(0, 0, 0)},
      {"there again", [&] { save(QColor(130, 140, 150), 5, file); }, 5, RGB(130, 140, 150)},
  };
  for (const Case& c : cases) {
    c.apply();
    auto img = LoadPicture(file);
    if (c.width == 0) {
      EXPECT_FALSE(img.has_value()) << c.change;
      continue;
    }
    ASSERT_TRUE(img.has_value()) << c.change;
    EXPECT_EQ(img->width(), c.width) << c.change;
    EXPECT_EQ(img->pixel(c.width - 1, 2), c.colour) << c.change;
  }
}

// A stretch gives what painting the source straight onto the target gives, the first time and when it is
// made again from what was kept, over any background and at any place.
TEST(ImageTest, StretchingIsTheSameWhetherMadeOrReused) {
  QImage pattern(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) pattern.setPixel(x, y, qRgb(x * 30, y * 50, (x * y * 13) % 256));
  Image src;
  src.qimage() = pattern;
  struct Case {
    int dstW, dstH, x, y, w, h;
  };
  const Case cases[] = {
      {20, 12, 0, 0, 20, 12},    // the whole target, larger
      {20, 12, 0, 0, 3, 2},      // smaller
      {20, 12, 5, 3, 9, 4},      // placed inside
      {20, 12, -4, 7, 30, 9},    // past the edges
      {20, 12, 0, 0, 33, 17},    // from the corner, past the far edges
      {20, 12, -3, -2, 30, 20},  // over the whole target from outside it
  };
  for (const Case& c : cases) {
    QImage want(c.dstW, c.dstH, QImage::Format_RGB32);
    want.fill(qRgb(1, 2, 3));
    {
      QPainter p(&want);
      p.drawImage(QRect(c.x, c.y, c.w, c.h), pattern);
    }
    for (int round = 0; round < 2; ++round) {
      Image dst(c.dstW, c.dstH, RGB(1, 2, 3));
      dst.drawStretched(src, c.x, c.y, c.w, c.h);
      EXPECT_EQ(dst.qimage(), want) << c.x << "," << c.y << " " << c.w << "x" << c.h << " round " << round;
    }
  }
  // A changed source is stretched afresh.
  Image a(6, 4, RGB(0, 0, 0));
  a.drawStretched(src, 0, 0, 6, 4);
  src.setPixel(0, 0, RGB(250, 1, 1));
  Image b(6, 4, RGB(0, 0, 0));
  b.drawStretched(src, 0, 0, 6, 4);
  EXPECT_EQ(b.pixel(0, 0), RGB(250, 1, 1));
  EXPECT_NE(a.pixel(0, 0), RGB(250, 1, 1));
  // Drawing on a target that took a kept stretch leaves the next target clean.
  a.setPixel(1, 1, RGB(9, 9, 9));
  Image c(6, 4, RGB(0, 0, 0));
  c.drawStretched(src, 0, 0, 6, 4);
  EXPECT_EQ(c.qimage(), b.qimage());
}

TEST(ImageTest, PixelsAreBoundsCheckedAndStretchingIsAPlainCopy) {
  Image img(4, 2, RGB(0, 0, 255));
  EXPECT_EQ(img.pixel(3, 1), RGB(0, 0, 255));
  // Reading outside the image gives black, and writing outside changes nothing.
  EXPECT_EQ(img.pixel(4, 0), RGB(0, 0, 0));
  EXPECT_EQ(img.pixel(-1, 0), RGB(0, 0, 0));
  img.setPixel(9, 9, RGB(1, 1, 1));  // ignored
  img.setPixel(0, 0, RGB(9, 8, 7));
  EXPECT_EQ(img.pixel(0, 0), RGB(9, 8, 7));

  Image src(2, 1, RGB(255, 0, 0));
  src.setPixel(1, 0, RGB(0, 255, 0));
  Image dst(8, 4, RGB(0, 0, 0));
  // Each source pixel covers four columns and all four rows. The edge between columns 3 and 4 must
  // be sharp, so any blending of red and green would fail the loop below.
  dst.drawStretched(src, 0, 0, 8, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.pixel(x, y), x < 4 ? RGB(255, 0, 0) : RGB(0, 255, 0)) << x;
  }
  // Source and target overlap here, so the source must not be read after being overwritten.
  // Halving the 8 x 4 image puts the green right half into columns 2 and 3.
  dst.drawStretched(dst, 0, 0, 4, 2);  // onto itself
  EXPECT_EQ(dst.pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dst.pixel(3, 1), RGB(0, 255, 0));

  // Changing the copy must not show through in the image it was made from.
  Image copy = dst;
  copy.setPixel(0, 0, RGB(5, 5, 5));
  EXPECT_EQ(dst.pixel(0, 0), RGB(255, 0, 0));
  EXPECT_TRUE(Image().isNull());
  EXPECT_TRUE(Image(0, 5, RGB(0, 0, 0)).isNull());
  EXPECT_EQ(Image().pixel(0, 0), RGB(0, 0, 0));
}

// ---- value texts ----

TEST(ValueTest, FormatValue) {
  struct Case {
    Value value;
    std::string text;
  };
  // Unlike CStr, a double is written with as many digits as it needs to read back exactly, up to
  // 17. A float is judged at its own precision, so 0.1f gives "0.1" and not the longer digits of
  // its double value. Texts are quoted and escaped, which keeps "12" apart from 12.
  const Case cases[] = {
      {Empty{}, "Empty"},
      {true, "True"},
      {false, "False"},
      {12, "12"},
      {-3, "-3"},
      {0.1, "0.1"},
      {16.0, "16"},
      {-0.125, "-0.125"},
      {1.5707963267948966, "1.5707963267948966"},
      {6.123233995736766e-17, "6.123233995736766e-17"},
      {0.1f, "0.1"},
      {1234.5f, "1234.5"},
      {std::string("a\"b\\c\r\n\td"), "\"a\\\"b\\\\c\\r\\n\\td\""},
      {std::string("星期五"), "\"星期五\""},
      {std::string(""), "\"\""},
      {RGB(1, 2, 255), "RGB(1,2,255)"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatValue(c.value), c.text);
  EXPECT_EQ(quote("C:\\123.mp3"), "\"C:\\\\123.mp3\"");
}

TEST(ValueTest, VariantNumberTextAndValue) {
  struct Case {
    Variant v;
    double number;
    std::string text;
    Value value;
  };
  // True counts as -1, not 1. A text keeps its own spelling, so ".5" stays ".5" while the number
  // 0.5 prints as "0.5"; its number follows the CDbl rule, with 0 for "abc".
  const Case cases[] = {
      {Variant(), 0, "", Empty{}},
      {Variant(true), -1, "True", true},
      {Variant(false), 0, "False", false},
      {Variant(5), 5, "5", 5},
      {Variant(0.5), 0.5, "0.5", 0.5},
      {Variant(1e20), 1e20, "1E+20", 1e20},
      {Variant("12.5"), 12.5, "12.5", std::string("12.5")},
      {Variant(".5"), 0.5, ".5", std::string(".5")},
      {Variant("abc"), 0, "abc", std::string("abc")},
      {Variant(""), 0, "", std::string("")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.v.number(), c.number) << c.text;
    EXPECT_EQ(c.v.text(), c.text);
    // The stored type is kept: "12.5" comes back as a text even though number() reads it as 12.5.
    EXPECT_EQ(c.v.value(), c.value) << c.text;
  }
}

}  // namespace
