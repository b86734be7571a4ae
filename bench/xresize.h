#pragma once
// Asks the X server to resize a top-level window, as a window manager does on a user's drag. Kept apart
// from the Qt code: Xlib's macros clash with Qt's names.
namespace bench {
bool xResize(unsigned long window, int width, int height);
}
