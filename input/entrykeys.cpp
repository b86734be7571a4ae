// The entry keys: digits, ".", "π", "+/-" and "←" edit the operand being typed.
#include "shell/form1.h"
#include "shell/palette.h"

void Form1::Command1_MouseUp(int Index, int, int, float, float) {
  Command1[Index].BackColor = palette::entryReleased;
  if (resetIfClockLine()) return;
  Command1[12].SetFocus();

  if (Index >= 0 && Index <= 9) {
    calc_.digit(Index);
  } else if (Index == 10) {
    calc_.point();
  } else if (Index == 11) {
    calc_.piKey();
  } else if (Index == 12) {
    calc_.signStep();
  } else if (Index == 13) {
    calc_.backspace();
  }
}
