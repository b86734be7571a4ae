// One edition's driver: the real main window on the headless backend.
#include "shell/form1.h"
#include "tests/driver/driver.h"

int main(int argc, char** argv) {
  driver::Config config;
  config.program = argc > 0 ? argv[0] : "orvelcalc_drive";
  config.dataDir = ORVELCALC_DATA_DIR;
  config.makeMain = [] { return std::make_unique<Form1>(); };
  return driver::run(argc, argv, config);
}
