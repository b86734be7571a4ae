// A long instructions file stays whole: read at start-up, typed into in its middle, saved back byte for
// byte with the one CR LF that a save adds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/events.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "tests/unit/main_window_fixture.h"

namespace {

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using InstructionsTest = MainWindowTest;

TEST_F(InstructionsTest, ALongFileIsEditedAndSavedWhole) {
  std::string text;
  for (int i = 0; text.size() < (4u << 20); ++i) text += "第 " + std::to_string(i) + " 行 line 😀\r\n";
  std::ofstream(dir_ + "/coclus.txt", std::ios::binary) << text;
  main_ = std::make_unique<Form1>();
  main_->Show();
  Form2& f2 = main_->form2();
  ASSERT_TRUE(f2.Text1.Text.get() == text);  // (a failure's diff of megabytes would take minutes)

  f2.Show();
  platform::events::click(f2.Command1[0]);  // Edit
  const int middle = platform::Len(text) / 2;
  platform::events::select(f2.Text1, middle, 0);
  f2.Text1.SetFocus();
  platform::events::typeText("新x");
  platform::events::keyPress(13);
  platform::events::keyPress(8);
  platform::events::keyPress(8);
  const std::string expected = platform::Left(text, middle) + "新" + platform::Mid(text, middle + 1);
  ASSERT_TRUE(f2.Text1.Text.get() == expected);

  backend_.queueAnswer(platform::vbOK);
  platform::events::click(f2.Command1[1]);  // Save
  EXPECT_TRUE(readBytes(dir_ + "/coclus.txt") == expected + "\r\n");
  EXPECT_TRUE(f2.Text1.Locked);
}

}  // namespace
