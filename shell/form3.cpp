// The key-sound dialog, and the main window's picture box that opens it.
#include "shell/form3.h"

#include <string>

#include "platform/picture.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "shell/palette.h"
#include "texts/texts.h"

namespace {

// The key-sound password is a user setting; "wisp" unless the user set another.
std::string keySoundPassword() {
  return platform::GetSetting("keySoundPassword", "wisp");
}

// A text that names the default password shows the current one in its place.
std::string withPassword(std::string text) {
  const std::string pw = keySoundPassword();
  const std::string word = "wisp";
  // The search resumes behind the inserted password, so a password that itself contains the
  // default word can't be replaced again without end. A five-letter password put in at position 10
  // continues the search at 15.
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + pw.size()))
    text.replace(at, word.size(), pw);
  return text;
}

void toFont(platform::Prop<platform::FontSpec>& p, const texts_detail::Font& f) {
  p = platform::FontSpec{f.name, f.size, f.bold, f.charset};
}

void toRect(platform::Control& c, const texts_detail::Rect& r) {
  c.setDesignRect(r.left, r.top, r.width, r.height);
}

// The tape box starts at the first display box, right of the player label while it shows, and ends where
// the "←" key begins.
void layTape(Form1& m, bool labelShown) {
  // Left is set first because the width is measured from it. With Text1 at 600, a label 2652 wide
  // and the key at 9000, the tape starts at 3252 and is 5748 wide; without the label it starts at
  // 600 and is 8400 wide.
  m.RichTextBox1.Left = labelShown ? m.Text1.Left + m.Label3.Width : m.Text1.Left.get();
  m.RichTextBox1.Width = m.Command1[13].Left - m.RichTextBox1.Left;
}

}  // namespace

// Keeps only a reference, so the main window must outlive the dialog.
Form3::Form3(Form1& main) : platform::Form("Form3"), main_(main) {
  Command1.Click = [this] { Command1_Click(); };
  Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
}

void Form3::design() {
  using platform::FontSpec;
  const TextSet& x = texts();
  const FontSpec windowFont{"宋体", 16.5f, true, 134};
  Caption = x.capSoundDialog;
  HasIcon = false;
  const float frameW = Width - ScaleWidth();
  const float frameH = Height - ScaleHeight();
  Width = x.soundDialogClientWidth + frameW;
  Height = x.soundDialogClientHeight + frameH;

  toRect(Label2, x.soundPromptRect);
  Label2.Transparent = true;
  Label2.Alignment = 0;
  toFont(Label2.Font, x.soundPromptFont);
  Label2.TabIndex = 2;

  toRect(Label1, x.soundWordLabelRect);
  Label1.Transparent = true;
  Label1.Alignment = x.soundWordLabelAlignment;
  Label1.Font = windowFont;
  Label1.Caption = x.capSoundWordLabel;
  Label1.TabIndex = 1;

  toRect(Text1, x.soundInputRect);
  Text1.MultiLine = false;
  Text1.Font = FontSpec{"宋体", 25.5f, true, 134};
  Text1.Text = "";
  Text1.TabIndex = 0;

  toRect(Command1, x.soundConfirmRect);
  Command1.Caption = x.capConfirmButton;
  Command1.Graphical = true;
  Command1.Font = windowFont;
  Command1.TabIndex = 3;
}

void Form3::Form_Load() {
  // Without a readable 123.jpg the dialog shows its plain colour.
  if (auto img = platform::LoadPicture(platform::AppPath() + "\\123.jpg")) setPicture(*img);
  const double s = platform::Screen::Width(), h = platform::Screen::Height();
  // The factor is 1 when 60% of the screen width equals 11280, that is at a width of 18800. At
  // 28200 it is 1.5 and a Left of 1000 becomes 1500. Only positions are scaled, not widths.
  const double f = s * 0.6 / 11280;
  Height = static_cast<float>(h * texts().soundDialogHeightFactor);
  Text1.Left = static_cast<float>(Text1.Left * f);
  Label1.Left = static_cast<float>(Label1.Left * f);
  Label2.Left = static_cast<float>(Label2.Left * f);
  // Needs Text1's scaled position. The window width then follows from the button: its own width
  // plus two more as space on the right.
  Command1.Left = Text1.Left + Text1.Width;
  Width = Command1.Left + 3 * Command1.Width;
  BackColor = palette::pale;
  Text1.BackColor = palette::displayBox;
  Command1.BackColor = palette::pale;
  Label1.BackColor = palette::dialogLabel;
  Label2.BackColor = palette::dialogLabel;
}

namespace {

// Confirm and Enter decide alike and differ only in their texts.
void decide(Form3& d, Form1& m, bool enter) {
  const TextSet& x = texts();
  const std::string input = d.Text1.Text;
  const std::string password = keySoundPassword();
  const std::string& stop = x.wordStop;
  // Both words must match exactly, including case and blanks. The two inner tests are separate, so
  // a password equal to the stop word runs both and leaves the sounds off.
  if (input == password || input == stop) {
    if (input == password) {
      platform::MsgBox(x.msgSoundsOn, platform::vbOKOnly, x.titleSoundDialog);
      m.Label3.Visible = true;
      m.calculator().wav = 1;
      layTape(m, true);
      d.Hide();
    }
    if (input == stop) {
      platform::MsgBox(x.msgSoundsOff, platform::vbOKOnly,
                       enter ? x.titleSoundDialog : x.titleSoundDialogStop);
      m.calculator().wav = 0;
      m.Label3.Visible = false;
      layTape(m, false);
      d.Hide();
    }
    return;
  }
  // A wrong word leaves wav as it is; the message depends on that state and on whether Enter or
  // Confirm was used.
  const std::string& msg = m.calculator().wav == 0 ? (enter ? x.msgWrongWordOffEnter : x.msgWrongWordOff)
                                                   : (enter ? x.msgWrongWordOnEnter : x.msgWrongWordOn);
  platform::MsgBox(msg, platform::vbOKOnly, x.titleSoundDialog);
  d.Hide();
}

}  // namespace

void Form3::Command1_Click() {
  decide(*this, main_, false);
}

void Form3::Text1_KeyPress(int KeyAscii) {
  // 13 is the carriage return that Enter sends.
  if (KeyAscii == 13) decide(*this, main_, true);
}

void Form3::Form_QueryUnload(int& Cancel, int) {
  // When the main window is already unloading, the dialog closes without its question, so a No
  // can't hold it open.
  if (quitting) {
    Cancel = 0;
    return;
  }
  if (platform::MsgBox(texts().askQuitDialog, platform::vbYesNo, texts().titleSoundDialog) ==
      platform::vbNo) {
    Cancel = 1;
    return;
  }
  Cancel = 0;
  main_.Unload();
  main_.form2().Unload();
  Unload();
}

void Form3::Form_Unload(int&) {
  // Also runs on the quitting path, where no question was asked, so Unload() has to accept a
  // window that is already unloading.
  main_.Unload();
  main_.form2().Unload();
  Unload();
}

void Form1::Picture1_Click() {
  Form3& d = form3();
  // Loading comes before the captions, since design() sets Label1's caption too and would
  // overwrite the one with the current password. A dialog hidden by an earlier answer is still
  // loaded, which is why its box is emptied below.
  if (!d.loaded()) d.Load();
  d.Label2.Caption = withPassword(texts().askSoundWord);
  d.Label1.Caption = withPassword(texts().capSoundWordLabel);
  d.Text1.Text = "";
  d.Command1.Visible = true;
  d.Show();
}
