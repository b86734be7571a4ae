#include "tests/soak/invariants.h"

#include <cmath>
#include <initializer_list>
#include <variant>

#include "platform/model.h"
#include "platform/variant.h"

namespace soak {

namespace {

using platform::Colour;
using platform::Form;
using platform::RGB;
using platform::Value;

std::string show(const Value& v) {
  return platform::formatValue(v);
}

bool isInt(const Value& v, std::initializer_list<int> allowed) {
  if (!std::holds_alternative<int>(v)) return false;
  for (int a : allowed)
    if (std::get<int>(v) == a) return true;
  return false;
}

std::string text(const Value& v) {
  return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

// A display box shows numbers, texts of the edition and the clock line: never a control character and
// never the floating-point words of a failed calculation.
std::string badDisplay(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return "a control character";
  for (const char* w : {"inf", "Inf", "INF", "nan", "NaN", "NAN"})
    if (s.find(w) != std::string::npos) return std::string("\"") + w + "\"";
  return "";
}

// The colours each key array shows: its design colours, pressed, released and the keyboard highlight.
const std::initializer_list<Colour> entryColours = {RGB(128, 255, 128), RGB(255, 255, 128),
                                                    RGB(255, 255, 192), RGB(228, 226, 205),
                                                    RGB(205, 226, 228), RGB(19, 191, 55)};
const std::initializer_list<Colour> operatorColours = {
    RGB(255, 255, 192), RGB(255, 255, 128), RGB(188, 213, 218), RGB(218, 213, 188), RGB(19, 191, 55)};
const std::initializer_list<Colour> functionColours = {RGB(128, 255, 128), RGB(255, 255, 128),
                                                       RGB(174, 227, 232), RGB(232, 227, 174)};
const std::initializer_list<Colour> modeColours = {RGB(255, 255, 192), RGB(232, 227, 174),
                                                   RGB(228, 213, 188)};

}  // namespace

std::string checkInvariants() {
  Form* f = platform::Forms::find("Form1");
  if (!f || platform::Forms::ended() || f->state() != platform::FormState::Loaded) return "";
  std::string out;
  auto bad = [&](const std::string& what) {
    if (!out.empty()) out += "; ";
    out += what;
  };
  const Value t = f->variable("t"), n = f->variable("n"), wav = f->variable("wav");
  if (!isInt(t, {0, 1, 3, 7})) bad("t = " + show(t));
  if (!isInt(n, {0, 1, 2, 3, 4, 77})) bad("n = " + show(n));
  if (!isInt(wav, {0, 1})) bad("wav = " + show(wav));

  for (const char* box : {"Text1", "Text2"}) {
    const std::string s = text(f->find(box)->mainValue());
    if (std::string why = badDisplay(s); !why.empty())
      bad(std::string(box) + " holds " + why + ": " + platform::quote(s));
  }
  if (const std::string s = text(f->find("Text3")->mainValue()); !s.empty())
    bad("Text3 = " + platform::quote(s));

  int flags = 0;
  for (const char* flag : {"text1cps", "text2cps", "rtext1cps"}) {
    const Value v = f->variable(flag);
    if (std::holds_alternative<bool>(v) && std::get<bool>(v)) ++flags;
  }
  if (flags > 1) bad(std::to_string(flags) + " focus flags are True");

  struct Array {
    const char* name;
    int count;
    std::initializer_list<Colour> colours;
  };
  for (const Array& a : {Array{"Command1", 14, entryColours}, Array{"Command2", 8, operatorColours},
                         Array{"Command3", 8, functionColours}, Array{"Command4", 2, modeColours}}) {
    for (int i = 0; i < a.count; ++i) {
      const platform::Control* key = f->find(std::string(a.name) + "(" + std::to_string(i) + ")");
      bool known = false;
      for (const Colour& c : a.colours) known = known || key->BackColor.get() == c;
      if (!known) bad(key->fullName() + ".BackColor = " + show(key->BackColor.get()));
    }
  }

  const platform::Control* tape = f->find("RichTextBox1");
  const platform::Control* back = f->find("Command1(13)");
  const float tapeEnd = tape->Left + tape->Width;
  if (std::fabs(tapeEnd - back->Left) > 1e-3f * std::fmax(1.0f, std::fabs(back->Left.get())))
    bad("the tape ends at " + show(tapeEnd) + ", the \"←\" key begins at " + show(back->Left.get()));

  const bool soundsOn = isInt(wav, {1});
  if (f->find("Label3")->Visible.get() != soundsOn)
    bad("Label3.Visible = " + show(f->find("Label3")->Visible.get()) + " with wav = " + show(wav));

  const Value fys = f->variable("fys");
  if (std::holds_alternative<std::string>(fys)) {
    const std::string s = std::get<std::string>(fys);
    const std::string rest = s.empty() ? "" : s.rfind("C:\\123", 0) == 0 ? s.substr(6) : std::string("?");
    if (rest.find_first_of("\\/?") != std::string::npos || (!rest.empty() && rest[0] != '.'))
      bad("fys = " + platform::quote(s));
  }
  return out;
}

}  // namespace soak
