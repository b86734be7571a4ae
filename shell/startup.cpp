// Form1's start-up, screen fitting, background picture, resize and quit.
#include <string>

#include "platform/picture.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "shell/form3.h"
#include "shell/palette.h"
#include "texts/texts.h"

namespace {

// Reference width W and screen factor r of the fitting.
struct Fit {
  double W = 12960;
  double r = 1;
};

std::string backgroundPath() {
  return platform::AppPath() + "\\123.jpg";
}

// The picture panel halved, the window's height from the key pad, W and r from the screen.
Fit fitFirstStage(Form1& f) {
  f.Picture3.Width = static_cast<float>(f.Picture3.Width * 0.5);
  f.Picture3.Height = static_cast<float>(f.Picture3.Height * 0.5);
  f.Height = static_cast<float>(static_cast<double>(f.Command1[10].Height) * 2 + f.Command1[10].Top);
  Fit fit;
  const double sw = platform::Screen::Width();
  if (sw > 17000) {
    fit.W = 12960;
    fit.r = 1;
  } else {
    fit.W = sw * 12960 / 18000;
    fit.r = sw / 18000;
  }
  return fit;
}

// The fitting loop, the scaling of the controls, the tape box, the background picture.
void fitSecondStage(Form1& f, const Fit& fit) {
  const double W = fit.W, r = fit.r;
  auto F = [&f] { return static_cast<double>(f.Width.get()); };
  auto s = [&] { return F() / W * r; };
  auto scaled = [&](platform::Prop<float>& p) { p = static_cast<float>(s() * p.get()); };

  // One pass per twip; the resize guard keeps the nested Form_Resize calls free.
  const double sw = platform::Screen::Width();
  for (double w = sw * 0.5, end = sw; w <= end; w += 1) {
    f.Width = static_cast<float>(w);
    for (int i = 0; i <= 13; ++i) f.Command1[i].Width = static_cast<float>(F() / W * f.Command2[0].Width * r);
    for (int i = 0; i <= 7; ++i) f.Command2[i].Width = static_cast<float>(F() / W * f.Command3[0].Width * r);
    for (int i = 0; i <= 7; ++i) f.Command3[i].Width = static_cast<float>(F() / W * f.Option2.Width * r);
    if (f.Command1[0].Width >= 975) break;
  }

  // Every value scaled by s, read afresh.
  for (int i = 0; i <= 13; ++i) {
    scaled(f.Command1[i].Left);
    scaled(f.Command1[i].Height);
  }
  for (int i = 0; i <= 7; ++i) {
    scaled(f.Command2[i].Left);
    scaled(f.Command2[i].Height);
  }
  for (int i = 0; i <= 7; ++i) {
    scaled(f.Command3[i].Left);
    scaled(f.Command3[i].Height);
  }
  scaled(f.Option2.Left);
  scaled(f.Option1.Left);
  scaled(f.Command4[0].Left);
  f.Command4[1].Left = f.Command4[0].Left.get();
  scaled(f.Text1.Left);
  scaled(f.Text2.Left);
  scaled(f.Text1.Width);
  scaled(f.Text2.Width);
  scaled(f.Label1.Left);
  scaled(f.Label3.Left);
  // The tape box's left edge leaves the screen factor out; its right edge meets the "←" key.
  f.RichTextBox1.Left = static_cast<float>(f.RichTextBox1.Left * (F() / W));
  f.RichTextBox1.Width = f.Command1[13].Left - f.RichTextBox1.Left;
  scaled(f.Picture1.Left);
  scaled(f.Text3.Left);

  // The user scale is the window's outer size in twips, for the life of the window.
  const double H = f.Height;
  f.canvas.Scale(0, 0, F(), H);
  f.AutoRedraw = false;
  // A missing or unreadable 123.jpg leaves the plain background colour: the calculator works without it.
  if (auto img = platform::LoadPicture(backgroundPath())) {
    f.setPicture(*img);
    f.canvas.PaintPicture(*img, 0, 0, F(), H);
  }
  f.Refresh();
}

}  // namespace

void Form1::Form_Load() {
  quitting = false;
  Label3.Caption = texts().capPlayerLabel;
  for (const char* copyPath : {"c:\\123.mp3", "c:\\123.wav"})
    if (platform::FileExists(copyPath)) platform::mciSendString(std::string("close ") + copyPath);
  oa = true;
  ob = false;
  oc = false;
  od = false;
  thre = false;
  Timer3.Enabled = false;
  fys = "";

  const Fit fit = fitFirstStage(*this);
  Text1.Locked = true;
  Text2.Locked = true;
  fitSecondStage(*this, fit);

  pDisp = true;
  // How this platform writes one half: with or without the zero before the point.
  volatile double one = 1;
  calc_.start(platform::Left(platform::CStr(one / 2), 1) == "0");
  Label1.Visible = true;

  Picture3.BackColor = palette::pale;
  Label1.BackColor = palette::pale;
  Label2.BackColor = palette::pale;
  RichTextBox1.BackColor = palette::pale;
  RichTextBox1.Text = "";
  repaintBoxes();
  Command4[1].BackColor = palette::pale;
  Command4[0].BackColor = palette::modeKeyArithmetic;

  Command4[1].Caption = texts().capFunctionMode;
  Command4[0].Caption = texts().capArithmeticMode;
  Command4[0].Visible = false;
  Command4[1].Visible = true;
  for (int i = 0; i <= 7; ++i) Command3[i].Visible = false;
  Option1.Visible = false;
  Option2.Visible = false;

  Text1.Text = "";
  Text2.Text = "";
  Text3.Text = "";
  Text3.Text = "";
  Text3.Visible = false;

  // Loads the instructions window without showing it; its load reads the instructions text.
  form2().Visible = false;
  resizebo = true;
}

void Form1::Form_Resize() {
  if (!resizebo) return;
  AutoRedraw = true;
  // When 123.jpg cannot be read the background stays as it was.
  if (auto img = platform::LoadPicture(backgroundPath())) {
    setPicture(*img);
    canvas.PaintPicture(*img, 0, 0, Width, Height);
  }
  AutoRedraw = false;
}

void Form1::Form_QueryUnload(int& Cancel, int) {
  const int answer = platform::MsgBox(texts().askQuitMain, platform::vbYesNo, texts().titleQuitMain);
  Cancel = answer == platform::vbNo ? 1 : 0;
}

void Form1::Form_Unload(int&) {
  quitting = true;
  platform::mciSendString("close " + fys.get());
  // The dialog's unload closes the instructions window; without the dialog it is closed here.
  if (form3().loaded())
    form3().Unload();
  else
    form2().Unload();
}
