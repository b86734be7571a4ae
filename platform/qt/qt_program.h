#pragma once
// The program entry on real windows: makes the application, installs the Qt backend, loads and shows the
// main window and runs until the program ends. Returns the exit status.
#include <functional>
#include <memory>

#include "platform/model.h"

namespace platform::qt {

class QtBackend;

// The ends that come from outside the program. When the desktop session ends and lets the program ask,
// the main window's close request asks the quit question (so "No" keeps the program and cancels the
// session's end, where the session allows it). SIGTERM ends the program through its windows' own unload,
// without a question, and the program exits with status 0; a SIGTERM during start-up does so once the
// event loop runs. One at a time.
class SessionEnd {
 public:
  explicit SessionEnd(QtBackend& backend);
  ~SessionEnd();
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;
  // The window whose close request the session's end makes; none before it exists.
  void setMain(Form* main) { main_ = main; }
  // The session's end where the user may be asked: the main window's close request, as the system
  // makes it. True when the program stays (the user said No).
  static bool askToEnd(QtBackend& backend, Form& main);

 private:
  struct Hooks;  // the Qt side: the session manager's signal, the signal socket's notifier
  Form* main_ = nullptr;
  std::unique_ptr<Hooks> hooks_;
};

}  // namespace platform::qt

// Large blocks (pictures, drawing surfaces) go back to the system when freed, so that resident memory
// follows what the windows hold rather than the largest they ever held. runQtProgram does it first.
void releaseLargeBlocksWhenFreed();

// Runs the program and ends the process with its status (endProcess); it does not return.
int runQtProgram(int argc, char** argv, std::function<std::unique_ptr<platform::Form>()> makeMain);

// Ends the process with `status`, once the program's own objects are gone (its windows, the sound
// thread, the media players, the application object). The libraries' own clean-up at exit is left to
// the system: Qt Multimedia's sound-server connection, a static, shuts its main loop down at exit
// without the loop's lock, and libpulse's loop thread can abort on the half-done clean-up. Standard
// output is flushed first, and under LeakSanitizer the leak check runs first, as it would at exit.
[[noreturn]] void endProcess(int status);
