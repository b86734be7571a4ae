#include "platform/qt/qt_fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace platform::qt {

void installFontSubstitutions() {
  // Gulim is a Korean sans face; its "Che" cut has fixed-width Latin. The "@" names are the vertical
  // variants, which for horizontal text are the same face.
  const QStringList korean{"Noto Sans Mono CJK KR", "Noto Sans CJK KR"};
  for (const char* n : {"GulimChe", "@GulimChe", "Gulim", "@Gulim"}) QFont::insertSubstitutions(n, korean);
  // SimHei (黑体) is a Chinese sans face, SimSun (宋体) a Chinese serif (Song) face.
  const QStringList hei{"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Droid Sans Fallback"};
  for (const char* n : {"黑体", "@黑体", "SimHei", "@SimHei"})
    QFont::insertSubstitutions(QString::fromUtf8(n), hei);
  const QStringList song{"Noto Serif CJK SC", "Noto Sans CJK SC", "Droid Sans Fallback"};
  for (const char* n : {"宋体", "@宋体", "SimSun", "@SimSun", "新宋体", "NSimSun"})
    QFont::insertSubstitutions(QString::fromUtf8(n), song);
}

namespace {

bool windowsCjkFace(const std::string& name) {
  static const char* const kFaces[] = {"GulimChe", "@GulimChe", "Gulim",   "@Gulim", "黑体",
                                       "@黑体",    "SimHei",    "@SimHei", "宋体",   "@宋体",
                                       "SimSun",   "@SimSun",   "新宋体",  "NSimSun"};
  for (const char* f : kFaces)
    if (name == f) return true;
  return false;
}

}  // namespace

TextLine textLine(const FontSpec& spec, const QFont& font, qreal dpiY) {
  if (windowsCjkFace(spec.name) && font.pointSizeF() > 0) {
    qreal em = font.pointSizeF() * dpiY / 72.0;
    return TextLine{0.86 * em, em};
  }
  QFontMetricsF fm(font);
  return TextLine{fm.ascent(), fm.height()};
}

QFont toQFont(const FontSpec& f) {
  QFont q = f.name.empty() ? QApplication::font() : QFont(QString::fromStdString(f.name));
  if (f.size > 0) q.setPointSizeF(f.size);
  q.setWeight(f.bold ? QFont::Bold : QFont::Normal);
  return q;
}

}  // namespace platform::qt
