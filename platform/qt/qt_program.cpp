/*
 * Runs the program from start to exit status: first the application object, then the font
 * substitutions, the backend, the main form and the event loop. An exception while the main form
 * is made or shown gives status 1, and the loop is not entered.
 */
#include "platform/qt/qt_program.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QStyleFactory>
#include <cstdio>
#include <exception>

#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_fonts.h"
#include "platform/runtime.h"

int runQtProgram(int argc, char** argv, std::function<std::unique_ptr<platform::Form>()> makeMain) {
  // Qt's ffmpeg media backend crashes when there is no audio device; GStreamer plays silently instead.
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  platform::qt::installFontSubstitutions();

  int status = 0;
  {
    platform::qt::QtBackend backend;
    platform::SetBackend(&backend);
    platform::SetAppPath(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString());
    std::unique_ptr<platform::Form> main;
    try {
      main = makeMain();
      main->Show();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "orvelcalc: start-up failed: %s\n", e.what());
      status = 1;
    }
    backend.sync();
    // Start-up code may already have ended the program or left no form loaded; exec() would then
    // wait for an end that has already happened.
    if (status == 0 && !backend.ended() && !platform::Forms::ended() && platform::Forms::anyLoaded())
      status = QApplication::exec();
    // The forms go before the backend that shows them.
    main.reset();
    platform::SetBackend(nullptr);
  }
  return status;
}
