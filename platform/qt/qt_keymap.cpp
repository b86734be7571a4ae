#include "platform/qt/qt_keymap.h"

#include <QKeyEvent>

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

namespace {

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

int vkFromEvent(const QKeyEvent& e) {
  if (!(e.modifiers() & Qt::KeypadModifier) && e.nativeScanCode() != 0) {
    if (int vk = vkFromScanCode(e.nativeScanCode())) return vk;
  }
  return vkFromQtKey(e.key(), e.modifiers());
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
