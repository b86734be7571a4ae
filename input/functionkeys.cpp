// The function keys, the two mode keys and the angle options.
#include "input/keypad.h"
#include "platform/runtime.h"
#include "shell/form1.h"

void Form1::Command3_MouseUp(int Index, int, int, float, float) {
  Command3[Index].BackColor = keycolours::functionReleased;
  if (clockMarkerFound()) {
    resetall();
    return;
  }
  Command1[12].SetFocus();

  const std::string cap = Command3[Index].Caption;
  if (wav == 1) wave(cap);
  Label1.Caption = cap;

  // A box that held an operand is wrapped and the entry target moves on; an empty box gets the
  // function name so that the digits type its argument.
  platform::TextBox* box = nullptr;
  int afterWrap = t;
  bool fillEmpty = false;
  if (t == 3) {
    box = &Text1;
  } else if (t == 1) {
    box = &Text1;
    afterWrap = 7;
    fillEmpty = true;
  } else if (t == 0) {
    box = &Text2;
    afterWrap = 3;
    fillEmpty = true;
  }
  if (!box) return;
  const std::string s = box->Text;
  if (s.empty()) {
    if (fillEmpty) box->Text = cap + "(";
  } else if (platform::InStr(s, "(") == 0) {
    box->Text = cap + "(" + s;
    t = afterWrap;
  }
}

// The mode is nothing but which controls are visible.
void Form1::Command4_MouseUp(int Index, int, int, float, float) {
  Command1[12].SetFocus();
  bool toFunctions;
  if (Index == 0) {
    if (wav == 1) wave("shu");
    toFunctions = false;
  } else if (Index == 1) {
    if (wav == 1) wave("han");
    toFunctions = true;
  } else {
    return;
  }
  if (toFunctions) {
    Command4[0].Visible = true;
    Command4[1].Visible = false;
  } else {
    Command4[0].Visible = false;
    Command4[1].Visible = true;
  }
  for (int i = 0; i < Command3.size(); ++i) Command3[i].Visible = toFunctions;
  Option1.Visible = toFunctions;
  Option2.Visible = toFunctions;
}

void Form1::Option1_Click() {
  if (wav == 1) wave("jiao");
}

void Form1::Option2_Click() {
  if (wav == 1) wave("hu");
}
