// The three display formatters: snapping, rounding, the band around zero and the leading zero.
#include "engine/formatters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/runtime.h"

namespace {

using engine::formatNumber;
using engine::kWcSteps;
using engine::kWctsSteps;
using engine::kWctSteps;

// One row gives the expected text for both settings of the leading-zero flag, so each value is
// checked twice by the same test.
struct Case {
  const char* formatter;
  double value;
  const char* withZero;     // leading-zero conversion ("0.5")
  const char* withoutZero;  // conversion that writes ".5"
};

// Any name other than "wc" and "wct" gets the wcts steps, so a further formatter needs its own
// line here before rows can use it.
const engine::FormatterSteps& stepsOf(const std::string& name) {
  if (name == "wc") return kWcSteps;
  if (name == "wct") return kWctSteps;
  return kWctsSteps;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failures then show, for example, wct(0.5) instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.formatter << "(" << c.value << ")";
}

// Test names may hold only letters, digits and underscores and must be unique within a suite. The
// value could bring a dot or a minus sign, so the index is used instead, as in wct_1.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.formatter) + "_" + std::to_string(info.index);
}

// Both lists of rows below are instantiated from this one fixture and so run through the same test
// body.
class FormatterTable : public ::testing::TestWithParam<Case> {};

TEST_P(FormatterTable, BothConversions) {
  const Case& c = GetParam();
  EXPECT_EQ(formatNumber(c.value, stepsOf(c.formatter), true), c.withZero)
      << c.formatter << "(" << c.value << ")";
  EXPECT_EQ(formatNumber(c.value, stepsOf(c.formatter), false), c.withoutZero)
      << c.formatter << "(" << c.value << ")";
}

// The same value under different formatters pins how far each one snaps: 2.000005 becomes 2 under
// wc but is kept by wct, and 2.99999 becomes 3 under wc while wct needs 2.999999 to get there. A
// change to one set of steps should therefore fail only the rows that carry its name.
INSTANTIATE_TEST_SUITE_P(
    ListedValues, FormatterTable,
    ::testing::Values(
        // floating-point noise and the integer snap
        Case{"wct", 0.1 + 0.2, "0.3", "0.3"}, Case{"wct", 2.0000000001, "2", "2"},
        Case{"wct", 1.9999999, "2", "2"}, Case{"wc", 2.000005, "2", "2"},
        Case{"wct", 2.000005, "2.000005", "2.000005"}, Case{"wc", 2.99999, "3", "3"},
        Case{"wct", 2.99999, "2.99999", "2.99999"}, Case{"wct", 2.999999, "3", "3"},
        // grid snap up
        Case{"wcts", 0.99995, "1", "1"},
        // rounding of the last decimal kept
        Case{"wc", 2.0 / 3, "0.666666667", "0.666666667"}, Case{"wc", 1.0 / 7, "0.142857143", "0.142857143"},
        Case{"wcts", 2.0 / 3, "0.66667", "0.66667"},
        Case{"wc", -0.6666666666666666, "-0.666666667", "-0.666666667"},
        // wct keeps 10 decimals, but only 9 below 1 when the conversion writes no leading zero
        Case{"wct", 2.0 / 3, "0.6666666667", "0.666666667"},
        Case{"wct", -2.0 / 3, "-0.6666666667", "-0.666666667"},
        Case{"wct", 12.3456789012, "12.3456789012", "12.3456789012"}, Case{"wct", 0.5, "0.5", "0.5"},
        Case{"wct", -0.5, "-0.5", "-0.5"}, Case{"wcts", -0.25, "-0.25", "-0.25"},
        Case{"wc", 0.125, "0.125", "0.125"},
        // integral values and large ones in the conversion's own form
        Case{"wct", 100, "100", "100"}, Case{"wct", -64, "-64", "-64"}, Case{"wct", 0, "0", "0"},
        Case{"wct", 1e20, "1E+20", "1E+20"}),
    caseName);

// Int rounds toward minus infinity, so the band that becomes 0 is wider below zero than above it.
INSTANTIATE_TEST_SUITE_P(
    BandAroundZero, FormatterTable,
    ::testing::Values(Case{"wct", 0.0000009, "0", "0"}, Case{"wct", 0.0000011, "0.0000011", "0.0000011"},
                      Case{"wct", -0.0000015, "0", "0"}, Case{"wct", -0.0000016, "-0.0000016", "-0.0000016"},
                      Case{"wct", 0.000002, "0.000002", "0.000002"}, Case{"wc", 0.0000099, "0", "0"},
                      Case{"wc", 0.000011, "0.000011", "0.000011"}, Case{"wc", -0.000015, "0", "0"},
                      Case{"wc", -0.000016, "-0.000016", "-0.000016"}, Case{"wcts", 0.000019, "0", "0"},
                      Case{"wcts", 0.000021, "0.00002", "0.00002"}, Case{"wcts", -0.00011, "0", "0"},
                      Case{"wcts", -0.00013, "-0.00013", "-0.00013"}),
    caseName);

TEST(FormatterBand, NothingSurvivesInsideTheBands) {
  // Sweep each band: every value strictly inside it formats to 0, with either conversion.
  struct Band {
    const engine::FormatterSteps* steps;
    double low, high;
  };
  // The bounds belong to the steps beside them and must move with them. The band of wc is ten
  // times that of wct on both sides.
  for (const Band& band : {Band{&kWctSteps, -0.000001523, 0.000001}, Band{&kWcSteps, -0.00001523, 0.00001},
                           Band{&kWctsSteps, -0.00012, 0.00002}}) {
    for (int i = 1; i < 1000; ++i) {
      // With i from 1 to 999 neither bound is itself tested. For wct the sweep runs from about
      // -0.00000152048 to 0.00000099748.
      const double v = band.low + (band.high - band.low) * i / 1000;
      EXPECT_EQ(formatNumber(v, *band.steps, true), "0") << v;
      EXPECT_EQ(formatNumber(v, *band.steps, false), "0") << v;
    }
  }
}

// Asks for the conversion without a leading zero and still expects "0." or "-0." at the front: the
// formatter has to put the zero back, before the digits and after any minus sign.
TEST(FormatterLeadingZero, EveryTextBelowOneReadsBackWithItsZero) {
  for (double v : {0.3, -0.3, 0.000123, -0.98765, 0.999, 1.0 / 3, -1.0 / 9}) {
    for (const auto* steps : {&kWcSteps, &kWctSteps, &kWctsSteps}) {
      const std::string text = formatNumber(v, *steps, false);
      // Calling rfind with position 0 can match only at the start, which makes it a prefix test.
      EXPECT_TRUE(text.rfind("0.", 0) == 0 || text.rfind("-0.", 0) == 0) << v << " -> " << text;
      EXPECT_TRUE(platform::IsNumeric(text)) << text;
    }
  }
}

TEST(FormatterLimit, LargestFormattableValueRoundsAndReadsBack) {
  EXPECT_TRUE(engine::formattable(engine::kLargestFormattable));
  EXPECT_TRUE(engine::formattable(-engine::kLargestFormattable));
  // The next double above the limit is already refused, so the limit itself is the last value
  // accepted.
  EXPECT_FALSE(engine::formattable(std::nextafter(engine::kLargestFormattable, HUGE_VAL)));
  EXPECT_FALSE(engine::formattable(HUGE_VAL));
  EXPECT_FALSE(engine::formattable(std::numeric_limits<double>::quiet_NaN()));
  for (const auto* steps : {&kWcSteps, &kWctSteps, &kWctsSteps}) {
    for (double v : {engine::kLargestFormattable, -engine::kLargestFormattable}) {
      const std::string text = formatNumber(v, *steps, true);
      // Stops here on text that is not a number, so that CDbl below is given only numeric text.
      ASSERT_TRUE(platform::IsNumeric(text)) << text;
      // Compared without tolerance: the text must carry enough digits to give back the very same
      // double, for either sign.
      EXPECT_EQ(platform::CDbl(text), v) << text;
    }
  }
}

}  // namespace
