// Typing into the first display box drives the same procedures as the on-screen keys and lights the
// matching key until the typed key is let go.
#include "shell/form1.h"
#include "shell/palette.h"

namespace {

bool passesFilter(int c) {
  switch (c) {
    case 42:
    case 43:
    case 45:
    case 46:
    case 47:
    case 13:
    case 27:
    case 32:
    case 61:
    case 94:
      return true;
    default:
      return c >= 48 && c <= 57;
  }
}

}  // namespace

void Form1::Text1_KeyPress(int& KeyAscii) {
  // While the clock line is shown any key resets, before the filter.
  if (resetIfClockLine()) {
    KeyAscii = 0;
    return;
  }
  if (!passesFilter(KeyAscii)) {
    KeyAscii = 0;
    return;
  }

  // Each row clears the code first, so no later row matches; the key is painted once the procedure
  // (and any message box it opened) has returned.
  if (KeyAscii == 46) {
    KeyAscii = 0;
    calc_.dotk(46);
    Command1[10].BackColor = palette::keyHighlight;
  }
  for (int i = 0; i <= 9; ++i) {
    if (KeyAscii == 48 + i) {
      KeyAscii = 0;
      calc_.snum(i);
      Command1[i].BackColor = palette::keyHighlight;
    }
  }
  struct OperatorRow {
    int code;
    void (engine::Calculator::*procedure)(int);
    int key;  // index in Command2
  };
  static const OperatorRow operators[] = {
      {43, &engine::Calculator::Addition, 0},       {45, &engine::Calculator::subtraction, 1},
      {42, &engine::Calculator::multiplication, 2}, {47, &engine::Calculator::division, 3},
      {94, &engine::Calculator::exponential, 4},
  };
  for (const OperatorRow& row : operators) {
    if (KeyAscii == row.code) {
      KeyAscii = 0;
      (calc_.*row.procedure)(row.code);
      Command2[row.key].BackColor = palette::keyHighlight;
    }
  }
  if (KeyAscii == 61 || KeyAscii == 13) {
    const int code = KeyAscii;
    KeyAscii = 0;
    calc_.equalization(code);
    Command2[5].BackColor = palette::keyHighlight;
  }
  if (KeyAscii == 32) {
    KeyAscii = 0;
    calc_.fraction(32);
    Command1[12].BackColor = palette::keyHighlight;
  }
  if (KeyAscii == 27) {
    KeyAscii = 0;
    calc_.zero(27);
    Command2[6].BackColor = palette::keyHighlight;
  }
}

void Form1::Text1_KeyUp(int KeyCode, int Shift) {
  // Every row is tested; several may restore a key on one release.
  constexpr int any = -1;
  struct RestoreRow {
    int code;
    int shift;  // any, or the whole Shift state
    bool entryKey;
    int key;
  };
  static const RestoreRow rows[] = {
      {110, any, true, 10}, {190, 0, true, 10}, {27, 0, false, 6},  {32, 0, true, 12},  {187, any, false, 5},
      {13, 0, false, 5},    {54, 1, false, 4},  {107, 0, false, 0}, {187, 1, false, 0}, {109, 0, false, 1},
      {189, 0, false, 1},   {106, 0, false, 2}, {56, 1, false, 2},  {111, 0, false, 3}, {191, 0, false, 3},
  };
  for (int d = 0; d <= 9; ++d) {
    if (KeyCode == 48 + d) Command1[d].BackColor = palette::entryReleased;
  }
  for (int d = 0; d <= 9; ++d) {
    if (KeyCode == 96 + d && Shift == 0) Command1[d].BackColor = palette::entryReleased;
  }
  for (const RestoreRow& row : rows) {
    if (KeyCode != row.code || (row.shift != any && Shift != row.shift)) continue;
    if (row.entryKey)
      Command1[row.key].BackColor = palette::entryReleased;
    else
      Command2[row.key].BackColor = palette::operatorReleased;
  }
}

// The box is locked, so the platform deletes nothing itself.
void Form1::Text1_KeyDown(int KeyCode, int) {
  if (KeyCode == 8) calc_.backspace();
}

void Form1::Text2_KeyPress(int& KeyAscii) {
  if (!((KeyAscii >= 48 && KeyAscii <= 57) || KeyAscii == 46)) KeyAscii = 0;
}
