#pragma once
// The display formatters as a pure function: snap away floating-point noise, round to a fixed number
// of decimals, and give a number between -1 and 1 its leading "0".
#include <string>

namespace engine {

struct FormatterSteps {
  double grid;       // grid multiplier g; the grid step is 1/g
  double gridStep;   // 1/g as written, added when snapping up
  double gridLow;    // snap down when the remainder is below
  double gridHigh;   // snap up when the remainder is above
  bool integerSnap;  // wcts has no integer snap
  double intLow;
  double intHigh;
  int decimals;  // D
};

inline constexpr FormatterSteps kWcSteps{1000, 0.001, 0.00002, 0.99988, true, 0.00001, 0.99998477, 9};
inline constexpr FormatterSteps kWctSteps{1000, 0.001, 0.00002, 0.99988, true, 0.000001, 0.999998477, 10};
inline constexpr FormatterSteps kWctsSteps{10, 0.1, 0.0002, 0.9988, false, 0, 0, 5};

// Largest magnitude every formatter can round: v * 10^(D+1) must stay finite for D up to 10, and a
// value at the limit must still be within it after its 15-digit text is read back (1E+297 is).
inline constexpr double kLargestFormattable = 1e297;
static_assert(kLargestFormattable * 1e11 < 1.7976931348623157e308);

// True when v is finite and within the limit above; callers reject a result that is not.
bool formattable(double v);

// leadingZero tells whether the number-to-text conversion writes "0.5" (true) or ".5" (false).
std::string formatNumber(double v, const FormatterSteps& steps, bool leadingZero);

}  // namespace engine
