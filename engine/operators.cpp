// The chained operators and the calculation tape. Operators chain from left to right without
// precedence: an operator first evaluates the one still pending, then becomes the pending one.
#include <array>
#include <cmath>
#include <string>

#include "engine/calculator.h"
#include "engine/formatters.h"
#include "engine/operations.h"
#include "platform/runtime.h"
#include "texts/texts.h"

namespace engine {

namespace {

struct Member {
  int keyCode;
  const std::string TextSet::*label;
  const char* sound;
};

const std::array<Member, 5> kMembers{{
    {43, &TextSet::capKeyPlus, "+"},
    {45, &TextSet::capKeyMinus, "-"},
    {42, &TextSet::capKeyTimes, "*"},
    {47, &TextSet::capKeyDivide, "\u00f7"},
    {94, &TextSet::capPowerLabel, "^"},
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

void keyboardOperator(Calculator& f, int Index, int k) {
  if (Index != kMembers[static_cast<size_t>(k)].keyCode) return;
  f.tapestep();
  f.operatorSteps(k);
}

}  // namespace

double evaluate(Calculator& f, const std::string& text) {
  f.te1 = text;
  std::string operand = f.te1;
  const double v = f.ta(operand);
  f.te1 = operand;
  return v;
}

bool operate(Calculator& f, int j, const std::string& divisorMsg, const std::string& divisorTitle,
             double& result) {
  const double x = f.a, y = f.b;
  switch (j) {
    case 0:
      result = x + y;
      break;
    case 1:
      result = x - y;
      break;
    case 2:
      result = x * y;
      break;
    case 3:
      if (!f.divisorcheck(divisorMsg, divisorTitle)) return false;
      result = x / y;
      break;
    case 4:
      if (!f.powercheck()) return false;
      result = std::pow(x, y);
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

void Calculator::Addition(int Index) {
  keyboardOperator(*this, Index, 0);
}
void Calculator::subtraction(int Index) {
  keyboardOperator(*this, Index, 1);
}
void Calculator::multiplication(int Index) {
  keyboardOperator(*this, Index, 2);
}
void Calculator::division(int Index) {
  keyboardOperator(*this, Index, 3);
}
void Calculator::exponential(int Index) {
  keyboardOperator(*this, Index, 4);
}

// Records the operator pending before this key and the second operand; nothing while the clock line shows.
void Calculator::tapestep() {
  yuanshi = texts().dayMarker;
  if (platform::InStr(box(Box::First), yuanshi) > 0) return;
  if (box(Box::First).empty() || box(Box::Second).empty()) return;
  const std::string sym = tapeSymbol(n);
  if (!displayb) {
    setBox(Box::Tape, box(Box::Tape) + sym + box(Box::Second));
  } else {
    setBox(Box::Tape, box(Box::First) + sym + box(Box::Second));
    displayb = false;
  }
}

void Calculator::operatorSteps(int k) {
  const Member& m = kMembers[static_cast<size_t>(k)];
  display_.setKeyLabel(texts().*m.label);
  keySound(m.sound);
  // Another operator still pending is worked out first.
  if (n != k && n >= 0 && n <= 4) applypending(n);
  ownstep(k);
  n = k;
}

void Calculator::applypending(int j) {
  if (!box(Box::First).empty()) {
    a = evaluate(*this, box(Box::First));
    setBox(Box::First, wct(a));
  }
  if (box(Box::Second).empty()) return;  // only the first operand is re-formatted
  b = evaluate(*this, box(Box::Second));
  double r = 0;
  if (operate(*this, j, texts().msgDivisorZeroPoint, texts().titleCalculationPad1, r)) c = r;
  setBox(Box::Second, std::string());
  setBox(Box::Scratch, wct(c.number()));
  setBox(Box::First, wct(platform::CDbl(box(Box::Scratch))));
  setBox(Box::Scratch, std::string());
  t = 1;
  setBox(Box::Tape, box(Box::Tape) + texts().tapeEquals + box(Box::First));
}

void Calculator::ownstep(int k) {
  if (!box(Box::First).empty()) {
    a = evaluate(*this, box(Box::First));
    t = 0;
    setBox(Box::First, wct(a));
  }
  if (!box(Box::Second).empty()) {
    b = evaluate(*this, box(Box::Second));
    double r = 0;
    if (operate(*this, k, texts().msgDivisorZero, texts().titleCalculationPad9, r)) c = r;
    setBox(Box::Second, std::string());
    setBox(Box::Scratch, wct(c.number()));
    t = 1;
  }
  if (!box(Box::Scratch).empty()) {
    setBox(Box::First, wct(platform::CDbl(box(Box::Scratch))));
    setBox(Box::Scratch, std::string());
    setBox(Box::Tape, box(Box::Tape) + texts().tapeEquals + box(Box::First));
    t = 0;
  }
}

bool Calculator::powercheck() {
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

bool Calculator::divisorcheck(const std::string& msg, const std::string& title) {
  if (b == 0) {
    rejectop(msg, title, "chu0");
    return false;
  }
  return true;
}

// The box comes first, its sound after it has closed.
void Calculator::rejectop(const std::string& msg, const std::string& title, const std::string& sound) {
  display_.tell(msg, title);
  keySound(sound);
  setBox(Box::Tape, std::string());
  setBox(Box::First, std::string());
  c = 0.0;
}

}  // namespace engine
