// Number entry: digits, the point, "π", backspace, the sign and fraction cycle, the function names,
// and the reset.
#include <cmath>

#include "engine/calculator.h"
#include "platform/runtime.h"
#include "texts/texts.h"

namespace engine {

namespace {

bool contains(const std::string& s, const std::string& part) {
  return platform::InStr(s, part) > 0;
}

}  // namespace

void Calculator::start(bool leadingZero) {
  displayb = true;
  equal = 1;
  zerob = leadingZero;
  flaga = true;
  wav = 1;
  wn = 0;
  n = 77;
  t = 1;
}

std::optional<Box> Calculator::entryBox() const {
  if (t == 1) return Box::First;
  if (t == 0) return Box::Second;
  return std::nullopt;
}

void Calculator::digit(int i) {
  const std::optional<Box> target = entryBox();
  if (!target) return;
  const std::string caption = display_.entryKeyCaption(i);
  keySound(caption);
  setBox(*target, box(*target) + caption);
}

void Calculator::point() {
  const std::optional<Box> target = entryBox();
  if (!target) return;
  const std::string s = box(*target);
  if (contains(s, ".")) return;
  setBox(*target, s + display_.entryKeyCaption(10));
  keySound("dot");
}

// The step is chosen by the press count, not by the text: negative, positive, fraction, again.
void Calculator::signStep() {
  wn = wn + 1;
  const int k = wn % 3;
  const std::optional<Box> target = entryBox();
  if (!target) return;
  const std::string s = box(*target);
  const bool numeric = platform::IsNumeric(s);
  if (k == 1) {
    keySound("fu");
    if (!contains(s, "-") && (contains(s, "/") || s.empty() || numeric)) setBox(*target, "-" + s);
  } else if (k == 2) {
    keySound("zheng");
    if (contains(s, "-") && (contains(s, "/") || s == "-" || numeric)) setBox(*target, platform::Mid(s, 2));
  } else {
    keySound("fen");
    if (!contains(s, "/") && numeric) setBox(*target, s + "/");
  }
}

void Calculator::piKey() {
  display_.setKeyLabel(display_.entryKeyCaption(11));
  const std::optional<Box> target = entryBox();
  if (!target) return;
  keySound("π");
  setBox(*target, platform::CStr(4 * std::atan(1.0)));
}

// After "=" or a function key nothing happens at all, not even the sound.
void Calculator::backspace() {
  const std::optional<Box> target = entryBox();
  if (!target) return;
  keySound("back");
  const std::string s = box(*target);
  if (!s.empty()) setBox(*target, platform::Left(s, platform::Len(s) - 1));
}

// A box that holds an operand is wrapped and the entry target moves on; an empty box gets the function
// name so that the digits type its argument.
void Calculator::functionKey(const std::string& name) {
  keySound(name);
  display_.setKeyLabel(name);
  std::optional<Box> target;
  int afterWrap = t;
  bool fillEmpty = false;
  if (t == 3) {
    target = Box::First;
  } else if (t == 1) {
    target = Box::First;
    afterWrap = 7;
    fillEmpty = true;
  } else if (t == 0) {
    target = Box::Second;
    afterWrap = 3;
    fillEmpty = true;
  }
  if (!target) return;
  const std::string s = box(*target);
  if (s.empty()) {
    if (fillEmpty) setBox(*target, name + "(");
  } else if (platform::InStr(s, "(") == 0) {
    setBox(*target, name + "(" + s);
    t = afterWrap;
  }
}

void Calculator::snum(int Index) {
  if (Index >= 0 && Index <= 9) digit(Index);
}

void Calculator::dotk(int Index) {
  if (Index == 46) point();
}

void Calculator::fraction(int Index) {
  if (Index == 32) signStep();
}

void Calculator::zero(int Index) {
  if (Index == 27) reset(true, false);
}

void Calculator::reset(bool paintTape, bool clearAngleOptions) {
  display_.setKeyLabel(texts().capKeyClear);
  displayb = true;
  setBox(Box::Tape, std::string());
  if (paintTape) display_.repaintTape();
  flaga = false;
  keySound("CE");
  n = 77;
  setBox(Box::First, std::string());
  setBox(Box::Second, std::string());
  setBox(Box::Scratch, std::string());
  t = 1;
  wn = 0;
  display_.repaintBoxes();
  if (clearAngleOptions) display_.clearAngleOptions();
  display_.focusFirstBox();
}

bool Calculator::clockLineShown() const {
  return platform::InStr(box(Box::First), texts().dayMarker) > 0;
}

}  // namespace engine
