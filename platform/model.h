#pragma once
// Windows and controls as plain objects. The calculator's code reads and writes these properties and
// never sees a widget; a backend renders them and feeds the user's actions in through platform/events.h.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/variant.h"

namespace platform {

class Form;
class Image;  // decoded picture, see platform/picture.h
template <class Base>
class PropertyTable;  // model.cpp

struct FontSpec {
  std::string name;  // "" is the platform default
  float size = 9;
  bool bold = false;
  int charset = 0;
  bool operator==(const FontSpec&) const = default;
};

enum { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// A property: reads like its value, and a write can run a hook (load the window, raise Change, ...).
template <class T>
class Prop {
 public:
  Prop() = default;
  Prop(const T& v) : v_(v) {}
  Prop(const Prop&) = delete;
  Prop& operator=(const Prop& o) { return *this = o.get(); }
  Prop& operator=(const T& v) {
    if (before_) before_();
    T old = v_;
    v_ = adjust_ ? adjust_(v) : v;
    ++rev_;
    if (after_) after_(old);
    return *this;
  }
  operator const T&() const { return v_; }
  const T& get() const { return v_; }
  const T& operator()() const { return v_; }
  // Set without any hook (backends, design values).
  void setQuiet(const T& v) {
    v_ = v;
    ++rev_;
  }
  // Changes the value in place without any hook (the toolkit's own editing of a long text).
  template <class F>
  void editQuiet(F&& f) {
    f(v_);
    ++rev_;
  }
  // Counts every write, so that a backend can tell without comparing whether the value changed.
  unsigned long long revision() const { return rev_; }
  // Hooks for the platform: before a write, adjust the written value, after the write (old value).
  void onBefore(std::function<void()> f) { before_ = std::move(f); }
  void onAdjust(std::function<T(const T&)> f) { adjust_ = std::move(f); }
  void onAfter(std::function<void(const T&)> f) { after_ = std::move(f); }

 private:
  T v_{};
  unsigned long long rev_ = 0;
  std::function<void()> before_;
  std::function<T(const T&)> adjust_;
  std::function<void(const T&)> after_;
};
template <class T, class U>
bool operator==(const Prop<T>& p, const U& u) {
  return p.get() == u;
}

enum class Kind { CommandButton, TextBox, Label, OptionButton, PictureBox, Timer, RichTextBox, CommonDialog };

// What every control has. Not every kind uses every property or event.
// Each property's name and default are in its class's property table in model.cpp: the table sets the
// defaults (at construction and again at every unload), makes a write load the window first, and reads
// the properties by name.
class Control {
 public:
  Control(Form& form, Kind kind, std::string name, int index = -1);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form& form() const { return form_; }
  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }  // "Command1"
  int index() const { return index_; }               // -1 when not in an array
  std::string fullName() const;                      // "Command1(12)"

  Prop<float> Left, Top, Width, Height;  // twips
  Prop<bool> Visible;
  Prop<bool> Enabled;
  Prop<Colour> BackColor;
  Prop<Colour> ForeColor;
  Prop<FontSpec> Font;
  Prop<int> TabIndex;

  void SetFocus();  // moves the focus here (raises LostFocus on the old control, GotFocus here)
  bool hasFocus() const;
  virtual bool canTakeFocus() const;  // visible, enabled, loaded, and a kind that takes the focus

  // Events; an unset one does nothing. Index-array handlers are wired by the form.
  std::function<void(int Button, int Shift, float X, float Y)> MouseDown, MouseUp;
  std::function<void()> Click, DblClick, GotFocus, LostFocus, Change;
  std::function<void(int KeyCode, int Shift)> KeyDown, KeyUp;
  std::function<void(int& KeyAscii)> KeyPress;  // a handler may change or discard (0) the character

  // For the driver: the main property (Text, Caption or Value) and a property by its name.
  virtual Value mainValue() const;
  virtual Value property(std::string_view prop) const;  // Empty for an unknown name
  void setDesignRect(float left, float top, float width, float height);

 protected:
  // Each control class names its own property table, read and reset after the one of every control.
  void useProperties(const PropertyTable<Control>& own);
  // Every property back to its default: the window calls it when it unloads.
  virtual void resetToDefaults();
  friend class Form;

 private:
  const PropertyTable<Control>* own_ = nullptr;
  Form& form_;
  Kind kind_;
  std::string name_;
  int index_;
};

class CommandButton : public Control {
 public:
  CommandButton(Form& f, std::string name, int index = -1);
  Prop<std::string> Caption;
  Prop<bool> Graphical;  // the background colour shows
  Value mainValue() const override;
};

class TextBox : public Control {
 public:
  TextBox(Form& f, std::string name, int index = -1);
  Prop<std::string> Text;  // a write from code keeps the caret within the text and clears the selection
  Prop<bool> Locked;
  Prop<bool> MultiLine;
  Prop<bool> VerticalScrollBar;
  Prop<int> Alignment;  // 0 left, 1 right, 2 centre
  Prop<int> SelStart;   // caret, characters
  Prop<int> SelLength;
  std::string SelText() const;
  void setSelText(const std::string& s);  // replaces the selection, or inserts at the caret
  Value mainValue() const override;
  Value property(std::string_view prop) const override;

  // Len(Text), kept across edits so that a key in a long text costs no count of it.
  int length() const;
  // `count` characters from character `start` (0-based), clamped to the text.
  std::string textAt(int start, int count) const;
  // The last change that setSelText made, for a backend that mirrors the text piece by piece: it describes
  // the step to Text.revision() == revision, at character `start`.
  struct Edit {
    unsigned long long revision = ~0ull;
    int start = 0;
    std::string removed, inserted;
  };
  const Edit& lastEdit() const { return edit_; }

 protected:
  TextBox(Form& f, Kind kind, std::string name, int index);  // for the rich text box

 private:
  size_t byteAt(int ch) const;  // byte offset of character ch, walked from the last one looked up
  mutable unsigned long long lengthRev_ = ~0ull, anchorRev_ = ~0ull;
  mutable int length_ = 0, anchorChar_ = 0;
  mutable size_t anchorByte_ = 0;
  Edit edit_;
};

class RichTextBox : public TextBox {
 public:
  RichTextBox(Form& f, std::string name, int index = -1);
};

class Label : public Control {
 public:
  Label(Form& f, std::string name, int index = -1);
  Prop<std::string> Caption;
  Prop<bool> Transparent;
  Prop<int> Alignment;  // 0 left, 1 right, 2 centre
  Value mainValue() const override;
};

// All option buttons of one form form one group: selecting one clears the others.
class OptionButton : public Control {
 public:
  OptionButton(Form& f, std::string name, int index = -1);
  Prop<std::string> Caption;
  Prop<bool> Value;
  Prop<bool> Graphical;  // drawn as a push-like toggle that looks pressed in when selected
  platform::Value mainValue() const override;
};

// A drawing surface in user-scale coordinates, shared by picture boxes and forms.
class Canvas {
 public:
  Canvas();
  ~Canvas();
  // User scale by two corners, mapped onto the surface as it is now; default is twips from (0,0). As in
  // the toolkit, the scale's unit keeps its size when the surface is later resized: the corners then
  // span a different part of it (programs set their scale again after a resize when they need to).
  void Scale(double x1, double y1, double x2, double y2);
  // Paints img stretched into the rectangle (user scale), a plain copy.
  void PaintPicture(const Image& img, double x, double y, double w, double h);
  Colour Point(double x, double y) const;  // black outside the surface
  void PSet(double x, double y, Colour c);
  void Cls();  // clears what was drawn
  // What PSet(x, y, to) does at every point (x, y) of the whole-number grid x1..x2, y1..y2 (user scale)
  // where Point(x, y) is `from`, worked on the surface's rows at once.
  void ReplaceColour(int x1, int y1, int x2, int y2, Colour from, Colour to);
  // Backends: the surface's pixel size follows the owner's size (twips / twips per pixel).
  void resizePixels(int w, int h);
  const Image& drawing() const;  // what was painted; empty before any paint
  bool painted() const;
  double toPixelX(double x) const;
  double toPixelY(double y) const;
  unsigned long long revision() const { return revision_; }

 private:
  void forget();           // the surface, what was drawn on it and the user scale go (the owner unloads)
  int pixelWidth() const;  // the surface's width, or the width it will be made at
  int pixelHeight() const;
  void fitScale();  // the user scale's corners onto the surface's present size
  // The owner's client area changed: a surface already made follows it.
  void followOwner(double twipsW, double twipsH);
  std::unique_ptr<Image> img_;
  bool painted_ = false;
  double sx1_ = 0, sy1_ = 0, sx2_ = 0, sy2_ = 0;
  double unitX_ = 0, unitY_ = 0;  // pixels per unit of the user scale
  bool user_ = false;
  // A window's surface is clear where nothing was drawn, so that its background shows through; a
  // picture box's is white.
  bool clear_ = false;
  double twipsW_ = 0, twipsH_ = 0;
  unsigned long long revision_ = 0;
  friend class PictureBox;
  friend class Form;
};

class PictureBox : public Control {
 public:
  PictureBox(Form& f, std::string name, int index = -1);
  ~PictureBox() override;
  Prop<bool> AutoRedraw;
  Prop<bool> AutoSize;
  void setPicture(const Image& img);  // the picture shown at its own size from the top left
  void clearPicture();
  const Image* picture() const;
  Canvas canvas;  // Scale, PaintPicture, Point, PSet, Cls
  void Refresh();
  Value property(std::string_view prop) const override;

 protected:
  void resetToDefaults() override;  // the picture and the drawing go too

 private:
  std::unique_ptr<Image> picture_;
};

class Timer : public Control {
 public:
  Timer(Form& f, std::string name, int index = -1);
  Prop<int> Interval;  // ms
  std::function<void()> Tick;
};

// Raised by CommonDialog::ShowOpen on Cancel when CancelError is set.
struct CancelError : std::runtime_error {
  CancelError() : std::runtime_error("cancel") {}
};

class CommonDialog : public Control {
 public:
  CommonDialog(Form& f, std::string name, int index = -1);
  Prop<std::string> Filter;  // "description|pattern|description|pattern"
  Prop<bool> CancelError;
  Prop<std::string> FileName;
  void ShowOpen();  // modal; sets FileName, or throws platform::CancelError on Cancel when CancelError
};

struct MenuItem {
  std::string name;  // "copy1"
  Prop<std::string> Caption;
  Prop<bool> Enabled{true};
  Prop<bool> Visible{true};
  std::function<void()> Click;
};
// A menu of a form that is never shown in a menu bar, only as a popup.
struct Menu {
  std::string name;  // "copy"
  Prop<std::string> Caption;
  std::vector<std::unique_ptr<MenuItem>> items;
  MenuItem& add(std::string itemName, std::string caption);
  MenuItem* find(std::string_view itemName);
};

// An indexed array of controls of one kind: Command1(0..13).
template <class C>
class ControlArray {
 public:
  ControlArray(Form& f, std::string name, int count) {
    for (int i = 0; i < count; ++i) items_.push_back(std::make_unique<C>(f, name, i));
  }
  C& operator[](int i) { return *items_.at(static_cast<size_t>(i)); }
  C& operator()(int i) { return *items_.at(static_cast<size_t>(i)); }
  const C& operator[](int i) const { return *items_.at(static_cast<size_t>(i)); }
  int size() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::unique_ptr<C>> items_;
};

enum class FormState { Unloaded, Loading, Loaded, Closing };

// A window. Subclasses create their controls as members, give them their design values in design()
// (run at every load, so that a window loaded again starts from its design), and override the handlers.
class Form {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  const std::string& name() const { return name_; }

  // Lifecycle. Load runs design() and Form_Load once; Show loads and shows modeless; Hide loads and hides.
  // Unload is a close request: Form_QueryUnload (cancel stops it), Form_Unload, then the window is gone.
  // A close request while this window's closing is under way, or for a window not loaded, does nothing.
  void Load();
  void Show();
  void Hide();
  void Unload();
  // A close request with its reason: 0 the user's close box, 1 a request from code (Unload()).
  void closeRequest(int UnloadMode);
  bool loaded() const;                             // Loading, Loaded or Closing
  bool designing() const { return inLoadProps_; }  // design() is running: its writes raise no events
  FormState state() const { return state_; }

  // Window properties; writing any of them loads the window first. Names and defaults: the window's
  // property table in model.cpp.
  Prop<std::string> Caption;
  Prop<Colour> BackColor;
  Prop<float> Left, Top, Width, Height;  // outer size, twips; a size change raises Form_Resize
  Prop<bool> Visible;                    // true shows (modeless), false hides
  Prop<bool> AutoRedraw;
  Prop<bool> HasIcon;
  void setPicture(const Image& img);  // background picture at its own size from the top left
  void clearPicture();
  const Image* picture() const;
  Canvas canvas;  // Scale, PaintPicture (the stretched background), Point, PSet
  void Refresh();
  void PopupMenu(Menu& m);  // at the mouse position

  float ScaleWidth() const;  // client area in twips (frames are the backend's)
  float ScaleHeight() const;
  // For the driver: a window property by its name (also Loaded, ScaleWidth, ScaleHeight, Picture,
  // Painted); Empty for an unknown name.
  Value property(std::string_view prop) const;

  // Backends. Whether the program has set the window's position since it was loaded: until it does, the
  // window system places the window.
  bool placed() const { return placed_; }
  // The user (or the window system) gave the window a new outer size: both sides change together and the
  // resize handler runs once, as for one drag of the border.
  void resizeTo(float width, float height);
  // The window system's frame became known (or changed) after the window was made: the client area is
  // what the outer size leaves of it now, a user scale set before spans that client area, as it would
  // have with the frame known from the start, and a shown window runs its resize handler once.
  void frameChanged();

  // Handlers.
  virtual void design() {}
  virtual void Form_Load() {}
  virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
  }
  virtual void Form_Unload(int& Cancel) { (void)Cancel; }
  virtual void Form_Resize() {}

  // Registry, for the backends and the driver.
  const std::vector<Control*>& controls() const { return controls_; }
  Control* find(std::string_view fullName) const;  // "Command1(12)", "Text1"
  std::vector<Menu*>& menus() { return menus_; }
  // Window-level variables the driver may print by name.
  void expose(std::string name, std::function<Value()> getter);
  template <class T>
  void expose(std::string name, const Var<T>& v) {
    expose(std::move(name), [&v] { return v.value(); });
  }
  void expose(std::string name, const Variant& v) {
    expose(std::move(name), [&v] { return v.value(); });
  }
  bool hasVariable(std::string_view name) const;
  Value variable(std::string_view name) const;

  // Called by Control's constructor / Menu owners.
  void registerControl(Control* c);
  void registerMenu(Menu* m);

 private:
  void enterLoaded();
  void finishUnload();
  void resetToDefaults();
  std::string name_;
  FormState state_ = FormState::Unloaded;
  std::vector<Control*> controls_;
  std::vector<Menu*> menus_;
  std::map<std::string, std::function<Value()>, std::less<>> vars_;
  std::unique_ptr<Image> picture_;
  bool inLoadProps_ = false;
  bool shownSinceLoad_ = false;  // the first display after a load raises Form_Resize
  bool placed_ = false;
  bool resizing_ = false;  // resizeTo is setting both sides
};

// Every form the program made, by name; the program ends when none is loaded.
class Forms {
 public:
  static void add(Form* f);
  static void remove(Form* f);
  static Form* find(std::string_view name);
  static const std::vector<Form*>& all();
  static bool anyLoaded();
  // The control that has the focus (nullptr for none).
  static Control* focused();
  static void setFocused(Control* c);  // raises LostFocus / GotFocus, tells the backend
  // The control of f that has the focus, or had it last while f was loaded (nullptr for none).
  static Control* activeControl(const Form& f);
  static bool ended();
  static void reset();  // tests: forget everything
};

}  // namespace platform
