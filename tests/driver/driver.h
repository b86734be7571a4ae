#pragma once
// The scenario driver: runs one edition's real code on the headless backend from a scenario file.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/model.h"

namespace driver {

struct Config {
  std::string program;  // "orvelcalc_drive_en", for messages
  std::string dataDir;  // the edition's data folder, copied afresh for each run
  // Creates the main window (not yet loaded); `start` loads and shows it.
  std::function<std::unique_ptr<platform::Form>()> makeMain;
  // Optional: asked after every command once the program has started; a non-empty answer fails that line.
  std::function<std::string()> check;
  // A generated run queues its answers blind: one that is no button of its message box gets the box's
  // default button, and is no failure.
  bool blindAnswers = false;
};

// Usage: PROGRAM [--folder DIR] FILE   (FILE "-" or absent: standard input).
// Exit status 0 when every check held, 1 when one failed, 2 for a malformed line.
int run(int argc, char** argv, const Config& config);

// The same run in fresh folders, its commands handed out one at a time by `next` (nullopt ends the run), so
// that a generator can look at the program's state before it writes the next one. No "<" lines. Returns as
// run() does; a command that fails stops the run.
int runGenerated(const Config& config, const std::function<std::optional<std::string>()>& next);

}  // namespace driver
