// What the three key arrays share: the pressed colour and the clock line's reset.
#include "shell/form1.h"
#include "shell/palette.h"

void Form1::Command1_MouseDown(int Index, int, int, float, float) {
  Command1[Index].BackColor = palette::entryPressed;
}

void Form1::Command2_MouseDown(int Index, int, int, float, float) {
  Command2[Index].BackColor = palette::operatorPressed;
}

void Form1::Command3_MouseDown(int Index, int, int, float, float) {
  Command3[Index].BackColor = palette::functionPressed;
}

// Unlike "CE", the reset that ends the clock line leaves the tape's colour as it is.
void Form1::resetall() {
  calc_.reset(false, true);
}

bool Form1::resetIfClockLine() {
  if (!calc_.clockLineShown()) return false;
  resetall();
  return true;
}
