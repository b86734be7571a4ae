#include "platform/qt/qt_keymap.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <QKeyEvent>

// Xlib's macros (None, KeyPress, Bool...) clash with Qt's names: its headers come after Qt's.
// clang-format off
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace platform::qt {

int shiftState(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

int vkFromScanCode(quint32 scanCode) {
  // X keycodes of a pc105 keyboard (evdev + 8), by physical position. The keypad (63, 79-91, 104, 106) is
  // left out on purpose: its codes depend on NumLock, which only the Qt key shows.
  static const int kMain[] = {
      // 0-8: none
      0, 0, 0, 0, 0, 0, 0, 0, 0,
      // 9 Esc, 10-18 "1".."9", 19 "0", 20 "-", 21 "=", 22 Backspace, 23 Tab
      27, 49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189, 187, 8, 9,
      // 24-33 q w e r t y u i o p, 34 "[", 35 "]", 36 Return, 37 Ctrl
      81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 219, 221, 13, 17,
      // 38-46 a s d f g h j k l, 47 ";", 48 "'", 49 "`", 50 Shift, 51 "\"
      65, 83, 68, 70, 71, 72, 74, 75, 76, 186, 222, 192, 16, 220,
      // 52-58 z x c v b n m, 59 ",", 60 ".", 61 "/", 62 Shift, 63 keypad, 64 Alt, 65 space, 66 CapsLock
      90, 88, 67, 86, 66, 78, 77, 188, 190, 191, 16, 0, 18, 32, 20,
      // 67-76 F1-F10, 77 NumLock, 78 ScrollLock
      112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 144, 145,
      // 79-91 keypad, 92 none, 93 none, 94 the 102nd key, 95 F11, 96 F12
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 226, 122, 123,
      // 97-104: none, keypad Enter
      0, 0, 0, 0, 0, 0, 0, 0,
      // 105 Ctrl, 106 keypad, 107 Print, 108 AltGr, 109 none
      17, 0, 44, 18, 0,
      // 110 Home, 111 Up, 112 PgUp, 113 Left, 114 Right, 115 End, 116 Down, 117 PgDn, 118 Insert, 119 Delete
      36, 38, 33, 37, 39, 35, 40, 34, 45, 46,
      // 120-126 none, 127 Pause
      0, 0, 0, 0, 0, 0, 0, 19,
      // 128-132 none, 133 left Windows, 134 right Windows, 135 Menu
      0, 0, 0, 0, 0, 91, 92, 93};
  if (scanCode >= sizeof(kMain) / sizeof(kMain[0])) return 0;
  return kMain[scanCode];
}

int vkFromLayout(quint32 scanCode, quint32 sym) {
  // Only the letter and punctuation keys follow the layout: the digit row, the keypad and the control
  // keys keep their codes.
  const int us = vkFromScanCode(scanCode);
  const bool follows =
      (us >= 'A' && us <= 'Z') || (us >= 186 && us <= 192) || (us >= 219 && us <= 222) || us == 226;
  if (!follows) return us;
  if (sym >= 'a' && sym <= 'z') return static_cast<int>(sym - 'a' + 'A');
  if (sym >= 'A' && sym <= 'Z') return static_cast<int>(sym);
  switch (sym) {
    case '-':
      return 189;
    case '=':
    case '+':
      return 187;
    case ',':
      return 188;
    case '.':
      return 190;
    case '/':
      return 191;
    case ';':
      return 186;
    case '\'':
      return 222;
    case '[':
      return 219;
    case ']':
      return 221;
    case '\\':
      return 220;
    case '`':
      return 192;
    default:
      return us;
  }
}

namespace {

// The keyboard map of the X server, fetched once and again when a key event shows a keysym that the
// map does not hold for its key (the user switched layouts, or setxkbmap ran).
class XLayout {
 public:
  ~XLayout() {
    if (map_) XkbFreeKeyboard(map_, 0, True);
  }

  quint32 unshifted(quint32 keycode, int group, quint32 eventSym) {
    Display* dpy = display();
    if (!dpy) return 0;
    if (map_ && dpy_ == dpy && eventSym && !holds(keycode, group, eventSym)) refresh(dpy);
    if (!map_ || dpy_ != dpy) refresh(dpy);
    if (!map_ || keycode < map_->min_key_code || keycode > map_->max_key_code) return 0;
    int g = groupOf(keycode, group);
    if (g < 0 || XkbKeyGroupWidth(map_, keycode, g) < 1) return 0;
    return static_cast<quint32>(XkbKeySymEntry(map_, keycode, 0, g));
  }

 private:
  static Display* display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
  }

  void refresh(Display* dpy) {
    if (map_) XkbFreeKeyboard(map_, 0, True);
    map_ = XkbGetMap(dpy, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    dpy_ = dpy;
  }

  // The group a key uses for the state's group, wrapped as the key's own group rule says.
  int groupOf(quint32 keycode, int group) const {
    const int groups = XkbKeyNumGroups(map_, keycode);
    if (groups <= 0) return -1;
    if (group < groups) return group;
    const unsigned char info = XkbKeyGroupInfo(map_, keycode);
    switch (XkbOutOfRangeGroupAction(info)) {
      case XkbClampIntoRange:
        return groups - 1;
      case XkbRedirectIntoRange: {
        const int g = XkbOutOfRangeGroupNumber(info);
        return g < groups ? g : 0;
      }
      default:
        return group % groups;
    }
  }

  bool holds(quint32 keycode, int group, quint32 sym) const {
    if (keycode < map_->min_key_code || keycode > map_->max_key_code) return true;
    const int g = groupOf(keycode, group);
    if (g < 0) return false;
    KeySym lower = 0, upper = 0;
    XConvertCase(sym, &lower, &upper);
    for (int level = 0; level < XkbKeyGroupWidth(map_, keycode, g); ++level) {
      const KeySym k = XkbKeySymEntry(map_, keycode, level, g);
      if (k == sym || k == lower || k == upper) return true;
    }
    return false;
  }

  Display* dpy_ = nullptr;
  XkbDescPtr map_ = nullptr;
};

int keypadVk(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk:
      return 106;
    case Qt::Key_Plus:
      return 107;
    case Qt::Key_Minus:
      return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return 110;
    case Qt::Key_Slash:
      return 111;
    case Qt::Key_Enter:
    case Qt::Key_Return:
      return 13;
    // NumLock off: the keys' second meanings, as Windows gives them.
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Clear:
      return 12;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_PageUp:
      return 33;
    default:
      return 0;
  }
}

}  // namespace

int vkFromQtKey(int key, Qt::KeyboardModifiers m) {
  if (m & Qt::KeypadModifier) {
    if (int vk = keypadVk(key)) return vk;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 48 + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    // The shifted digits of a US keyboard.
    case Qt::Key_ParenRight:
      return 48;
    case Qt::Key_Exclam:
      return 49;
    case Qt::Key_At:
      return 50;
    case Qt::Key_NumberSign:
      return 51;
    case Qt::Key_Dollar:
      return 52;
    case Qt::Key_Percent:
      return 53;
    case Qt::Key_AsciiCircum:
      return 54;
    case Qt::Key_Ampersand:
      return 55;
    case Qt::Key_Asterisk:
      return 56;
    case Qt::Key_ParenLeft:
      return 57;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return 187;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return 190;
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return 188;
    case Qt::Key_Slash:
    case Qt::Key_Question:
      return 191;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return 186;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
      return 222;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return 219;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return 221;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
      return 220;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Clear:
      return 12;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Print:
      return 44;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Meta:
      return 91;
    case Qt::Key_Menu:
      return 93;
    case Qt::Key_NumLock:
      return 144;
    case Qt::Key_ScrollLock:
      return 145;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
      return 18;
    default:
      return 0;
  }
}

quint32 unshiftedKeysym(const QKeyEvent& e) {
  static XLayout layout;
  // The X state carries the layout group in bits 13 and 14.
  const int group = static_cast<int>((e.nativeModifiers() >> 13) & 3);
  return layout.unshifted(e.nativeScanCode(), group, e.nativeVirtualKey());
}

int vkFromEvent(const QKeyEvent& e) {
  if (!(e.modifiers() & Qt::KeypadModifier) && e.nativeScanCode() != 0) {
    if (int vk = vkFromLayout(e.nativeScanCode(), unshiftedKeysym(e))) return vk;
  }
  return vkFromQtKey(e.key(), e.modifiers());
}

int charCode(const QKeyEvent& e) {
  const QString t = e.text();
  if (t.isEmpty()) return 0;
  // Alt with a key is a menu key on Windows, not a character (AltGr is Ctrl+Alt and types).
  if ((e.modifiers() & Qt::AltModifier) && !(e.modifiers() & Qt::ControlModifier)) return 0;
  const char32_t ch = t.toUcs4().value(0);
  if (ch == 127) return 0;  // Delete types nothing
  if (e.key() == Qt::Key_Enter || e.key() == Qt::Key_Return) return 13;
  // KP_Decimal, KP_Separator, or a layout's plain comma on that key: the calculator knows only ".".
  constexpr quint32 kKpSeparator = 0xffac, kKpDecimal = 0xffae;
  constexpr quint32 kDecimalKey = 91;  // X keycode of the keypad's decimal key
  const bool padPoint =
      e.nativeVirtualKey() == kKpSeparator || e.nativeVirtualKey() == kKpDecimal ||
      ((e.modifiers() & Qt::KeypadModifier) && (e.key() == Qt::Key_Comma || e.key() == Qt::Key_Period)) ||
      (e.nativeScanCode() == kDecimalKey && (ch == ',' || ch == '.'));
  if (padPoint) return '.';
  return static_cast<int>(ch);
}

int KeyTracker::press(const QKeyEvent& e) {
  int vk = vkFromEvent(e);
  if (e.nativeScanCode() != 0) down_.insert(e.nativeScanCode(), vk);
  return vk;
}

int KeyTracker::release(const QKeyEvent& e) {
  if (e.nativeScanCode() != 0) {
    auto it = down_.find(e.nativeScanCode());
    if (it != down_.end()) {
      int vk = it.value();
      if (!e.isAutoRepeat()) down_.erase(it);
      return vk;
    }
  }
  return vkFromEvent(e);
}

}  // namespace platform::qt
