// The scenario driver: reads a scenario, plays it against the real windows on the headless backend and
// prints the transcript: each command as "> COMMAND", then the trace lines it caused as they happen, the
// printed values and the failed checks. The finer points of the commands:
// - `focus` is "" while no control has the focus; `FORM.focus` names the control of FORM that has, or last
//   had, the focus. Names of controls outside the main window carry their window's name: "Form2.Text1".
// - A "<" line with nothing after it adds no line: a lone "<" checks that the command traced nothing.
// - $FOLDER and $DRIVEC stand for their paths in quoted arguments, in expected values and in "<" lines.
// - A left `press`, or a left `down` and `up` on the same control, ends with the control's click, as a real
//   click does (an option is selected first); `click` and `dblclick` raise only their own event.
// - An action that reaches nothing (a hidden key, a window not shown, a disabled timer, a locked box for
//   `edit`) prints a line "# no effect: WHY" and changes nothing.
// - A queued answer that is no button of its message box fails the check of that command.
// - A failed trace check prints "FAIL line L: the trace differs from lines A-B" followed by the expected and
//   the actual lines; an error escaping the program's code fails the command's line.
#include "tests/driver/driver.h"

#include <stdlib.h>

#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/model.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "platform/variant.h"

namespace driver {

namespace {

namespace fs = std::filesystem;
using platform::Control;
using platform::Form;
using platform::Forms;
using platform::Value;

// Thrown for a scenario line that cannot be carried out as written. It ends the run with status 2,
// whereas a check that does not hold goes through Run::fail, lets `play` go on and ends in status
// 1.
struct Malformed {
  std::string why;
};

// `quoted` is kept because some commands tell a bare word from a text: `filedialog cancel` cancels
// the dialog, while `filedialog "cancel"` chooses a path of that name.
struct Token {
  std::string text;
  bool quoted = false;
};

// The carriage return counts as blank because the scenario is read in binary mode, so a line
// ending in CR LF still carries its CR here. A line of blanks gives "".
std::string trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The search resumes behind the inserted text, so a replacement that contains `what` is not
// replaced again. An empty `what` would match at every position and never finish, hence the early
// return.
void replaceAll(std::string& s, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

// Words separated by blanks; a word in double quotes may hold blanks and the escapes of the value texts.
std::vector<Token> tokenize(const std::string& line) {
  // Example: `edit Text1 "a \"b\""` gives three tokens, edit, Text1 and the quoted text a "b".
  // Escapes are resolved here, so callers see the plain characters.
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    Token t;
    // A quotation mark opens a text only at the start of a word; inside a bare word it is an
    // ordinary character.
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          t.text += c;
          continue;
        }
        if (i >= line.size()) throw Malformed{"a quoted text ends in \\"};
        const char e = line[i++];
        switch (e) {
          case '\\':
            t.text += '\\';
            break;
          case '"':
            t.text += '"';
            break;
          case 'r':
            t.text += '\r';
            break;
          case 'n':
            t.text += '\n';
            break;
          case 't':
            t.text += '\t';
            break;
          default:
            throw Malformed{std::string("unknown escape \\") + e};
        }
      }
      if (!closed) throw Malformed{"a quoted text has no closing \""};
      // Refuses `"a"b`, which would otherwise split into two tokens with no blank between them.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t')
        throw Malformed{"a blank must follow a quoted text"};
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text += line[i++];
    }
    // The token is added even when its text is empty, so `""` counts as an argument.
    out.push_back(std::move(t));
  }
  return out;
}

// "< LINE", or a lone "<".
bool isTraceLine(const std::string& trimmed) {
  // `<X` without the blank is not a trace line; it is then read as a command and rejected as
  // unknown.
  return !trimmed.empty() && trimmed[0] == '<' && (trimmed.size() == 1 || trimmed[1] == ' ');
}

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12a" leaves p short of the end and gives nothing. Empty and overflowing texts, a leading blank
// and a plus sign give nothing either.
std::optional<long> toInteger(const std::string& s) {
  long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<float> toNumber(const std::string& s) {
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// The temporary folders of one run, gone at its end.
class TempRoot {
 public:
  // mkdtemp writes the final name over the X's, so it needs a writable buffer with a closing zero.
  // On failure `path_` stays empty, which inFolders tests before doing anything else.
  TempRoot() {
    std::string pattern = (fs::temp_directory_path() / "orvelcalc-drive-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) path_ = buf.data();
  }
  // The error_code form reports a failed removal through `ec` instead of throwing out of a
  // destructor. An empty path means that no folder was made.
  ~TempRoot() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Holds one run: the backend, the main window once `start` has made it, and the trace of the
// current command. The trace sink captures `this`, so the object has to stay where it was built,
// and the Config it refers to must outlive it.
class Run {
 public:
  Run(const Config& config, std::string folder, std::string driveC)
      : config_(config), folder_(std::move(folder)), driveC_(std::move(driveC)) {
    // Each line is printed as it happens and also collected, so that `play` can compare the
    // command's trace with the "<" lines once the command is over.
    backend_.setTraceSink([this](const std::string& line) {
      std::cout << line << '\n';
      trace_.push_back(line);
    });
  }
  // The reset cannot be left to the members' own destruction: `trace_` is declared after `main_`
  // and would go first, while the sink would still append to it if a closing window traced
  // something.
  ~Run() {
    // The windows go before the backend they talk to.
    main_.reset();
  }

  platform::headless::HeadlessBackend& backend() { return backend_; }

  // 0, 1 or 2, as run() returns.
  int play(const std::vector<std::string>& lines);
  int playGenerated(const std::function<std::optional<std::string>()>& next);

 private:
  // One command with its checks; returns true when it is an event command (its trace may be checked).
  bool step(const std::string& line, int lineNo);
  int finish();
  bool command(const std::string& line, int lineNo);
  void eventCommand(const std::string& verb, const std::vector<Token>& args, const std::string& line);

  // Only records the failure; the caller decides whether to go on. `play` continues with the next
  // command, playGenerated stops.
  void fail(int lineNo, const std::string& what) {
    std::cout << "FAIL line " << lineNo << ": " << what << '\n';
    failed_ = true;
  }
  // Notes go straight to the output and not into `trace_`, so a "<" check does not see them, and
  // they leave the exit status alone.
  void note(const std::string& what) { std::cout << "# " << what << '\n'; }

  // For texts whose escapes tokenize has already resolved; the paths go in as they are.
  std::string substitute(std::string s) const {
    replaceAll(s, "$FOLDER", folder_);
    replaceAll(s, "$DRIVEC", driveC_);
    return s;
  }
  // The same inside a value text, where the paths appear escaped.
  std::string substituteQuoted(std::string s) const {
    // quote() gives the path as a value text; dropping its first and last character removes the
    // surrounding quotation marks and keeps the escapes, because the result lands inside a text
    // that has its own.
    auto inner = [](const std::string& p) {
      std::string q = platform::quote(p);
      return q.substr(1, q.size() - 2);
    };
    replaceAll(s, "$FOLDER", inner(folder_));
    replaceAll(s, "$DRIVEC", inner(driveC_));
    return s;
  }
  // The placeholders are replaced in quoted texts only; a bare word such as $FOLDER stays literal.
  std::string text(const Token& t) const { return t.quoted ? substitute(t.text) : t.text; }
  // Covers a missing argument as well as an unquoted one. `what` is the phrase that goes into the
  // message.
  std::string quotedArg(const std::vector<Token>& args, size_t i, const char* what) const {
    if (i >= args.size() || !args[i].quoted)
      throw Malformed{std::string("expected ") + what + " in double quotes"};
    return text(args[i]);
  }

  void needProgram() const {
    if (!main_) throw Malformed{"the program has not started (no start before this line)"};
  }
  Form& main() const { return *main_; }
  // "Form2.Text1" -> Form2 and "Text1"; without a window name, the main window.
  std::pair<Form*, std::string> splitWindow(const std::string& name, bool& prefixed) const;
  Control& control(const std::string& name) const;
  Value lookup(const std::string& name);
  std::string focusName(const Control* c) const {
    if (!c) return "";
    if (&c->form() == main_.get()) return c->fullName();
    return c->form().name() + "." + c->fullName();
  }
  // Why an action on c would reach nothing, or "".
  std::string unreachable(const Control& c) const;
  // With `blindAnswers` the problems are still taken from the backend but do not count as
  // failures.
  void reportProblems(int lineNo) {
    for (const std::string& p : backend_.takeProblems())
      if (!config_.blindAnswers) fail(lineNo, p);
  }

  const Config& config_;
  std::string folder_, driveC_;
  platform::headless::HeadlessBackend backend_;
  std::unique_ptr<Form> main_;
  // Emptied before each command, so it holds the lines of the current command only.
  std::vector<std::string> trace_;
  const Control* leftDown_ = nullptr;  // the control of a left `down` not yet followed by an `up`
  int menuButton_ = 0;                 // the button whose `down` opened the menu that is open, or 0
  // Never set back within a run; finish() turns it into the exit status.
  bool failed_ = false;
};

// Only the first dot can end a window name, and only when such a window exists: "Form2.Text1.Text"
// gives Form2 and "Text1.Text", while "Text1.Text" goes whole to the main window if no window is
// called Text1. `prefixed` tells lookup whether window properties may be meant.
std::pair<Form*, std::string> Run::splitWindow(const std::string& name, bool& prefixed) const {
  prefixed = false;
  const size_t dot = name.find('.');
  if (dot != std::string::npos) {
    if (Form* f = Forms::find(name.substr(0, dot))) {
      prefixed = true;
      return {f, name.substr(dot + 1)};
    }
  }
  needProgram();
  return {main_.get(), name};
}

// Either returns a control or throws, so callers need no null check. The program must have started
// even when the name carries a window.
Control& Run::control(const std::string& name) const {
  needProgram();
  bool prefixed = false;
  auto [form, rest] = splitWindow(name, prefixed);
  Control* c = form->find(rest);
  if (!c) throw Malformed{"no control " + rest + " in " + form->name()};
  return *c;
}

// The clipboard comes before needProgram, so it can be checked before `start`. Without text on it
// the result is Empty, which is not the same value as an empty text.
Value Run::lookup(const std::string& name) {
  if (name == "Clipboard") {
    auto t = backend_.clipboardText();
    return t ? Value(*t) : Value(platform::Empty{});
  }
  needProgram();
  if (name == "focus") return focusName(Forms::focused());
  bool prefixed = false;
  auto [form, rest] = splitWindow(name, prefixed);
  if (rest.empty()) throw Malformed{"no name after " + form->name() + "."};
  const size_t dot = rest.find('.');
  if (dot == std::string::npos) {
    // The order settles clashes: a control hides a variable of the same name, and a variable hides
    // a window property. Properties need the window's name, so `Form1.Width` is found as a
    // property but a bare `Width` is not.
    if (Control* c = form->find(rest)) return c->mainValue();
    if (form->hasVariable(rest)) return form->variable(rest);
    if (prefixed) {
      if (rest == "focus") return focusName(Forms::activeControl(*form));
      // Empty stands for "no such property" here, so the search falls through to the error below.
      if (Value v = form->property(rest); !std::holds_alternative<platform::Empty>(v)) return v;
    }
    throw Malformed{"no control, variable or window property " + rest + " in " + form->name()};
  }
  // From "Form2.Text1.Text" splitWindow has left "Text1.Text", which is cut here into the control
  // Text1 and its property Text.
  const std::string ctrl = rest.substr(0, dot), prop = rest.substr(dot + 1);
  Control* c = form->find(ctrl);
  if (!c) throw Malformed{"no control " + ctrl + " in " + form->name()};
  Value v = c->property(prop);
  if (std::holds_alternative<platform::Empty>(v)) throw Malformed{c->fullName() + " has no property " + prop};
  return v;
}

// Goes from the window inwards, so the outermost reason is the one reported. The result only feeds
// a note; the callers hand the event on to platform::events regardless.
std::string Run::unreachable(const Control& c) const {
  const Form& f = c.form();
  if (!f.loaded()) return f.name() + " is not loaded";
  if (!f.Visible) return f.name() + " is not shown";
  if (!c.Visible) return c.fullName() + " is hidden";
  if (!c.Enabled) return c.fullName() + " is disabled";
  return "";
}

// Runs a command first and only then reads the "<" lines below it, comparing them with what was
// collected. A malformed line ends the run at once, without the closing notes of finish(); a
// failed check does not.
int Run::play(const std::vector<std::string>& lines) {
  size_t i = 0;
  while (i < lines.size()) {
    const int lineNo = static_cast<int>(i) + 1;
    const std::string line = trim(lines[i]);
    ++i;
    if (line.empty() || line[0] == '#') continue;
    try {
      // The "<" lines that belong to a command are consumed further down, so one that turns up
      // here has no command directly before it.
      if (isTraceLine(line)) throw Malformed{"a \"<\" line must follow an event command directly"};
      std::cout << "> " << line << '\n';
      trace_.clear();
      const bool event = step(line, lineNo);
      // The trace lines that the command must have printed, all of them and in order.
      std::vector<std::string> expected;
      // 0 means that no "<" line was seen and the trace goes unchecked; real line numbers start at
      // 1.
      int firstExpected = 0;
      while (i < lines.size()) {
        const std::string e = trim(lines[i]);
        if (e.empty() || e[0] == '#') {
          // A comment or a blank line inside the "<" lines does not end them.
          size_t j = i;
          while (j < lines.size() && (trim(lines[j]).empty() || trim(lines[j])[0] == '#')) ++j;
          // Skips to the next "<" line only if nothing but blanks and comments lies between.
          // Otherwise `i` stays put and the outer loop passes over those lines itself.
          if (j < lines.size() && isTraceLine(trim(lines[j]))) {
            i = j;
            continue;
          }
          break;
        }
        if (!isTraceLine(e)) break;
        if (!event) {
          std::cout.flush();
          std::cerr << i + 1 << ": a \"<\" line must follow an event command directly\n";
          return 2;
        }
        if (!firstExpected) firstExpected = static_cast<int>(i) + 1;
        // A lone "<" adds nothing here but has already set `firstExpected`, so the comparison
        // still runs, against an empty list.
        if (e.size() > 1) expected.push_back(substituteQuoted(trim(e.substr(2))));
        ++i;
      }
      if (firstExpected && expected != trace_) {
        fail(lineNo,
             "the trace differs from lines " + std::to_string(firstExpected) + "-" + std::to_string(i));
        std::cout << "  expected:\n";
        for (const auto& e : expected) std::cout << "    < " << e << '\n';
        if (expected.empty()) std::cout << "    (nothing)\n";
        std::cout << "  actual:\n";
        for (const auto& a : trace_) std::cout << "    < " << a << '\n';
        if (trace_.empty()) std::cout << "    (nothing)\n";
      }
    } catch (const Malformed& m) {
      std::cout.flush();
      std::cerr << lineNo << ": " << m.why << '\n';
      return 2;
    }
  }
  return finish();
}

// Asks for one line at a time until `next` gives none or a check has failed. Lines are taken as
// they come: no trimming, no comments and no "<" checks. The message for a malformed line repeats
// it in full, since its number alone points to no file.
int Run::playGenerated(const std::function<std::optional<std::string>()>& next) {
  int lineNo = 0;
  while (!failed_) {
    const std::optional<std::string> line = next();
    if (!line) break;
    ++lineNo;
    try {
      std::cout << "> " << *line << '\n';
      trace_.clear();
      step(*line, lineNo);
    } catch (const Malformed& m) {
      std::cout.flush();
      std::cerr << lineNo << ": " << m.why << " (" << *line << ")\n";
      return 2;
    }
  }
  return finish();
}

// Runs one command and then the checks that follow it. A malformed line passes straight to the
// caller, so neither the problem report nor the configured check runs for it.
bool Run::step(const std::string& line, int lineNo) {
  bool event = false;
  try {
    event = command(line, lineNo);
  } catch (const Malformed&) {
    throw;
  } catch (const std::exception& e) {
    fail(lineNo, std::string("the command ended with an uncaught error: ") + e.what());
  }
  reportProblems(lineNo);
  // The configured check runs after every well-formed command once the main window exists, not
  // only after events. An empty answer means that it found nothing.
  if (config_.check && main_) {
    if (std::string why = config_.check(); !why.empty()) fail(lineNo, why);
  }
  return event;
}

// Answers and file dialogs left in the queues are worth a note but do not fail the run.
int Run::finish() {
  if (backend_.queuedAnswers())
    note(std::to_string(backend_.queuedAnswers()) + " queued answers were not used");
  if (backend_.queuedFiles())
    note(std::to_string(backend_.queuedFiles()) + " queued file dialogs were not used");
  std::cout.flush();
  return failed_ ? 1 : 0;
}

// Setup commands and checks are handled here and return false; the verbs in the table at the end
// go to eventCommand and return true, which is what permits "<" lines after them.
bool Run::command(const std::string& line, int lineNo) {
  const std::vector<Token> tokens = tokenize(line);
  // A quoted first word becomes an empty verb, which matches no command and ends in the
  // unknown-command error with the whole line.
  const std::string verb = tokens.at(0).quoted ? "" : tokens[0].text;
  const std::vector<Token> args(tokens.begin() + 1, tokens.end());
  // Both bounds are inclusive. It runs before `args` is indexed, so the commands below may use
  // their required arguments without further tests.
  auto count = [&](size_t lo, size_t hi) {
    if (args.size() < lo || args.size() > hi) throw Malformed{"wrong number of arguments for " + verb};
  };

  if (verb == "expect") {
    // expect NAME = VALUE, VALUE compared as printed.
    const size_t nameAt = line.find_first_not_of(" \t", 6);
    // Cut from the raw line, not from the tokens, because VALUE must keep its quotation marks and
    // escapes to be compared with formatValue's text. In `expect Text1 = "12"` the name runs from
    // 7 to 12, `eq` is 13 and `want` becomes "12" with its marks.
    const size_t nameEnd = nameAt == std::string::npos ? nameAt : line.find_first_of(" \t", nameAt);
    if (nameAt == std::string::npos || nameEnd == std::string::npos)
      throw Malformed{"expected: expect NAME = VALUE"};
    const std::string name = line.substr(nameAt, nameEnd - nameAt);
    const size_t eq = line.find_first_not_of(" \t", nameEnd);
    if (eq == std::string::npos || line[eq] != '=' || eq + 1 >= line.size() ||
        (line[eq + 1] != ' ' && line[eq + 1] != '\t'))
      throw Malformed{"expected: expect NAME = VALUE"};
    const std::string want = substituteQuoted(trim(line.substr(eq + 1)));
    // An empty text has to be written as `""`; nothing at all after the equals sign is an error.
    if (want.empty()) throw Malformed{"expected: expect NAME = VALUE"};
    const std::string actual = platform::formatValue(lookup(name));
    if (actual != want) fail(lineNo, name + " = " + actual + ", expected " + want);
    return false;
  }
  if (verb == "print") {
    count(1, 1000);
    // The results are gathered first, so one unknown name among several ends the command before
    // any value is printed.
    std::vector<std::string> out;
    for (const Token& t : args) {
      if (t.quoted) throw Malformed{"print takes names, not quoted texts"};
      out.push_back(t.text + " = " + platform::formatValue(lookup(t.text)));
    }
    for (const auto& o : out) std::cout << o << '\n';
    return false;
  }
  if (verb == "screen") {
    count(2, 2);
    // Form1 fits its controls to the screen width while it loads, so a size set after `start`
    // would come too late for that.
    if (main_) throw Malformed{"screen belongs before start"};
    auto w = toNumber(args[0].text), h = toNumber(args[1].text);
    if (!w || !h || *w <= 0 || *h <= 0) throw Malformed{"screen takes a width and a height in twips"};
    backend_.setScreen(*w, *h);
    return false;
  }
  if (verb == "date") {
    count(1, 1);
    auto d = platform::ParseIsoDate(quotedArg(args, 0, "a date \"YYYY-MM-DD hh:mm:ss\""));
    if (!d) throw Malformed{"not a date \"YYYY-MM-DD hh:mm:ss\": " + args[0].text};
    backend_.setClock(*d);
    return false;
  }
  if (verb == "remove") {
    count(1, 1);
    std::error_code ec;
    // A file that is not there is no error, as `ec` is ignored. Joining paths lets an absolute one
    // replace the folder, so `"$DRIVEC/123.wav"` reaches the drive folder; `write` works the same
    // way.
    fs::remove(fs::path(folder_) / text(args[0]), ec);
    return false;
  }
  if (verb == "write") {
    count(2, 2);
    const fs::path p = fs::path(folder_) / text(args[0]);
    const std::string body = quotedArg(args, 1, "the file's text");
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    // Binary mode writes line ends exactly as the scenario's escapes give them, and an existing
    // file is replaced.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << body;
    if (!out) throw Malformed{"cannot write " + p.string()};
    return false;
  }
  if (verb == "setting") {
    count(2, 2);
    backend_.setSetting(args[0].text, quotedArg(args, 1, "the setting's value"));
    return false;
  }
  // Answers are queued ahead, so this belongs before the command that raises the message box. For
  // the quit question in Form1::Form_QueryUnload, `no` leads to Cancel = 1 and `yes` to 0.
  if (verb == "answer") {
    count(1, 1000);
    for (const Token& t : args) {
      if (t.text == "ok" && !t.quoted)
        backend_.queueAnswer(platform::vbOK);
      else if (t.text == "cancel" && !t.quoted)
        backend_.queueAnswer(platform::vbCancel);
      else if (t.text == "yes" && !t.quoted)
        backend_.queueAnswer(platform::vbYes);
      else if (t.text == "no" && !t.quoted)
        backend_.queueAnswer(platform::vbNo);
      else
        throw Malformed{"an answer is ok, cancel, yes or no, not " + t.text};
    }
    return false;
  }
  if (verb == "filedialog") {
    count(1, 1);
    if (!args[0].quoted && args[0].text == "cancel")
      backend_.queueFile(std::nullopt);
    else
      backend_.queueFile(quotedArg(args, 0, "a path, or cancel,"));
    return false;
  }
  if (verb == "clipboard") {
    count(1, 1);
    // A bare `empty` leaves the clipboard without text; `""` puts an empty text on it.
    if (!args[0].quoted && args[0].text == "empty")
      backend_.setClipboard(std::nullopt);
    else
      backend_.setClipboard(quotedArg(args, 0, "a text, or empty,"));
    return false;
  }
  // The verbs that eventCommand handles. A new one needs an entry here as well as a branch there:
  // without the entry it is an unknown command, without the branch it does nothing.
  static const char* const events[] = {"start",    "press",   "down",     "up",    "click",
                                       "dblclick", "keydown", "keypress", "keyup", "type",
                                       "edit",     "select",  "menu",     "tick",  "close"};
  for (const char* e : events) {
    if (verb == e) {
      eventCommand(verb, args, line);
      return true;
    }
  }
  throw Malformed{"unknown command " + (verb.empty() ? line : verb)};
}

void Run::eventCommand(const std::string& verb, const std::vector<Token>& args, const std::string& line) {
  (void)line;
  auto count = [&](size_t lo, size_t hi) {
    if (args.size() < lo || args.size() > hi) throw Malformed{"wrong number of arguments for " + verb};
  };
  // Takes bare words only, within inclusive bounds. Callers keep `hi` within the range of int, so
  // the cast loses nothing. `args[i]` must exist, which count has to establish first for required
  // arguments.
  auto integer = [&](size_t i, long lo, long hi, const char* what) {
    auto v = args[i].quoted ? std::nullopt : toInteger(args[i].text);
    if (!v || *v < lo || *v > hi) throw Malformed{std::string("not ") + what + ": " + args[i].text};
    return static_cast<int>(*v);
  };
  // The buttons are the single bits 1, 2 and 4, so 3 passes the range test and has to be refused
  // separately. Without the argument it is the left button.
  auto button = [&](size_t i) -> int {
    if (i >= args.size()) return platform::vbLeftButton;
    const int b = integer(i, 1, 4, "a mouse button (1, 2 or 4)");
    if (b == 3) throw Malformed{"not a mouse button (1, 2 or 4): 3"};
    return b;
  };
  auto shift = [&](size_t i) { return i < args.size() ? integer(i, 0, 7, "a shift state (0 to 7)") : 0; };

  // Handled before needProgram, as it is the one event command that runs without a main window.
  // `main_` is set before Show, so if an error escapes from Show, the later commands still find
  // the window.
  if (verb == "start") {
    count(0, 0);
    if (main_) throw Malformed{"the program has already started"};
    main_ = config_.makeMain();
    if (!main_) throw Malformed{"the program made no main window"};
    main_->Show();
    return;
  }
  needProgram();
  // The release of the button whose press opened the popup menu goes to the menu, as on the desktop,
  // and leaves it open.
  const int menuButton = std::exchange(menuButton_, 0);
  // Example: `down X 2` opens a menu and `menuButton_` becomes 2; a following `up X 2` ends here,
  // so the control gets no mouseUp and the menu waits for `menu`. The release of another button
  // goes on below and closes the menu. The control's name and the shift state are read only to
  // reject wrong ones.
  if (verb == "up" && menuButton && backend_.popup()) {
    count(1, 3);
    control(args[0].text);
    if (button(1) == menuButton) {
      shift(2);
      leftDown_ = nullptr;
      note("the release goes to the open menu");
      return;
    }
  }
  // Whatever the user does next closes a popup menu left open; choosing from it is the exception.
  if (verb != "menu" && verb != "tick") backend_.closePopup();
  // The exchange above forgets the button after one command. A timer firing between `down` and
  // `up` is no action of the user, so `tick` puts it back.
  if (verb == "tick") menuButton_ = menuButton;
  if (Forms::ended()) note("the program has ended");

  if (verb == "press" || verb == "down" || verb == "up") {
    if (verb == "press")
      count(1, 2);
    else
      count(1, 3);
    Control& c = control(args[0].text);
    const int b = button(1);
    const int s = verb == "press" ? 0 : shift(2);
    if (std::string why = unreachable(c); !why.empty()) note("no effect: " + why);
    if (verb != "up") platform::events::mouseDown(c, b, s);
    if (verb == "down") {
      // A `down` of another button forgets an earlier left one, so the `up` that follows makes no
      // click.
      leftDown_ = b == platform::vbLeftButton ? &c : nullptr;
      // Tested after mouseDown, because it is the control's handler that may open the menu.
      if (backend_.popup()) menuButton_ = b;
      return;
    }
    if (verb == "press" && backend_.popup()) {
      leftDown_ = nullptr;
      return;  // the release went to the menu that the press opened
    }
    platform::events::mouseUp(c, b, s);
    // `down A` followed by `up B` raises mouseUp on B but no click. This has to be worked out
    // before `leftDown_` is cleared, and the click comes after mouseUp.
    const bool clicked = b == platform::vbLeftButton && (verb == "press" || leftDown_ == &c);
    leftDown_ = nullptr;
    if (clicked) platform::events::click(c);
    return;
  }
  if (verb == "click" || verb == "dblclick") {
    count(1, 1);
    Control& c = control(args[0].text);
    if (std::string why = unreachable(c); !why.empty()) note("no effect: " + why);
    if (verb == "click")
      platform::events::click(c);
    else
      platform::events::dblClick(c);
    return;
  }
  if (verb == "keydown" || verb == "keyup" || verb == "keypress" || verb == "type") {
    if (verb == "type") {
      count(1, 1);
    } else if (verb == "keypress") {
      count(1, 1);
    } else {
      count(1, 2);
    }
    // These commands name no control because keys go to the one that has the focus. Without one,
    // the note is printed and the event is still passed on.
    if (!Forms::focused()) note("no effect: no control has the focus");
    if (verb == "type") {
      platform::events::typeText(quotedArg(args, 0, "the typed text"));
    } else if (verb == "keypress") {
      platform::events::keyPress(integer(0, 0, 0x10FFFF, "a character code"));
    } else if (verb == "keydown") {
      platform::events::keyDown(integer(0, 0, 255, "a key code"), shift(1));
    } else {
      platform::events::keyUp(integer(0, 0, 255, "a key code"), shift(1));
    }
    return;
  }
  if (verb == "edit") {
    count(2, 2);
    Control& c = control(args[0].text);
    const std::string t = quotedArg(args, 1, "the new text");
    if (c.kind() != platform::Kind::TextBox && c.kind() != platform::Kind::RichTextBox)
      throw Malformed{c.fullName() + " is no text box"};
    if (std::string why = unreachable(c); !why.empty()) note("no effect: " + why);
    // The kind test above is what allows this cast. Form1 locks Text1 and Text2 while loading, so
    // `edit Text1` gets this note; a box that is both hidden and locked gets two.
    if (static_cast<platform::TextBox&>(c).Locked) note("no effect: " + c.fullName() + " is locked");
    platform::events::edit(c, t);
    return;
  }
  if (verb == "select") {
    count(3, 3);
    Control& c = control(args[0].text);
    if (c.kind() != platform::Kind::TextBox && c.kind() != platform::Kind::RichTextBox)
      throw Malformed{c.fullName() + " is no text box"};
    const int start = integer(1, 0, 1 << 30, "a start position");
    const int length = integer(2, 0, 1 << 30, "a length");
    if (std::string why = unreachable(c); !why.empty()) note("no effect: " + why);
    platform::events::select(c, start, length);
    return;
  }
  if (verb == "menu") {
    count(1, 1);
    const auto& popup = backend_.popup();
    if (!popup) throw Malformed{"no popup menu is open"};
    platform::MenuItem* item = popup->menu->find(args[0].text);
    if (!item) throw Malformed{"the open menu " + popup->menu->name + " has no item " + args[0].text};
    // Returns before closePopup, so the menu stays open and another item can still be chosen.
    if (!item->Enabled || !item->Visible) {
      note("no effect: " + item->name + (item->Enabled ? " is hidden" : " is disabled"));
      return;
    }
    // Closed before the item's handler runs; closing afterwards would also take away a menu that
    // the handler itself opens.
    backend_.closePopup();
    platform::events::menuItem(*item);
    return;
  }
  if (verb == "tick") {
    count(1, 2);
    Control& c = control(args[0].text);
    if (c.kind() != platform::Kind::Timer) throw Malformed{c.fullName() + " is no timer"};
    auto& t = static_cast<platform::Timer&>(c);
    const int n = args.size() > 1 ? integer(1, 0, 1000000, "a number of ticks") : 1;
    // The conditions are tested again before each tick, since the handler may disable the timer or
    // unload its window. If the second of five ticks disables it, the loop stops at k = 2 with "is
    // disabled after 2 ticks".
    for (int k = 0; k < n; ++k) {
      if (!t.form().loaded() || !t.Enabled || t.Interval <= 0) {
        note("no effect: " + c.fullName() +
             (!t.form().loaded() ? " is not loaded"
              : !t.Enabled       ? " is disabled"
                                 : " has interval 0") +
             (k ? " after " + std::to_string(k) + " ticks" : ""));
        break;
      }
      platform::events::tick(t);
    }
    return;
  }
  if (verb == "close") {
    count(1, 1);
    Form* f = Forms::find(args[0].text);
    if (!f) throw Malformed{"no window " + args[0].text};
    if (!f->loaded()) note("no effect: " + f->name() + " is not loaded");
    platform::events::close(*f);
    return;
  }
}

// An empty name or "-" reads standard input. No value means that the file could not be opened; an
// empty file gives an empty list, which plays as a run without commands.
std::optional<std::vector<std::string>> readLines(const std::string& file) {
  std::vector<std::string> lines;
  std::string l;
  std::ifstream in;
  if (!file.empty() && file != "-") {
    in.open(file, std::ios::binary);
    if (!in) return std::nullopt;
  }
  std::istream& from = in.is_open() ? static_cast<std::istream&>(in) : std::cin;
  while (std::getline(from, l)) lines.push_back(l);
  // An editor's UTF-8 byte-order mark is no part of the first command.
  if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
  return lines;
}

// Plays one run in fresh temporary folders (or the program folder DIR).
int inFolders(const Config& config, const std::string& folderArg, const std::function<int(Run&)>& play) {
  // Needed even when a program folder is given, because the drive folder lies in it. It is
  // declared first, so it is removed only after the run and its windows are gone.
  TempRoot temp;
  if (temp.path().empty()) {
    std::cerr << config.program << ": cannot make a temporary folder\n";
    return 2;
  }
  std::error_code ec;
  std::string folder = folderArg;
  if (folder.empty()) {
    folder = temp.path() + "/program";
    fs::create_directories(folder, ec);
    if (!config.dataDir.empty()) {
      // The run works on a copy, so what a scenario writes or removes in the program folder does
      // not touch `dataDir`.
      fs::copy(config.dataDir, folder, fs::copy_options::recursive, ec);
      if (ec) {
        std::cerr << config.program << ": cannot copy " << config.dataDir << ": " << ec.message() << '\n';
        return 2;
      }
    }
  } else {
    // A given folder is used in place, neither copied nor removed afterwards. It is made absolute
    // so that $FOLDER stands for a full path.
    folder = fs::absolute(folder, ec).string();
  }
  const std::string drives = temp.path() + "/drives";
  fs::create_directories(drives + "/c", ec);

  // Both paths must be set before `start`: Form1 reads 123.jpg from the program folder and looks
  // for files on drive c while it loads.
  platform::SetAppPath(folder);
  platform::SetDriveRoot(drives);
  int status = 2;
  {
    // The inner block ends the Run, and with it the windows, while its backend is still installed.
    // Only then is the backend pointer cleared; the other order would leave closing windows
    // without a backend.
    Run r(config, folder, drives + "/c");
    platform::SetBackend(&r.backend());
    status = play(r);
  }
  platform::SetBackend(nullptr);
  Forms::reset();
  return status;
}

}  // namespace

int run(int argc, char** argv, const Config& config) {
  std::string folderArg, file;
  bool haveFile = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A `--folder` without a value fails this test and the next one, so it ends in the usage
    // message, as do a second file name and any other option.
    if (a == "--folder" && i + 1 < argc) {
      folderArg = argv[++i];
    } else if (!haveFile && (a == "-" || a.empty() || a[0] != '-')) {
      file = a;
      haveFile = true;
    } else {
      std::cerr << "usage: " << config.program << " [--folder DIR] FILE\n";
      return 2;
    }
  }
  // The scenario is read completely before the first command runs. Without a file argument `file`
  // is empty, which means standard input.
  auto lines = readLines(file);
  if (!lines) {
    std::cerr << config.program << ": cannot read " << file << '\n';
    return 2;
  }
  return inFolders(config, folderArg, [&](Run& r) { return r.play(*lines); });
}

// The empty folder argument means a fresh copy of the program folder for each call.
int runGenerated(const Config& config, const std::function<std::optional<std::string>()>& next) {
  return inFolders(config, "", [&](Run& r) { return r.playGenerated(next); });
}

}  // namespace driver
