// Number to display text.
#include "engine/formatters.h"

#include <cmath>

#include "engine/calculator.h"
#include "platform/runtime.h"

namespace engine {

namespace {

// Exact for the exponents used here (a power of ten up to 10^22 is a double).
double powerOfTen(int e) {
  double p = 1;
  for (int i = 0; i < e; ++i) p *= 10;
  return p;
}

}  // namespace

bool formattable(double v) {
  return std::isfinite(v) && std::fabs(v) <= kLargestFormattable;
}

std::string formatNumber(double v, const FormatterSteps& st, bool leadingZero) {
  using platform::Int;
  // Grid snap: both tests look at the remainder before either change.
  {
    const double q = Int(v * st.grid);
    const double r = v * st.grid - q;
    if (std::fabs(r) < st.gridLow) {
      v = q / st.grid;
    } else if (std::fabs(r) > st.gridHigh) {
      v = q / st.grid + st.gridStep;
    }
  }
  if (st.integerSnap) {
    const double i = Int(v);
    const double s = v - i;
    if (std::fabs(s) < st.intLow) {
      v = i;
    } else if (std::fabs(s) > st.intHigh) {
      v = i + 1;
    }
  }
  // Round to D decimals; Int rounds toward minus infinity, so this rounds to the nearest for both signs.
  const double scale = powerOfTen(st.decimals);
  double k = Int(v * scale);
  const double d = Int(v * powerOfTen(st.decimals + 1)) - 10 * k;
  if (std::fabs(d) >= 5) k = k + 1;
  std::string t = platform::CStr(k / scale, leadingZero);
  if (!leadingZero) {
    const double w = platform::CDbl(t);
    if (std::fabs(w) > 1e-9 && std::fabs(w) < 0.999999999) {
      const int n = platform::CLng(platform::CStr(w * 1e9, leadingZero));
      t = platform::CStr(n / 1e9, leadingZero);
      // Only the value is looked at, never the form of the text.
      const double tv = platform::CDbl(t);
      if (tv > 0) {
        t = "0" + t;
      } else if (tv < 0) {
        t = "-0" + t.substr(1);
      }
    }
  }
  return t;
}

std::string Calculator::wc(double fc) const {
  return formatNumber(fc, kWcSteps, zerob);
}
std::string Calculator::wct(double fc) const {
  return formatNumber(fc, kWctSteps, zerob);
}
std::string Calculator::wcts(double fc) const {
  return formatNumber(fc, kWctsSteps, zerob);
}

}  // namespace engine
