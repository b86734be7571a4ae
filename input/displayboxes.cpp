// The display boxes and the tape: focus flags for the clipboard items, the right-button menu, and the
// tape's caret.
#include "platform/runtime.h"
#include "shell/form1.h"
#include "shell/palette.h"

// The tape's two selection properties: the caret position (SelStart) receives the tape length and the
// selection length (SelLength) receives 0, so every change and a Ctrl + middle click keep the caret and
// the view at the end of the tape. The third property's value 25 is left out.
namespace {
void caretToTapeEnd(Form1& f) {
  f.RichTextBox1.SelStart = platform::Len(f.RichTextBox1.Text.get());
}
}  // namespace

void Form1::Text1_GotFocus() {
  text1cps = true;
}
void Form1::Text1_LostFocus() {
  text1cps = false;
}
void Form1::Text2_GotFocus() {
  text2cps = true;
}
void Form1::Text2_LostFocus() {
  text2cps = false;
}
void Form1::RichTextBox1_GotFocus() {
  rtext1cps = true;
}
void Form1::RichTextBox1_LostFocus() {
  rtext1cps = false;
}

void Form1::rightButtonMenu(platform::Control& box) {
  box.BackColor = palette::rightClickHighlight;
  // Disabling and enabling at once keeps the box's own context menu from opening.
  box.Enabled = false;
  box.Enabled = true;
  box.SetFocus();
  if (kong) kong->Enabled = false;
  PopupMenu(copy);
}

void Form1::Text1_MouseDown(int Button, int, float, float) {
  if (Button == platform::vbRightButton) rightButtonMenu(Text1);
}

void Form1::Text2_MouseDown(int Button, int, float, float) {
  if (Button == platform::vbRightButton) rightButtonMenu(Text2);
}

void Form1::RichTextBox1_MouseDown(int Button, int Shift, float, float) {
  if (Button == platform::vbMiddleButton && Shift == platform::vbCtrlMask) {
    RichTextBox1.SelLength = 0;
    caretToTapeEnd(*this);
  }
  if (Button == platform::vbRightButton) rightButtonMenu(RichTextBox1);
}

void Form1::RichTextBox1_Change() {
  caretToTapeEnd(*this);
}
