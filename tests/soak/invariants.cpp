/*
 * Reads Form1 through the model and gathers what is out of order into one text, so a single call
 * can report several findings joined by "; ". The controls are looked up by name on the first
 * check of a window and kept in one file-wide record, while the form's variables are read afresh
 * on every call. That record outlives a window, so forgetWindow has to run before the next window
 * is checked.
 */
#include "tests/soak/invariants.h"

#include <cmath>
#include <initializer_list>
#include <variant>
#include <vector>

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

// The type counts as well as the number: a Value holding a double 1.0 is refused even where 1 is
// allowed.
bool isInt(const Value& v, std::initializer_list<int> allowed) {
  if (!std::holds_alternative<int>(v)) return false;
  for (int a : allowed)
    if (std::get<int>(v) == a) return true;
  return false;
}

// A value of another type reads as an empty text.
std::string text(const Value& v) {
  return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

// A display box shows numbers, texts of the edition and the clock line: never a control character and
// never the floating-point words of a failed calculation.
std::string badDisplay(const std::string& s) {
  // Read as unsigned, the bytes of UTF-8 text are 0x80 and up; as signed chars they would be
  // negative and pass for control characters.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return "a control character";
  // A search inside the text, so "Infinity" is caught through "Inf".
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

// The main window's controls, looked up by name once per window.
struct Controls {
  Form* form = nullptr;
  platform::Control *text1, *text2, *text3, *tape, *back, *label3;
  std::vector<platform::Control*> keys[4];
};
// Borrowed pointers: the form owns its controls, and these are of use only as long as that window
// lives.
Controls controls;

}  // namespace

// Comparing form addresses is not enough, since a new Form1 may be allocated where the last one
// was; the stale control pointers would then look current.
void forgetWindow() {
  controls = Controls{};
}

std::string checkInvariants() {
  Form* f = platform::Forms::find("Form1");
  // Before the window is loaded and after the program has ended there is nothing to judge, which
  // counts as holding.
  if (!f || platform::Forms::ended() || f->state() != platform::FormState::Loaded) return "";
  Controls& k = controls;
  if (k.form != f) {
    k.form = f;
    k.text1 = f->find("Text1");
    k.text2 = f->find("Text2");
    k.text3 = f->find("Text3");
    k.tape = f->find("RichTextBox1");
    k.back = f->find("Command1(13)");
    k.label3 = f->find("Label3");
    // Array a, index i is looked up as Command(a+1)(i): a = 1, i = 7 gives "Command2(7)".
    const int counts[4] = {14, 8, 8, 2};
    for (int a = 0; a < 4; ++a) {
      k.keys[a].clear();
      for (int i = 0; i < counts[a]; ++i)
        k.keys[a].push_back(f->find("Command" + std::to_string(a + 1) + "(" + std::to_string(i) + ")"));
    }
  }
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

  // At most one box may have the focus flag; none at all is fine.
  int flags = 0;
  for (const char* flag : {"text1cps", "text2cps", "rtext1cps"}) {
    const Value v = f->variable(flag);
    if (std::holds_alternative<bool>(v) && std::get<bool>(v)) ++flags;
  }
  if (flags > 1) bad(std::to_string(flags) + " focus flags are True");

  const std::initializer_list<Colour>* sets[4] = {&entryColours, &operatorColours, &functionColours,
                                                  &modeColours};
  // The sets stand in the order of k.keys, so index 0 pairs Command1 with entryColours.
  for (int a = 0; a < 4; ++a) {
    for (const platform::Control* key : k.keys[a]) {
      bool known = false;
      for (const Colour& c : *sets[a]) known = known || key->BackColor.get() == c;
      if (!known) bad(key->fullName() + ".BackColor = " + show(key->BackColor.get()));
    }
  }

  // The tolerance grows with the position, as float rounding does: at Left = 6000 a gap of 6
  // passes, and below 1 it stays at 0.001.
  const float tapeEnd = k.tape->Left + k.tape->Width;
  if (std::fabs(tapeEnd - k.back->Left) > 1e-3f * std::fmax(1.0f, std::fabs(k.back->Left.get())))
    bad("the tape ends at " + show(tapeEnd) + ", the \"←\" key begins at " + show(k.back->Left.get()));

  const bool soundsOn = isInt(wav, {1});
  if (k.label3->Visible.get() != soundsOn)
    bad("Label3.Visible = " + show(k.label3->Visible.get()) + " with wav = " + show(wav));

  const Value fys = f->variable("fys");
  if (std::holds_alternative<std::string>(fys)) {
    const std::string s = std::get<std::string>(fys);
    // Either empty or "C:\123" with an optional suffix: "C:\123.mp3" leaves ".mp3" and passes,
    // "C:\1234" leaves "4" and fails for want of a dot. Any other beginning becomes "?", which the
    // next test refuses.
    const std::string rest = s.empty() ? "" : s.rfind("C:\\123", 0) == 0 ? s.substr(6) : std::string("?");
    if (rest.find_first_of("\\/?") != std::string::npos || (!rest.empty() && rest[0] != '.'))
      bad("fys = " + platform::quote(s));
  }
  return out;
}

}  // namespace soak
