// The operator keys: the same named steps as the keyboard's operators and equals, run once per press.
#include "platform/model.h"
#include "shell/form1.h"
#include "shell/palette.h"

void Form1::Command2_MouseUp(int Index, int, int, float, float) {
  Command2[Index].BackColor = palette::operatorReleased;
  // The tape step comes before the marker test; it tests the marker itself.
  if (Index >= 0 && Index <= 5) calc_.tapestep();
  if (resetIfClockLine()) return;
  Command1[12].SetFocus();

  if (Index >= 0 && Index <= 4) {
    calc_.operatorSteps(Index);
  } else if (Index == 5) {
    calc_.equalsSteps(true);
  } else if (Index == 6) {
    calc_.reset(true, true);
  } else if (Index == 7) {
    calc_.keySound("help");
    // Making the instructions window visible loads it first when it is not loaded.
    if (platform::Form* help = platform::Forms::find("Form2")) help->Visible = true;
  }
}
