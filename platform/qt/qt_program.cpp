#include "platform/qt/qt_program.h"

#include <malloc.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_fonts.h"
#include "platform/runtime.h"

namespace platform::qt {

namespace {

// The signal handler only writes to this socket (never blocking: one byte waiting is enough); the event
// loop reads it and does the work.
int termSocket[2] = {-1, -1};

void onTerm(int) {
  const char c = 1;
  ssize_t written = ::write(termSocket[1], &c, 1);
  (void)written;
}

}  // namespace

struct SessionEnd::Hooks {
  QMetaObject::Connection commit;
  std::unique_ptr<QSocketNotifier> notifier;
  struct sigaction before = {};
};

SessionEnd::SessionEnd(QtBackend& backend) : hooks_(std::make_unique<Hooks>()) {
  // The session manager asks the program to be ready to end. With leave to interact, the main window's
  // close request asks; without it (a checkpoint, or a session that ends regardless) nothing happens
  // here: an end that follows comes as SIGTERM or as the event loop's end.
  hooks_->commit =
      QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [this, &backend](QSessionManager& m) {
        if (!main_ || !m.allowsInteraction()) return;
        const bool kept = askToEnd(backend, *main_);
        m.release();
        if (kept) m.cancel();
      });
  if (termSocket[0] >= 0 ||
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, termSocket) != 0)
    return;
  hooks_->notifier = std::make_unique<QSocketNotifier>(termSocket[0], QSocketNotifier::Read);
  QObject::connect(hooks_->notifier.get(), &QSocketNotifier::activated, [&backend] {
    char c = 0;
    ssize_t got = ::read(termSocket[0], &c, 1);
    (void)got;
    backend.terminate();
  });
  struct sigaction sa = {};
  sa.sa_handler = onTerm;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, &hooks_->before);
}

bool SessionEnd::askToEnd(QtBackend& backend, Form& main) {
  if (backend.ended() || backend.terminating() || !main.loaded()) return false;
  // The close request the system makes when the session ends.
  constexpr int kSessionEnding = 2;
  backend.dispatch([&main] { main.closeRequest(kSessionEnding); });
  return main.loaded();
}

SessionEnd::~SessionEnd() {
  QObject::disconnect(hooks_->commit);
  if (!hooks_->notifier) return;
  sigaction(SIGTERM, &hooks_->before, nullptr);
  hooks_->notifier.reset();
  ::close(termSocket[0]);
  ::close(termSocket[1]);
  termSocket[0] = termSocket[1] = -1;
}

}  // namespace platform::qt

// Present only in a sanitizer build.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

void endProcess(int status) {
  std::fflush(nullptr);
  if (__lsan_do_leak_check) __lsan_do_leak_check();
  std::_Exit(status);
}

void releaseLargeBlocksWhenFreed() {
  // A fixed threshold: the C library would otherwise raise it to the largest block freed so far, and
  // every resize's surfaces would then come from, and stay in, the heap.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

int runQtProgram(int argc, char** argv, std::function<std::unique_ptr<platform::Form>()> makeMain) {
  releaseLargeBlocksWhenFreed();
  // Qt's ffmpeg media backend crashes when there is no audio device; GStreamer plays silently instead.
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  int status = 0;
  {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    platform::qt::installFontSubstitutions();
    platform::qt::QtBackend backend;
    platform::qt::SessionEnd sessionEnd(backend);
    platform::SetBackend(&backend);
    platform::SetAppPath(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString());
    std::unique_ptr<platform::Form> main;
    try {
      main = makeMain();
      sessionEnd.setMain(main.get());
      main->Show();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "orvelcalc: start-up failed: %s\n", e.what());
      status = 1;
    }
    backend.sync();
    if (status == 0 && !backend.ended() && !platform::Forms::ended() && platform::Forms::anyLoaded()) {
      status = QApplication::exec();
      // The event loop ended from outside the program (the session manager's "die"): unload as SIGTERM.
      if (!backend.ended()) backend.terminate();
    }
    // The forms go before the backend that shows them.
    sessionEnd.setMain(nullptr);
    main.reset();
    platform::SetBackend(nullptr);
  }
  endProcess(status);
}
