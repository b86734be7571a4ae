// The key-sound player's name table, on the headless backend: every name plays its own file, a name
// without a row replays the file chosen last, and nothing plays before any name has matched. Also the
// window's formatters follow its leading-zero flag.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/model.h"
#include "platform/runtime.h"
#include "shell/form1.h"

namespace fs = std::filesystem;

namespace {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "engine_player_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    platform::SetAppPath(dir_);
    platform::SetDriveRoot(dir_ + "/drives");
    platform::SetBackend(&backend_);
    main_ = std::make_unique<Form1>();  // not loaded: mfname is still empty
  }
  void TearDown() override {
    main_.reset();
    platform::SetBackend(nullptr);
    platform::Forms::reset();
    platform::SetDriveRoot("");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::vector<std::string> plays() const {
    std::vector<std::string> out;
    for (const std::string& line : backend_.waveLog()) {
      if (line.rfind("play ", 0) == 0) out.push_back(line.substr(5));
    }
    return out;
  }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
  platform::headless::HeadlessBackend backend_;
  std::unique_ptr<Form1> main_;
};

TEST_F(PlayerTest, NothingPlaysBeforeAnyNameMatched) {
  main_->fwave("ce");
  main_->wave(std::string(""));
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(main_->mfname.get(), "");
}

TEST_F(PlayerTest, EveryNamePlaysItsFile) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"0", "0.wav"},
      {"9", "9.wav"},
      {"+", "jia.wav"},
      {"-", "jian.wav"},
      {"*", "cheng.wav"},
      {"\u00f7", "chu.wav"},
      {"^", "zhishuyunsuan.wav"},
      {"=", "dengyu.wav"},
      {"dot", "dot.wav"},
      {"SIN", "sin.wav"},
      {"COS", "cos.wav"},
      {"TAN", "tan.wav"},
      {"ATN", "atn.wav"},
      {"ACS", "acs.wav"},
      {"ASN", "asn.wav"},
      {"L N", "ln.wav"},
      {"EXP", "exp.wav"},
      {"CE", "ce.wav"},
      {"\u03c0", "pai.wav"},
      {"back", "backspace.wav"},
      {"hu", "hudu.wav"},
      {"jiao", "jiaodu.wav"},
      {"zheng", "zhengshu.wav"},
      {"fu", "fushu.wav"},
      {"fen", "fenshu.wav"},
      {"shu", "shuzhijisuan.wav"},
      {"han", "hanshujisuan.wav"},
      {"help", "help.wav"},
      {"fubu", "fushubu.wav"},
      {"chu0", "chu0.wav"},
      {"biaoda", "biaoda.wav"},
      {"dui0", "duishu0.wav"},
      {"zhidot", "zhidot.wav"},
      {"fanzhengqie", "fanzhengqie.wav"},
      {"fanyuxian", "fanyuxianpai.wav"},
      {"fanzhengxian", "fanzhengxian.wav"},
      {"yidudengyu", "yidudeng.wav"},
      {"wuqiong", "wuqiong.wav"},
      {"fanyuxian1", "fanyuxian1.wav"},
      {"paste1", "paste1.wav"},
  };
  std::vector<std::string> want;
  for (const auto& [name, wav] : table) {
    main_->wave(name);
    want.push_back(file(wav));
  }
  EXPECT_EQ(plays(), want);
  // the Windows-style path keeps its backslash; the platform maps it
  EXPECT_EQ(main_->mfname.get(), dir_ + "\\paste1.wav");
}

TEST_F(PlayerTest, NumbersBecomeTheirTextAndUnknownNamesReplayTheLastFile) {
  main_->wave(7);
  main_->wave(std::string("L N"));
  main_->wave(std::string("ce"));  // case counts: no row
  main_->wave(std::string("LN"));  // the blank counts
  main_->wave(std::string("7 "));
  EXPECT_EQ(plays(), (std::vector<std::string>{file("7.wav"), file("ln.wav"), file("ln.wav"), file("ln.wav"),
                                               file("ln.wav")}));
}

TEST_F(PlayerTest, FormattersFollowTheLeadingZeroFlag) {
  main_->zerob = true;
  EXPECT_EQ(main_->wct(2.0 / 3), "0.6666666667");
  EXPECT_EQ(main_->wc(-0.25), "-0.25");
  main_->zerob = false;
  EXPECT_EQ(main_->wct(2.0 / 3), "0.666666667");
  EXPECT_EQ(main_->wcts(-0.25), "-0.25");
  EXPECT_EQ(main_->wc(1.0 / 7), "0.142857143");
}

}  // namespace
