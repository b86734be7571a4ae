// The floor of start-up and memory: the cheapest Qt Widgets window of the calculator's kind (see
// floor_window.h). Optional arguments: WIDTH HEIGHT.
#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "bench/floor_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int w = argc > 2 ? std::atoi(argv[1]) : 858;
  const int h = argc > 2 ? std::atoi(argv[2]) : 546;
  QWidget win;
  bench::buildFloorWindow(win, w, h);
  win.show();
  return app.exec();
}
