// The soak: long random but legal user sessions against one edition's real code on the headless
// backend, with what must always hold checked after every command.
//
// Usage: orvelcalc_soak_xx [--seed S] [--events N] [--session-length L] [--session K] [--dump FILE]
//   --events N          events in all (default 20000), in sessions of L events (default 2000) each
//   --session K         play only session K of the seed (to reproduce a finding)
//   --dump FILE         write each session's commands to FILE as a scenario (for the plain driver)
//   --keep-going        go on with the next session after one that failed
// Exit status 0 when everything held, 1 when a check failed, 2 when the generator wrote a line the driver
// refused (a fault of the generator). On a failure the last lines of the transcript go to standard error.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/model.h"
#include "platform/utf8.h"
#include "platform/variant.h"
#include "shell/form1.h"
#include "tests/driver/driver.h"
#include "tests/soak/invariants.h"
#include "texts/texts.h"

namespace {

using platform::Control;
using platform::Form;
using platform::Forms;
using platform::Kind;

// Keeps the last lines written to it, so that a failure can show what led to it.
class TailBuffer : public std::streambuf {
 public:
  // The limit counts finished lines. No put area is ever set up, so each character written arrives
  // through overflow.
  explicit TailBuffer(size_t keep) : keep_(keep) {}
  // The unfinished line comes last, without a line end, so output cut off in the middle of a line
  // still shows.
  std::string text() const {
    std::string out;
    for (const auto& l : lines_) out += l + '\n';
    return out + line_;
  }
  void clear() {
    lines_.clear();
    line_.clear();
  }

 protected:
  // Any result but EOF means success. A byte 0xFF comes in as 255, so it is not mistaken for EOF.
  int overflow(int c) override {
    if (c == EOF) return 0;
    if (c == '\n') {
      lines_.push_back(std::move(line_));
      // A moved-from string has an unspecified content, so it is emptied explicitly before the
      // next line is gathered.
      line_.clear();
      if (lines_.size() > keep_) lines_.pop_front();
    } else if (line_.size() < 2000) {
      line_ += static_cast<char>(c);
    }
    // Characters past the 2000th of a line are dropped but still reported as written; returning
    // EOF would put the stream in a failed state and silence the output after it.
    return c;
  }

 private:
  size_t keep_;
  std::deque<std::string> lines_;
  std::string line_;
};

// A text in the driver's quoted form.
std::string quoted(const std::string& s) {
  return platform::quote(s);
}

// Writes one session as driver commands, one per call of next(): first set-up commands and
// "start", then the events, then the quits. It looks at the live windows to choose its targets, so
// each command must have been carried out before the next one is asked for.
class Generator {
 public:
  Generator(uint64_t seed, int events) : rng_(seed), events_(events) {}

  // The next command, or nullopt when the session is over.
  std::optional<std::string> next() {
    // Tested first, so a program that ends early stops the session at once, with the rest of a
    // begun sequence left unplayed.
    if (Forms::ended()) return std::nullopt;
    if (!started_) return setUp();
    if (played_ >= events_) {
      // The session ends with a quit the user confirms (answers queued earlier may be used first).
      if (quitStage_ >= 20) {
        // Twenty quit lines, ten answers and ten closes, have gone out and the program still runs;
        // main turns this into a failure.
        quitFailed_ = true;
        return std::nullopt;
      }
      // Even stages queue the answer and odd stages close the window, so the "yes" is waiting when
      // the question comes.
      return std::string(quitStage_++ % 2 == 0 ? "answer yes" : "close Form1");
    }
    // Only events count towards the length; the set-up commands and the quit lines do not. Each
    // line of a sequence counts as one event.
    ++played_;
    // A begun sequence is finished before anything new is drawn, so its steps stay next to each
    // other. If the session's length is reached in between, the rest is dropped.
    if (!pending_.empty()) {
      std::string line = pending_.front();
      pending_.pop_front();
      return line;
    }
    return event();
  }
  int played() const { return played_; }
  // The confirmed quits did not end the program.
  bool quitFailed() const { return quitFailed_; }

 private:
  // Both ends are included, and lo must not exceed hi. The standard does not fix how its
  // distributions use the random numbers, so a seed may play differently with another standard
  // library.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <class T>
  const T& oneOf(const std::vector<T>& v) {
    // The list must not be empty, or the range would be 0 to -1. The result refers into the list;
    // with a temporary list it has to be copied or used within the same expression.
    return v[static_cast<size_t>(pick(0, static_cast<int>(v.size()) - 1))];
  }

  std::optional<std::string> setUp() {
    // A few set-up commands, then start.
    if (setUpLeft_ < 0) setUpLeft_ = pick(0, 4);
    // Counts down to the start: a draw of 2 gives two set-up commands and then "start", a draw of
    // 0 starts at once.
    if (setUpLeft_-- == 0) {
      started_ = true;
      return std::string("start");
    }
    switch (pick(0, 4)) {
      case 0: {
        static const std::vector<std::pair<int, int>> screens = {
            {28800, 16200}, {19200, 14400}, {17000, 12000}, {17001, 12000}, {9600, 7200},
            {15360, 11520}, {38400, 21600}, {57600, 32400}, {12000, 16000}, {20490, 11520}};
        // The screen is set at most once a session; a second draw of this case sets the date
        // instead.
        if (screenSet_) return std::string("date ") + quoted(dateText());
        screenSet_ = true;
        auto [w, h] =
            chance(0.7) ? oneOf(screens) : std::pair<int, int>{pick(9600, 60000), pick(7200, 40000)};
        return "screen " + std::to_string(w) + " " + std::to_string(h);
      }
      case 1:
        return std::string("date ") + quoted(dateText());
      case 2:
        return "setting keySoundPassword " + quoted(chance(0.5) ? std::string("wisp") : someText());
      case 3:
        return dataFileChange();
      default:
        return "clipboard " + (chance(0.2) ? std::string("empty") : quoted(someText()));
    }
  }

  std::string dataFileChange() {
    static const std::vector<std::string> files = {
        "coclus.txt", "5.wav",        "jia.wav",    "shuoming.wav", "123.jpg",
        "23.jpg",     "picture1.bmp", "dengyu.wav", "ce.wav",       "backspace.wav"};
    const std::string f = oneOf(files);
    // Of all changes 40% remove the file, 18% (0.6 * 0.3) fill it with random bytes, and the other
    // 42% write a text, empty at least half the time.
    if (chance(0.4)) return "remove " + f;
    if (chance(0.3)) {
      // Bytes of any value: a file of another program, or of another code page.
      std::string bytes;
      const int len = pick(1, 4096);
      for (int i = 0; i < len; ++i) bytes += static_cast<char>(pick(0, 255));
      return "write " + f + " " + quoted(bytes);
    }
    return "write " + f + " " + quoted(chance(0.5) ? someText() : std::string());
  }

  std::string dateText() {
    char buf[40];
    // The day stops at 28, so the date exists in every month and leap years need no care. The text
    // has 19 characters, well within the buffer.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", pick(1980, 2099), pick(1, 12),
                  pick(1, 28), pick(0, 23), pick(0, 59), pick(0, 59));
    return buf;
  }

  uint32_t anyCharacter() {
    // The class of character is drawn before the character itself, so ASCII comes up as often as
    // the far larger ranges.
    for (;;) {
      uint32_t cp;
      switch (pick(0, 5)) {
        case 0:
          cp = static_cast<uint32_t>(pick(0, 0x7F));
          break;
        case 1:
          cp = static_cast<uint32_t>(pick(0x80, 0x7FF));
          break;
        case 2:
          cp = static_cast<uint32_t>(pick(0x4E00, 0x9FFF));
          break;
        case 3:
          cp = static_cast<uint32_t>(pick(0x800, 0xFFFF));
          break;
        case 4:
          cp = static_cast<uint32_t>(pick(0x10000, 0x10FFFF));
          break;
        default:
          cp = static_cast<uint32_t>(
              oneOf(std::vector<int>{0xFEFF, 0xFFFD, 0x200B, 0x202E, 0x0301, 0xFF11, 0x3000}));
      }
      // Surrogates are not characters and have no valid UTF-8 form. The range from 0x800 to 0xFFFF
      // contains them, so such a draw is thrown away and made again.
      if (cp < 0xD800 || cp > 0xDFFF) return cp;
    }
  }

  std::string numberText() {
    // Numbers at the limits of a double (1e308 fits, 1e309 overflows, 4.9e-324 is the smallest
    // above zero), next to forms that a parser may read in part, read in another way or refuse.
    static const std::vector<std::string> fixed = {"0",
                                                   "-0",
                                                   "1",
                                                   "-1",
                                                   ".5",
                                                   "5.",
                                                   "1e308",
                                                   "1E+308",
                                                   "1e309",
                                                   "-1e309",
                                                   "1e-320",
                                                   "4.9e-324",
                                                   "1.7976931348623157E+308",
                                                   "2.2250738585072014e-308",
                                                   "1e",
                                                   "e5",
                                                   "1d3",
                                                   "&H7F",
                                                   "&HFFFFFFFF",
                                                   "&O17",
                                                   "1,5",
                                                   " 12 ",
                                                   "12abc",
                                                   "+",
                                                   "-",
                                                   "--5",
                                                   "1+2",
                                                   "3^400",
                                                   "0.1+0.2",
                                                   "1/0",
                                                   "inf",
                                                   "-inf",
                                                   "nan",
                                                   "NaN",
                                                   "Infinity",
                                                   "1.#INF",
                                                   "-1.#IND",
                                                   "True",
                                                   "False",
                                                   "３.１４",
                                                   "π",
                                                   "3.14159265358979323846264338327950288",
                                                   "١٢٣",
                                                   "0x10",
                                                   "9999999999999999999999999",
                                                   "0.000000000000000000000000000001",
                                                   "12:30",
                                                   "2024-02-29"};
    switch (pick(0, 3)) {
      case 0:
        return oneOf(fixed);
      case 1: {
        std::ostringstream o;
        // With 17 significant digits a double survives the way to text and back; fewer give
        // rounded values.
        o.precision(pick(1, 17));
        const double mant = std::uniform_real_distribution<double>(-10, 10)(rng_);
        // The exponent goes past both ends of a double on purpose: 10 to the -330 underflows to 0,
        // and 10 to the 310 is infinite, so the text can come out as "0", "-0", "inf" or "-inf".
        o << mant * std::pow(10.0, pick(-330, 310));
        return o.str();
      }
      case 2:
        return std::to_string(pick(-100000, 100000));
      default: {
        std::string s;
        const int len = chance(0.1) ? pick(100, 400) : pick(1, 20);
        // The choice is made anew for each character: mostly a digit, else any of the 14
        // characters. About 6% (0.2 * 4/14) are a point, an e or a sign, so malformed numbers come
        // up often in long texts.
        for (int i = 0; i < len; ++i) s += "0123456789.e-+"[pick(0, chance(0.8) ? 9 : 13)];
        return s;
      }
    }
  }

  // A text of any kind: numbers, words of the edition, characters over the whole range, line ends, long.
  std::string someText() {
    // Three cases in ten, and 70% of case 6, are plain number texts: about 37% in all.
    switch (pick(0, 9)) {
      case 0:
      case 1:
      case 2:
        return numberText();
      case 3: {
        const TextSet& tx = texts();
        return oneOf(std::vector<std::string>{tx.dayMarker, tx.wordStop, tx.dayMonday, tx.capKeyPi,
                                              tx.capKeyEquals, "12 " + tx.dayMarker, "wisp", "stop", "a, b"});
      }
      case 4: {
        std::string s;
        const int len = pick(0, 12);
        // The length counts characters, so 12 of them can take up to 48 bytes.
        for (int i = 0; i < len; ++i) s += platform::utf8::encode(anyCharacter());
        return s;
      }
      case 5:
        return numberText() + oneOf(std::vector<std::string>{"\r\n", "\n", "\t", "\r"}) + numberText();
      case 6: {
        // Long texts are rare: the tape and the boxes keep what they are given, and every later key pays
        // for its length.
        if (chance(0.7)) return numberText();
        std::string s;
        const int len = chance(0.05) ? pick(5000, 40000) : pick(100, 2000);
        // Must not be empty, or the loop below would never end; numberText gives at least one
        // character. Whole units are added, so no character is cut in half and the text may run
        // over: "汉字x" has 7 bytes, and a length of 100 gives 15 units, or 105 bytes.
        const std::string unit = chance(0.5) ? numberText() : std::string("汉字x");
        while (static_cast<int>(s.size()) < len) s += unit;
        return s;
      }
      case 7:
        return std::string();
      case 8: {
        std::string s;
        const int len = pick(1, 8);
        // Control characters without the zero byte.
        for (int i = 0; i < len; ++i) s += static_cast<char>(pick(1, 31));
        return s;
      }
      default: {
        std::string s;
        const int len = pick(1, 10);
        for (int i = 0; i < len; ++i) s += "0123456789+-*/^=.()eE "[pick(0, 21)];
        return s;
      }
    }
  }

  // Controls a mouse or a key can reach in the window, of any kind but timers and dialogs.
  std::vector<Control*> reachable(const Form& f, bool textBoxesOnly = false) {
    std::vector<Control*> out;
    for (Control* c : f.controls()) {
      if (c->kind() == Kind::Timer || c->kind() == Kind::CommonDialog) continue;
      // For the edit and select commands. The result may be empty for a window without such boxes,
      // which the callers test before they choose.
      if (textBoxesOnly && c->kind() != Kind::TextBox && c->kind() != Kind::RichTextBox) continue;
      out.push_back(c);
    }
    return out;
  }

  // A window to act in: mostly one that is shown, the main window most of all.
  Form& someWindow() {
    // Form1 is left out of this list because it is the fallback at the end. With another window
    // open, 35% of the draws go to the open ones, and at least 63% (0.65 * 0.98) to Form1.
    std::vector<Form*> shown;
    for (Form* f : Forms::all())
      if (f->loaded() && f->Visible && f->name() != "Form1") shown.push_back(f);
    Form* main = Forms::find("Form1");
    if (!shown.empty() && chance(0.35)) return *oneOf(shown);
    // Now and then any form at all, even one that is not shown or not loaded.
    if (chance(0.02)) return *oneOf(Forms::all());
    return *main;
  }

  std::string name(const Control& c) {
    // Controls of the main window go by their bare name, such as "Command2(7)"; those of other
    // windows take the form's name in front, such as "Form3.Command1".
    if (c.form().name() == "Form1") return c.fullName();
    return c.form().name() + "." + c.fullName();
  }

  std::string event() {
    // The cast gives null for any other backend, so each use of it below is guarded.
    auto* backend = dynamic_cast<platform::headless::HeadlessBackend*>(&platform::CurrentBackend());
    // An open popup menu draws most of the events, as a user would choose from it; the other 40%
    // act elsewhere while it is open.
    if (backend && backend->popup() && chance(0.6))
      return "menu " + oneOf(std::vector<std::string>{"copy1", "paste1", "copy1", "paste1", "kong"});
    // One draw decides the kind of event, so the distance between two limits is a share in
    // percent: press takes 30, down and up 8, click 4. A new kind must take its share from the
    // others and keep the limits rising.
    const int r = pick(0, 99);
    if (r < 30) {
      Form& f = someWindow();
      const auto cs = reachable(f);
      return "press " + name(*oneOf(cs)) +
             (chance(0.15) ? " " + std::to_string(oneOf(std::vector<int>{1, 2, 4})) : "");
    }
    if (r < 38) {
      Form& f = someWindow();
      const auto cs = reachable(f);
      // Down and up are drawn independently, so an "up" can come without its "down", or on another
      // control.
      const std::string verb = chance(0.5) ? "down " : "up ";
      return verb + name(*oneOf(cs)) + " " + std::to_string(oneOf(std::vector<int>{1, 2, 4})) + " " +
             std::to_string(pick(0, 7));
    }
    if (r < 42) {
      Form& f = someWindow();
      const auto cs = reachable(f);
      return (chance(0.7) ? "click " : "dblclick ") + name(*oneOf(cs));
    }
    if (r < 52) {
      static const std::vector<int> keys = {8,   13,  27,  46,  16,  17, 18,  37,  38,  39,  40,  48,
                                            49,  50,  53,  57,  96,  97, 105, 106, 107, 109, 110, 111,
                                            186, 187, 189, 190, 191, 67, 86,  69,  80,  112};
      // Mostly codes from the list, else any from 0 to 255, so that keys without a meaning are
      // tried too.
      const int code = chance(0.8) ? oneOf(keys) : pick(0, 255);
      const int shift = chance(0.6) ? 0 : pick(0, 7);
      if (chance(0.5)) return "keydown " + std::to_string(code) + (shift ? " " + std::to_string(shift) : "");
      return "keyup " + std::to_string(code) + (shift ? " " + std::to_string(shift) : "");
    }
    if (r < 62) {
      // The space after \x1b also ends the escape: the "e" and "c" that follow are hex digits and
      // would otherwise be read as part of it.
      static const std::string common = "0123456789.+-*/^=\b\r\x1b ecpstwi";
      if (chance(0.7))
        return "keypress " + std::to_string(static_cast<unsigned char>(common[pick(0, common.size() - 1)]));
      return "keypress " + std::to_string(anyCharacter());
    }
    if (r < 68) return "type " + quoted(chance(0.5) ? numberText() : someText());
    if (r < 71) {
      Form& f = someWindow();
      const auto cs = reachable(f, true);
      // A window without text boxes gets a timer tick instead, as oneOf needs at least one entry.
      if (cs.empty()) return "tick Timer1";
      return "edit " + name(*oneOf(cs)) + " " + quoted(someText());
    }
    if (r < 73) {
      Form& f = someWindow();
      const auto cs = reachable(f, true);
      if (cs.empty()) return "tick Timer1";
      // Both numbers are drawn without regard to the text's length, so a selection can reach past
      // its end.
      return "select " + name(*oneOf(cs)) + " " + std::to_string(pick(0, 30)) + " " +
             std::to_string(pick(0, 30));
    }
    if (r < 77) {
      std::string s = "answer";
      const int k = pick(1, 3);
      // Repeated words weigh the draw: "no" comes up three times in seven, "yes" only once.
      for (int i = 0; i < k; ++i)
        s += " " + oneOf(std::vector<std::string>{"ok", "cancel", "cancel", "yes", "no", "no", "no"});
      return s;
    }
    if (r < 80) return "filedialog " + (chance(0.15) ? std::string("cancel") : quoted(fileChoice()));
    if (r < 84) return "clipboard " + (chance(0.1) ? std::string("empty") : quoted(someText()));
    if (r < 93) {
      // Timer2 stands twice and so gets half of the ticks.
      const std::string timer = oneOf(std::vector<std::string>{"Timer1", "Timer2", "Timer2", "Timer3"});
      // Half of the lines give no count, 45% ask for 1 to 20 ticks and 5% for 50 to 400.
      return "tick " + timer +
             (chance(0.5) ? " " + std::to_string(chance(0.9) ? pick(1, 20) : pick(50, 400)) : "");
    }
    if (r < 95) return "date " + quoted(dateText());
    if (r < 96) return "print t n wav focus Text1 Text2 RichTextBox1 Clipboard";
    if (r < 97) {
      // Closing a window may ask whether to quit: mostly the user says No, so the session goes on.
      const std::string close =
          "close " + oneOf(std::vector<std::string>{"Form1", "Form2", "Form3", "Form3"});
      // Answers queued before would be used first, and one that fits no button gives the default Yes.
      if (backend && backend->queuedAnswers() != 0) return "tick Timer1";
      if (chance(0.97)) {
        // The close waits in the queue because the answers have to be there before the question is
        // asked.
        pending_.push_back(close);
        return "answer no no";
      }
      // In the other 3% the window is closed with no answer prepared, so the session may end here.
      return close;
    }
    if (r < 98) return dataFileChange();
    // In each sequence the returned line is played first and pending_ after it. Assigning to
    // pending_ loses nothing, because next() calls event() only when it is empty.
    if (chance(0.5)) {
      // The key-sound dialog with its word, the song player, or the instructions edited and saved.
      switch (pick(0, 2)) {
        case 0:
          pending_ = {"type " + quoted(oneOf(std::vector<std::string>{"wisp", "stop", "wisp", "Wisp", ""})),
                      "press Form3.Command1"};
          return "press Picture1";
        case 1:
          pending_ = {"dblclick Label3"};
          return "filedialog " + quoted(fileChoice());
        default:
          pending_ = {"press Form2.Command1(0)", "type " + quoted(someText()), "press Form2.Command1(1)"};
          return "press Command2(7)";
      }
    }
    // The key-sound dialog's words, typed where the focus is.
    return "type " +
           quoted(oneOf(std::vector<std::string>{"wisp", "stop", texts().wordStop, "wisp\r", "stop\r"}));
  }

  std::string fileChoice() {
    // Many of these make the extension hard to tell. In "C:\dir.d\x" the last dot belongs to the
    // folder; a suffix ".d\x" taken from there would break the rule for fys in checkInvariants.
    static const std::vector<std::string> paths = {"C:\\123.mp3",
                                                   "C:\\123.wav",
                                                   "c:\\123.MP3",
                                                   "D:\\Music\\a.b.mp3",
                                                   "D:\\Music\\song.mp3",
                                                   "$DRIVEC/song.wav",
                                                   "$FOLDER/5.wav",
                                                   "$FOLDER/jia.wav",
                                                   "$FOLDER/coclus.txt",
                                                   "/nonexistent/x.mp3",
                                                   "C:\\noext",
                                                   "C:\\dir.d\\x",
                                                   "x.mp3",
                                                   "",
                                                   "C:\\",
                                                   "C:\\123.",
                                                   "C:\\a b c.wma",
                                                   "C:\\汉字.mp3",
                                                   "C:\\..\\..\\up.mp3",
                                                   "AC\\DC.mp3",
                                                   "$DRIVEC/123.mp3",
                                                   "$FOLDER/shuoming.wav"};
    return oneOf(paths);
  }

  // The only source of chance here, so the seed together with the state of the program decides the
  // session.
  std::mt19937_64 rng_;
  int events_;
  int played_ = 0;
  bool started_ = false;
  bool screenSet_ = false;
  // -1 until the first call of setUp draws the number of set-up commands.
  int setUpLeft_ = -1;
  int quitStage_ = 0;
  bool quitFailed_ = false;
  std::deque<std::string> pending_;  // the rest of a sequence begun
};

// Works out a session's seed from its number alone, so session K can be played without the ones
// before it. Each step can be undone modulo 2^64, so two sessions of one seed never share a
// result. The + 1 keeps seed 0, session 0 from giving 0, which the mixing would leave as it is.
uint64_t sessionSeed(uint64_t seed, uint64_t session) {
  uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (session + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

// Plays the sessions one after another, each with its own Generator and a fresh Form1, and keeps
// the transcript in memory so that only failures are shown. The exit status is the worst one met.
int main(int argc, char** argv) {
  uint64_t seed = 1;
  long events = 20000;
  int sessionLength = 2000;
  // -1 plays the sessions from 0 on; any number from 0 up plays just that one.
  long only = -1;
  std::string dump;
  bool keepGoing = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not read the value
    // as an option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seed")
      seed = std::stoull(value());
    else if (a == "--events")
      events = std::stol(value());
    else if (a == "--session-length")
      sessionLength = std::stoi(value());
    else if (a == "--session")
      only = std::stol(value());
    else if (a == "--dump")
      dump = value();
    else if (a == "--keep-going")
      keepGoing = true;
    else {
      std::cerr << "usage: " << argv[0]
                << " [--seed S] [--events N] [--session-length L] [--session K] [--dump FILE]\n";
      return 2;
    }
  }
  const std::string program = argc > 0 ? argv[0] : "orvelcalc_soak";
  TailBuffer tail(80);
  // Whatever is written to cout from here on goes into the tail. The real buffer must be back
  // before tail is destroyed, since cout lives longer and is flushed at exit.
  std::streambuf* const realOut = std::cout.rdbuf(&tail);
  std::ofstream dumpFile;
  // Opened once, so with several sessions their commands follow one another in the same file.
  // Binary mode keeps the bytes as they are written.
  if (!dump.empty()) dumpFile.open(dump, std::ios::binary | std::ios::trunc);

  const auto begin = std::chrono::steady_clock::now();
  long played = 0, sessions = 0;
  int status = 0, failures = 0;
  // Sessions until the events are played (a session that fails or quits early leaves more for the next).
  for (long k = only >= 0 ? only : 0; (only >= 0 ? k == only : played < events) && (status == 0 || keepGoing);
       ++k) {
    // A failure should show the lines of its own session only.
    tail.clear();
    // The last session gets what is left: 5000 events in sessions of 2000 play as 2000, 2000 and
    // 1000. A single chosen session has the full length.
    const int length =
        only >= 0 ? sessionLength : static_cast<int>(std::min<long>(sessionLength, events - played));
    Generator gen(sessionSeed(seed, static_cast<uint64_t>(k)), length);
    driver::Config config;
    config.program = program;
    config.dataDir = ORVELCALC_DATA_DIR;
    config.makeMain = [] { return std::make_unique<Form1>(); };
    // Goes before the run, because the checks would otherwise start with control pointers from the
    // last session's window.
    soak::forgetWindow();
    config.check = [] { return soak::checkInvariants(); };
    config.blindAnswers = true;
    int result = driver::runGenerated(config, [&]() -> std::optional<std::string> {
      auto line = gen.next();
      // Written before the driver gets the line, so the command that makes a check fail is in the
      // file too.
      if (line && dumpFile.is_open()) dumpFile << *line << '\n';
      return line;
    });
    // Only a session without another failure is judged by its quits. The message goes to cout and
    // so ends up in the tail, which the report below prints.
    if (result == 0 && gen.quitFailed()) {
      std::cout << "ten confirmed quits did not end the program\n";
      result = 1;
    }
    // Counts the events really played, so what a session cut short has left over goes to later
    // ones.
    played += gen.played();
    ++sessions;
    if (result != 0) {
      ++failures;
      // The higher status wins: with --keep-going, a refused line (2) is not hidden by a failed
      // check (1) in a later session.
      status = std::max(status, result);
      std::cout.rdbuf(realOut);
      std::cerr << program << ": session " << k << " of seed " << seed << " failed (status " << result
                << "); rerun with --seed " << seed << " --session " << k << " --session-length "
                << sessionLength << " --dump FILE\n--- the transcript's last lines ---\n"
                << tail.text() << "\n";
      // Back to the tail, so that the next session's transcript stays off the real output.
      std::cout.rdbuf(&tail);
    }
  }
  // Needed before the summary, which would otherwise vanish into the tail.
  std::cout.rdbuf(realOut);
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  // A time of zero is replaced by one second in the rate, so there is no division by zero.
  std::cout << program << ": seed " << seed << ", " << played << " events in " << sessions << " sessions, "
            << secs << " s, " << static_cast<long>(played / (secs > 0 ? secs : 1)) << " events/s"
            << (status == 0 ? ", every check held" : ", " + std::to_string(failures) + " sessions FAILED")
            << "\n";
  return status;
}
