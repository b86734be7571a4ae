/*
 * Resizes a window over its own X connection, opened once and kept.
 */
#include "bench/xresize.h"

#include <X11/Xlib.h>

namespace bench {

bool xResize(unsigned long window, int width, int height) {
  static Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XResizeWindow(d, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // Unflushed, the request could sit in Xlib's buffer.
  XFlush(d);
  return true;
}

}  // namespace bench
