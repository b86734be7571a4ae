// The picture panel: each click shows 23.jpg with its dark grey turned black, or empties the panel.
#include "platform/picture.h"
#include "platform/runtime.h"
#include "shell/form1.h"

void Form1::Picture3_Click() {
  if (!pDisp) {
    Picture3.clearPicture();
    Picture3.canvas.Cls();
    pDisp = true;
    return;
  }
  Picture3.AutoRedraw = true;
  Picture3.canvas.Scale(0, 0, 4692, 3132);
  Picture3.clearPicture();
  Picture3.canvas.Cls();
  // Without a readable 23.jpg the panel stays empty and the next click tries again.
  auto img = platform::LoadPicture(platform::AppPath() + "\\23.jpg");
  if (!img) return;
  Picture3.setPicture(*img);
  Picture3.canvas.PaintPicture(*img, 0, 0, 4692, 3132);
  Picture3.canvas.Scale(0, 0, 1000, 1000);
  const auto grey = platform::RGB(79, 79, 79);
  const auto black = platform::RGB(0, 0, 0);
  // Every point x, y = 0..1000 whose colour is the grey is set black.
  Picture3.canvas.ReplaceColour(0, 0, 1000, 1000, grey, black);
  Picture3.Refresh();
  pDisp = false;
}
