// Fuzz target: the calculator behind the main window, driven by action sequences on the headless backend
// (keys of the pad, typed characters, key codes, pasted texts, options, the reading clock, answers).
// After every action what must always hold is checked; a broken invariant traps.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/model.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/form1.h"
#include "tests/soak/invariants.h"

namespace {

using platform::Control;

// Turns the fuzzer's bytes into user actions on a Form1 running on the headless backend. Each
// action takes an operation byte and an operand byte, and some read more. After each one
// soak::checkInvariants looks at the state, and a broken rule aborts the process. Every input gets
// a new backend and a new window, installed in that order, while the two temporary folders are
// made once and shared by all inputs.
std::string tempFolder(const char* what) {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvelcalc-fuzz-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so pattern holds the real folder name from here on.
  if (!mkdtemp(pattern.data())) std::abort();
  std::filesystem::create_directories(pattern + "/" + what);
  return pattern + "/" + what;
}

void press(Control& c, int button = platform::vbLeftButton) {
  platform::events::mouseDown(c, button, 0);
  platform::events::mouseUp(c, button, 0);
  // Only the left button makes a click; a right press is just down and up, which is what the box
  // menus need.
  if (button == platform::vbLeftButton) platform::events::click(c);
}

Control& control(Form1& f, const std::string& name) {
  Control* c = f.find(name);
  // A name the window does not know is a mistake in this target, so it stops at once instead of
  // skipping the action.
  if (!c) std::abort();
  return *c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A program folder with no data files (every key sound and picture missing) keeps each run quick.
  static const std::string folder = tempFolder("program");
  static const std::string drives = tempFolder("drives");
  static platform::headless::HeadlessBackend* backend = nullptr;
  // Null on the first call, where delete does nothing. Later it drops the previous input's
  // backend, with the clipboard text and queued answers held in it.
  delete backend;
  backend = new platform::headless::HeadlessBackend();
  platform::SetBackend(backend);
  platform::SetAppPath(folder);
  platform::SetDriveRoot(drives);
  soak::forgetWindow();
  {
    auto f = std::make_unique<Form1>();
    f->Show();
    static const char keys[] = "0123456789.+-*/^=\b\r\x1b";
    size_t i = 0;
    // Reads 0 once the input is used up, so a cut-off action is still complete: a lone byte 9
    // queues the answer Yes.
    auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
    while (i < size && !platform::Forms::ended()) {
      const uint8_t op = next();
      const uint8_t x = next();
      switch (op % 10) {
        case 0:
          press(control(*f, "Command1(" + std::to_string(x % 14) + ")"));
          break;
        case 1:
          press(control(*f, "Command2(" + std::to_string(x % 8) + ")"));
          break;
        case 2:
          press(control(*f, "Command3(" + std::to_string(x % 8) + ")"));
          break;
        case 3:
          press(control(*f, "Command4(" + std::to_string(x % 2) + ")"));
          break;
        case 4:
          // Operands below 200 pick one of the 20 listed keys, 25 giving '5'; sizeof less 1 leaves
          // out the closing NUL. From 200 up the operand itself is the character code.
          if (platform::Forms::focused())
            platform::events::keyPress(x < 200 ? keys[x % (sizeof keys - 1)] : x);
          break;
        case 5:
          if (platform::Forms::focused()) {
            // A third byte, read only when something has the focus; 0 to 7 covers each combination
            // of three modifier bits.
            const int shift = next() % 8;
            platform::events::keyDown(x, shift);
            platform::events::keyUp(x, shift);
          }
          break;
        case 6: {
          // Another program's text, pasted into a display box through its right-button menu.
          std::string text;
          while (i < size && data[i] != 0 && text.size() < 64) text += static_cast<char>(data[i++]);
          // Steps over the NUL that ended the text, or over the next byte when the 64-byte limit
          // ended it.
          if (i < size) ++i;
          backend->setClipboard(text);
          // Queued before the press, so it is ready if the paste raises a question. Bit 0 of x
          // picks the answer, bit 1 the box and bit 2 the entry: 3 means Yes, Text2, paste1.
          backend->queueAnswer(x & 1 ? platform::vbYes : platform::vbNo);
          press(control(*f, (x & 2) ? "Text2" : "Text1"), platform::vbRightButton);
          if (backend->popup()) {
            // The item is reached through the open popup, so it is looked up before the popup is
            // closed.
            platform::MenuItem* item = backend->popup()->menu->find((x & 4) ? "copy1" : "paste1");
            backend->closePopup();
            if (item) platform::events::menuItem(*item);
          }
          break;
        }
        case 7:
          platform::events::click(control(*f, (x & 1) ? "Option1" : "Option2"));
          break;
        case 8: {
          auto& timer = static_cast<platform::Timer&>(control(*f, "Timer2"));
          // At most 7 ticks, and fewer when a tick switches the timer off.
          for (int k = 0; k < x % 8 && timer.Enabled; ++k) platform::events::tick(timer);
          break;
        }
        default: {
          static const int answers[] = {platform::vbYes, platform::vbNo, platform::vbOK, platform::vbCancel};
          backend->queueAnswer(answers[x % 4]);
          break;
        }
      }
      (void)backend->takeProblems();
      // An empty answer means that all holds. The number printed is i, the count of input bytes
      // used so far.
      if (std::string why = soak::checkInvariants(); !why.empty()) {
        std::fprintf(stderr, "broken after action %zu: %s\n", i, why.c_str());
        std::abort();
      }
    }
  }
  // Comes after the block above, whose end has already destroyed the window.
  platform::Forms::reset();
  return 0;
}
