// orvelcalc_zh: the calculator's main window in real Qt windows; the edition is the linked text set.
#include "platform/qt/qt_program.h"
#include "shell/form1.h"

int main(int argc, char** argv) {
  return runQtProgram(argc, argv, [] { return std::make_unique<Form1>(); });
}
