// The operand evaluator: a display text (a number, a fraction p/q, or a function text such as SIN(30))
// becomes a number. A rejected text plays its sound, shows its message, empties Text1 and the tape,
// and counts as 0.
#include <cmath>
#include <string>

#include "engine/calculator.h"
#include "engine/formatters.h"
#include "platform/runtime.h"
#include "texts/texts.h"

namespace engine {

namespace {

using platform::CDbl;
using platform::IsNumeric;

enum class Unit { Degrees, Radians };
enum class Fmt { None, Wct, Wcts };

constexpr double kHalfPi = 1.5707963267948966;

double pi() {
  return 4 * std::atan(1.0);
}

// Shared by every error: sound first, then the box.
double reject(Calculator& f, const char* sound, const std::string& msg, const std::string& title) {
  f.keySound(sound);
  f.display().tell(msg, title);
  f.display().setBoxText(Box::First, std::string());
  f.display().setBoxText(Box::Tape, std::string());
  return 0;
}

// A number beyond the double range would be read as infinity and computed on (ATN of it gives 90,
// 1 over it 0), so it is refused where it is read, like a typed operand that large.
bool beyondRange(const std::string& s) {
  return std::isinf(CDbl(s));
}

double rejectBeyondRange(Calculator& f) {
  return reject(f, "wuqiong", texts().msgTangentInfinite, texts().titleCalculator);
}

// Every value leaves the evaluator through here: a value no formatter can round (an overflow, or a
// typed number beyond the double range) is refused like a tangent pole, before it reaches a box.
double finish(Calculator& f, double v, Fmt fmt, bool clamp) {
  if (!formattable(v)) return rejectBeyondRange(f);
  if (fmt == Fmt::Wct) v = CDbl(f.wct(v));
  if (fmt == Fmt::Wcts) v = CDbl(f.wcts(v));
  if (clamp && std::fabs(v) < 1e-9) v = 0;
  return v;
}

// With neither option selected the question decides, for this one evaluation only.
Unit angleUnit(Calculator& f, const char* sound, const std::string& prompt, const std::string& title) {
  const AngleOptions options = f.display().angleOptions();
  if (!options.degrees && !options.radians) {
    f.keySound(sound);
    return f.display().ask(prompt, title) ? Unit::Degrees : Unit::Radians;
  }
  return options.degrees ? Unit::Degrees : Unit::Radians;
}

double evaluateFunction(Calculator& f, double x, bool fractionArgument) {
  const TextSet& tx = texts();
  const std::string name = f.as1;
  if (name == "L N") {
    if (x <= 0) {
      return reject(f, "dui0", fractionArgument ? tx.msgLogAboveZero : tx.msgLogAboveZeroPlain,
                    tx.titleCalculation);
    }
    return finish(f, std::log(x), Fmt::Wct, true);
  }
  if (name == "TAN") {
    if (angleUnit(f, "yidudengyu", tx.askAngleUnit, tx.titleCalculatorLower) == Unit::Degrees) {
      if (std::fabs(x) == 90) return reject(f, "wuqiong", tx.msgTangentInfinite, tx.titleCalculator);
      return finish(f, std::tan((x * pi()) / 180), Fmt::Wct, true);
    }
    if (std::fabs(std::fabs(x) - kHalfPi) < 1e-12) {
      return reject(f, "wuqiong", tx.msgTangentInfinite, tx.titleCalculator);
    }
    return finish(f, std::tan(x), Fmt::Wct, true);
  }
  if (name == "ATN") {
    if (angleUnit(f, "fanzhengqie", tx.askArctanUnit, tx.titleCalculator) == Unit::Degrees) {
      return finish(f, (std::atan(x) * 180) / pi(), Fmt::Wcts, true);
    }
    return finish(f, std::atan(x), Fmt::Wcts, true);
  }
  if (name == "ASN") {
    if (x < -1 || x > 1) return reject(f, "fanyuxian1", tx.msgInverseRange, tx.titleCalculator);
    const bool degrees = angleUnit(f, "fanzhengxian", tx.askArcsinUnit, tx.titleCalculator) == Unit::Degrees;
    if (x == 1) return degrees ? 90 : pi() / 2;
    if (x == -1) return degrees ? -90 : -pi() / 2;
    const double r = std::atan(x / std::sqrt(1 - std::pow(x, 2)));
    return finish(f, degrees ? (r * 180) / pi() : r, Fmt::Wcts, true);
  }
  if (name == "ACS") {
    if (x < -1 || x > 1) {
      return reject(f, fractionArgument ? "fanyuxian" : "fanyuxian1", tx.msgInverseRange, tx.titleCalculator);
    }
    const bool degrees = angleUnit(f, "fanyuxian", tx.askArccosUnit, tx.titleCalculator) == Unit::Degrees;
    if (x == 0) return degrees ? 90 : pi() / 2;
    double r = std::atan(std::sqrt(1 - std::pow(x, 2)) / x);
    if (x < 0) r = r + pi();
    return finish(f, degrees ? (r * 180) / pi() : r, Fmt::Wcts, true);
  }
  if (name == "EXP") return finish(f, std::exp(x), Fmt::Wcts, true);
  if (name == "COS") {
    const bool degrees =
        angleUnit(f, "yidudengyu", tx.askAngleUnit, tx.titleCalculatorLower) == Unit::Degrees;
    return finish(f, degrees ? std::cos((x * pi()) / 180) : std::cos(x), Fmt::None, true);
  }
  if (name == "SIN") {
    const bool degrees =
        angleUnit(f, "yidudengyu", tx.askAngleUnit, tx.titleCalculatorLower) == Unit::Degrees;
    return finish(f, degrees ? std::sin((x * pi()) / 180) : std::sin(x), Fmt::Wct, true);
  }
  return 0;  // an unknown name counts as 0, silently
}

}  // namespace

double Calculator::ta(const std::string& text) {
  const TextSet& tx = texts();
  if (IsNumeric(text)) return finish(*this, CDbl(text), Fmt::Wct, true);

  as0 = text;
  ak = platform::Len(as0);
  cu = platform::InStr(as0, "/");
  if (cu > 0) {
    const std::string p = platform::Left(as0, cu - 1);
    const std::string q = platform::Mid(as0, cu + 1);
    if (IsNumeric(p) && IsNumeric(q)) {
      if (beyondRange(p) || beyondRange(q)) return rejectBeyondRange(*this);
      if (CDbl(q) == 0) return reject(*this, "chu0", tx.msgDivisorZeroBare, tx.titleCalculationPad1Bare);
      return finish(*this, CDbl(p) / CDbl(q), Fmt::None, false);
    }
    // A function of a fraction, such as ASN(1/2. A "/" within the name and separator (SIN/30) leaves
    // no argument fraction to read, so it is refused rather than evaluated at 0.
    as1 = platform::UCase(platform::Left(as0, 3));
    if (ak < 5 || cu <= 4) return reject(*this, "biaoda", tx.msgExpressionErrorBrief, tx.titleCalculator);
    as2 = platform::Mid(as0, 5);
    double x = 0;
    if (!IsNumeric(as2)) {
      cu = platform::InStr(as2, "/");
      if (cu > 0) {
        const std::string ap = platform::Left(as2, cu - 1);
        const std::string aq = platform::Mid(as2, cu + 1);
        if (!IsNumeric(ap) || !IsNumeric(aq)) {
          return reject(*this, "biaoda", tx.msgExpressionErrorBrief, tx.titleCalculator);
        }
        if (beyondRange(ap) || beyondRange(aq)) return rejectBeyondRange(*this);
        if (CDbl(aq) == 0) return reject(*this, "chu0", tx.msgDivisorZeroBare, tx.titleCalculationPad1Bare);
        x = CDbl(ap) / CDbl(aq);
      }
    }
    return evaluateFunction(*this, x, true);
  }

  as1 = platform::UCase(platform::Left(as0, 3));
  if (as1.get() == ".") return reject(*this, "zhidot", tx.msgOnlyDot, tx.titleCalculation);
  if (as1.get() == "-") return reject(*this, "biaoda", tx.msgExpressionError, tx.titleCalculation);
  as2 = platform::Mid(as0, 5);
  if (!IsNumeric(as2)) return reject(*this, "biaoda", tx.msgExpressionError, tx.titleCalculation);
  if (beyondRange(as2)) return rejectBeyondRange(*this);
  return evaluateFunction(*this, CDbl(as2), false);
}

}  // namespace engine
