// The main window under X (run through bench/run.sh): time from a size change to the repainted window,
// resident memory after 30 resizes, and the time from a click on the picture panel to its repainted
// picture. A window counts as repainted when the last paint of the change has been flushed to the server.
// With the argument "floor" it resizes the floor's bare window instead, for comparison.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/floor_window.h"
#include "bench/xresize.h"
#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_program.h"
#include "platform/qt/qt_views.h"
#include "platform/runtime.h"
#include "shell/form1.h"

namespace {

// Notes when a top-level window's paint has been handled.
class App : public QApplication {
 public:
  using QApplication::QApplication;
  QElapsedTimer clock;
  qint64 lastPaintNs = -1;
  int paints = 0;
  bool notify(QObject* o, QEvent* e) override {
    // Widgets paint on an update request to their top-level widget, or while the window behind it
    // handles an expose or a resize.
    const QEvent::Type t = e->type();
    const bool paint =
        (t == QEvent::UpdateRequest && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) ||
        (o->isWindowType() && (t == QEvent::UpdateRequest || t == QEvent::Expose || t == QEvent::Resize));
    const bool r = QApplication::notify(o, e);
    if (paint) {
      lastPaintNs = clock.nsecsElapsed();
      ++paints;
    }
    return r;
  }
};

double rssMiB() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Runs the event loop until `ready` holds and no window has painted for `quietMs`; returns the time of
// the last paint since `t0`, in ms, or -1 on timeout.
template <class P>
double settle(App& app, qint64 t0, int paintsBefore, P ready, int quietMs = 150, int timeoutMs = 3000) {
  const qint64 deadline = t0 + timeoutMs * 1000000LL;
  // Waits for events rather than polling, so that the X server keeps the processor it needs; the timer
  // wakes the loop to look at the clock.
  QTimer wake;
  wake.start(5);
  while (app.clock.nsecsElapsed() < deadline) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (app.paints > paintsBefore && ready() &&
        app.clock.nsecsElapsed() - app.lastPaintNs > quietMs * 1000000LL)
      return static_cast<double>(app.lastPaintNs - t0) / 1e6;
  }
  return -1;
}

void report(const char* what, std::vector<double> ms, const char* goal) {
  if (ms.empty()) {
    std::printf("%s: no measurement\n", what);
    return;
  }
  std::sort(ms.begin(), ms.end());
  // The clock line repaints about once a second, so a few of the times take in one of its paints too.
  std::printf("%s, %zu times: min %.1f ms, median %.1f ms, 90%% %.1f ms, max %.1f ms (goal: %s)\n", what,
              ms.size(), ms.front(), ms[ms.size() / 2], ms[(ms.size() - 1) * 9 / 10], ms.back(), goal);
}

// Resizes as a window manager makes them, each to a size not used just before; false when one did not
// settle.
bool resizeMany(App& app, QWidget* win) {
  std::vector<double> resize;
  const QSize home = win->size();
  bool ok = true;
  for (int i = 0; i < 30; ++i) {
    const int w = home.width() - 60 + (i * 23) % 120, h = home.height() - 40 + (i * 17) % 80;
    const qint64 t0 = app.clock.nsecsElapsed();
    const int before = app.paints;
    bench::xResize(win->winId(), w, h);
    const double ms = settle(app, t0, before, [&] { return win->size() == QSize(w, h); });
    if (ms < 0) {
      std::fprintf(stderr, "window_bench: resize %d to %dx%d did not settle (at %dx%d, %d paints)\n", i, w, h,
                   win->width(), win->height(), app.paints - before);
      ok = false;
      break;
    }
    resize.push_back(ms);
  }
  report("resize: size change -> repainted window", resize, "8 ms or less");
  std::printf("resident memory after %zu resizes: %.1f MiB\n", resize.size(), rssMiB());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  releaseLargeBlocksWhenFreed();  // as the program starts
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  App app(argc, argv);
  app.clock.start();
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  platform::qt::installFontSubstitutions();
  int status = 0;
  if (argc > 1 && std::string(argv[1]) == "floor") {
    QWidget win;
    bench::buildFloorWindow(win, 858, 546);
    win.show();
    if (!QTest::qWaitForWindowExposed(&win)) return 1;
    QTest::qWait(500);
    std::printf("resident memory after start: %.1f MiB\n", rssMiB());
    return resizeMany(app, &win) ? 0 : 1;
  }
  {
    platform::qt::QtBackend backend;
    platform::SetBackend(&backend);
    platform::SetAppPath(ORVELCALC_DATA_DIR);
    auto form = std::make_unique<Form1>();
    form->Show();
    backend.sync();
    QWidget* win = backend.window(*form);
    if (!win || !QTest::qWaitForWindowExposed(win)) {
      std::fprintf(stderr, "window_bench: the main window did not show\n");
      return 1;
    }
    QTest::qWait(500);
    std::printf("resident memory after start: %.1f MiB\n", rssMiB());

    if (!resizeMany(app, win)) status = 1;

    // Clicks on the picture panel: every other one shows the picture, the others empty the panel.
    QWidget* panel = win->findChild<QWidget*>(QStringLiteral("Picture3"));
    if (!panel) {
      std::fprintf(stderr, "window_bench: no picture panel\n");
      return 1;
    }
    std::vector<double> shown, emptied;
    for (int i = 0; i < 20; ++i) {
      const bool showing = form->pDisp.get();
      const qint64 t0 = app.clock.nsecsElapsed();
      const int before = app.paints;
      QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
      const double ms = settle(
          app, t0, before, [&] { return form->pDisp.get() != showing; }, 100);
      if (ms < 0) {
        std::fprintf(stderr, "window_bench: picture panel click %d did not settle\n", i);
        status = 1;
        break;
      }
      (showing ? shown : emptied).push_back(ms);
    }
    report("picture panel: click -> picture shown", shown, "5 ms or less");
    report("picture panel: click -> panel emptied", emptied, "5 ms or less");
    form.reset();
    platform::SetBackend(nullptr);
  }
  return status;
}
