// Form1's shell: construction and wiring, the shell's design values, start-up, quit and resize.
#include "shell/form1.h"

#include "platform/picture.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/form2.h"
#include "shell/form3.h"
#include "shell/palette.h"
#include "texts/texts.h"

// Builds the main window around its calculator: the constructor exposes state by name, connects
// control events to their handlers and creates the other two windows, while design() sets
// captions, sizes and timers. The calculator works on the controls through the Display overrides,
// which turn its box names into text controls and its messages and sounds into platform calls.
// Control comes back to it through Timer2, which setReadingClock switches and whose ticks call
// readNext.
platform::Var<bool> quitting{false};

Form1::Form1() : platform::Form("Form1") {
  copy.name = "copy";
  copy.Caption.setQuiet(texts().capCopyMenu);
  // The pointers to the three items are kept while more items are added, so add() must return
  // items that do not move afterwards.
  copy1 = &copy.add("copy1", texts().capCopyItem);
  kong = &copy.add("kong", texts().capBlankItem);
  paste1 = &copy.add("paste1", texts().capPasteItem);
  registerMenu(&copy);

  expose("t", calc_.t);
  expose("n", calc_.n);
  expose("a", calc_.a);
  expose("b", calc_.b);
  expose("c", calc_.c);
  expose("te1", calc_.te1);
  expose("wav", calc_.wav);
  expose("displayb", calc_.displayb);
  expose("flaga", calc_.flaga);
  expose("yuanshi", calc_.yuanshi);
  expose("equaltime", calc_.equaltime);
  expose("wn", calc_.wn);
  expose("zerob", calc_.zerob);
  expose("as0", calc_.as0);
  expose("as1", calc_.as1);
  expose("as2", calc_.as2);
  expose("ak", calc_.ak);
  expose("cu", calc_.cu);
  expose("mfname", calc_.mfname);
  expose("equal", calc_.equal);
  expose("text1cps", text1cps);
  expose("text2cps", text2cps);
  expose("rtext1cps", rtext1cps);
  expose("xs", xs);
  expose("fys", fys);
  expose("thre", thre);
  expose("oa", oa);
  expose("ob", ob);
  expose("oc", oc);
  expose("od", od);
  expose("pDisp", pDisp);
  expose("resizebo", resizebo);
  expose("quitting", quitting);

  resizebo = false;
  // Must follow the menu set-up: the wiring goes through copy1 and paste1, which are null until
  // then.
  wireEvents();

  // The other two windows exist from the start but load only when first used.
  form2_ = std::make_unique<Form2>();
  form3_ = std::make_unique<Form3>(*this);
}

// The dialog goes first: it refers to this window.
Form1::~Form1() {
  form3_.reset();
  form2_.reset();
}

// Usable from the end of the constructor until the destructor resets the pointer; outside that
// span there is no window to refer to. The same holds for form3().
Form2& Form1::form2() {
  return *form2_;
}
Form3& Form1::form3() {
  return *form3_;
}

void Form1::wireEvents() {
  // Each handler holds its own copy of i, because it runs after the loop has ended. The captured
  // this means that the window must stay at one address.
  for (int i = 0; i < Command1.size(); ++i) {
    Command1[i].MouseDown = [this, i](int b, int s, float x, float y) { Command1_MouseDown(i, b, s, x, y); };
    Command1[i].MouseUp = [this, i](int b, int s, float x, float y) { Command1_MouseUp(i, b, s, x, y); };
  }
  for (int i = 0; i < Command2.size(); ++i) {
    Command2[i].MouseDown = [this, i](int b, int s, float x, float y) { Command2_MouseDown(i, b, s, x, y); };
    Command2[i].MouseUp = [this, i](int b, int s, float x, float y) { Command2_MouseUp(i, b, s, x, y); };
  }
  for (int i = 0; i < Command3.size(); ++i) {
    Command3[i].MouseDown = [this, i](int b, int s, float x, float y) { Command3_MouseDown(i, b, s, x, y); };
    Command3[i].MouseUp = [this, i](int b, int s, float x, float y) { Command3_MouseUp(i, b, s, x, y); };
  }
  // Mode keys get no press handler; they act on release alone.
  for (int i = 0; i < Command4.size(); ++i)
    Command4[i].MouseUp = [this, i](int b, int s, float x, float y) { Command4_MouseUp(i, b, s, x, y); };
  Option1.Click = [this] { Option1_Click(); };
  Option2.Click = [this] { Option2_Click(); };

  // KeyPress passes the key by reference, so the handler can change it for the caller. KeyDown and
  // KeyUp pass plain copies.
  Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
  Text1.KeyDown = [this](int k, int s) { Text1_KeyDown(k, s); };
  Text1.KeyUp = [this](int k, int s) { Text1_KeyUp(k, s); };
  Text1.GotFocus = [this] { Text1_GotFocus(); };
  Text1.LostFocus = [this] { Text1_LostFocus(); };
  Text1.MouseDown = [this](int b, int s, float x, float y) { Text1_MouseDown(b, s, x, y); };
  Text2.KeyPress = [this](int& k) { Text2_KeyPress(k); };
  Text2.GotFocus = [this] { Text2_GotFocus(); };
  Text2.LostFocus = [this] { Text2_LostFocus(); };
  Text2.MouseDown = [this](int b, int s, float x, float y) { Text2_MouseDown(b, s, x, y); };
  RichTextBox1.GotFocus = [this] { RichTextBox1_GotFocus(); };
  RichTextBox1.LostFocus = [this] { RichTextBox1_LostFocus(); };
  RichTextBox1.MouseDown = [this](int b, int s, float x, float y) { RichTextBox1_MouseDown(b, s, x, y); };
  RichTextBox1.Change = [this] { RichTextBox1_Change(); };

  Timer1.Tick = [this] { Timer1_Timer(); };
  Timer2.Tick = [this] { Timer2_Timer(); };
  Timer3.Tick = [this] { Timer3_Timer(); };
  Label1.Click = [this] { Label1_Click(); };
  Label3.DblClick = [this] { Label3_DblClick(); };
  Picture1.Click = [this] { Picture1_Click(); };
  Picture3.Click = [this] { Picture3_Click(); };
  copy1->Click = [this] { copy1_Click(); };
  paste1->Click = [this] { paste1_Click(); };
}

void Form1::design() {
  using platform::FontSpec;
  designKeypad();

  Caption = texts().capMainWindow;
  BackColor = palette::window;
  HasIcon = true;
  // The design gives the client area; the outer size adds whatever frame the backend draws.
  const float frameW = Width - ScaleWidth();
  // Both frame sizes are measured before either outer size changes. With a frame 240 wide, for
  // example, Width becomes 13785 and the client area keeps its 13545.
  const float frameH = Height - ScaleHeight();
  Width = 13545 + frameW;
  Height = 7965 + frameH;

  Label3.Caption = texts().capPlayerLabelDesign;
  Label3.Alignment = 2;
  Label3.Transparent = true;
  Label3.Font = FontSpec{"@GulimChe", 18, true, 0};
  Label3.setDesignRect(600, 2520, 2652, 852);

  Timer1.Interval = 1099;
  // The clock timer runs from the start. The other two wait: Timer2 for setReadingClock, Timer3
  // for the audio player.
  Timer1.Enabled = true;
  Timer2.Interval = 618;
  Timer2.Enabled = false;
  // Label1_Click starts the song counter at 1, so it wraps on the fifteenth tick, which is 300000
  // interval units later.
  Timer3.Interval = 20000;
  Timer3.Enabled = false;

  // Picture1 opens the key-sound dialog; its bitmap is a data file beside the program.
  Picture1.AutoSize = true;
  Picture1.TabIndex = 38;
  Picture1.setDesignRect(11520, 6720, 1170, 870);
  // If the bitmap can't be loaded, no picture is set and the design simply goes on.
  if (auto img = platform::LoadPicture(platform::AppPath() + "\\picture1.bmp")) Picture1.setPicture(*img);

  Picture3.TabIndex = 39;
  Picture3.setDesignRect(15720, 120, 4692, 3132);
  Picture3.clearPicture();
}

// ---- the calculator's display ----

namespace {
// The control behind a box, for the const and the non-const window alike.
template <class F>
auto& boxProp(F& f, engine::Box box) {
  // Tape leaves the switch and shares the last return, so every path yields a property. The
  // deduced return type needs all four Text members to have one type, which becomes const when the
  // window is const.
  switch (box) {
    case engine::Box::First:
      return f.Text1.Text;
    case engine::Box::Second:
      return f.Text2.Text;
    case engine::Box::Scratch:
      return f.Text3.Text;
    case engine::Box::Tape:
      break;
  }
  return f.RichTextBox1.Text;
}
}  // namespace

std::string Form1::boxText(engine::Box box) const {
  return boxProp(*this, box).get();
}

void Form1::setBoxText(engine::Box box, const std::string& text) {
  // The helper returns a reference, so this assignment writes to the control itself; a returned
  // copy would leave the box unchanged.
  boxProp(*this, box) = text;
}

void Form1::setKeyLabel(const std::string& caption) {
  Label1.Caption = caption;
}

std::string Form1::entryKeyCaption(int i) const {
  // i must be from 0 to 13, since Command1 holds fourteen keys.
  return Command1[i].Caption;
}

engine::AngleOptions Form1::angleOptions() const {
  // The values go in by position, degrees before radians. Both are false after clearAngleOptions.
  return {Option1.Value, Option2.Value};
}

void Form1::clearAngleOptions() {
  Option1.Value = false;
  Option2.Value = false;
}

void Form1::tell(const std::string& message, const std::string& title) {
  platform::MsgBox(message, platform::vbOKOnly, title);
}

bool Form1::ask(const std::string& question, const std::string& title) {
  return platform::MsgBox(question, platform::vbYesNo, title) == platform::vbYes;
}

void Form1::playSound(const std::string& file) {
  // The asynchronous flag lets the call return while the sound plays, so the keys stay responsive.
  // The other flag keeps a missing file silent instead of playing the system's default sound.
  platform::sndPlaySound(file, platform::SND_ASYNC | platform::SND_NODEFAULT);
}

void Form1::setReadingClock(bool on) {
  Timer2.Enabled = on;
}

void Form1::repaintTape() {
  RichTextBox1.BackColor = palette::pale;
}

void Form1::repaintBoxes() {
  Text2.BackColor = palette::displayBox;
  Text1.BackColor = palette::displayBox;
}

void Form1::focusFirstBox() {
  Text1.SetFocus();
}

void Form1::Timer2_Timer() {
  calc_.readNext();
}
