// The audio player's song copy: named "C:\123" plus the extension of the chosen file's own name, made on
// the copy's own entry in the "C:" folder, from the native path the dialog returned.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/events.h"
#include "platform/runtime.h"
#include "shell/form1.h"
#include "tests/unit/main_window_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SongCopyTest : public MainWindowTest {
 protected:
  void start() {
    main_ = std::make_unique<Form1>();
    main_->Show();
  }
  void choose(const std::string& path) {
    backend_.queueFile(path);
    platform::events::dblClick(main_->Label3);
  }
  std::string driveC() const { return platform::MapPath("C:"); }
  // The last media command played the device that holds the copy.
  bool played(const std::string& copy) const {
    const auto& log = backend_.mediaLog();
    if (log.empty() || log.back().rfind("play ", 0) != 0) return false;
    const auto it = backend_.mediaDevices().find(log.back().substr(5));
    return it != backend_.mediaDevices().end() && it->second == platform::MapPath(copy);
  }
};

TEST_F(SongCopyTest, NameFromTheChosenFilesOwnName) {
  struct Case {
    const char* chosen;  // below the test folder, or a Windows-style path
    const char* fys;
  };
  const Case cases[] = {
      {"my.music/a.b.wav", "C:\\123.b.wav"},        {"song.mp3", "C:\\123.mp3"},
      {"a.b.c/d.e/f/x.y.z.mp3", "C:\\123.y.z.mp3"}, {"plain/track..mp3", "C:\\123..mp3"},
      {"D:\\My.Music\\a.mp3", "C:\\123.mp3"},       {"D:\\Music.1\\x.y.wma", "C:\\123.y.wma"},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    const std::string chosen = c.chosen[1] == ':' ? std::string(c.chosen) : dir_ + "/" + c.chosen;
    writeBytes(platform::MapPath(chosen), std::string("song ") + c.chosen);
    choose(chosen);
    EXPECT_EQ(main_->xs.get(), chosen);
    EXPECT_EQ(main_->fys.get(), c.fys);
    EXPECT_EQ(readBytes(platform::MapPath(c.fys)), std::string("song ") + c.chosen);
    EXPECT_TRUE(played(c.fys));
    EXPECT_TRUE(main_->Timer3.Enabled);
  }
  // Nothing but the copies came into the "C:" folder: no sub-folder from a folder name with a ".".
  for (const auto& e : fs::directory_iterator(driveC())) EXPECT_TRUE(e.is_regular_file()) << e.path();

  // A file name without "." sets xs only: the folder's "." does not count.
  const std::string noDot = dir_ + "/my.music/song";
  writeBytes(noDot, "x");
  const size_t before = backend_.mediaLog().size();
  choose(noDot);
  EXPECT_EQ(main_->xs.get(), noDot);
  EXPECT_EQ(main_->fys.get(), "C:\\123.y.wma");
  EXPECT_FALSE(main_->Timer3.Enabled);
  EXPECT_EQ(backend_.mediaLog().size(), before);
}

// "\" is a legal character of a Linux name; the native path from the dialog is used as it is.
TEST_F(SongCopyTest, NativeNameWithABackslashPlays) {
  start();
  const std::string song = dir_ + "/AC\\DC.mp3";
  writeBytes(song, "rock");
  choose(song);
  EXPECT_EQ(main_->fys.get(), "C:\\123.mp3");
  EXPECT_EQ(readBytes(platform::MapPath("C:\\123.mp3")), "rock");
  EXPECT_TRUE(played("C:\\123.mp3"));
}

// A planted folder "123." and a name that walks out of it; a planted dangling link at the copy's place.
TEST_F(SongCopyTest, PlantedFolderAndLinkStayHarmless) {
  start();
  const std::string sentinel = dir_ + "/sentinel/victim.mp3";
  writeBytes(sentinel, "keep me");
  fs::create_directories(driveC() + "/123.");
  // The chosen file's name, literally: "x.\..\..\..\sentinel\victim.mp3" in a folder of its own.
  const std::string chosen = dir_ + "/music/x.\\..\\..\\..\\sentinel\\victim.mp3";
  writeBytes(chosen, "the song");
  choose(chosen);
  EXPECT_EQ(main_->fys.get(), "C:\\123.mp3");
  EXPECT_EQ(readBytes(sentinel), "keep me");
  EXPECT_EQ(readBytes(platform::MapPath("C:\\123.mp3")), "the song");

  const std::string target = dir_ + "/outside/created.mp3";
  fs::create_directories(fs::path(target).parent_path());
  fs::remove(platform::MapPath("C:\\123.mp3"));
  fs::create_symlink(target, driveC() + "/123.mp3");
  choose(chosen);
  EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
  EXPECT_FALSE(fs::is_symlink(driveC() + "/123.mp3"));
  EXPECT_EQ(readBytes(driveC() + "/123.mp3"), "the song");

  // A link to a file outside: the link is removed and replaced by the copy; the file stays as it was.
  writeBytes(target, "other");
  fs::remove(driveC() + "/123.mp3");
  fs::create_symlink(target, driveC() + "/123.mp3");
  choose(chosen);
  EXPECT_EQ(readBytes(target), "other");
  EXPECT_EQ(readBytes(driveC() + "/123.mp3"), "the song");
  EXPECT_FALSE(fs::is_symlink(driveC() + "/123.mp3"));
}

}  // namespace
