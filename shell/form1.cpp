// Form1's shell: construction and wiring, the shell's design values, start-up, quit and resize.
#include "shell/form1.h"

#include "platform/picture.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/form2.h"
#include "shell/form3.h"
#include "texts/texts.h"

// Starting from a value counts as written, so it prints as False rather than Empty even before
// anything sets it.
platform::Var<bool> quitting{false};

// Builds in a fixed order: the menu, the named variables, the event wiring, then the two other
// windows. Sizes, captions and timers are left to design().
Form1::Form1() : platform::Form("Form1") {
  copy.name = "copy";
  copy.Caption.setQuiet(texts().capCopyMenu);
  // The item's address is kept because wireEvents attaches the click handler through it.
  copy1 = &copy.add("copy1", texts().capCopyItem);
  kong = &copy.add("kong", texts().capBlankItem);
  paste1 = &copy.add("paste1", texts().capPasteItem);
  registerMenu(&copy);

  expose("t", t);
  expose("n", n);
  expose("a", a);
  expose("b", b);
  expose("c", c);
  expose("te1", te1);
  expose("wav", wav);
  expose("displayb", displayb);
  expose("flaga", flaga);
  expose("yuanshi", yuanshi);
  expose("equaltime", equaltime);
  expose("wn", wn);
  expose("zerob", zerob);
  expose("as0", as0);
  expose("as1", as1);
  expose("as2", as2);
  expose("ak", ak);
  expose("cu", cu);
  expose("mfname", mfname);
  expose("equal", equal);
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
  // Must come after the menu is built, since it dereferences copy1 and paste1.
  wireEvents();

  // The other two windows exist from the start but load only when first used.
  form2_ = new Form2();
  // Form3 is given a reference to this form and so must not outlive it; Form2 gets none.
  form3_ = new Form3(*this);
}

// Both windows are owned through raw pointers. Deleting them in the destructor body means the
// members of Form1 still exist while Form3, which refers to them through its reference, is torn
// down.
Form1::~Form1() {
  delete form3_;
  delete form2_;
}

// The reference stays valid only as long as this Form1 lives; callers must not delete it.
Form2& Form1::form2() {
  return *form2_;
}
Form3& Form1::form3() {
  return *form3_;
}

// Connects control events to the methods of this form. The handlers hold a plain this pointer, so
// the form must stay at one address while its controls can still fire.
void Form1::wireEvents() {
  for (int i = 0; i < Command1.size(); ++i) {
    // The index is captured by value, so each button keeps its own: the handler of Command1[3]
    // passes 3 as the first argument. A captured reference would dangle once the loop ends.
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
  // This group reacts on release only; no MouseDown handler is attached.
  for (int i = 0; i < Command4.size(); ++i)
    Command4[i].MouseUp = [this, i](int b, int s, float x, float y) { Command4_MouseUp(i, b, s, x, y); };
  Option1.Click = [this] { Option1_Click(); };
  Option2.Click = [this] { Option2_Click(); };

  // The key code travels by reference through the lambda, so a change made in the handler reaches
  // the control that raised the event.
  Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
  Text1.KeyDown = [this](int& k, int s) { Text1_KeyDown(k, s); };
  Text1.KeyUp = [this](int& k, int s) { Text1_KeyUp(k, s); };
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
  using platform::RGB;
  designKeypad();

  Caption = texts().capMainWindow;
  BackColor = RGB(192, 192, 192);
  HasIcon = true;
  // The design gives the client area; the outer size adds whatever frame the backend draws.
  const float frameW = Width - ScaleWidth();
  // Both frame sizes are taken before Width and Height are assigned, as the differences must come
  // from matching outer and client sizes. If the outer width exceeds the client width by 240,
  // Width becomes 13545 + 240 = 13785.
  const float frameH = Height - ScaleHeight();
  Width = 13545 + frameW;
  Height = 7965 + frameH;

  Label3.Caption = texts().capPlayerLabelDesign;
  Label3.Alignment = 2;
  Label3.Transparent = true;
  Label3.Font = FontSpec{"@GulimChe", 18, true, 0};
  Label3.setDesignRect(600, 2520, 2652, 852);

  Timer1.Interval = 1099;
  // The only one of the three timers that starts enabled. Its tick recolours the option buttons
  // and Text2 every time, but writes the date and weekday only while flaga is set.
  Timer1.Enabled = true;
  Timer2.Interval = 618;
  Timer2.Enabled = false;
  Timer3.Interval = 20000;
  Timer3.Enabled = false;

  // Picture1 opens the key-sound dialog; its bitmap is a data file beside the program.
  Picture1.AutoSize = true;
  Picture1.TabIndex = 38;
  Picture1.setDesignRect(11520, 6720, 1170, 870);
  // AppPath ends without a separator, so one is added here. If the bitmap cannot be loaded, the
  // picture is simply not set and the rest of the design still runs.
  if (auto img = platform::LoadPicture(platform::AppPath() + "\\picture1.bmp")) Picture1.setPicture(*img);

  Picture3.TabIndex = 39;
  // The left edge, 15720, lies beyond the client width of 13545, so at the design size this box is
  // out of view.
  Picture3.setDesignRect(15720, 120, 4692, 3132);
  Picture3.clearPicture();
}
