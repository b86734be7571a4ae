// What the three key arrays share: the pressed colour, the clock-marker test and the reset.
#include "input/keypad.h"
#include "platform/runtime.h"
#include "shell/form1.h"
#include "texts/texts.h"

namespace {

// The reset; "CE" repaints the tape right after emptying it, the clock-line reset does not.
void resetSteps(Form1& f, bool paintTape) {
  f.Label1.Caption = texts().capKeyClear;
  f.displayb = true;
  f.RichTextBox1.Text = std::string();
  if (paintTape) f.RichTextBox1.BackColor = keycolours::tape;
  f.flaga = false;
  if (f.wav == 1) f.wave("CE");
  f.n = 77;
  f.Text1.Text = std::string();
  f.Text2.Text = std::string();
  f.Text3.Text = std::string();
  f.t = 1;
  f.wn = 0;
  f.Text2.BackColor = keycolours::displayBox;
  f.Text1.BackColor = keycolours::displayBox;
  f.Option1.Value = false;
  f.Option2.Value = false;
  f.Text1.SetFocus();
}

}  // namespace

void resetWithTapeColour(Form1& f) {
  resetSteps(f, true);
}

void Form1::Command1_MouseDown(int Index, int, int, float, float) {
  Command1[Index].BackColor = keycolours::entryPressed;
}

void Form1::Command2_MouseDown(int Index, int, int, float, float) {
  Command2[Index].BackColor = keycolours::operatorPressed;
}

void Form1::Command3_MouseDown(int Index, int, int, float, float) {
  Command3[Index].BackColor = keycolours::functionPressed;
}

bool Form1::clockMarkerFound() {
  yuanshi = texts().dayMarker;
  return platform::InStr(Text1.Text.get(), yuanshi.get()) > 0;
}

void Form1::resetall() {
  resetSteps(*this, false);
}
