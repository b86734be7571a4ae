// The key-sound player's name table, on the headless backend: every name plays its own file, a name
// without a row replays the file chosen last, and nothing plays before any name has matched. Also the
// window's formatters follow its leading-zero flag.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/model.h"
#include "platform/runtime.h"
#include "shell/form1.h"
#include "tests/unit/main_window_fixture.h"

namespace fs = std::filesystem;

namespace {

class PlayerTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    main_ = std::make_unique<Form1>();  // not loaded: mfname is still empty
  }
  std::vector<std::string> plays() const {
    std::vector<std::string> out;
    for (const std::string& line : backend_.waveLog()) {
      if (line.rfind("play ", 0) == 0) out.push_back(line.substr(5));
    }
    return out;
  }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }
};

TEST_F(PlayerTest, NothingPlaysBeforeAnyNameMatched) {
  main_->fwave("ce");
  main_->wave(std::string(""));
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(main_->mfname.get(), "");
}

// Every sound name of the shipped list (the one the data files are made from) plays its own file.
TEST_F(PlayerTest, EveryNamePlaysItsFile) {
  std::vector<std::pair<std::string, std::string>> table;
  std::ifstream list(std::string(ORVELCALC_SOURCE_DIR) + "/assets/keysounds.tsv");
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
    table.emplace_back(line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1));
  }
  ASSERT_EQ(table.size(), 48u);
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
