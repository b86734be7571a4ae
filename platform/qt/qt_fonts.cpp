#include "platform/qt/qt_fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace platform::qt {

void installFontSubstitutions() {
  // Gulim is a Korean sans face; its "Che" cut has fixed-width Latin. The "@" names are the vertical
  // variants, which for horizontal text are the same face.
  const QStringList korean{"Noto Sans Mono CJK KR", "Noto Sans CJK KR"};
  for (const char* n : {"GulimChe", "@GulimChe", "Gulim", "@Gulim"}) QFont::insertSubstitutions(n, korean);
  // SimHei (黑体) is a Chinese sans face whose Latin letters are half an em wide, as in the mono cut of
  // Noto's; SimSun (宋体) a Chinese serif (Song) face, also with half-width Latin.
  const QStringList hei{"Noto Sans Mono CJK SC", "Noto Sans CJK SC", "WenQuanYi Micro Hei",
                        "Droid Sans Fallback"};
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

bool songFace(const std::string& name) {
  for (const char* f : {"宋体", "@宋体", "SimSun", "@SimSun", "新宋体", "NSimSun"})
    if (name == f) return true;
  return false;
}

}  // namespace

TextLine textLine(const FontSpec& spec, const QFont& font, qreal dpiY) {
  QFontMetricsF fm(font);
  // The deepest descender of the letters and signs a caption or a box may show, once per font.
  static QHash<QString, qreal> inks;
  const QString key = font.key();
  auto it = inks.find(key);
  if (it == inks.end())
    it = inks.insert(key, std::max<qreal>(0, fm.tightBoundingRect(QStringLiteral("gjpqy()")).bottom()));
  const qreal ink = *it;
  if (windowsCjkFace(spec.name) && font.pointSizeF() > 0) {
    qreal em = font.pointSizeF() * dpiY / 72.0;
    return TextLine{0.86 * em, em, std::max(0.14 * em, ink), true};
  }
  return TextLine{fm.ascent(), fm.height(), std::max(fm.descent(), ink), false};
}

QFont toQFont(const FontSpec& f) {
  QFont q = f.name.empty() ? QApplication::font() : QFont(QString::fromStdString(f.name));
  if (f.size > 0) q.setPointSizeF(f.size);
  q.setWeight(f.bold ? QFont::Bold : QFont::Normal);
  // The serif stand-in's Latin letters are wider than the Song face's half-width ones: narrowed to fit
  // the same captions, it keeps the serif look.
  if (songFace(f.name)) q.setStretch(QFont::SemiCondensed);
  return q;
}

}  // namespace platform::qt
