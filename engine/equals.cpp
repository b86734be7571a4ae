// Equals and the start of the spoken result. Unlike an operator, equals leaves the pending operator
// in place, so an operator pressed next goes on from the result.
#include <string>

#include "engine/operations.h"
#include "platform/runtime.h"
#include "shell/form1.h"
#include "texts/texts.h"

void Form1::equalization(int& Index) {
  if (Index != 61 && Index != 13) return;
  tapestep();
  equalsSteps(false);
}

// keypad: the on-screen "=" formats a pending power with wc like the other operators; the keyboard
// formats it with wct.
void Form1::equalsSteps(bool keypad) {
  const TextSet& tx = texts();
  Label1.Caption = tx.capKeyEquals;
  if (wav == 1) wave(std::string("="));
  if (t == 7) t = 3;

  if (n == 77) {
    if (!Text1.Text.get().empty()) {
      a = engine::evaluate(*this, Text1.Text);
      Text1.Text = wct(a);
    }
    if (wav == 1) startReading(Text1.Text);
    t = 3;
    return;
  }

  if (n < 0 || n > 4) return;
  if (!Text1.Text.get().empty()) {
    a = engine::evaluate(*this, Text1.Text);
    Text1.Text = wct(a);
  }
  // With no second operand only the first is re-formatted: "=" again does not repeat the operation.
  if (Text2.Text.get().empty()) return;
  b = engine::evaluate(*this, Text2.Text);
  double r = 0;
  if (n == 4) {
    if (engine::operate(*this, 4, tx.msgDivisorZeroBare, tx.titleCalculationPad1Bare, r)) {
      if (keypad) {
        c = wc(r);
      } else {
        c = r;
      }
    }
    Text2.Text = std::string();
    Text3.Text = keypad ? c.text() : wct(c.number());
  } else {
    if (engine::operate(*this, n, tx.msgDivisorZeroBare, tx.titleCalculationPad1Bare, r)) c = wc(r);
    Text2.Text = std::string();
    Text3.Text = c.text();
  }
  Text1.Text = wct(platform::CDbl(Text3.Text));
  if (wav == 1) startReading(Text1.Text);
  Text3.Text = std::string();
  t = 3;
  RichTextBox1.Text = RichTextBox1.Text.get() + tx.tapeEquals + Text1.Text.get();
}
