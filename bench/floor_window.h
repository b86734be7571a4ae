#pragma once
// The floor's window: one top-level window of the main window's client size with 40 push buttons and
// 3 line edits placed by hand; no layout, style sheet, fonts, pictures, sounds or timers.
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace bench {

inline void buildFloorWindow(QWidget& win, int w, int h) {
  win.setWindowTitle(QStringLiteral("floor"));
  win.resize(w, h);
  for (int i = 0; i < 3; ++i) {
    auto* e = new QLineEdit(&win);
    e->setGeometry(10, 10 + i * 34, w - 20, 28);
  }
  const int top = 116, cols = 8, rows = 5;
  const int kw = (w - 20) / cols, kh = (h - top - 10) / rows;
  for (int k = 0; k < cols * rows; ++k) {
    auto* b = new QPushButton(QString::number(k), &win);
    b->setGeometry(10 + (k % cols) * kw, top + (k / cols) * kh, kw - 4, kh - 4);
  }
}

}  // namespace bench
