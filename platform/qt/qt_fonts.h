#pragma once
// The design fonts are Windows fonts; Debian fonts stand in for them at the same size and weight, chosen
// for Latin letters as narrow as the Windows faces' half-width ones (the README's font table lists them).
#include <QFont>

#include "platform/model.h"

namespace platform::qt {

// Call once after the application object exists and before any widget is made.
void installFontSubstitutions();

// The font of a control; name "" is the platform default font.
QFont toQFont(const FontSpec& f);

// One line of text as the toolkit lays it out: the baseline's distance from the line's top, the line's
// height, and how far the font's descenders reach below the baseline, in pixels. The Windows faces have a
// line of one em with the baseline at 0.86 em; their stand-ins have much taller lines, which would push
// captions out of keys, labels and boxes, so text in those faces is laid out on the Windows faces' lines.
// Other fonts keep their own metrics.
struct TextLine {
  qreal ascent = 0, height = 0, descent = 0;
  bool designLine = false;  // laid out on a Windows face's line
};
TextLine textLine(const FontSpec& spec, const QFont& font, qreal dpiY);

}  // namespace platform::qt
