// Form1's shell: construction and wiring, the shell's design values, start-up, quit and resize.
#include "shell/form1.h"

#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/form2.h"
#include "shell/form3.h"
#include "texts/texts.h"

platform::Var<bool> quitting;

Form1::Form1() : platform::Form("Form1") {
  copy.name = "copy";
  copy.Caption.setQuiet(texts().capCopyMenu);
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

  wireEvents();

  // The other two windows exist from the start but load only when first used.
  form2_ = new Form2();
  form3_ = new Form3(*this);
}

Form1::~Form1() {
  delete form3_;
  delete form2_;
}

Form2& Form1::form2() {
  return *form2_;
}
Form3& Form1::form3() {
  return *form3_;
}

void Form1::wireEvents() {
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
  for (int i = 0; i < Command4.size(); ++i)
    Command4[i].MouseUp = [this, i](int b, int s, float x, float y) { Command4_MouseUp(i, b, s, x, y); };
  Option1.Click = [this] { Option1_Click(); };
  Option2.Click = [this] { Option2_Click(); };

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
  designKeypad();
}

void Form1::Form_Load() {}
void Form1::Form_QueryUnload(int&, int) {}
void Form1::Form_Unload(int&) {}
void Form1::Form_Resize() {}
void Form1::Timer1_Timer() {}
void Form1::copy1_Click() {}
void Form1::paste1_Click() {}
void Form1::Label3_DblClick() {}
void Form1::Label1_Click() {}
void Form1::Timer3_Timer() {}
void Form1::Picture3_Click() {}
void Form1::Picture1_Click() {}
