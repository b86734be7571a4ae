// Number entry from the keyboard: digits, the point, the sign and fraction cycle, and Esc.
#include "platform/runtime.h"
#include "shell/form1.h"
#include "texts/texts.h"

namespace {

// The box that entry edits: Text1 while t is 1, Text2 while t is 0, none after "=" or a function key.
platform::TextBox* entryBox(Form1& f) {
  if (f.t == 1) return &f.Text1;
  if (f.t == 0) return &f.Text2;
  return nullptr;
}

bool contains(const std::string& s, const char* part) {
  return platform::InStr(s, part) > 0;
}

}  // namespace

void Form1::snum(int& Index) {
  for (int i = 0; i <= 9; ++i) {
    if (i != Index) continue;
    platform::TextBox* box = entryBox(*this);
    if (!box) return;
    if (wav == 1) wave(Command1[i].Caption.get());
    box->Text = box->Text.get() + Command1[i].Caption.get();
  }
}

void Form1::dotk(int& Index) {
  if (Index != 46) return;
  platform::TextBox* box = entryBox(*this);
  if (!box) return;
  if (contains(box->Text, ".")) return;
  box->Text = box->Text.get() + Command1[10].Caption.get();
  if (wav == 1) wave(std::string("dot"));
}

// The step is chosen by the press count, not by the text: negative, positive, fraction, again.
void Form1::fraction(int& Index) {
  if (Index != 32) return;
  wn = wn + 1;
  const int k = wn % 3;
  platform::TextBox* box = entryBox(*this);
  if (!box) return;
  const std::string s = box->Text;
  const bool numeric = platform::IsNumeric(s);
  if (k == 2) {
    if (wav == 1) wave(std::string("zheng"));
    if (contains(s, "-") && (contains(s, "/") || s == "-" || numeric)) box->Text = platform::Mid(s, 2);
  } else if (k == 1) {
    if (wav == 1) wave(std::string("fu"));
    if (!contains(s, "-") && (contains(s, "/") || s.empty() || numeric)) box->Text = "-" + s;
  } else {
    if (wav == 1) wave(std::string("fen"));
    if (!contains(s, "/") && numeric) box->Text = s + "/";
  }
}

// Esc: the reset without clearing the angle options.
void Form1::zero(int& Index) {
  if (Index != 27) return;
  Label1.Caption = texts().capKeyClear;
  displayb = true;
  RichTextBox1.Text = std::string();
  RichTextBox1.BackColor = platform::RGB(232, 227, 174);
  flaga = false;
  if (wav == 1) wave(std::string("CE"));
  n = 77;
  Text1.Text = std::string();
  Text2.Text = std::string();
  Text3.Text = std::string();
  t = 1;
  wn = 0;
  Text2.BackColor = platform::RGB(158, 239, 158);
  Text1.BackColor = platform::RGB(158, 239, 158);
  Text1.SetFocus();
}
