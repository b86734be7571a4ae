// The entry of the main-window tests: one application, set up as the program sets itself up.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QByteArray>
#include <QStyleFactory>

#include "platform/qt/qt_fonts.h"

int main(int argc, char** argv) {
  // No sound device is ever touched: the key sounds go nowhere.
  setenv("PULSE_SERVER", "unix:/nonexistent", 1);
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    static char dir[] = "/tmp/orvelcalc-qtcalc-XXXXXX";
    if (mkdtemp(dir)) setenv("XDG_RUNTIME_DIR", dir, 1);
  }
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  platform::qt::installFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
