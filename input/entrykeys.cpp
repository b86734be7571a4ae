// The entry keys: digits, ".", "π", "+/-" and "←" edit the operand being typed.
#include <cmath>

#include "input/keypad.h"
#include "platform/runtime.h"
#include "shell/form1.h"

namespace {

using platform::InStr;
using platform::Len;

// The box the entry keys edit: Text1 while t is 1, Text2 while t is 0, none after "=" or a function key.
platform::TextBox* entryBox(Form1& f) {
  if (f.t == 1) return &f.Text1;
  if (f.t == 0) return &f.Text2;
  return nullptr;
}

bool contains(const std::string& s, const char* what) {
  return InStr(s, what) > 0;
}

// One step of the sign and fraction cycle; the step comes from the press count, not from the text.
void signStep(Form1& f) {
  f.wn = f.wn + 1;
  int k = f.wn % 3;
  platform::TextBox* box = entryBox(f);
  if (!box) return;
  std::string s = box->Text;
  bool numeric = platform::IsNumeric(s);
  if (k == 1) {
    if (f.wav == 1) f.wave("fu");
    if (!contains(s, "-") && (contains(s, "/") || s.empty() || numeric)) box->Text = "-" + s;
  } else if (k == 2) {
    if (f.wav == 1) f.wave("zheng");
    if (contains(s, "-") && (contains(s, "/") || s == "-" || numeric)) box->Text = platform::Mid(s, 2);
  } else {
    if (f.wav == 1) f.wave("fen");
    if (!contains(s, "/") && numeric) box->Text = s + "/";
  }
}

}  // namespace

void Form1::Command1_MouseUp(int Index, int, int, float, float) {
  Command1[Index].BackColor = keycolours::entryReleased;
  if (clockMarkerFound()) {
    resetall();
    return;
  }
  Command1[12].SetFocus();

  platform::TextBox* box = entryBox(*this);
  if (Index == 12) {
    signStep(*this);
    return;
  }
  if (Index == 11) {
    Label1.Caption = Command1[11].Caption.get();
    if (!box) return;
    if (wav == 1) wave("π");
    box->Text = platform::CStr(4 * std::atan(1.0));
    return;
  }
  if (!box) return;
  std::string s = box->Text;
  if (Index == 13) {
    if (wav == 1) wave("back");
    if (!s.empty()) box->Text = platform::Left(s, Len(s) - 1);
  } else if (Index == 10) {
    if (!contains(s, ".")) {
      box->Text = s + Command1[10].Caption.get();
      if (wav == 1) wave("dot");
    }
  } else if (Index >= 0 && Index <= 9) {
    const std::string digit = Command1[Index].Caption;
    if (wav == 1) wave(digit);
    box->Text = s + digit;
  }
}
