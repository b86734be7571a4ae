// The instructions window.
#include "shell/form2.h"

#include <string>

#include "platform/picture.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/palette.h"
#include "texts/texts.h"

namespace {

std::string instructionsPath() {
  return platform::AppPath() + "\\coclus.txt";
}

}  // namespace

Form2::Form2() : platform::Form("Form2") {
  Command1[0].Click = [this] { Command1_Click(0); };
  Command1[1].Click = [this] { Command1_Click(1); };
  Text1.MouseDown = [this](int b, int s, float x, float y) { Text1_MouseDown(b, s, x, y); };
}

void Form2::design() {
  using platform::FontSpec;
  Caption = texts().capInstructionsWindow;
  HasIcon = texts().instructionsWindowHasIcon;

  Text1.MultiLine = true;
  Text1.VerticalScrollBar = true;
  Text1.Font = FontSpec{"黑体", 15.75f, true, 134};
  Text1.setDesignRect(1200, 240, 10575, 6535);
  Text1.TabIndex = 1;

  Command1[0].Caption = texts().capEditButton;
  Command1[0].setDesignRect(480, 7080, 1215, 495);
  Command1[0].TabIndex = 2;
  Command1[1].Caption = texts().capSaveButton;
  Command1[1].setDesignRect(11520, 7080, 1215, 495);
  Command1[1].TabIndex = 3;
  for (int i = 0; i < 2; ++i) {
    Command1[i].Graphical = true;
    Command1[i].Font = FontSpec{"黑体", 18, true, 134};
  }
}

void Form2::Form_Load() {
  // A missing 123.jpg or coclus.txt leaves the plain colour or an empty text: the window still works,
  // and a later Save writes the file anew.
  if (auto img = platform::LoadPicture(platform::AppPath() + "\\123.jpg")) setPicture(*img);
  // Both from the design places: the resize that the new width raises moves the buttons.
  const float width = 2 * Command1[1].Width + Text1.Width;
  const float height = 2 * Command1[1].Height + Command1[1].Top;
  Width = width;
  Height = height;
  BackColor = palette::pale;
  Command1[0].BackColor = palette::operatorReleased;
  Command1[1].BackColor = palette::operatorReleased;
  Text1.BackColor = palette::displayBox;
  Text1.Locked = true;
  Text1.Text = platform::ReadAllText(instructionsPath(), texts().legacyCodePage).value_or("");
}

void Form2::Form_Resize() {
  const double W = Width, H = Height;
  Text1.Width = static_cast<float>(0.8 * W);
  Text1.Height = static_cast<float>(0.8 * H);
  Text1.Left = static_cast<float>(0.1 * W);
  Text1.Top = static_cast<float>(0.05 * H);
  const float top = Text1.Top + Text1.Height + 200;
  Command1[0].Top = top;
  Command1[1].Top = top;
  const double half = Command1[0].Width / 2.0;
  Command1[0].Left = static_cast<float>(Text1.Width / 3.0 + Text1.Left - half);
  Command1[1].Left = static_cast<float>(Text1.Width * 2 / 3.0 + Text1.Left - half);
}

void Form2::Form_Unload(int&) {
  platform::sndPlaySound("0", 0);
}

void Form2::Command1_Click(int Index) {
  platform::sndPlaySound("0", 0);
  platform::sndPlaySound(platform::AppPath() + "/shuoming.wav",
                         platform::SND_ASYNC | platform::SND_NODEFAULT);
  if (Index == 0) {
    Text1.Locked = false;
  } else if (Index == 1) {
    if (platform::MsgBox(texts().askSaveInstructions, platform::vbOKCancel, texts().titleCalculator) !=
        platform::vbOK)
      return;
    std::string why;
    if (!platform::WriteTextLine(instructionsPath(), Text1.Text, &why)) {
      // The text stays in the box, and the lock as it was, so the user can try again or copy it away.
      platform::MsgBox(texts().msgSaveFailed + texts().msgSaveFailedReason + why, platform::vbOKOnly,
                       texts().titleCalculator);
      return;
    }
    Text1.Locked = true;
  }
}

void Form2::Text1_MouseDown(int, int, float, float) {
  Text1.BackColor = palette::rightClickHighlight;
}
