// A long instructions file (coclus.txt) on the real Qt windows: the start-up, the first showing of the
// instructions window, each character typed into the unlocked text, and the peak memory. One process a
// measurement, so that the peak belongs to it. Run by bench/instructions.sh.
//
//   instructions_bench DATA_FOLDER COCLUS_FILE
//   instructions_bench --make text|empty-lines FILE MEGABYTES   (writes a test file: CR LF lines of words,
//                                                                 some of them Chinese, or empty lines)
//
// prints "startup_ms=... show_ms=... key_ms_max=... key_ms_median=... peak_rss_mb=... text_bytes=..."
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/model.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_fonts.h"
#include "platform/runtime.h"
#include "shell/form1.h"
#include "shell/form2.h"

namespace {

long statusKb(const char* field) {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

int makeFile(const std::string& kind, const char* path, long megabytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const long total = megabytes * 1000 * 1000;
  static const char* words[] = {"the",   "calculator", "key",   "sound", "instructions", "window",
                                "press", "help",       "edit",  "save",  "计算器",       "说明",
                                "按键",  "声音",       "angle", "radian"};
  unsigned x = 12345;
  long written = 0;
  std::string line;
  while (written < total) {
    line.clear();
    if (kind == "text") {
      const int n = 3 + static_cast<int>((x = x * 1103515245u + 12345u) >> 28);
      for (int i = 0; i < n; ++i) {
        if (i) line += ' ';
        line += words[(x = x * 1103515245u + 12345u) >> 28];
      }
    }
    line += "\r\n";
    out << line;
    written += static_cast<long>(line.size());
  }
  return out ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--make") return makeFile(argv[2], argv[3], std::atol(argv[4]));
  if (argc < 3) {
    std::fprintf(stderr, "usage: instructions_bench DATA_FOLDER COCLUS_FILE\n");
    return 2;
  }
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  platform::qt::installFontSubstitutions();

  // The edition's program folder with the given coclus.txt.
  QTemporaryDir folder;
  QDir data(QString::fromLocal8Bit(argv[1]));
  for (const QString& name : data.entryList(QDir::Files)) {
    if (name == "coclus.txt" || name.startsWith("orvelcalc")) continue;
    QFile::copy(data.filePath(name), QDir(folder.path()).filePath(name));
  }
  const QString coclus = QDir(folder.path()).filePath("coclus.txt");
  if (!QFile::copy(QString::fromLocal8Bit(argv[2]), coclus)) {
    std::fprintf(stderr, "instructions_bench: cannot copy %s\n", argv[2]);
    return 1;
  }
  QTemporaryDir drives;
  platform::SetDriveRoot(drives.path().toStdString());

  platform::qt::QtBackend backend;
  platform::SetBackend(&backend);
  platform::SetAppPath(folder.path().toStdString());
  const long baseKb = statusKb("VmRSS:");

  QElapsedTimer t;
  t.start();
  auto main = std::make_unique<Form1>();
  main->Show();
  backend.sync();
  settle();
  const double startupMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
  const long startedKb = statusKb("VmRSS:");

  // The first key of the main window after the start-up.
  t.restart();
  backend.dispatch([&] {
    platform::events::mouseDown(main->Command1[5], 1, 0);
    platform::events::mouseUp(main->Command1[5], 1, 0);
  });
  settle();
  const double firstKeyMs = static_cast<double>(t.nsecsElapsed()) / 1e6;

  // The help key shows the instructions; Edit unlocks them; a click in the text gives it the focus.
  Form2& f2 = main->form2();
  t.restart();
  backend.dispatch([&] {
    platform::events::mouseDown(main->Command2[7], 1, 0);
    platform::events::mouseUp(main->Command2[7], 1, 0);
  });
  settle();
  const double showMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
  const long shownKb = statusKb("VmRSS:");
  const long shownPeakKb = statusKb("VmHWM:");
  backend.dispatch([&] { platform::events::click(f2.Command1[0]); });
  backend.dispatch([&] { platform::events::mouseDown(f2.Text1, 1, 0); });
  backend.dispatch([&] { platform::events::mouseUp(f2.Text1, 1, 0); });
  const int middle = f2.Text1.length() / 2;
  backend.dispatch([&] { platform::events::select(f2.Text1, middle, 0); });
  settle();
  QPlainTextEdit* editor = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!editor && w->isVisible() && w->windowTitle() == QString::fromStdString(f2.Caption.get()))
      editor = w->findChild<QPlainTextEdit*>();
  if (!editor || f2.Text1.Locked) {
    std::fprintf(stderr, "instructions_bench: the instructions text is not there to type into\n");
    return 1;
  }

  // Characters, a line break and Backspaces in the middle of the text, then at its end.
  std::vector<double> keys;
  auto typeSome = [&] {
    for (int i = 0; i < 40; ++i) {
      QElapsedTimer k;
      k.start();
      if (i == 20) {
        QTest::keyClick(editor, Qt::Key_Return);
      } else if (i % 10 == 9) {
        QTest::keyClick(editor, Qt::Key_Backspace);
      } else {
        QTest::keyClick(editor, static_cast<char>('a' + i % 26));
      }
      settle();
      keys.push_back(static_cast<double>(k.nsecsElapsed()) / 1e6);
    }
  };
  typeSome();
  backend.dispatch([&] { platform::events::select(f2.Text1, f2.Text1.length(), 0); });
  settle();
  typeSome();
  if (std::getenv("BENCH_VERBOSE")) {
    for (double k : keys) std::printf("%.1f ", k);
    std::printf("\nrss after start-up %ld MB, after show %ld MB, peak by then %ld MB\n", startedKb / 1024,
                shownKb / 1024, shownPeakKb / 1024);
  }
  if (const char* shot = std::getenv("BENCH_SHOT"))
    editor->window()->grab().save(QString::fromLocal8Bit(shot));
  std::vector<double> sorted = keys;
  std::sort(sorted.begin(), sorted.end());

  // What was typed is in the model and the editor alike: the same length, a line break as one.
  const std::string& text = f2.Text1.Text.get();
  long shownLength = 0;
  for (size_t b = 0; b < text.size(); b += platform::Utf8CharLen(text, b))
    if (!(text[b] == '\n' && b > 0 && text[b - 1] == '\r'))
      shownLength += platform::Utf8CharLen(text, b) == 4 ? 2 : 1;
  const bool mirrored = editor->document()->characterCount() == shownLength + 1 &&
                        editor->textCursor().position() == editor->document()->characterCount() - 1;
  std::printf(
      "startup_ms=%.0f first_key_ms=%.1f show_ms=%.0f key_ms_max=%.1f key_ms_median=%.1f peak_rss_mb=%ld "
      "base_rss_mb=%ld "
      "text_bytes=%zu mirrored=%d\n",
      startupMs, firstKeyMs, showMs, sorted.back(), sorted[sorted.size() / 2], statusKb("VmHWM:") / 1024,
      baseKb / 1024, f2.Text1.Text.get().size(), mirrored ? 1 : 0);
  std::fflush(stdout);
  main.reset();
  platform::SetBackend(nullptr);
  return 0;
}
