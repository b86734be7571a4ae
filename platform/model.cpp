// The retained model of windows and controls: property hooks, the window lifecycle, the focus.
#include "platform/model.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "platform/backend.h"
#include "platform/picture.h"
#include "platform/runtime.h"

namespace platform {

namespace {

// The state that Form, Control and Forms share. The pointers do not own: forms add themselves when
// built, and the destructors of Form and Control take their entries out, because focusAfter and
// setFocused dereference what they find here.
struct Registry {
  std::vector<Form*> forms;
  Control* focused = nullptr;
  // The control of each form that has, or last had, the focus.
  std::map<const Form*, Control*> active;
  // The windows in the order they last had the focus, the latest last.
  std::vector<const Form*> recent;
  // Set when the last loaded window unloads, so the backend hears of the end once; Forms::reset
  // clears it.
  bool ended = false;
};

// Built on first use, so a window that is a global object can register whatever the initialisation
// order. It is complete before that window's constructor ends, so it also outlives the window.
Registry& registry() {
  static Registry r;
  return r;
}

void trace(const std::string& line) {
  CurrentBackend().trace(line);
}

// The toolkit keeps sizes and positions in whole pixels.
float snap(float v, float twipsPerPixel) {
  // The negated test also catches a NaN scale. At 15 twips per pixel, 100 is 6.67 pixels, rounds
  // to 7 and becomes 105.
  if (!(twipsPerPixel > 0) || !std::isfinite(v)) return v;
  return static_cast<float>(std::round(static_cast<double>(v) / twipsPerPixel) * twipsPerPixel);
}
float snapX(const float& v) {
  return snap(v, CurrentBackend().twipsPerPixelX());
}
float snapY(const float& v) {
  return snap(v, CurrentBackend().twipsPerPixelY());
}

// Writing a property of a window that is not loaded loads it first.
void loadFirst(Form& f) {
  // Only the Unloaded state loads. While the window is Loading or Closing, writes from design() or
  // the handlers pass straight through, which stops a recursion.
  if (f.state() == FormState::Unloaded) f.Load();
}

Control* firstInTabOrder(const Form& f) {
  std::vector<Control*> order(f.controls().begin(), f.controls().end());
  // Works on a copy, so the form's list keeps its creation order. The stable sort makes that order
  // decide between controls with an equal TabIndex.
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->TabIndex < b->TabIndex; });
  for (Control* c : order)
    if (c->canTakeFocus()) return c;
  return nullptr;
}

// When the window with the focus hides or unloads, the desktop activates the window that had the focus
// before it, and that window's active control gets the focus back.
Control* focusAfter(const Form& leaving) {
  const auto& recent = registry().recent;
  for (auto it = recent.rbegin(); it != recent.rend(); ++it) {
    const Form& f = **it;
    // A window still loading, closing or hidden is passed over, even if it had the focus more
    // recently.
    if (&f == &leaving || f.state() != FormState::Loaded || !f.Visible) continue;
    Control* a = Forms::activeControl(f);
    if (a && a->canTakeFocus()) return a;
    // The remembered control may be disabled or hidden by now, so the first usable one stands in.
    // If there is none, the search goes on to an older window.
    if (Control* c = firstInTabOrder(f)) return c;
  }
  return nullptr;
}

Form& windowOf(Control& c) {
  return c.form();
}
Form& windowOf(Form& f) {
  return f;
}

bool found(const Value& v) {
  return !std::holds_alternative<Empty>(v);
}

}  // namespace

// One property of a model class: its name, how to read it, how to give it its default, and whether a
// write loads the window first. Base is Control for every control class, or Form.
template <class Base>
struct Property {
  std::string_view name;
  std::function<Value(const Base&)> read;  // empty for a property read by its parts (the font)
  std::function<void(Base&)> reset;
  std::function<void(Base&)> hook;
};

// The properties of one class, each declared once.
template <class Base>
class PropertyTable {
 public:
  PropertyTable(std::initializer_list<Property<Base>> props) : props_(props) {}
  // At construction: the defaults and the write hooks.
  void install(Base& o) const {
    for (const auto& p : props_) {
      p.reset(o);
      if (p.hook) p.hook(o);
    }
  }
  void reset(Base& o) const {
    for (const auto& p : props_) p.reset(o);
  }
  // Empty for a name not in the table.
  Value read(const Base& o, std::string_view name) const {
    for (const auto& p : props_)
      if (p.name == name && p.read) return p.read(o);
    return Empty{};
  }

 private:
  std::vector<Property<Base>> props_;
};

namespace {

enum class Write { LoadsWindow, AsIs };

// An entry of Owner's table. The table holds Owner's members as its Base: only Owner's own constructor
// hands it to the control, so the casts back to Owner hold.

template <class Owner, class T,
          class Base = std::conditional_t<std::is_base_of_v<Control, Owner>, Control, Form>>
Property<Base> property(std::string_view name, Prop<T> Owner::*member, std::type_identity_t<T> def,
                        Write write = Write::LoadsWindow) {
  Property<Base> p;
  p.name = name;
  if constexpr (std::is_constructible_v<Value, const T&>)
    p.read = [member](const Base& o) { return Value((static_cast<const Owner&>(o).*member).get()); };
  p.reset = [member, def](Base& o) { (static_cast<Owner&>(o).*member).setQuiet(def); };
  if (write == Write::LoadsWindow)
    p.hook = [member](Base& o) {
      Form& f = windowOf(o);
      (static_cast<Owner&>(o).*member).onBefore([&f] { loadFirst(f); });
    };
  return p;
}

const PropertyTable<Control>& controlProperties() {
  static const PropertyTable<Control> table{
      property("Left", &Control::Left, 0),
      property("Top", &Control::Top, 0),
      property("Width", &Control::Width, 0),
      property("Height", &Control::Height, 0),
      property("Visible", &Control::Visible, true),
      property("Enabled", &Control::Enabled, true),
      property("BackColor", &Control::BackColor, RGB(255, 255, 255)),
      property("ForeColor", &Control::ForeColor, RGB(0, 0, 0)),
      property("Font", &Control::Font, FontSpec{}),
      property("TabIndex", &Control::TabIndex, 0),
  };
  return table;
}

const PropertyTable<Control>& commandButtonProperties() {
  static const PropertyTable<Control> table{
      property("Caption", &CommandButton::Caption, ""),
      property("Graphical", &CommandButton::Graphical, true),
  };
  return table;
}

const PropertyTable<Control>& textBoxProperties() {
  static const PropertyTable<Control> table{
      property("Text", &TextBox::Text, ""),
      property("Locked", &TextBox::Locked, false),
      property("MultiLine", &TextBox::MultiLine, false),
      property("VerticalScrollBar", &TextBox::VerticalScrollBar, false),
      property("Alignment", &TextBox::Alignment, 0),
      property("SelStart", &TextBox::SelStart, 0),
      property("SelLength", &TextBox::SelLength, 0),
  };
  return table;
}

const PropertyTable<Control>& labelProperties() {
  static const PropertyTable<Control> table{
      property("Caption", &Label::Caption, ""),
      property("Transparent", &Label::Transparent, false),
      property("Alignment", &Label::Alignment, 0),
  };
  return table;
}

const PropertyTable<Control>& optionButtonProperties() {
  static const PropertyTable<Control> table{
      property("Caption", &OptionButton::Caption, ""),
      property("Value", &OptionButton::Value, false),
      property("Graphical", &OptionButton::Graphical, true),
  };
  return table;
}

const PropertyTable<Control>& pictureBoxProperties() {
  static const PropertyTable<Control> table{
      property("AutoRedraw", &PictureBox::AutoRedraw, false),
      property("AutoSize", &PictureBox::AutoSize, false),
  };
  return table;
}

const PropertyTable<Control>& timerProperties() {
  static const PropertyTable<Control> table{
      property("Interval", &Timer::Interval, 0),
  };
  return table;
}

const PropertyTable<Control>& commonDialogProperties() {
  static const PropertyTable<Control> table{
      property("Filter", &CommonDialog::Filter, ""),
      property("CancelError", &CommonDialog::CancelError, false),
      property("FileName", &CommonDialog::FileName, ""),
  };
  return table;
}

// Visible shows or hides the window, which loads it in its own way.
const PropertyTable<Form>& formProperties() {
  static const PropertyTable<Form> table{
      property("Caption", &Form::Caption, ""),
      property("BackColor", &Form::BackColor, RGB(192, 192, 192)),
      property("Left", &Form::Left, 0),
      property("Top", &Form::Top, 0),
      property("Width", &Form::Width, 0),
      property("Height", &Form::Height, 0),
      property("Visible", &Form::Visible, false, Write::AsIs),
      property("AutoRedraw", &Form::AutoRedraw, false),
      property("HasIcon", &Form::HasIcon, false),
  };
  return table;
}

void raiseChange(Control& c) {
  // Design values are starting values, not edits, so they raise no event.
  if (c.form().designing()) return;
  if (c.Change) c.Change();
}

int clampInt(int v, int lo, int hi) {
  // The lower bound wins if the range is empty: with lo 0 and hi -1 the result is 0.
  return std::max(lo, std::min(v, hi));
}

Value fontProperty(const FontSpec& f, std::string_view prop) {
  if (prop == "FontName") return f.name;
  if (prop == "FontSize") return f.size;
  if (prop == "FontBold") return f.bold;
  if (prop == "FontCharset") return f.charset;
  // The end of the lookup chain: a name that no class recognised comes out as Empty.
  return Empty{};
}

}  // namespace

// ---------------------------------------------------------------- controls

Control::Control(Form& form, Kind kind, std::string name, int index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index) {
  form_.registerControl(this);
  controlProperties().install(*this);
  Left.onAdjust(snapX);
  Width.onAdjust(snapX);
  Top.onAdjust(snapY);
  Height.onAdjust(snapY);
}

// Drops each pointer to this control without raising LostFocus. The active map is keyed by form,
// so it has to be searched by value.
Control::~Control() {
  Registry& r = registry();
  if (r.focused == this) r.focused = nullptr;
  for (auto it = r.active.begin(); it != r.active.end();) {
    if (it->second == this)
      it = r.active.erase(it);
    else
      ++it;
  }
  // Controls are members of their window and go with it, so the window's list is left alone.
}

std::string Control::fullName() const {
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::SetFocus() {
  // A request for a control that cannot take the focus is ignored, and it does not load the
  // window.
  if (canTakeFocus()) Forms::setFocused(this);
}

bool Control::hasFocus() const {
  return Forms::focused() == this;
}

bool Control::canTakeFocus() const {
  switch (kind_) {
    case Kind::CommandButton:
    case Kind::TextBox:
    case Kind::RichTextBox:
    case Kind::OptionButton:
      // loaded() also holds during Loading and Closing, and the window's own Visible is not tested
      // here; focusAfter checks both for itself.
      return Visible && Enabled && form_.loaded();
    default:
      return false;
  }
}

Value Control::mainValue() const {
  // Picture boxes, timers and dialogs have no main value and inherit this Empty.
  return Empty{};
}

Value Control::property(std::string_view prop) const {
  if (own_)
    if (Value v = own_->read(*this, prop); found(v)) return v;
  if (Value v = controlProperties().read(*this, prop); found(v)) return v;
  if (prop == "Index") return index_;
  return fontProperty(Font, prop);
}

void Control::useProperties(const PropertyTable<Control>& own) {
  own_ = &own;
  own.install(*this);
}

void Control::resetToDefaults() {
  controlProperties().reset(*this);
  if (own_) own_->reset(*this);
}

void Control::setDesignRect(float left, float top, float width, float height) {
  // Ordinary writes, so the rectangle is snapped to pixels and the after hooks run; a picture
  // box's canvas learns its size this way. An unloaded window is loaded first.
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

CommandButton::CommandButton(Form& f, std::string name, int index)
    : Control(f, Kind::CommandButton, std::move(name), index) {
  useProperties(commandButtonProperties());
}

Value CommandButton::mainValue() const {
  return Caption.get();
}

TextBox::TextBox(Form& f, std::string name, int index) : TextBox(f, Kind::TextBox, std::move(name), index) {}

TextBox::TextBox(Form& f, Kind kind, std::string name, int index) : Control(f, kind, std::move(name), index) {
  useProperties(textBoxProperties());
  // A write from code keeps the caret within the new text and leaves no selection.
  Text.onAfter([this](const std::string& old) {
    // Room to type in a long text: without it the first character would copy the whole text.
    const size_t size = Text.get().size();
    if (size > 65536 && Text.get().capacity() < size + size / 32)
      Text.editQuiet([size](std::string& t) { t.reserve(size + size / 32); });
    SelStart.setQuiet(clampInt(SelStart, 0, length()));
    SelLength.setQuiet(0);
    if (Text.get() != old) raiseChange(*this);
  });
  // Moving the caret ends the selection, as the toolkit does.
  SelStart.onAdjust([this](const int& v) { return clampInt(v, 0, length()); });
  // The caret's byte is found when it moves, so that the key typed there costs no search.
  SelStart.onAfter([this](const int&) {
    SelLength.setQuiet(0);
    (void)byteAt(SelStart);
  });
  SelLength.onAdjust([this](const int& v) { return clampInt(v, 0, length() - SelStart); });
}

int TextBox::length() const {
  if (lengthRev_ != Text.revision()) {
    length_ = Len(Text);
    lengthRev_ = Text.revision();
  }
  return length_;
}

size_t TextBox::byteAt(int ch) const {
  const std::string& t = Text.get();
  const int total = length();
  if (ch <= 0) return 0;
  if (ch >= total) return t.size();
  int c = 0;
  size_t b = 0;
  if (anchorRev_ == Text.revision()) {
    c = anchorChar_;
    b = anchorByte_;
  }
  // From the nearest known place: the start, the last place looked up, or the end.
  if (ch < c && ch < c - ch) c = 0, b = 0;
  if (ch > c && total - ch < ch - c) c = total, b = t.size();
  for (; c < ch; ++c) b += Utf8CharLen(t, b);
  for (; c > ch; --c) b = Utf8PrevCharStart(t, b);
  anchorChar_ = c;
  anchorByte_ = b;
  anchorRev_ = Text.revision();
  return b;
}

std::string TextBox::textAt(int start, int count) const {
  const int total = length();
  start = clampInt(start, 0, total);
  count = clampInt(count, 0, total - start);
  if (count == 0) return "";
  const size_t b0 = byteAt(start);
  const size_t b1 = byteAt(start + count);
  return Text.get().substr(b0, b1 - b0);
}

std::string TextBox::SelText() const {
  if (SelLength <= 0) return "";
  return textAt(SelStart, SelLength);
}

// In place, and without counting or copying the whole text: a key in a long text costs what it changes.
void TextBox::setSelText(const std::string& s) {
  loadFirst(form());
  const int total = length();
  const int start = clampInt(SelStart, 0, total);
  const int count = clampInt(SelLength, 0, total - start);
  const size_t b0 = byteAt(start);
  const size_t b1 = byteAt(start + count);
  std::string removed = Text.get().substr(b0, b1 - b0);
  const bool changed = removed != s;
  Text.editQuiet([&](std::string& t) { t.replace(b0, b1 - b0, s); });
  const int inserted = Len(s);
  length_ = total - count + inserted;
  lengthRev_ = Text.revision();
  anchorChar_ = start + inserted;
  anchorByte_ = b0 + s.size();
  anchorRev_ = Text.revision();
  edit_ = Edit{Text.revision(), start, std::move(removed), s};
  SelStart.setQuiet(start + inserted);
  SelLength.setQuiet(0);
  if (changed) raiseChange(*this);
}

Value TextBox::mainValue() const {
  return Text.get();
}

Value TextBox::property(std::string_view prop) const {
  if (prop == "SelText") return SelText();
  return Control::property(prop);
}

// The rich text box shares the text box's text handling.
RichTextBox::RichTextBox(Form& f, std::string name, int index)
    : TextBox(f, Kind::RichTextBox, std::move(name), index) {}

Label::Label(Form& f, std::string name, int index) : Control(f, Kind::Label, std::move(name), index) {
  useProperties(labelProperties());
}

Value Label::mainValue() const {
  return Caption.get();
}

OptionButton::OptionButton(Form& f, std::string name, int index)
    : Control(f, Kind::OptionButton, std::move(name), index) {
  useProperties(optionButtonProperties());
  // One group per form: selecting this option clears the others. From code no Click is raised.
  Value.onAfter([this](const bool&) {
    if (!Value) return;
    for (Control* c : form().controls())
      if (c != this && c->kind() == Kind::OptionButton) static_cast<OptionButton*>(c)->Value.setQuiet(false);
  });
}

// The type needs its qualifier because the member property Value hides it inside this class.
platform::Value OptionButton::mainValue() const {
  return Value.get();
}

// ---------------------------------------------------------------- drawing surfaces

Canvas::Canvas() = default;
// Defined here rather than in the header, where Image is only declared: unique_ptr needs the
// complete type to delete it.
Canvas::~Canvas() = default;

int Canvas::pixelWidth() const {
  if (img_ && !img_->isNull()) return img_->width();
  return std::max(1, static_cast<int>(std::lround(twipsW_ / CurrentBackend().twipsPerPixelX())));
}

int Canvas::pixelHeight() const {
  if (img_ && !img_->isNull()) return img_->height();
  return std::max(1, static_cast<int>(std::lround(twipsH_ / CurrentBackend().twipsPerPixelY())));
}

void Canvas::Scale(double x1, double y1, double x2, double y2) {
  sx1_ = x1;
  sy1_ = y1;
  sx2_ = x2;
  sy2_ = y2;
  user_ = x2 != x1 && y2 != y1;
  fitScale();
}

void Canvas::fitScale() {
  if (!user_) return;
  unitX_ = pixelWidth() / (sx2_ - sx1_);
  unitY_ = pixelHeight() / (sy2_ - sy1_);
}

double Canvas::toPixelX(double x) const {
  if (!user_) return x / CurrentBackend().twipsPerPixelX();
  return (x - sx1_) * unitX_;
}

double Canvas::toPixelY(double y) const {
  if (!user_) return y / CurrentBackend().twipsPerPixelY();
  return (y - sy1_) * unitY_;
}

namespace {

// A window's surface starts clear (its background shows through), a picture box's white.
std::unique_ptr<Image> blankSurface(int w, int h, bool clear) {
  auto img = std::make_unique<Image>(w, h, RGB(255, 255, 255));
  if (clear && !img->isNull()) {
    img->qimage() = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    img->qimage().fill(Qt::transparent);
  }
  return img;
}

}  // namespace

void Canvas::PaintPicture(const Image& img, double x, double y, double w, double h) {
  if (!img_ || img_->isNull()) img_ = blankSurface(pixelWidth(), pixelHeight(), clear_);
  const long x0 = std::lround(toPixelX(x)), y0 = std::lround(toPixelY(y));
  const long x1 = std::lround(toPixelX(x + w)), y1 = std::lround(toPixelY(y + h));
  img_->drawStretched(img, static_cast<int>(std::min(x0, x1)), static_cast<int>(std::min(y0, y1)),
                      static_cast<int>(std::labs(x1 - x0)), static_cast<int>(std::labs(y1 - y0)));
  painted_ = true;
  ++revision_;
}

Colour Canvas::Point(double x, double y) const {
  if (!img_ || img_->isNull()) return RGB(0, 0, 0);
  // Floor picks the pixel that contains the point. A cast alone would turn -0.5 into 0 and read
  // inside the surface instead of beside it.
  return img_->pixel(static_cast<int>(std::floor(toPixelX(x))), static_cast<int>(std::floor(toPixelY(y))));
}

void Canvas::PSet(double x, double y, Colour c) {
  if (!img_ || img_->isNull()) img_ = blankSurface(pixelWidth(), pixelHeight(), clear_);
  img_->setPixel(static_cast<int>(std::floor(toPixelX(x))), static_cast<int>(std::floor(toPixelY(y))), c);
  painted_ = true;
  ++revision_;
}

void Canvas::forget() {
  img_.reset();
  painted_ = false;
  user_ = false;
  twipsW_ = twipsH_ = 0;
  ++revision_;
}

void Canvas::ReplaceColour(int x1, int y1, int x2, int y2, Colour from, Colour to) {
  if (!img_ || img_->isNull()) {
    // No surface: every Point reads black, and PSet makes the surface.
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y)
        if (Point(x, y) == from) PSet(x, y, to);
    return;
  }
  // The pixels the points fall on, each once: a pixel that matched has become `to`, so visiting it again
  // changes nothing.
  auto pixels = [](int lo, int hi, auto&& toPixel) {
    std::vector<int> out;
    for (int v = lo; v <= hi; ++v) out.push_back(static_cast<int>(std::floor(toPixel(v))));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  };
  const std::vector<int> xs = pixels(x1, x2, [this](double v) { return toPixelX(v); });
  const std::vector<int> ys = pixels(y1, y2, [this](double v) { return toPixelY(v); });
  if (img_->replaceColour(xs, ys, from, to)) {
    painted_ = true;
    ++revision_;
  }
}

void Canvas::Cls() {
  if (img_ && !img_->isNull()) img_ = blankSurface(img_->width(), img_->height(), clear_);
  painted_ = false;
  ++revision_;
}

void Canvas::resizePixels(int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (img_ && img_->width() == w && img_->height() == h) return;
  auto next = blankSurface(w, h, clear_);
  // A window's drawing is made for its size: after a resize it starts clear, with the background showing,
  // until the program draws again, so that nothing of an earlier size stays on the screen. A picture box
  // keeps what was drawn where it was, cut at the new edges.
  if (!clear_ && img_ && painted_ && !img_->isNull()) {
    QPainter p(&next->qimage());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, img_->qimage());
  }
  img_ = std::move(next);
  ++revision_;
}

void Canvas::followOwner(double twipsW, double twipsH) {
  twipsW_ = twipsW;
  twipsH_ = twipsH;
  if (!img_ || img_->isNull()) return;
  resizePixels(std::max(1, static_cast<int>(std::lround(twipsW / CurrentBackend().twipsPerPixelX()))),
               std::max(1, static_cast<int>(std::lround(twipsH / CurrentBackend().twipsPerPixelY()))));
}

const Image& Canvas::drawing() const {
  static const Image none;
  // The shared empty image gives callers a valid reference before anything is drawn. Don't keep
  // the result: a resize or an unload replaces the surface it refers to.
  return img_ ? *img_ : none;
}

bool Canvas::painted() const {
  return painted_;
}

PictureBox::PictureBox(Form& f, std::string name, int index)
    : Control(f, Kind::PictureBox, std::move(name), index) {
  useProperties(pictureBoxProperties());
  Width.onAfter([this](const float&) { canvas.twipsW_ = Width; });
  Height.onAfter([this](const float&) { canvas.twipsH_ = Height; });
}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const Image& img) {
  loadFirst(form());
  picture_ = std::make_unique<Image>(img);
  // The size goes through the ordinary writes, so the canvas follows: 40 pixels at 15 twips make
  // 600. A null image leaves the size alone.
  if (AutoSize && !img.isNull()) {
    Width = static_cast<float>(img.width() * CurrentBackend().twipsPerPixelX());
    Height = static_cast<float>(img.height() * CurrentBackend().twipsPerPixelY());
  }
}

void PictureBox::clearPicture() {
  loadFirst(form());
  picture_.reset();
}

const Image* PictureBox::picture() const {
  return picture_.get();
}

void PictureBox::Refresh() {
  CurrentBackend().modelChanged();
}

Value PictureBox::property(std::string_view prop) const {
  if (prop == "Picture") return picture_ != nullptr;
  if (prop == "Painted") return canvas.painted();
  return Control::property(prop);
}

void PictureBox::resetToDefaults() {
  Control::resetToDefaults();
  clearPicture();
  canvas.forget();
}

Timer::Timer(Form& f, std::string name, int index) : Control(f, Kind::Timer, std::move(name), index) {
  useProperties(timerProperties());
}

CommonDialog::CommonDialog(Form& f, std::string name, int index)
    : Control(f, Kind::CommonDialog, std::move(name), index) {
  useProperties(commonDialogProperties());
}

MenuItem& Menu::add(std::string itemName, std::string caption) {
  auto item = std::make_unique<MenuItem>();
  item->name = std::move(itemName);
  item->Caption.setQuiet(std::move(caption));
  // Items are held by pointer, so the reference returned stays valid when more are added.
  items.push_back(std::move(item));
  return *items.back();
}

MenuItem* Menu::find(std::string_view itemName) {
  for (auto& item : items)
    if (item->name == itemName) return item.get();
  return nullptr;
}

// ---------------------------------------------------------------- windows

Form::Form(std::string name) : name_(std::move(name)) {
  Forms::add(this);
  formProperties().install(*this);
  Left.onAdjust(snapX);
  Width.onAdjust(snapX);
  Top.onAdjust(snapY);
  Height.onAdjust(snapY);
  canvas.clear_ = true;
  // Every change of the size raises the resize event at once, nested in whatever made it; the design
  // values raise nothing.
  Width.onAfter([this](const float& old) {
    canvas.followOwner(ScaleWidth(), ScaleHeight());
    if (Width.get() != old && loaded() && !designing() && !resizing_) Form_Resize();
  });
  Height.onAfter([this](const float& old) {
    canvas.followOwner(ScaleWidth(), ScaleHeight());
    if (Height.get() != old && loaded() && !designing() && !resizing_) Form_Resize();
  });
  Left.onAfter([this](const float&) { placed_ = true; });
  Top.onAfter([this](const float&) { placed_ = true; });
  // Writing Visible shows or hides the window (each loads it first).
  Visible.onAdjust([this](const bool& v) {
    if (v)
      Show();
    else
      Hide();
    return Visible.get();
  });
}

Form::~Form() {
  Registry& r = registry();
  if (r.focused && &r.focused->form() == this) r.focused = nullptr;
  r.active.erase(this);
  // focusAfter dereferences the entries in this list, so a destroyed window must not stay in it.
  r.recent.erase(std::remove(r.recent.begin(), r.recent.end(), this), r.recent.end());
  Forms::remove(this);
}

void Form::Load() {
  if (state_ != FormState::Unloaded) return;
  // Set before design() runs, so that its property writes do not start another load.
  state_ = FormState::Loading;
  shownSinceLoad_ = false;
  trace("load " + name_);
  CurrentBackend().formLoaded(*this);
  inLoadProps_ = true;
  try {
    design();
  } catch (...) {
    inLoadProps_ = false;
    throw;
  }
  inLoadProps_ = false;
  // Needed when design() leaves the size alone, since the size hooks have then not run.
  canvas.twipsW_ = ScaleWidth();
  canvas.twipsH_ = ScaleHeight();
  Form_Load();
  // The load handler may have unloaded the window again.
  if (state_ == FormState::Loading) enterLoaded();
}

void Form::enterLoaded() {
  state_ = FormState::Loaded;
}

void Form::Show() {
  if (state_ == FormState::Unloaded) {
    Load();
    // Form_Load may have unloaded the window, and then there is nothing to show.
    if (!loaded()) return;
  }
  if (Visible) {
    // Showing a window that is shown already activates it: its active control takes the focus back.
    Control* f = Forms::focused();
    if (f && &f->form() == this) return;
    Control* a = Forms::activeControl(*this);
    if (!a || !a->canTakeFocus()) a = firstInTabOrder(*this);
    if (a) Forms::setFocused(a);
    return;
  }
  // An ordinary write would call Show again through the adjust hook.
  Visible.setQuiet(true);
  trace("show " + name_);
  CurrentBackend().formShown(*this);
  if (!shownSinceLoad_) {
    // Set before the event, so a Show nested in the resize handler does not raise it a second
    // time.
    shownSinceLoad_ = true;
    Form_Resize();
  }
  // The resize handler may have hidden or unloaded the window.
  if (!loaded() || !Visible) return;
  // The focus goes to the first control in tab order that can take it.
  if (Control* c = firstInTabOrder(*this)) Forms::setFocused(c);
}

void Form::Hide() {
  if (state_ == FormState::Unloaded) {
    Load();
    if (!loaded()) return;
  }
  if (!Visible) return;
  Visible.setQuiet(false);
  trace("hide " + name_);
  CurrentBackend().formHidden(*this);
  Control* f = Forms::focused();
  // The window's entry in the active map stays, so its control is remembered while it is hidden.
  if (f && &f->form() == this) Forms::setFocused(focusAfter(*this));
}

void Form::Unload() {
  closeRequest(1);
}

void Form::closeRequest(int UnloadMode) {
  // A request while this window's closing is under way, or for a window not loaded, does nothing.
  if (state_ == FormState::Unloaded || state_ == FormState::Closing) return;
  // The state can be Loading, when Form_Load asks to close. A cancelled request must return to
  // that state so that Load can finish.
  const FormState before = state_;
  // Set before the handlers run: an Unload called from them then returns at the check above, and
  // their property writes do not reload the window.
  state_ = FormState::Closing;
  int cancel = 0;
  Form_QueryUnload(cancel, UnloadMode);
  if (cancel != 0) {
    state_ = before;
    return;
  }
  cancel = 0;
  Form_Unload(cancel);
  if (cancel != 0) {
    state_ = before;
    return;
  }
  finishUnload();
}

void Form::finishUnload() {
  Registry& r = registry();
  Visible.setQuiet(false);
  const bool hadFocus = r.focused && &r.focused->form() == this;
  if (hadFocus) {
    // Cleared directly, so no LostFocus runs for a control of the closing window; the setFocused
    // call below then sees no old control.
    r.focused = nullptr;
    CurrentBackend().focusMoved(nullptr);
  }
  r.active.erase(this);
  resetToDefaults();  // while still Closing, so that nothing in it loads the window again
  state_ = FormState::Unloaded;
  shownSinceLoad_ = false;
  CurrentBackend().formUnloaded(*this);
  trace("unload " + name_);
  // Comes after the unload is complete, because GotFocus in another window may run code that loads
  // or unloads windows. The check for the end follows it and counts a window loaded there.
  if (hadFocus) Forms::setFocused(focusAfter(*this));
  if (!r.ended && !Forms::anyLoaded()) {
    r.ended = true;
    trace("end");
    CurrentBackend().programEnded();
  }
}

// A window keeps nothing across an unload: the next load starts from the design values.
void Form::resetToDefaults() {
  placed_ = false;
  formProperties().reset(*this);
  picture_.reset();
  canvas.forget();
  for (Control* c : controls_) c->resetToDefaults();
}

bool Form::loaded() const {
  return state_ != FormState::Unloaded;
}

void Form::setPicture(const Image& img) {
  loadFirst(*this);
  picture_ = std::make_unique<Image>(img);
}

void Form::clearPicture() {
  loadFirst(*this);
  picture_.reset();
}

const Image* Form::picture() const {
  return picture_.get();
}

void Form::Refresh() {
  CurrentBackend().modelChanged();
}

void Form::PopupMenu(Menu& m) {
  CurrentBackend().popupMenu(*this, m);
}

void Form::resizeTo(float width, float height) {
  if (!loaded()) return;
  const float oldW = Width, oldH = Height;
  resizing_ = true;
  try {
    Width = width;
    Height = height;
  } catch (...) {
    resizing_ = false;
    throw;
  }
  resizing_ = false;
  if ((Width.get() != oldW || Height.get() != oldH) && loaded()) Form_Resize();
}

void Form::frameChanged() {
  canvas.followOwner(ScaleWidth(), ScaleHeight());
  canvas.fitScale();
  if (state_ == FormState::Loaded && Visible && shownSinceLoad_) Form_Resize();
}

float Form::ScaleWidth() const {
  // The result is negative when the outer width is smaller than the frame, as it can be before a
  // size is set.
  return Width - CurrentBackend().frameWidthTwips();
}

float Form::ScaleHeight() const {
  return Height - CurrentBackend().frameHeightTwips();
}

Value Form::property(std::string_view prop) const {
  if (Value v = formProperties().read(*this, prop); found(v)) return v;
  if (prop == "Loaded") return loaded();
  if (prop == "ScaleWidth") return ScaleWidth();
  if (prop == "ScaleHeight") return ScaleHeight();
  if (prop == "Picture") return picture_ != nullptr;
  if (prop == "Painted") return canvas.painted();
  return Empty{};
}

Control* Form::find(std::string_view fullName) const {
  // Elements of an array match with their index: "Command1(0)" is found, plain "Command1" is not.
  for (Control* c : controls_)
    if (c->fullName() == fullName) return c;
  return nullptr;
}

void Form::expose(std::string name, std::function<Value()> getter) {
  // A name used twice keeps the later getter. The getter runs at each read, so whatever it refers
  // to must live as long as the form.
  vars_[std::move(name)] = std::move(getter);
}

bool Form::hasVariable(std::string_view name) const {
  return vars_.find(name) != vars_.end();
}

Value Form::variable(std::string_view name) const {
  auto it = vars_.find(name);
  return it == vars_.end() ? Value(Empty{}) : it->second();
}

void Form::registerControl(Control* c) {
  // Creation order matters: it settles ties in the tab order.
  controls_.push_back(c);
}

void Form::registerMenu(Menu* m) {
  menus_.push_back(m);
}

// ---------------------------------------------------------------- the registry

void Forms::add(Form* f) {
  auto& all = registry().forms;
  if (std::find(all.begin(), all.end(), f) == all.end()) all.push_back(f);
}

void Forms::remove(Form* f) {
  auto& all = registry().forms;
  all.erase(std::remove(all.begin(), all.end(), f), all.end());
}

Form* Forms::find(std::string_view name) {
  for (Form* f : registry().forms)
    if (f->name() == name) return f;
  return nullptr;
}

const std::vector<Form*>& Forms::all() {
  // This is the live list; building or destroying a form while iterating over it invalidates the
  // iterators.
  return registry().forms;
}

bool Forms::anyLoaded() {
  for (Form* f : registry().forms)
    if (f->loaded()) return true;
  return false;
}

Control* Forms::focused() {
  return registry().focused;
}

// Does not check canTakeFocus; callers do that first.
void Forms::setFocused(Control* c) {
  Registry& r = registry();
  if (r.focused == c) return;
  Control* old = r.focused;
  // Recorded before the events, so hasFocus() and nested focus moves inside the handlers see the
  // new state.
  r.focused = c;
  if (c) {
    r.active[&c->form()] = c;
    // Removing before appending keeps one entry per window, with the latest at the back. Clearing
    // the focus leaves both records as they were.
    r.recent.erase(std::remove(r.recent.begin(), r.recent.end(), &c->form()), r.recent.end());
    r.recent.push_back(&c->form());
  }
  CurrentBackend().focusMoved(c);
  if (old && old->LostFocus) old->LostFocus();
  // A lost-focus handler may have moved the focus on; then this control never got it.
  if (c && r.focused == c && c->GotFocus) c->GotFocus();
}

Control* Forms::activeControl(const Form& f) {
  auto it = registry().active.find(&f);
  return it == registry().active.end() ? nullptr : it->second;
}

bool Forms::ended() {
  return registry().ended;
}

void Forms::reset() {
  Registry& r = registry();
  // The forms themselves are not destroyed, but ones that already exist can no longer be found by
  // name.
  r.forms.clear();
  r.focused = nullptr;
  r.active.clear();
  r.recent.clear();
  r.ended = false;
}

}  // namespace platform
