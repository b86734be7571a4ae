#include "platform/qt/qt_views.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <algorithm>

#include "platform/events.h"
#include "platform/picture.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_fonts.h"
#include "platform/runtime.h"
#include "platform/utf8.h"

namespace platform::qt {

namespace {

QColor toQColor(Colour c) {
  return QColor(c.r, c.g, c.b);
}

QString rgbText(Colour c) {
  return QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
}

// For other buttons the 0 makes press() and mouseReleaseEvent() return without raising an event.
int vbButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return vbLeftButton;
    case Qt::RightButton:
      return vbRightButton;
    case Qt::MiddleButton:
      return vbMiddleButton;
    default:
      return 0;
  }
}

int mouseShift(const QMouseEvent* e) {
  int s = 0;
  if (e->modifiers() & Qt::ShiftModifier) s |= vbShiftMask;
  if (e->modifiers() & Qt::ControlModifier) s |= vbCtrlMask;
  if (e->modifiers() & Qt::AltModifier) s |= vbAltMask;
  return s;
}

Qt::Alignment horizontal(int vbAlignment) {
  switch (vbAlignment) {
    case 1:
      return Qt::AlignRight;
    case 2:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

// How a kind of control answers the second press of a double click: keys and options take it as one more
// press (a quick double click on a key is two key strokes); the others raise DblClick instead.
bool secondPressIsPress(Kind k) {
  return k == Kind::CommandButton || k == Kind::OptionButton;
}

// The mouse protocol every control widget follows: press, release, click, double click, no built-in
// context menu. `Base` is the Qt widget class; its own handling runs for the left button only.
template <class Base>
class Mouse : public Base {
 public:
  template <class... A>
  Mouse(QtBackend& b, ControlView& v, A&&... a) : Base(std::forward<A>(a)...), b_(b), v_(v) {}

 protected:
  // Runs Qt's own handling of a left-button event; views override to read back what Qt changed.
  virtual void baseMouse(QMouseEvent* e) {
    // Qt's handlers may call each other back through the virtual functions (a double click is a press
    // to QWidget): those calls go straight to Qt.
    inBase_ = true;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        Base::mousePressEvent(e);
        break;
      case QEvent::MouseButtonRelease:
        Base::mouseReleaseEvent(e);
        break;
      case QEvent::MouseButtonDblClick:
        Base::mouseDoubleClickEvent(e);
        break;
      default:
        Base::mouseMoveEvent(e);
        break;
    }
    inBase_ = false;
  }
  // Runs after Qt's own handling if the widget still exists. The text boxes use it to read text
  // and selection back into the model.
  virtual void afterBase() {}

  void mousePressEvent(QMouseEvent* e) override {
    if (inBase_) return Base::mousePressEvent(e);
    press(e, false);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (inBase_) return Base::mouseDoubleClickEvent(e);
    // With the right or middle button the second press is a plain MouseDown again, whatever the
    // kind of control.
    if (e->button() == Qt::LeftButton && !secondPressIsPress(v_.control().kind())) {
      press(e, true);
    } else {
      press(e, false);
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (inBase_) return Base::mouseMoveEvent(e);
    if (e->buttons() & Qt::LeftButton) {
      // Turns null if the widget is destroyed while the event is handled; members must not be
      // touched after that.
      QPointer<QWidget> self(this);
      baseMouse(e);
      if (self) afterBase();
    }
    e->accept();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (inBase_) return Base::mouseReleaseEvent(e);
    int button = vbButton(e->button());
    e->accept();
    if (!button) return;
    QPointer<QWidget> self(this);
    bool clicked = false;
    if (button == vbLeftButton) {
      // A click needs a press that began on this widget, a release inside it, and no DblClick
      // raised in between. Dragging off the control before letting go therefore cancels the click.
      clicked = leftDown_ && !afterDouble_ && this->rect().contains(e->position().toPoint());
      leftDown_ = false;
      afterDouble_ = false;
      baseMouse(e);
      if (!self) return;
      // Comes before MouseUp is raised, so that its event code finds the model's text and
      // selection up to date.
      afterBase();
      if (!self) return;
    }
    float x = static_cast<float>(b_.toTwipsX(qRound(e->position().x())));
    float y = static_cast<float>(b_.toTwipsY(qRound(e->position().y())));
    int shift = mouseShift(e);
    ControlView& v = v_;
    // The lambda takes plain numbers and the view, and nothing from the Qt event, which is valid
    // only during this handler.
    b_.dispatch([&v, button, shift, x, y] {
      if (v.alive()) events::mouseUp(v.control(), button, shift, x, y);
    });
    // MouseUp code may have destroyed the widget, so the control is looked at again only if it is
    // still there.
    if (!self || !clicked) return;
    Control& c = v.control();
    // An option button gets its click even when no Click code is set: Qt does not toggle it, since
    // nextCheckState() does nothing, so the model has to hear of it.
    if (c.kind() == Kind::OptionButton || c.Click) {
      b_.dispatch([&v] {
        if (v.alive()) events::click(v.control());
      });
    }
  }
  void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }

 private:
  // For the left button Qt's handling and the read-back run first, then the model hears of the
  // press. A second press taken as a double click raises DblClick in place of MouseDown, not in
  // addition to it.
  void press(QMouseEvent* e, bool dbl) {
    int button = vbButton(e->button());
    e->accept();
    if (!button) return;
    b_.notePointer(e->globalPosition().toPoint());
    QPointer<QWidget> self(this);
    ControlView& v = v_;
    if (button == vbLeftButton) {
      leftDown_ = true;
      // Remembered until the release, which then raises MouseUp but no second Click. A double
      // click on a label thus gives MouseDown, MouseUp, Click, DblClick, MouseUp, with Click only
      // if the label has code for it.
      afterDouble_ = dbl;
      baseMouse(e);
      if (!self) return;
      afterBase();
      if (!self) return;
    }
    if (dbl) {
      b_.dispatch([&v] {
        if (v.alive()) events::dblClick(v.control());
      });
      return;
    }
    float x = static_cast<float>(b_.toTwipsX(qRound(e->position().x())));
    float y = static_cast<float>(b_.toTwipsY(qRound(e->position().y())));
    int shift = mouseShift(e);
    b_.dispatch([&v, button, shift, x, y] {
      if (v.alive()) events::mouseDown(v.control(), button, shift, x, y);
    });
  }

 protected:
  QtBackend& b_;
  ControlView& v_;

 private:
  bool leftDown_ = false;
  bool afterDouble_ = false;
  bool inBase_ = false;
};

// ---- command buttons and options: push buttons whose colour shows exactly ----

QString buttonStyle(Colour back, Colour fore, bool graphical) {
  // A button that is not graphical takes only the text colour; its background is left to the
  // style.
  if (!graphical) return QStringLiteral("QPushButton{color:%1;}").arg(rgbText(fore));
  // A border is what makes the colour exact under Fusion; the pressed and checked rules keep the colour the
  // model chose and only sink the bevel.
  return QStringLiteral(
             "QPushButton{background-color:%1;color:%2;border:2px outset %1;padding:0px;}"
             "QPushButton:pressed,QPushButton:checked{border-style:inset;padding-left:2px;padding-top:2px;}"
             "QPushButton:disabled{color:rgb(128,128,128);}")
      .arg(rgbText(back), rgbText(fore));
}

// A caption as the toolkit shows it: "&" marks the access key and "&&" is one "&".
QString plainCaption(const QString& s) {
  // "&Open && close" becomes "Open & close". A single "&" at the very end has nothing to mark and
  // is kept.
  QString out;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    out += s[i];
  }
  return out;
}

class KeyButton : public Mouse<QPushButton> {
 public:
  using Mouse::Mouse;
  FontSpec spec;
  QColor fore;

 protected:
  // The model selects options; Qt must not toggle them by itself.
  void nextCheckState() override {}
  // The bevel and colour come from the style sheet; the caption is centred on the toolkit's own text line,
  // so that a large caption sits in the key as it does on Windows.
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    const QString caption = plainCaption(text());
    if (caption.isEmpty()) return;
    const qreal sunk = (isDown() || isChecked()) ? 1 : 0;
    const QPointF at = captionPen();
    p.setClipRect(rect().adjusted(2, 2, -2, -2));
    p.setFont(font());
    p.setPen(isEnabled() ? fore : QColor(128, 128, 128));
    p.drawText(at + QPointF(sunk, sunk), caption);
  }

 public:
  // Where the caption's pen starts when the key is up: centred across, its baseline on the design line,
  // moved as little as needed to keep a glyph that its stand-in draws higher or lower than the design
  // face inside the bevel.
  QPointF captionPen() const {
    const QString caption = plainCaption(text());
    const QRectF ink = captionInk(caption);
    const TextLine line = textLine(spec, font(), logicalDpiY());
    qreal baseline = (height() - line.height) / 2 + line.ascent;
    if (baseline + ink.bottom() > height() - 2) baseline = height() - 2 - ink.bottom();
    if (baseline + ink.top() < 2) baseline = 2 - ink.top();
    return QPointF((width() - QFontMetricsF(font()).horizontalAdvance(caption)) / 2, baseline);
  }
  // The caption's ink as the key is up, in the key's coordinates.
  QRectF captionRect() const { return captionInk(plainCaption(text())).translated(captionPen()); }

 private:
  QRectF captionInk(const QString& caption) const {
    const QString key = font().key();
    if (caption != inkCaption_ || key != inkFont_) {
      ink_ = QFontMetricsF(font()).tightBoundingRect(caption);
      inkCaption_ = caption;
      inkFont_ = key;
    }
    return ink_;
  }
  mutable QString inkCaption_, inkFont_;
  mutable QRectF ink_;
};

class ButtonView : public ControlView {
 public:
  ButtonView(QtBackend& b, Control& c, QWidget* parent)
      : ControlView(b, c), w_(new KeyButton(b, *this, parent)) {
    w_->setFocusPolicy(Qt::NoFocus);
    w_->setAutoDefault(false);
    w_->setCheckable(c.kind() == Kind::OptionButton);
  }
  QWidget* widget() const override { return w_; }
  QRectF captionRect() const override { return w_->captionRect(); }
  void sync() override {
    std::string caption;
    bool graphical = true;
    std::optional<bool> checked;
    if (c_->kind() == Kind::OptionButton) {
      auto& o = static_cast<OptionButton&>(*c_);
      caption = o.Caption;
      graphical = o.Graphical;
      checked = o.Value.get();
    } else {
      auto& k = static_cast<CommandButton&>(*c_);
      caption = k.Caption;
      graphical = k.Graphical;
    }
    if (caption_ != caption) {
      w_->setText(QString::fromStdString(caption));
      caption_ = caption;
    }
    Colour back = c_->BackColor, fore = c_->ForeColor;
    if (back_ != back || fore_ != fore || graphical_ != graphical) {
      w_->fore = toQColor(fore);
      w_->setStyleSheet(buttonStyle(back, fore, graphical));
      back_ = back;
      fore_ = fore;
      graphical_ = graphical;
    }
    if (checked && checked_ != *checked) {
      w_->setChecked(*checked);
      checked_ = *checked;
    }
    if (w_->spec != c_->Font.get()) {
      w_->spec = c_->Font;
      w_->update();
    }
    syncCommon(w_);
  }

 private:
  KeyButton* w_;
  std::optional<std::string> caption_;
  std::optional<Colour> back_, fore_;
  std::optional<bool> graphical_, checked_;
};

// ---- labels ----

class LabelWidget : public Mouse<QLabel> {
 public:
  using Mouse::Mouse;
  FontSpec spec;
  QColor fore;
  int alignment = 0;

 protected:
  // Wrapped at the label's width from its top, one toolkit text line after the other.
  void paintEvent(QPaintEvent* e) override {
    // Nothing to write: the face is not even looked up.
    if (QLabel::text().isEmpty()) return;
    TextLine tl = textLine(spec, font(), logicalDpiY());
    if (!tl.designLine) return QLabel::paintEvent(e);
    QString text = QLabel::text();
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QChar('\n'), QChar::LineSeparator);
    text.replace(QChar('\r'), QChar::LineSeparator);
    QTextLayout layout(text, font());
    QTextOption opt;
    opt.setWrapMode(QTextOption::WordWrap);
    opt.setAlignment(horizontal(alignment));
    layout.setTextOption(opt);
    layout.beginLayout();
    qreal top = 0;
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(width());
      line.setPosition(QPointF(0, top + tl.ascent - line.ascent()));
      top += tl.height;
    }
    layout.endLayout();
    QPainter p(this);
    p.setPen(isEnabled() ? fore : QColor(128, 128, 128));
    layout.draw(&p, QPointF(0, 0));
  }
};

class LabelView : public ControlView {
 public:
  LabelView(QtBackend& b, Control& c, QWidget* parent)
      : ControlView(b, c), w_(new LabelWidget(b, *this, parent)) {
    // QLabel would otherwise guess the format and could show a caption that looks like HTML as
    // rich text.
    w_->setTextFormat(Qt::PlainText);
    w_->setWordWrap(true);
    w_->setFocusPolicy(Qt::NoFocus);
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    auto& l = static_cast<Label&>(*c_);
    if (caption_ != l.Caption.get()) {
      w_->setText(QString::fromStdString(l.Caption));
      caption_ = l.Caption.get();
    }
    if (align_ != l.Alignment.get()) {
      w_->setAlignment(horizontal(l.Alignment) | Qt::AlignTop);
      w_->alignment = l.Alignment;
      align_ = l.Alignment.get();
    }
    if (w_->spec != l.Font.get()) {
      w_->spec = l.Font;
      w_->update();
    }
    Colour back = l.BackColor, fore = l.ForeColor;
    bool transparent = l.Transparent;
    if (back_ != back || fore_ != fore || transparent_ != transparent) {
      QPalette p = w_->palette();
      p.setColor(QPalette::Window, toQColor(back));
      p.setColor(QPalette::WindowText, toQColor(fore));
      w_->setPalette(p);
      w_->fore = toQColor(fore);
      // A transparent label leaves its background unfilled, so that the window's colour, picture
      // and drawing show through.
      w_->setAutoFillBackground(!transparent);
      back_ = back;
      fore_ = fore;
      transparent_ = transparent;
    }
    syncCommon(w_);
  }

 private:
  LabelWidget* w_;
  std::optional<std::string> caption_;
  std::optional<int> align_;
  std::optional<Colour> back_, fore_;
  std::optional<bool> transparent_;
};

// ---- picture boxes ----

class PictureWidget : public Mouse<QWidget> {
 public:
  using Mouse::Mouse;
  QImage picture, drawing;
  QColor back;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The layers go from the bottom up: the colour, the picture, then what was drawn on the
    // canvas.
    p.fillRect(rect(), back);
    if (!picture.isNull()) p.drawImage(0, 0, picture);
    if (!drawing.isNull()) p.drawImage(0, 0, drawing);
  }
};

class PictureView : public ControlView {
 public:
  PictureView(QtBackend& b, Control& c, QWidget* parent)
      : ControlView(b, c), w_(new PictureWidget(b, *this, parent)) {
    w_->setFocusPolicy(Qt::NoFocus);
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    auto& pb = static_cast<PictureBox&>(*c_);
    syncCommon(w_);
    QSize px(b_.toPixelsX(pb.Width), b_.toPixelsY(pb.Height));
    // Done before the canvas revision is read below, so that whatever the resize does to the
    // drawing is picked up in the same pass.
    if (canvasSize_ != px) {
      pb.canvas.resizePixels(px.width(), px.height());
      canvasSize_ = px;
    }
    bool repaint = false;
    Colour back = pb.BackColor;
    if (back_ != back) {
      w_->back = toQColor(back);
      back_ = back;
      repaint = true;
    }
    const Image* pic = pb.picture();
    // Qt's cache key changes when the image's contents are replaced or altered, so comparing two
    // numbers stands in for comparing pixels. 0 means no picture.
    qint64 key = pic && !pic->isNull() ? pic->qimage().cacheKey() : 0;
    if (key != pictureKey_) {
      w_->picture = key ? pic->qimage() : QImage();
      pictureKey_ = key;
      repaint = true;
    }
    unsigned long long rev = pb.canvas.painted() ? pb.canvas.revision() : 0;
    if (rev != drawingRev_) {
      w_->drawing = pb.canvas.painted() ? pb.canvas.drawing().qimage() : QImage();
      drawingRev_ = rev;
      repaint = true;
    }
    if (repaint) w_->update();
  }

 private:
  PictureWidget* w_;
  std::optional<Colour> back_;
  std::optional<QSize> canvasSize_;
  // Both start at values other than the 0 that stands for nothing, so the first sync() always sets
  // picture and drawing.
  qint64 pictureKey_ = -1;
  unsigned long long drawingRev_ = ~0ull;
};

// ---- text boxes ----

// Model text (UTF-8, CR LF line ends) against what a Qt editor shows, and caret positions between them.
// The model's characters are those of platform/utf8.h, so that a caret position means the same character
// here as in the runtime's text functions, broken text included.
struct ShownText {
  QString display;  // what the editor holds
  bool multiLine = false;
  // Per model character, the UTF-16 units it takes in the editor: 2 beyond U+FFFF, 0 for the LF of a
  // CR LF in a multi-line box (the pair is one line break there), else 1.
  std::vector<int> widths;

  void set(const std::string& text, bool multi) {
    multiLine = multi;
    display.clear();
    widths.clear();
    for (size_t at = 0; at < text.size();) {
      const utf8::Char ch = utf8::decode(text, at);
      at += ch.length;
      if (multi && ch.code == '\r') {
        display += QChar('\n');
        widths.push_back(1);
        if (at < text.size() && text[at] == '\n') {
          widths.push_back(0);
          ++at;
        }
        continue;
      }
      const char32_t code = ch.valid ? ch.code : U'\uFFFD';
      display += QString::fromUcs4(&code, 1);
      widths.push_back(code > 0xFFFF ? 2 : 1);
    }
  }
  // Model characters -> display UTF-16 position.
  int toDisplay(int cp) const {
    int d = 0;
    for (size_t k = 0; k < widths.size() && static_cast<int>(k) < cp; ++k) d += widths[k];
    return std::min(d, static_cast<int>(display.size()));
  }
  // Display UTF-16 position -> model characters; a position inside a character or a line break counts
  // the whole of it.
  int toModel(int disp) const {
    size_t k = 0;
    for (int d = 0; k < widths.size() && d < disp;) {
      d += widths[k++];
      while (k < widths.size() && widths[k] == 0) ++k;
    }
    return static_cast<int>(k);
  }
  static std::string toModelText(const QString& display, bool multi) {
    if (!multi) return display.toStdString();
    QString s = display;
    s.replace(QChar(0x2029), QChar('\n'));
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s.toStdString();
  }
};

// A multi-line box's model text (UTF-8, characters; CR LF is two of them) against its editor (UTF-16; a line
// break is one). Positions are walked from the last one looked up, so that the cost of a key stays with
// what it changed, never with the length of the text.
class PositionMap {
 public:
  void reset() { c_ = 0, b_ = 0, d_ = 0; }
  int modelChar() const { return c_; }
  size_t modelByte() const { return b_; }
  int display() const { return d_; }
  void set(int c, size_t b, int d) { c_ = c, b_ = b, d_ = d; }

  // The editor's units of the character at byte b: the LF of a CR LF is none, one beyond the BMP is two.
  static int width(const std::string& t, size_t b) {
    const size_t n = Utf8CharLen(t, b);
    if (t[b] == '\n' && b > 0 && t[b - 1] == '\r') return 0;
    return n == 4 ? 2 : 1;
  }
  static int displayLength(const std::string& s) {
    int d = 0;
    for (size_t b = 0; b < s.size(); b += Utf8CharLen(s, b)) d += width(s, b);
    return d;
  }
  // The editor's text. Qt keeps a layout for every paragraph, whether it is shown or not, so that a text
  // of millions of lines would cost gigabytes: the line breaks are line separators, and only every 64th
  // one ends a paragraph. Either is one position in the editor, as a line break is.
  static QString displayText(const std::string& s) {
    // Decoded here, character by character as the model counts them, so that a byte that starts no
    // character is one U+FFFD, as wide as width() says. The editor's units never outnumber the bytes.
    QString q(static_cast<qsizetype>(s.size()), Qt::Uninitialized);
    QChar* d = q.data();
    qsizetype w = 0;
    int breaks = 0;
    for (size_t b = 0; b < s.size();) {
      const auto c = static_cast<unsigned char>(s[b]);
      const size_t n = Utf8CharLen(s, b);
      if (c == '\r' || c == '\n') {
        if (c == '\r' && b + 1 < s.size() && s[b + 1] == '\n') ++b;
        d[w++] = ++breaks % 64 == 0 ? QChar('\n') : QChar(QChar::LineSeparator);
      } else if (n == 1) {
        d[w++] = c < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter);
      } else {
        char32_t code = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(s[b + k]) & 0x3F);
        if (code > 0xFFFF) {
          d[w++] = QChar(QChar::highSurrogate(code));
          d[w++] = QChar(QChar::lowSurrogate(code));
        } else {
          d[w++] = QChar(static_cast<char16_t>(code));
        }
      }
      b += n;
    }
    q.truncate(w);
    return q;
  }

  int toDisplay(const std::string& t, int ch) {
    if (ch < c_ && ch < c_ - ch) reset();
    while (c_ < ch && b_ < t.size()) forward(t);
    while (c_ > ch && b_ > 0) backward(t);
    return d_;
  }
  // The model position of a display position; one inside a line break is the one after it.
  int toModel(const std::string& t, int disp) {
    if (disp < d_ && disp < d_ - disp) reset();
    while (d_ < disp && b_ < t.size()) forward(t);
    while (d_ > disp && b_ > 0) backward(t);
    while (b_ < t.size() && width(t, b_) == 0) forward(t);
    return c_;
  }

 private:
  void forward(const std::string& t) {
    d_ += width(t, b_);
    b_ += Utf8CharLen(t, b_);
    ++c_;
  }
  void backward(const std::string& t) {
    b_ = Utf8PrevCharStart(t, b_);
    d_ -= width(t, b_);
    --c_;
  }
  int c_ = 0;
  size_t b_ = 0;
  int d_ = 0;
};

class TextView;

class LineBox : public Mouse<QLineEdit> {
 public:
  LineBox(QtBackend& b, TextView& v, QWidget* parent);
  void baseKey(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }
  // The text's line and horizontal alignment: a Windows face's text sits on that face's line, centred with
  // its descenders in the box, as the box shows it there.
  void place(const TextLine& line, Qt::Alignment horizontal) {
    line_ = line;
    horizontal_ = horizontal;
    placeText();
  }

 protected:
  void baseMouse(QMouseEvent* e) override;
  void afterBase() override;
  void resizeEvent(QResizeEvent* e) override {
    QLineEdit::resizeEvent(e);
    placeText();
  }

 private:
  void placeText() {
    if (!line_.designLine) {
      setTextMargins(0, 0, 0, 0);
      setAlignment(horizontal_ | Qt::AlignVCenter);
      return;
    }
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect c = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const qreal band = line_.ascent + line_.descent;
    const qreal baseline = (c.height() - band) / 2 + line_.ascent;
    // Qt puts a top-aligned line one pixel below the text margin, its baseline the font's ascent lower.
    const int top = qRound(baseline - 1 - QFontMetricsF(font()).ascent());
    setTextMargins(0, top, 0, 0);
    setAlignment(horizontal_ | Qt::AlignTop);
  }
  TextLine line_;
  Qt::Alignment horizontal_ = Qt::AlignLeft;
};

class MultiBox : public Mouse<QPlainTextEdit> {
 public:
  MultiBox(QtBackend& b, TextView& v, QWidget* parent);
  void baseKey(QKeyEvent* e) { QPlainTextEdit::keyPressEvent(e); }

 protected:
  void baseMouse(QMouseEvent* e) override;
  void afterBase() override;
};

class TextView : public ControlView {
 public:
  TextView(QtBackend& b, Control& c, QWidget* parent) : ControlView(b, c) {
    auto& tb = static_cast<TextBox&>(c);
    if (tb.MultiLine) {
      multi_ = new MultiBox(b, *this, parent);
      multi_->setAcceptDrops(false);
      multi_->setUndoRedoEnabled(false);
      multi_->setFocusPolicy(Qt::NoFocus);
      multi_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      docConn_ = QObject::connect(multi_->document(), &QTextDocument::contentsChanged, multi_,
                                  [this] { ++docChanges_; });
    } else {
      line_ = new LineBox(b, *this, parent);
      line_->setAcceptDrops(false);
      line_->setDragEnabled(false);
      line_->setFocusPolicy(Qt::NoFocus);
    }
  }
  ~TextView() override { QObject::disconnect(docConn_); }
  QWidget* widget() const override { return line_ ? static_cast<QWidget*>(line_) : multi_; }

  void sync() override {
    auto& tb = static_cast<TextBox&>(*c_);
    QWidget* w = widget();
    bool textChanged = false;
    if (line_ && (!modelText_ || *modelText_ != tb.Text.get())) {
      shown_.set(tb.Text, false);
      line_->setText(shown_.display);
      modelText_ = tb.Text.get();
      textChanged = true;
    }
    if (multi_ && syncLongText(tb)) textChanged = true;
    const bool waiting = multi_ && seenRev_ != tb.Text.revision();  // a hidden window's text, not loaded yet
    int s = tb.SelStart, l = tb.SelLength;
    if (waiting) {
      sel_.reset();
    } else if (textChanged || sel_ != std::make_pair(s, l)) {
      applySelection(s, l);
      sel_ = std::make_pair(s, l);
    }
    if (locked_ != tb.Locked.get()) {
      if (line_) line_->setReadOnly(tb.Locked);
      if (multi_) {
        multi_->setReadOnly(tb.Locked);
        // A locked box still shows its caret and lets the user select and move about.
        multi_->setTextInteractionFlags(tb.Locked ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                                  : Qt::TextEditorInteraction);
      }
      locked_ = tb.Locked.get();
    }
    Colour back = tb.BackColor, fore = tb.ForeColor;
    if (back_ != back || fore_ != fore) {
      QPalette p = w->palette();
      p.setColor(QPalette::Base, toQColor(back));
      p.setColor(QPalette::Text, toQColor(fore));
      w->setPalette(p);
      back_ = back;
      fore_ = fore;
    }
    if (align_ != tb.Alignment.get()) {
      if (multi_) {
        QTextOption opt = multi_->document()->defaultTextOption();
        opt.setAlignment(horizontal(tb.Alignment));
        multi_->document()->setDefaultTextOption(opt);
      }
      align_ = tb.Alignment.get();
    }
    if (multi_ && scroll_ != tb.VerticalScrollBar.get()) {
      multi_->setVerticalScrollBarPolicy(tb.VerticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
      scroll_ = tb.VerticalScrollBar.get();
    }
    syncCommon(w);
    if (line_ && (placedFont_ != tb.Font.get() || placedAlign_ != tb.Alignment.get())) {
      line_->place(textLine(tb.Font, line_->font(), line_->logicalDpiY()), horizontal(tb.Alignment));
      placedFont_ = tb.Font.get();
      placedAlign_ = tb.Alignment.get();
    }
  }

  bool navigationKey(QKeyEvent* e) override {
    switch (e->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        break;
      case Qt::Key_Delete:
        // Delete edits: only in a box that may be edited, and never Shift+Delete (cut).
        if (static_cast<TextBox&>(*c_).Locked || e->modifiers() != Qt::NoModifier) return true;
        break;
      default:
        return false;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier) && e->key() != Qt::Key_Left &&
        e->key() != Qt::Key_Right && e->key() != Qt::Key_Home && e->key() != Qt::Key_End)
      return true;
    if (multi_ && e->key() == Qt::Key_Delete) {
      // The box's own Delete, made in the model: the character after the caret (a line break as one) or
      // the selection.
      ControlView* self = this;
      b_.dispatch([self] {
        if (!self->alive()) return;
        auto& tb = static_cast<TextBox&>(self->control());
        if (tb.Locked) return;
        if (tb.SelLength == 0) {
          if (tb.SelStart >= tb.length()) return;
          tb.SelLength = tb.textAt(tb.SelStart, 2) == "\r\n" ? 2 : 1;
        }
        tb.setSelText("");
      });
      return true;
    }
    QPointer<QWidget> self(widget());
    if (line_) line_->baseKey(e);
    if (multi_) multi_->baseKey(e);
    if (self) readBack();
    return true;
  }

  // After Qt has handled a mouse or caret key: tell the model what the user changed.
  void readBack() {
    if (!alive_) return;
    ControlView* self = this;
    if (multi_) {
      readBackLongText();
      return;
    }
    QString cur = line_->text();
    if (cur != shown_.display) {
      auto& tb = static_cast<TextBox&>(*c_);
      if (tb.Locked) {
        modelText_.reset();  // a locked box never edits itself: show the model's text again
        b_.sync();
        return;
      }
      std::string text = ShownText::toModelText(cur, multi_ != nullptr);
      shown_.set(text, multi_ != nullptr);
      modelText_ = text;
      b_.dispatch([self, text] {
        if (self->alive()) events::edit(self->control(), text);
      });
      if (!alive_) return;
    }
    int start = 0, length = 0;
    if (line_->hasSelectedText()) {
      start = line_->selectionStart();
      length = line_->selectionLength();
    } else {
      start = line_->cursorPosition();
    }
    tellSelection(shown_.toModel(start), shown_.toModel(start + length) - shown_.toModel(start));
  }

 private:
  void applySelection(int s, int l) {
    int ds = 0, de = 0;
    if (multi_) {
      const std::string& t = static_cast<TextBox&>(*c_).Text.get();
      de = map_.toDisplay(t, s + std::max(l, 0));
      ds = map_.toDisplay(t, s);
    } else {
      ds = shown_.toDisplay(s);
      de = shown_.toDisplay(s + std::max(l, 0));
    }
    if (line_) {
      if (de > ds) {
        line_->setSelection(ds, de - ds);
      } else {
        line_->setCursorPosition(ds);
      }
    } else {
      QTextCursor tc = multi_->textCursor();
      tc.setPosition(ds);
      if (de > ds) tc.setPosition(de, QTextCursor::KeepAnchor);
      multi_->setTextCursor(tc);
      multi_->ensureCursorVisible();
    }
  }

  void tellSelection(int s, int l) {
    ControlView* self = this;
    auto& tb = static_cast<TextBox&>(*c_);
    if (s != tb.SelStart.get() || l != tb.SelLength.get()) {
      sel_ = std::make_pair(s, l);
      b_.dispatch([self, s, l] {
        if (self->alive()) events::select(self->control(), s, l);
      });
    }
  }

  // The multi-line editor follows the model by its text's revision: one edit of the selection is made
  // again in the editor, anything else loads the whole text anew. A window that is not shown loads nothing
  // until it is, so that a long text costs nothing at start-up.
  bool syncLongText(const TextBox& tb) {
    const unsigned long long rev = tb.Text.revision();
    if (seenRev_ && *seenRev_ == rev) return false;
    const TextBox::Edit& e = tb.lastEdit();
    if (seenRev_ && e.revision == rev && *seenRev_ + 1 == rev && applyEdit(tb.Text.get(), e)) {
      seenRev_ = rev;
      docRev_ = docChanges_;
      return true;
    }
    if (!tb.form().Visible && !multi_->isVisible()) return false;
    {
      const QString shown = PositionMap::displayText(tb.Text);
      multi_->setPlainText(shown);
    }
    map_.reset();
    seenRev_ = rev;
    docRev_ = docChanges_;
    return true;
  }

  // Makes the model's last edit in the editor; false when it touches a CR LF pair at its edges, where the
  // editor's line breaks would not match, or lies where the last known place cannot reach cheaply.
  bool applyEdit(const std::string& t, const TextBox::Edit& e) {
    const auto startsWith = [](const std::string& s, char c) { return !s.empty() && s.front() == c; };
    const auto endsWith = [](const std::string& s, char c) { return !s.empty() && s.back() == c; };
    if (startsWith(e.removed, '\n') || startsWith(e.inserted, '\n') || endsWith(e.removed, '\r') ||
        endsWith(e.inserted, '\r'))
      return false;
    const int removedChars = Len(e.removed), insertedChars = Len(e.inserted);
    int ds = 0;
    size_t bs = 0;
    if (e.start >= map_.modelChar()) {
      // Before the edit the text is as it was: walk there in the new text.
      ds = map_.toDisplay(t, e.start);
      bs = map_.modelByte();
    } else if (e.start + removedChars <= map_.modelChar()) {
      // The known place lay after the edit (a Backspace): move it into the new text, walk back to the
      // edit's end, and step over what was removed.
      map_.set(map_.modelChar() - removedChars + insertedChars,
               map_.modelByte() - e.removed.size() + e.inserted.size(), map_.display());
      const int atEnd = map_.toDisplay(t, e.start + insertedChars);
      bs = map_.modelByte() - e.inserted.size();
      ds = atEnd - PositionMap::displayLength(e.removed);
    } else {
      return false;
    }
    const size_t be = bs + e.inserted.size();
    if ((bs > 0 && t[bs - 1] == '\r') || (be < t.size() && t[be] == '\n')) return false;
    QTextCursor c(multi_->document());
    c.setPosition(ds);
    c.setPosition(ds + PositionMap::displayLength(e.removed), QTextCursor::KeepAnchor);
    c.insertText(PositionMap::displayText(e.inserted));
    map_.set(e.start + insertedChars, be, ds + PositionMap::displayLength(e.inserted));
    return true;
  }

  // After Qt handled a caret key or the mouse in the multi-line editor.
  void readBackLongText() {
    ControlView* self = this;
    auto& tb = static_cast<TextBox&>(*c_);
    if (docChanges_ != docRev_) {
      // The editor changed its own text (Delete): a locked box shows the model's text again, an unlocked one
      // hands the user's text to the model.
      if (tb.Locked) {
        seenRev_.reset();
        b_.sync();
        return;
      }
      QString shown = multi_->toPlainText();
      shown.replace(QChar(QChar::LineSeparator), QChar('\n'));
      std::string text = ShownText::toModelText(shown, true);
      seenRev_.reset();
      b_.dispatch([self, text] {
        if (self->alive()) events::edit(self->control(), text);
      });
      if (!alive_) return;
    }
    QTextCursor tc = multi_->textCursor();
    const std::string& t = tb.Text.get();
    const int s = map_.toModel(t, tc.selectionStart());
    const int e = map_.toModel(t, tc.selectionEnd());
    tellSelection(s, e - s);
  }

  LineBox* line_ = nullptr;
  MultiBox* multi_ = nullptr;
  ShownText shown_;  // the one-line box
  std::optional<std::string> modelText_;
  PositionMap map_;  // the multi-line box
  std::optional<unsigned long long> seenRev_;
  QMetaObject::Connection docConn_;
  int docChanges_ = 0, docRev_ = 0;  // the editor's own text changes, and their count after ours
  std::optional<std::pair<int, int>> sel_;
  std::optional<bool> locked_, scroll_;
  std::optional<Colour> back_, fore_;
  std::optional<int> align_;
  std::optional<FontSpec> placedFont_;
  std::optional<int> placedAlign_;
};

LineBox::LineBox(QtBackend& b, TextView& v, QWidget* parent) : Mouse(b, v, parent) {}
void LineBox::baseMouse(QMouseEvent* e) {
  // Only the left button keeps Qt's handling: the middle button would paste the selection.
  if (e->button() == Qt::LeftButton || (e->buttons() & Qt::LeftButton)) Mouse::baseMouse(e);
}
void LineBox::afterBase() {
  static_cast<TextView&>(v_).readBack();
}

MultiBox::MultiBox(QtBackend& b, TextView& v, QWidget* parent) : Mouse(b, v, parent) {}
void MultiBox::baseMouse(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton || (e->buttons() & Qt::LeftButton)) Mouse::baseMouse(e);
}
void MultiBox::afterBase() {
  static_cast<TextView&>(v_).readBack();
}

// ---- timers ----

class TimerView : public ControlView {
 public:
  TimerView(QtBackend& b, Control& c, QObject* parent) : ControlView(b, c), t_(new QTimer(parent)) {
    ControlView* self = this;
    QObject::connect(t_, &QTimer::timeout, t_, [self, &b] {
      // Checked here and again inside the dispatch, since the form may be unloaded between the
      // two.
      if (!self->alive()) return;
      b.dispatch([self] {
        if (self->alive()) events::tick(static_cast<Timer&>(self->control()));
      });
    });
  }
  QTimer* timer() const override { return t_; }
  void sync() override {
    auto& t = static_cast<Timer&>(*c_);
    // An interval of 0 or less keeps the timer off; Qt would fire a zero timer on every pass of
    // the event loop.
    bool want = alive_ && t.Enabled && t.Interval > 0 && t.form().loaded();
    int interval = t.Interval;
    if (!want) {
      if (t_->isActive()) t_->stop();
    } else if (!t_->isActive() || interval != t_->interval()) {
      // start() begins the period anew, so a running timer with the same interval is left alone.
      // Otherwise a 1000 ms timer in a form synced every 500 ms would never fire.
      t_->start(interval);
    }
  }

 private:
  QTimer* t_;
};

// Nothing to show: the dialog is modal and raised by the model itself.
class NoView : public ControlView {
 public:
  using ControlView::ControlView;
  void sync() override {}
};

}  // namespace

// Applies what all visible controls share. The remembered values start empty, so the first call
// sets everything and later calls only what changed.
void ControlView::syncCommon(QWidget* w) {
  QRect g(b_.toPixelsX(c_->Left), b_.toPixelsY(c_->Top), b_.toPixelsX(c_->Width), b_.toPixelsY(c_->Height));
  if (geom_ != g) {
    w->setGeometry(g);
    geom_ = g;
  }
  if (font_ != c_->Font.get()) {
    w->setFont(toQFont(c_->Font));
    font_ = c_->Font.get();
  }
  if (enabled_ != c_->Enabled.get()) {
    w->setEnabled(c_->Enabled);
    enabled_ = c_->Enabled.get();
  }
  if (visible_ != c_->Visible.get()) {
    w->setVisible(c_->Visible);
    visible_ = c_->Visible.get();
  }
}

// ---- the window ----

FormWindow::FormWindow(QtBackend& b, Form& f) : QWidget(nullptr), b_(b), f_(&f) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
  setObjectName(QString::fromStdString(f.name()));
}

FormWindow::~FormWindow() {
  detach();
}

// Runs from the destructor and may run earlier; a second call does nothing. From here on alive()
// is false, so events still on their way are dropped, and the timers are stopped.
void FormWindow::detach() {
  if (!alive_) return;
  alive_ = false;
  for (auto& v : views_) {
    v->detach();
    if (QTimer* t = v->timer()) t->stop();
  }
}

ControlView* FormWindow::view(const Control& c) const {
  auto it = byControl_.find(&c);
  return it == byControl_.end() ? nullptr : it->second;
}

void FormWindow::createViews() {
  created_ = true;
  // Labels are drawn on the window itself, under every other control, as the toolkit does.
  std::vector<Control*> order;
  // Among sibling widgets Qt puts a later one above an earlier one, so the order of creation is
  // the stacking order: labels first, then the rest as the form lists them.
  for (Control* c : f_->controls())
    if (c->kind() == Kind::Label) order.push_back(c);
  for (Control* c : f_->controls())
    if (c->kind() != Kind::Label) order.push_back(c);
  for (Control* c : order) {
    std::unique_ptr<ControlView> v;
    switch (c->kind()) {
      case Kind::CommandButton:
      case Kind::OptionButton:
        v = std::make_unique<ButtonView>(b_, *c, this);
        break;
      case Kind::TextBox:
      case Kind::RichTextBox:
        v = std::make_unique<TextView>(b_, *c, this);
        break;
      case Kind::Label:
        v = std::make_unique<LabelView>(b_, *c, this);
        break;
      case Kind::PictureBox:
        v = std::make_unique<PictureView>(b_, *c, this);
        break;
      case Kind::Timer:
        v = std::make_unique<TimerView>(b_, *c, this);
        break;
      case Kind::CommonDialog:
        v = std::make_unique<NoView>(b_, *c);
        break;
    }
    if (QWidget* w = v->widget()) w->setObjectName(QString::fromStdString(c->fullName()));
    // The plain pointer stays valid while views_ grows, because only the owning pointers move and
    // not the views.
    byControl_[c] = v.get();
    views_.push_back(std::move(v));
  }
}

void FormWindow::sync() {
  if (!alive_) return;
  // A window not shown yet has nothing to show: its widgets are made, from the model as it is then, when
  // it is first shown (the hidden instructions window at start-up costs nothing).
  if (!created_ && !(f_->loaded() && f_->Visible)) return;
  if (!created_) createViews();
  Form& f = *f_;
  if (caption_ != f.Caption.get()) {
    setWindowTitle(QString::fromStdString(f.Caption));
    caption_ = f.Caption.get();
  }
  bool repaint = false;
  if (back_ != f.BackColor.get()) {
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(f.BackColor));
    setPalette(p);
    back_ = f.BackColor.get();
  }
  QSize frame = b_.framePixels();
  QSize client(std::max(1, b_.toPixelsX(f.Width) - frame.width()),
               std::max(1, b_.toPixelsY(f.Height) - frame.height()));
  if (size_ != client) {
    resize(client);
    size_ = client;
    f.canvas.resizePixels(client.width(), client.height());
  }
  // Until the program sets a position, the window system places the window.
  QPoint pos(b_.toPixelsX(f.Left), b_.toPixelsY(f.Top));
  if (f.placed() && pos_ != pos) {
    move(pos);
    pos_ = pos;
  }
  const Image* pic = f.picture();
  qint64 key = pic && !pic->isNull() ? pic->qimage().cacheKey() : 0;
  if (key != pictureKey_) {
    picture_ = key ? pic->qimage() : QImage();
    pictureKey_ = key;
    repaint = true;
  }
  unsigned long long rev = f.canvas.painted() ? f.canvas.revision() : 0;
  if (rev != drawingRev_) {
    drawing_ = f.canvas.painted() ? f.canvas.drawing().qimage() : QImage();
    drawingRev_ = rev;
    repaint = true;
  }
  for (auto& v : views_) v->sync();
  if (repaint) update();
  syncVisibility();
}

void FormWindow::syncVisibility() {
  if (!alive_) return;
  bool want = f_->loaded() && f_->Visible;
  // Raising and activating happen only when the window goes from hidden to shown, so that an
  // ordinary sync() does not pull it to the front.
  if (want && !isVisible()) {
    show();
    raise();
    activateWindow();
  } else if (!want && isVisible()) {
    hide();
  }
}

void FormWindow::paintEvent(QPaintEvent*) {
  // The background colour is already filled in by Qt from the palette, so only the picture and the
  // drawing on top of it are left.
  if (picture_.isNull() && drawing_.isNull()) return;
  QPainter p(this);
  if (!picture_.isNull()) p.drawImage(0, 0, picture_);
  if (!drawing_.isNull()) p.drawImage(0, 0, drawing_);
}

void FormWindow::closeEvent(QCloseEvent* e) {
  // The model decides: query-unload may cancel, and an unload destroys the window through formUnloaded.
  e->ignore();
  if (!alive_) return;
  Form* f = f_;
  // The plain form pointer is used only after this guard has shown that the window is still there
  // and attached.
  QPointer<FormWindow> self(this);
  b_.dispatch([self, f] {
    if (self && self->alive()) events::close(*f);
  });
}

void FormWindow::measureFrame() {
  // The frame is taken in once, from a window in its normal state: a manager frames a maximised window
  // differently, and a window it has not framed yet reads as frameless, which says nothing about the frame.
  if (!isVisible() || !b_.framePixels().isNull() ||
      (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
    return;
  QSize fr(frameGeometry().width() - width(), frameGeometry().height() - height());
  if (fr.width() < 0 || fr.height() < 0 || fr.isNull()) return;
  b_.noteFrame(fr);
}

void FormWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  measureFrame();
}

void FormWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!alive_ || b_.syncing() || !e->spontaneous() || !isVisible()) return;
  measureFrame();
  // The user (or the window manager) changed the size: the model's outer size follows, and Form_Resize runs.
  if (size_ == size()) return;
  QSize frame = b_.framePixels();
  size_ = size();
  f_->canvas.resizePixels(width(), height());
  float w = static_cast<float>(b_.toTwipsX(width() + frame.width()));
  float h = static_cast<float>(b_.toTwipsY(height() + frame.height()));
  Form* f = f_;
  QPointer<FormWindow> self(this);
  b_.dispatch([self, f, w, h] {
    if (self && self->alive()) f->resizeTo(w, h);
  });
}

void FormWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (!alive_ || b_.syncing() || !e->spontaneous() || !isVisible()) return;
  measureFrame();
  QPoint p = pos();
  if (pos_ == p) return;
  // As with the size, this lets sync() compare with where the window really is. The model's
  // position is then set directly, without a dispatch.
  pos_ = p;
  f_->Left.setQuiet(static_cast<float>(b_.toTwipsX(p.x())));
  f_->Top.setQuiet(static_cast<float>(b_.toTwipsY(p.y())));
}

}  // namespace platform::qt
