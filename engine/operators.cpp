// The chained operators and the calculation tape. Operators chain from left to right without
// precedence: an operator first evaluates the one still pending, then becomes the pending one.
#include <array>
#include <cmath>
#include <string>

#include "engine/formatters.h"
#include "engine/operations.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/form1.h"
#include "texts/texts.h"

namespace {

struct Member {
  int keyCode;
  const std::string TextSet::*label;
  const char* sound;
  std::array<int, 4> pending;  // evaluated in this order; the member's own code is left out
};

const std::array<Member, 5> kMembers{{
    {43, &TextSet::capKeyPlus, "+", {4, 3, 2, 1}},
    {45, &TextSet::capKeyMinus, "-", {4, 3, 2, 0}},
    {42, &TextSet::capKeyTimes, "*", {4, 3, 0, 1}},
    {47, &TextSet::capKeyDivide, "\u00f7", {4, 2, 0, 1}},
    {94, &TextSet::capPowerLabel, "^", {2, 3, 0, 1}},
}};

std::string tapeSymbol(int n) {
  const TextSet& tx = texts();
  switch (n) {
    case 0:
      return tx.tapePlus;
    case 1:
      return tx.tapeMinus;
    case 2:
      return tx.tapeTimes;
    case 3:
      return tx.tapeDivide;
    case 4:
      return tx.tapePower;
    default:
      return std::string();
  }
}

void keyboardOperator(Form1& f, int Index, int k) {
  if (Index != kMembers[static_cast<size_t>(k)].keyCode) return;
  f.tapestep();
  f.operatorSteps(k);
}

}  // namespace

double engine::evaluate(Form1& f, const std::string& text) {
  f.te1 = text;
  std::string operand = f.te1;
  const double v = f.ta(operand);
  f.te1 = operand;
  return v;
}

bool engine::operate(Form1& f, int j, const std::string& divisorMsg, const std::string& divisorTitle,
                     double& result) {
  const double a = f.a, b = f.b;
  switch (j) {
    case 0:
      result = a + b;
      break;
    case 1:
      result = a - b;
      break;
    case 2:
      result = a * b;
      break;
    case 3:
      if (!f.divisorcheck(divisorMsg, divisorTitle)) return false;
      result = a / b;
      break;
    case 4:
      if (!f.powercheck()) return false;
      result = std::pow(a, b);
      break;
    default:
      return false;
  }
  // An overflow would reach the boxes as a text that is not a number; refuse it like a tangent pole.
  if (!formattable(result)) {
    f.rejectop(texts().msgTangentInfinite, texts().titleCalculator, "wuqiong");
    return false;
  }
  return true;
}

void Form1::Addition(int& Index) {
  keyboardOperator(*this, Index, 0);
}
void Form1::subtraction(int& Index) {
  keyboardOperator(*this, Index, 1);
}
void Form1::multiplication(int& Index) {
  keyboardOperator(*this, Index, 2);
}
void Form1::division(int& Index) {
  keyboardOperator(*this, Index, 3);
}
void Form1::exponential(int& Index) {
  keyboardOperator(*this, Index, 4);
}

// Records the operator pending before this key and the second operand; nothing while the clock line shows.
void Form1::tapestep() {
  yuanshi = texts().dayMarker;
  if (platform::InStr(Text1.Text, yuanshi) > 0) return;
  if (Text1.Text.get().empty() || Text2.Text.get().empty()) return;
  const std::string sym = tapeSymbol(n);
  if (!displayb) {
    RichTextBox1.Text = RichTextBox1.Text.get() + sym + Text2.Text.get();
  } else {
    RichTextBox1.Text = Text1.Text.get() + sym + Text2.Text.get();
    displayb = false;
  }
}

void Form1::operatorSteps(int k) {
  const Member& m = kMembers[static_cast<size_t>(k)];
  Label1.Caption = texts().*m.label;
  if (wav == 1) wave(std::string(m.sound));
  for (int j : m.pending) {
    if (n == j) applypending(j);
  }
  ownstep(k);
  n = k;
}

void Form1::applypending(int j) {
  if (!Text1.Text.get().empty()) {
    a = engine::evaluate(*this, Text1.Text);
    Text1.Text = wct(a);
  }
  if (Text2.Text.get().empty()) return;  // only the first operand is re-formatted
  b = engine::evaluate(*this, Text2.Text);
  double r = 0;
  if (engine::operate(*this, j, texts().msgDivisorZeroPoint, texts().titleCalculationPad1, r)) c = r;
  Text2.Text = std::string();
  Text3.Text = wct(c.number());
  Text1.Text = wct(platform::CDbl(Text3.Text));
  Text3.Text = std::string();
  t = 1;
  RichTextBox1.Text = RichTextBox1.Text.get() + texts().tapeEquals + Text1.Text.get();
}

void Form1::ownstep(int k) {
  if (!Text1.Text.get().empty()) {
    a = engine::evaluate(*this, Text1.Text);
    t = 0;
    Text1.Text = wct(a);
  }
  if (!Text2.Text.get().empty()) {
    b = engine::evaluate(*this, Text2.Text);
    double r = 0;
    if (engine::operate(*this, k, texts().msgDivisorZero, texts().titleCalculationPad9, r)) c = r;
    Text2.Text = std::string();
    Text3.Text = wct(c.number());
    t = 1;
  }
  if (!Text3.Text.get().empty()) {
    Text1.Text = wct(platform::CDbl(Text3.Text));
    Text3.Text = std::string();
    RichTextBox1.Text = RichTextBox1.Text.get() + texts().tapeEquals + Text1.Text.get();
    t = 0;
  }
}

bool Form1::powercheck() {
  if (a == 0 && b < 0) {
    rejectop(texts().msgDivisorZero, texts().titleCalculationPad9, "chu0");
    return false;
  }
  // Any non-integer exponent of a negative base has no real value, not only those between -1 and 1.
  if (a < 0 && std::floor(b) != b) {
    rejectop(texts().msgNegativeRoot, texts().titleCalculationPad4, "fubu");
    return false;
  }
  return true;
}

bool Form1::divisorcheck(const std::string& msg, const std::string& title) {
  if (b == 0) {
    rejectop(msg, title, "chu0");
    return false;
  }
  return true;
}

// The box comes first, its sound after it has closed.
void Form1::rejectop(const std::string& msg, const std::string& title, const std::string& sound) {
  platform::MsgBox(msg, platform::vbOKOnly, title);
  if (wav == 1) wave(sound);
  RichTextBox1.Text = std::string();
  Text1.Text = std::string();
  c = 0.0;
}
