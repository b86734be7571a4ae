// The settings file, read by hand: the one value as written, the default for anything else.
#include "platform/settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using platform::ReadSettingsValue;

namespace {

// Checks ReadSettingsValue against real files in a fresh temporary directory, which is made before
// each test and removed after it. Tests put a file, directory or FIFO at the shared path_, call
// the reader and compare the optional it returns. Nothing exists at path_ until a test creates it.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "settings_test_XXXXXX").string();
    // mkdtemp replaces the X's in place, so dir_ is copied only afterwards, when tmpl holds the
    // real name.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = dir_ + "/orvelcalc_en.ini";
  }
  void TearDown() override {
    // The error_code overload reports a failed removal without throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The temporary stream closes at the end of the statement, so the bytes are on file before the
  // next read; trunc drops the previous case's content.
  void write(const std::string& bytes) { std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes; }
  std::string dir_, path_;
};

TEST_F(SettingsFileTest, TheValueAsWritten) {
  struct Case {
    const char* what;
    std::string file;
    std::optional<std::string> value;  // nullopt: the caller's default
  };
  // The control character case passes its length, since a plain literal would end at the NUL: 17
  // bytes up to and including =, then a, NUL, b and the line end make 21.
  const Case cases[] = {
      {"plain", "keySoundPassword=wisp\n", "wisp"},
      {"commas are no list", "keySoundPassword=a, b\n", "a, b"},
      {"quotes and backslashes kept", "keySoundPassword=\"x\\y\"\n", "\"x\\y\""},
      {"blanks around trimmed, inside kept", "keySoundPassword =  open sesame \r\n", "open sesame"},
      {"in [General], CR LF lines", "[General]\r\nkeySoundPassword=密码\r\n", "密码"},
      {"after the first =", "keySoundPassword=a=b\n", "a=b"},
      {"no line end", "x=1\nkeySoundPassword=last", "last"},
      {"the last line wins", "keySoundPassword=one\nkeySoundPassword=two\n", "two"},
      {"another section does not count", "[other]\nkeySoundPassword=no\n", std::nullopt},
      {"back in [General]", "[other]\nkeySoundPassword=no\n[General]\nkeySoundPassword=yes\n", "yes"},
      {"a comment", "; keySoundPassword=no\n#keySoundPassword=no\n", std::nullopt},
      {"another name", "keySoundPasswordX=no\nkeysoundpassword=no\n", std::nullopt},
      {"empty", "keySoundPassword=\n", std::nullopt},
      {"only blanks", "keySoundPassword=   \n", std::nullopt},
      {"not UTF-8", "keySoundPassword=caf\xE9\n", std::nullopt},
      {"a control character", std::string("keySoundPassword=a\0b\n", 21), std::nullopt},
      {"an empty file", "", std::nullopt},
      {"random bytes", "\x9A\xFF\x01=\x02\n\xC3", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.file);
    EXPECT_EQ(ReadSettingsValue(path_, "keySoundPassword"), c.value);
  }
}

TEST_F(SettingsFileTest, UnreadableOrHugeFilesGiveTheDefault) {
  EXPECT_EQ(ReadSettingsValue(path_, "keySoundPassword"), std::nullopt);  // missing
  fs::create_directory(path_);
  EXPECT_EQ(ReadSettingsValue(path_, "keySoundPassword"), std::nullopt);
  fs::remove(path_);
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);  // must not wait for a writer
  EXPECT_EQ(ReadSettingsValue(path_, "keySoundPassword"), std::nullopt);
  // The FIFO has to go first, or opening it in write() would wait for a reader.
  fs::remove(path_);
  // Beyond the bound the file is not read at all, wherever the value stands.
  write("keySoundPassword=early\n" + std::string(2000, '\n'));
  // The file has 23 + 2000 = 2023 bytes, so it is over the first bound and under the second.
  EXPECT_EQ(ReadSettingsValue(path_, "keySoundPassword", 1000), std::nullopt);
  EXPECT_EQ(ReadSettingsValue(path_, "keySoundPassword", 4000), "early");
  // Growing the file keeps its first bytes, so only the size can make the value disappear.
  fs::resize_file(path_, 50u << 20);  // 50 MB, most of it a hole
  EXPECT_EQ(ReadSettingsValue(path_, "keySoundPassword"), std::nullopt);
}

}  // namespace
