// A text box's edits in place: every caret move and replacement gives what the text functions give on the
// whole text, wherever the last position looked up lies and whatever the characters' byte lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

#include "platform/headless/headless.h"
#include "platform/model.h"
#include "platform/runtime.h"

using namespace platform;

namespace {

class EditForm : public Form {
 public:
  EditForm() : Form("Form1") {}
  TextBox Text1{*this, "Text1"};
  void design() override { Text1.MultiLine = true; }
};

TEST(TextEdit, InPlaceEditsMatchTheWholeTextFunctions) {
  headless::HeadlessBackend backend;
  SetBackend(&backend);
  Forms::reset();
  {
    EditForm f;
    f.Show();
    int changes = 0;
    f.Text1.Change = [&] { ++changes; };
    // Pieces of every byte length, line breaks, and a byte that starts no character.
    const std::string pieces[] = {"a", "Z9", "中", "é", "😀", "\r\n", "\r", "\n", "\xFF", "", "xyz中文"};
    std::mt19937 rng(2024);
    std::string reference = "start\r\n中文 text 😀 end";
    f.Text1.Text = reference;
    changes = 0;
    int expectedChanges = 0;
    for (int step = 0; step < 3000; ++step) {
      SCOPED_TRACE(step);
      const int len = Len(reference);
      ASSERT_EQ(f.Text1.length(), len);
      const int start = static_cast<int>(rng() % static_cast<unsigned>(len + 2)) - 1;  // also out of range
      const int count = static_cast<int>(rng() % 4);
      f.Text1.SelStart = start;
      f.Text1.SelLength = count;
      const int s = std::clamp(start, 0, len);
      const int c = std::clamp(count, 0, len - s);
      ASSERT_EQ(f.Text1.SelStart.get(), s);
      ASSERT_EQ(f.Text1.SelLength.get(), c);
      ASSERT_EQ(f.Text1.SelText(), Mid(reference, s + 1, c));
      const std::string& put = pieces[rng() % std::size(pieces)];
      const std::string next = Left(reference, s) + put + Mid(reference, s + c + 1);
      if (next != reference) ++expectedChanges;
      f.Text1.setSelText(put);
      reference = next;
      ASSERT_EQ(f.Text1.Text.get(), reference);
      ASSERT_EQ(f.Text1.SelStart.get(), s + Len(put));
      const TextBox::Edit& e = f.Text1.lastEdit();
      ASSERT_EQ(e.revision, f.Text1.Text.revision());
      ASSERT_EQ(e.start, s);
      ASSERT_EQ(e.inserted, put);
      if (step % 500 == 0) {
        // A write from code starts the counting anew.
        f.Text1.Text = reference + "!";
        reference += "!";
        ++expectedChanges;
      }
    }
    EXPECT_EQ(changes, expectedChanges);
    EXPECT_EQ(f.Text1.textAt(-5, 3), Left(reference, 3));
    EXPECT_EQ(f.Text1.textAt(Len(reference) - 1, 10), Right(reference, 1));
  }
  Forms::reset();
  SetBackend(nullptr);
}

}  // namespace
