#pragma once
// What the calculator needs of the window it drives: the boxes' texts, the key label, the entry keys'
// captions, the angle options, message boxes, the key sounds, the spoken-result clock, and the colours
// and focus the reset restores. The window implements it; tests give a recording fake.
#include <string>

namespace engine {

// The two display boxes, the hidden scratch box and the calculation tape.
enum class Box { First, Second, Scratch, Tape };

struct AngleOptions {
  bool degrees = false;
  bool radians = false;
};

class Display {
 public:
  virtual ~Display() = default;

  virtual std::string boxText(Box box) const = 0;
  virtual void setBoxText(Box box, const std::string& text) = 0;
  virtual void setKeyLabel(const std::string& caption) = 0;
  // The caption of entry key i: the digits 0 to 9, the point (10) and "π" (11).
  virtual std::string entryKeyCaption(int i) const = 0;

  virtual AngleOptions angleOptions() const = 0;
  virtual void clearAngleOptions() = 0;

  virtual void tell(const std::string& message, const std::string& title) = 0;
  virtual bool ask(const std::string& question, const std::string& title) = 0;  // true for Yes

  virtual void playSound(const std::string& file) = 0;
  virtual void setReadingClock(bool on) = 0;  // ticks readNext while on

  // The reset's repainting: the tape's colour, the display boxes' colour, the focus on the first box.
  virtual void repaintTape() = 0;
  virtual void repaintBoxes() = 0;
  virtual void focusFirstBox() = 0;
};

}  // namespace engine
