// The operator keys: the same named steps as the keyboard's operators and equals, run once per press.
#include "input/keypad.h"
#include "platform/model.h"
#include "shell/form1.h"

void Form1::Command2_MouseUp(int Index, int, int, float, float) {
  Command2[Index].BackColor = keycolours::operatorReleased;
  // The tape step comes before the marker test; it tests the marker itself.
  if (Index >= 0 && Index <= 5) tapestep();
  if (clockMarkerFound()) {
    resetall();
    return;
  }
  Command1[12].SetFocus();

  if (Index >= 0 && Index <= 4) {
    operatorSteps(Index);
  } else if (Index == 5) {
    equalsSteps(true);
  } else if (Index == 6) {
    resetWithTapeColour(*this);
  } else if (Index == 7) {
    if (wav == 1) wave("help");
    // Making the instructions window visible loads it first when it is not loaded.
    if (platform::Form* help = platform::Forms::find("Form2")) help->Visible = true;
  }
}
