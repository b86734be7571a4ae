#pragma once
// Windows virtual-key codes from Qt key events, taken from the physical key so that Shift does not
// change the code ("=" and Shift+"=" both give 187).
#include <QHash>

class QKeyEvent;

namespace platform::qt {

// Shift state in the toolkit's form: 1 Shift, 2 Ctrl, 4 Alt, summed.
int shiftState(Qt::KeyboardModifiers m);

// Virtual-key code of an X keycode (evdev + 8) of the main block, or 0 when it has none there.
int vkFromScanCode(quint32 scanCode);
// Virtual-key code of a main-block key as the active layout places it, from the keysym that the key's
// unshifted level types there (0 when unknown): the top-row digits by position, a key that types a Latin
// letter or one of the common punctuation marks by what it types, any other key by its US position.
int vkFromLayout(quint32 scanCode, quint32 unshiftedKeysym);
// The keysym that a key's unshifted level types on the active X layout (in the group of the event's
// state), or 0 where there is no X keyboard map.
quint32 unshiftedKeysym(const QKeyEvent& e);
// Virtual-key code from Qt's key and modifiers, for keypad keys and events without a native scan code.
int vkFromQtKey(int key, Qt::KeyboardModifiers m);
// The code of a key event: keypad keys by their Qt key (the NumLock state decides, as on Windows),
// others by the active layout or the scan code when there is one.
int vkFromEvent(const QKeyEvent& e);

// The character that a key press types, as the key-press event carries it; 0 for none. The keypad's
// decimal key types the calculator's point "." whatever the layout puts on it.
int charCode(const QKeyEvent& e);

// Remembers each key's code at its press, so that the release reports the same code whatever the
// modifiers or the NumLock state have done in between.
class KeyTracker {
 public:
  // The code for a press (auto-repeated or not).
  int press(const QKeyEvent& e);
  // The code for a release.
  int release(const QKeyEvent& e);

 private:
  QHash<quint32, int> down_;
};

}  // namespace platform::qt
