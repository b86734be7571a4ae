// Equals and the start of the spoken result. Unlike an operator, equals leaves the pending operator
// in place, so an operator pressed next goes on from the result.
#include <string>

#include "engine/calculator.h"
#include "engine/operations.h"
#include "platform/runtime.h"
#include "texts/texts.h"

namespace engine {

void Calculator::equalization(int Index) {
  if (Index != 61 && Index != 13) return;
  tapestep();
  equalsSteps(false);
}

// keypad: the on-screen "=" formats a pending power with wc like the other operators; the keyboard
// formats it with wct.
void Calculator::equalsSteps(bool keypad) {
  const TextSet& tx = texts();
  display_.setKeyLabel(tx.capKeyEquals);
  keySound("=");
  if (t == 7) t = 3;

  if (n == 77) {
    if (!box(Box::First).empty()) {
      a = evaluate(*this, box(Box::First));
      setBox(Box::First, wct(a));
    }
    startReading(box(Box::First));
    t = 3;
    return;
  }

  if (n < 0 || n > 4) return;
  if (!box(Box::First).empty()) {
    a = evaluate(*this, box(Box::First));
    setBox(Box::First, wct(a));
  }
  // With no second operand only the first is re-formatted: "=" again does not repeat the operation.
  if (box(Box::Second).empty()) return;
  b = evaluate(*this, box(Box::Second));
  double r = 0;
  if (n == 4) {
    if (operate(*this, 4, tx.msgDivisorZeroBare, tx.titleCalculationPad1Bare, r)) {
      if (keypad) {
        c = wc(r);
      } else {
        c = r;
      }
    }
    setBox(Box::Second, std::string());
    setBox(Box::Scratch, keypad ? c.text() : wct(c.number()));
  } else {
    if (operate(*this, n, tx.msgDivisorZeroBare, tx.titleCalculationPad1Bare, r)) c = wc(r);
    setBox(Box::Second, std::string());
    setBox(Box::Scratch, c.text());
  }
  setBox(Box::First, wct(platform::CDbl(box(Box::Scratch))));
  startReading(box(Box::First));
  setBox(Box::Scratch, std::string());
  t = 3;
  setBox(Box::Tape, box(Box::Tape) + tx.tapeEquals + box(Box::First));
}

}  // namespace engine
