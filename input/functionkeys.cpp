// The function keys, the two mode keys and the angle options.
#include "shell/form1.h"
#include "shell/palette.h"

void Form1::Command3_MouseUp(int Index, int, int, float, float) {
  Command3[Index].BackColor = palette::functionReleased;
  if (resetIfClockLine()) return;
  Command1[12].SetFocus();
  calc_.functionKey(Command3[Index].Caption);
}

// The mode is nothing but which controls are visible.
void Form1::Command4_MouseUp(int Index, int, int, float, float) {
  Command1[12].SetFocus();
  bool toFunctions;
  if (Index == 0) {
    calc_.keySound("shu");
    toFunctions = false;
  } else if (Index == 1) {
    calc_.keySound("han");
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
  calc_.keySound("jiao");
}

void Form1::Option2_Click() {
  calc_.keySound("hu");
}
