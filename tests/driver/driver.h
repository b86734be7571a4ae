#pragma once
// The scenario driver: runs one edition's real code on the headless backend from a scenario file.
#include <functional>
#include <memory>
#include <string>

#include "platform/model.h"

namespace driver {

struct Config {
  std::string program;  // "orvelcalc_drive_en", for messages
  std::string dataDir;  // the edition's data folder, copied afresh for each run
  // Creates the main window (not yet loaded); `start` loads and shows it.
  std::function<std::unique_ptr<platform::Form>()> makeMain;
};

// Usage: PROGRAM [--folder DIR] FILE   (FILE "-" or absent: standard input).
// Exit status 0 when every check held, 1 when one failed, 2 for a malformed line.
int run(int argc, char** argv, const Config& config);

}  // namespace driver
