// The window tests' entry: one application for all tests, set up as the program sets itself up.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QByteArray>
#include <QStyleFactory>
#include <cstring>

#include "platform/qt/qt_fonts.h"

namespace {
// Offscreen prints one line per size-constraint change; nothing else of Qt's chatter is hidden.
void quietHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (msg.contains(QStringLiteral("propagateSizeHints"))) return;
  QByteArray m = qFormatLogMessage(type, ctx, msg).toLocal8Bit();
  std::fprintf(stderr, "%s\n", m.constData());
}
}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    static char dir[] = "/tmp/orvelcalc-qt-XXXXXX";
    if (mkdtemp(dir)) setenv("XDG_RUNTIME_DIR", dir, 1);
  }
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  qInstallMessageHandler(quietHandler);
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  platform::qt::installFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
