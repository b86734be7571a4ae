#pragma once
// The program entry on real windows: makes the application, installs the Qt backend, loads and shows the
// main window and runs until the program ends. Returns the exit status.
#include <functional>
#include <memory>

#include "platform/model.h"

int runQtProgram(int argc, char** argv, std::function<std::unique_ptr<platform::Form>()> makeMain);
