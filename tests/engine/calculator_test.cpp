// The calculator on its own: typed keys go in, and a recording display shows what the window would have
// been told. No window, no backend.
#include "engine/calculator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using engine::Box;

// Sends typed keys to an engine::Calculator and compares the texts, state and events they leave
// behind with expected ones. RecordingDisplay takes the window's place: it keeps the box texts
// that the calculator writes and reads back, answers its questions, and logs messages, sounds and
// repaints in order. type() turns characters into calculator calls, and KeySequences runs each
// table row on a fresh display and calculator, started before the first key. The second test
// writes to a box directly, behind the calculator's back.
class RecordingDisplay : public engine::Display {
 public:
  std::map<Box, std::string> boxes;
  std::string keyLabel;
  engine::AngleOptions options;
  // The reply to every question. In the "S30=" row Yes leads to 0.5, the sine of 30 degrees.
  bool answerYes = true;
  std::vector<std::string> log;  // messages, questions, sounds and repaints, in order
  bool readingClock = false;

  std::string boxText(Box box) const override {
    // Looks the box up with find, since operator[] would insert an entry and cannot be used in a
    // const method. A box never written reads as empty.
    const auto it = boxes.find(box);
    return it == boxes.end() ? std::string() : it->second;
  }
  void setBoxText(Box box, const std::string& text) override { boxes[box] = text; }
  void setKeyLabel(const std::string& caption) override { keyLabel = caption; }
  std::string entryKeyCaption(int i) const override {
    if (i <= 9) return std::to_string(i);
    return i == 10 ? "." : "π";
  }
  engine::AngleOptions angleOptions() const override { return options; }
  void clearAngleOptions() override { options = {}; }
  // No separator is added: the space in the logged "tell the divisor..." is the first character of
  // the message itself. The second argument is not recorded.
  void tell(const std::string& message, const std::string&) override { log.push_back("tell" + message); }
  bool ask(const std::string&, const std::string&) override {
    log.push_back("ask");
    return answerYes;
  }
  // Logs only the name after the last backslash. Without a backslash rfind gives npos, and npos +
  // 1 wraps to 0, so the whole string is kept.
  void playSound(const std::string& file) override { log.push_back(file.substr(file.rfind('\\') + 1)); }
  void setReadingClock(bool on) override { readingClock = on; }
  void repaintTape() override { log.push_back("repaint tape"); }
  void repaintBoxes() override { log.push_back("repaint boxes"); }
  void focusFirstBox() override { log.push_back("focus"); }
};

// Keys as the first display box receives them: digits, ".", operators, "=", Enter (\r), Esc (\x1b),
// the sign key (" "); "S" stands for the SIN key of the function pad.
void type(engine::Calculator& calc, const std::string& keys) {
  for (const char ch : keys) {
    // Going through unsigned char keeps bytes above 127 from turning into negative codes where
    // char is signed.
    const int code = static_cast<unsigned char>(ch);
    if (ch == 'S') {
      calc.functionKey("SIN");
    } else if (ch >= '0' && ch <= '9') {
      calc.snum(code - '0');
    } else {
      // Any other key is offered to all of these handlers in turn, so each must leave the state
      // alone for codes that are not its own.
      calc.dotk(code);
      calc.Addition(code);
      calc.subtraction(code);
      calc.multiplication(code);
      calc.division(code);
      calc.exponential(code);
      calc.equalization(code);
      calc.fraction(code);
      calc.zero(code);
    }
  }
}

// One case: the keys, the value for calc.wav, and the state expected after the last key. log must
// match as a whole, so a missing, extra or misplaced event fails the row.
struct Row {
  const char* what;
  const char* keys;
  int sounds;  // wav
  std::string first, second, tape;
  int n, t;
  std::vector<std::string> log;
};

TEST(Calculator, KeySequences) {
  // Operators apply from left to right: 5+3*2= is worked as 8×2 and gives 16, not 11.
  const std::vector<Row> rows = {
      {"chain without precedence",
       "5+3*2=",
       1,
       "16",
       "",
       "5+3=8×2=16",
       2,
       3,
       {"5.wav", "jia.wav", "3.wav", "cheng.wav", "2.wav", "dengyu.wav"}},
      {"sounds off: silent, and nothing is read aloud", "5+3=", 0, "8", "", "5+3=8", 0, 3, {}},
      {"sign cycle: negative, positive, fraction",
       "5   3",
       1,
       "5/3",
       "",
       "",
       77,
       1,
       {"5.wav", "fushu.wav", "zhengshu.wav", "fenshu.wav", "3.wav"}},
      {"one point only", "1..5", 1, "1.5", "", "", 77, 1, {"1.wav", "dot.wav", "5.wav"}},
      {"Esc empties everything and keeps the tape's colour fresh",
       "5+3\x1b",
       1,
       "",
       "",
       "",
       77,
       1,
       {"5.wav", "jia.wav", "3.wav", "repaint tape", "ce.wav", "repaint boxes", "focus"}},
      {"a divisor of zero is refused with its message",
       "7/0\r",
       1,
       "0",
       "",
       "=0",
       3,
       3,
       {"7.wav", "chu.wav", "0.wav", "dengyu.wav", "tell the divisor can't be zero    ", "chu0.wav"}},
      {"a function without an angle option asks for the unit", "S30=", 0, "0.5", "", "", 77, 3, {"ask"}},
  };
  for (const Row& row : rows) {
    // Names the row in any failure message; EXPECT checks do not stop the loop, so the remaining
    // rows still run.
    SCOPED_TRACE(row.what);
    RecordingDisplay display;
    engine::Calculator calc(display);
    calc.start(true);
    // Set after start, so that the row's own setting is the one in force when the keys arrive.
    calc.wav = row.sounds;
    type(calc, row.keys);
    EXPECT_EQ(display.boxText(Box::First), row.first);
    EXPECT_EQ(display.boxText(Box::Second), row.second);
    EXPECT_EQ(display.boxText(Box::Tape), row.tape);
    EXPECT_EQ(display.boxText(Box::Scratch), "");
    EXPECT_EQ(calc.n.get(), row.n);
    EXPECT_EQ(calc.t.get(), row.t);
    EXPECT_EQ(display.log, row.log);
    // The clock for reading aloud may run only with sounds on and t at 3: "5+3=" without sounds
    // ends with t at 3 but leaves it off, and "1..5" with sounds ends with t at 1.
    EXPECT_EQ(display.readingClock, row.sounds == 1 && row.t == 3);
  }
}

// While the first box shows the clock line's weekday, the keys reset instead of entering.
TEST(Calculator, ClockLineIsSeenInTheFirstBox) {
  RecordingDisplay display;
  engine::Calculator calc(display);
  calc.start(true);
  // Written straight into the display, so the calculator can learn of the weekday only by reading
  // the box.
  display.boxes[Box::First] = "Friday";
  EXPECT_TRUE(calc.clockLineShown());
  calc.reset(false, true);
  EXPECT_FALSE(calc.clockLineShown());
  EXPECT_EQ(display.keyLabel, "CE");
  EXPECT_FALSE(calc.flaga.get());
}

}  // namespace
