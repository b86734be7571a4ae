#pragma once
// The calculator: its state and its procedures. It reaches the window only through Display.
#include <optional>
#include <string>

#include "engine/display.h"
#include "platform/variant.h"

namespace engine {

class Calculator {
 public:
  explicit Calculator(Display& display) : display_(display) {}
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  // ---- state ----
  platform::Var<int> t;        // entry target: 1 Text1, 0 Text2, 3 after "=", 7 after a function key
  platform::Var<int> n;        // pending operator 0..4, 77 none
  platform::Var<double> a, b;  // operand values
  platform::Variant c;         // result: a double, or the text wc made of it
  platform::Var<std::string> te1;
  platform::Var<int> wav;        // key sounds: 1 on
  platform::Var<bool> displayb;  // the next tape write restarts the tape
  platform::Var<bool> flaga;     // clock mode
  platform::Var<std::string> yuanshi;
  platform::Var<std::string> equaltime;  // text being read aloud
  platform::Var<int> wn;                 // sign-key counter
  platform::Var<bool> zerob;             // the number-to-text conversion writes "0.5"
  // operand evaluator's working variables
  platform::Var<std::string> as0, as1, as2;
  platform::Var<int> ak, cu;
  // key-sound player and spoken result
  platform::Var<std::string> mfname;
  platform::Var<double> equal;  // reading position, 1-based

  // The values at start-up; leadingZero: how this platform writes one half.
  void start(bool leadingZero);

  // ---- number entry ----
  // The box that entry edits: Text1 while t is 1, Text2 while t is 0, none after "=" or a function key.
  std::optional<Box> entryBox() const;
  void digit(int i);  // the caption of entry key i appended
  void point();
  void signStep();  // one step of the sign and fraction cycle
  void piKey();
  void backspace();
  void functionKey(const std::string& name);  // SIN, COS, ... wraps the operand or starts one
  // Keyboard entry points, each acting only for its own key code.
  void snum(int Index);
  void dotk(int Index);
  void fraction(int Index);
  void zero(int Index);

  // The reset: "CE" and Esc repaint the tape, the clock-line reset does not; Esc keeps the angle options.
  void reset(bool paintTape, bool clearAngleOptions);
  // True while the first box shows the clock line's weekday.
  bool clockLineShown() const;

  // ---- operand evaluator and formatters ----
  double ta(const std::string& text);
  std::string wc(double fc) const;
  std::string wct(double fc) const;
  std::string wcts(double fc) const;

  // ---- operators and equals ----
  void Addition(int Index);
  void subtraction(int Index);
  void multiplication(int Index);
  void division(int Index);
  void exponential(int Index);
  void equalization(int Index);
  void tapestep();
  void applypending(int j);
  void ownstep(int k);
  bool powercheck();  // false: rejected (rejectop has run)
  bool divisorcheck(const std::string& msg, const std::string& title);
  void rejectop(const std::string& msg, const std::string& title, const std::string& sound);
  // The operator whose code is k (0..4) after the tape step: label, sound, the pending operator, its own
  // step, and k becomes the pending one.
  void operatorSteps(int k);
  // Equals after the tape step; keypad: a pending power's result goes through wc like the other operators.
  void equalsSteps(bool keypad);

  // ---- key sounds and the spoken result ----
  void keySound(const std::string& name);  // plays only while key sounds are on
  void wave(const std::string& tnm);
  void wave(int tnm);
  void fwave(const std::string& tm);
  void startReading(const std::string& text);  // only while key sounds are on
  void readNext();                             // one tick of the reading clock
  void soundequal(const std::string& nsequal);
  void soundeq(const std::string& nseq);

  Display& display() { return display_; }

 private:
  std::string box(Box which) const { return display_.boxText(which); }
  void setBox(Box which, const std::string& text) { display_.setBoxText(which, text); }

  Display& display_;
};

}  // namespace engine
