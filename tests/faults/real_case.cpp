// One case of the fault matrix on the real program: the edition's main window in real Qt windows with
// real sound, in the program folder given (its data files spoilt by make_fault.sh). The user starts it,
// calculates with the key sounds on, opens the picture panel and the key-sound dialog, opens, edits and
// saves the instructions, and quits; every message box gets its default button. No step may work for
// more than 2 s (the program's own time, so that a machine busy with other work does not count; times
// $FAULT_TIME_FACTOR under a sanitizer), and a step still running after 45 s ends the run (exit 3), since a
// program blocked on a file works for no time at all. Exit 0 when every step held.
// Usage: real_case_xx FOLDER
#include <time.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/events.h"
#include "platform/model.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_program.h"
#include "platform/qt/qt_sound.h"
#include "platform/runtime.h"
#include "shell/form1.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<long long> stepStarted{0};  // steady-clock ms, 0 between steps
std::atomic<const char*> stepName{""};

long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// Ends the run when a step hangs: the window thread cannot be trusted to notice.
void watchdog() {
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const long long s = stepStarted.load();
      if (s && nowMs() - s > 45000) {
        std::fprintf(stderr, "HANG: the step \"%s\" still runs after 45 s\n", stepName.load());
        std::fflush(stderr);
        std::_Exit(3);
      }
    }
  }).detach();
}

// Every message box gets its default button as soon as it opens.
void answerEveryBox() {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      std::printf("message box: %s\n", box->text().toStdString().c_str());
      if (QPushButton* b = box->defaultButton())
        b->click();
      else
        box->accept();
    }
  });
  poll->start(20);
}

bool failed = false;

// The time the program has worked, all its threads together.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double stepLimitMs() {
  const char* f = std::getenv("FAULT_TIME_FACTOR");
  const double factor = f ? std::atof(f) : 1;
  return 2000 * (factor > 0 ? factor : 1);
}

// Runs one step as the backend runs a user's action; fails the case when it worked too long.
void step(platform::qt::QtBackend& backend, const char* name, const std::function<void()>& action) {
  stepName = name;
  stepStarted = nowMs();
  const auto t0 = Clock::now();
  const double c0 = cpuMs();
  backend.dispatch(action);
  // The sound thread has handled every request (so a sound file has been read) before the step ends.
  backend.sound().outputOpen();
  QCoreApplication::processEvents();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  const double cpu = cpuMs() - c0;
  stepStarted = 0;
  std::printf("step %s: %.0f ms, %.0f ms working\n", name, ms, cpu);
  if (cpu > stepLimitMs()) {
    std::printf("FAIL: the step \"%s\" worked %.0f ms\n", name, cpu);
    failed = true;
  }
}

void press(platform::Control& c) {
  platform::events::mouseDown(c, platform::vbLeftButton, 0);
  platform::events::mouseUp(c, platform::vbLeftButton, 0);
  platform::events::click(c);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  auto* app = new QApplication(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  watchdog();
  answerEveryBox();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  {
    platform::qt::QtBackend backend;
    backend.setQuitAction([] {});
    platform::SetBackend(&backend);
    platform::SetAppPath(argv[1]);
    platform::SetDriveRoot(std::string(argv[1]) + "/drives");
    std::unique_ptr<Form1> f;
    step(backend, "start", [&] {
      f = std::make_unique<Form1>();
      f->Show();
    });
    // "CE" first: a clock line shown by then would make the first key a reset.
    step(backend, "clear", [&] { press(f->Command2[6]); });
    for (platform::Control* key : {&f->Command1[5], &f->Command2[0], &f->Command1[3], &f->Command2[5]})
      step(backend, "calculate", [&] { press(*key); });
    if (f->Text1.Text.get() != "8") {
      std::printf("FAIL: 5 + 3 = shows \"%s\"\n", f->Text1.Text.get().c_str());
      failed = true;
    }
    step(backend, "spoken result", [&] {
      auto& reading = f->Timer2;
      for (int i = 0; i < 4 && reading.Enabled; ++i) platform::events::tick(reading);
    });
    step(backend, "picture panel", [&] { platform::events::click(f->Picture3); });
    step(backend, "picture panel again", [&] { platform::events::click(f->Picture3); });
    step(backend, "key-sound dialog", [&] { platform::events::click(f->Picture1); });
    if (platform::Form* d = platform::Forms::find("Form3"); d && d->Visible) {
      step(backend, "key-sound word", [&] {
        platform::events::typeText("wisp");
        press(*d->find("Command1"));
      });
    }
    step(backend, "instructions", [&] { press(f->Command2[7]); });
    if (platform::Form* d = platform::Forms::find("Form2"); d && d->Visible) {
      step(backend, "edit", [&] { press(*d->find("Command1(0)")); });
      step(backend, "typed character", [&] {
        platform::events::focus(*d->find("Text1"));
        platform::events::keyPress('k');
      });
      step(backend, "new text", [&] { platform::events::edit(*d->find("Text1"), "kept"); });
      step(backend, "save", [&] { press(*d->find("Command1(1)")); });
      step(backend, "close instructions", [&] { platform::events::close(*d); });
    }
    step(backend, "key after the instructions", [&] { press(f->Command1[9]); });
    step(backend, "quit", [&] { platform::events::close(*f); });
    if (!platform::Forms::ended()) {
      std::printf("FAIL: the program did not end on a confirmed quit\n");
      failed = true;
    }
    f.reset();
    platform::SetBackend(nullptr);
  }
  std::printf(failed ? "case FAILED\n" : "case held\n");
  // As the program ends: the application object goes, then the process.
  delete app;
  endProcess(failed ? 1 : 0);
}
