#pragma once
// The main window: the key pad, the display boxes and the tape, and the calculator it shows. Its
// handlers live in input/ (key arrays, keyboard, display boxes, design values) and shell/ (start-up,
// clock, media, windows); the calculator in engine/ sees the window only as its Display.
#include <memory>
#include <string>

#include "engine/calculator.h"
#include "platform/model.h"

class Form2;
class Form3;

// Program-wide: set while the main window unloads; the key-sound dialog reads it.
extern platform::Var<bool> quitting;

class Form1 : public platform::Form, public engine::Display {
  engine::Calculator calc_{*this};  // first: the names below refer to its state

 public:
  Form1();
  ~Form1() override;

  // ---- controls ----
  platform::ControlArray<platform::CommandButton> Command1{*this, "Command1", 14};  // entry keys
  platform::ControlArray<platform::CommandButton> Command2{*this, "Command2", 8};   // operator keys
  platform::ControlArray<platform::CommandButton> Command3{*this, "Command3", 8};   // function keys
  platform::ControlArray<platform::CommandButton> Command4{*this, "Command4", 2};   // mode keys
  platform::OptionButton Option1{*this, "Option1"};                                 // degrees
  platform::OptionButton Option2{*this, "Option2"};                                 // radians
  platform::TextBox Text1{*this, "Text1"};  // first operand and result
  platform::TextBox Text2{*this, "Text2"};  // second operand
  platform::TextBox Text3{*this, "Text3"};  // hidden scratch box
  platform::Label Label1{*this, "Label1"};  // key label
  platform::Label Label2{*this, "Label2"};
  platform::Label Label3{*this, "Label3"};                    // player label
  platform::RichTextBox RichTextBox1{*this, "RichTextBox1"};  // calculation tape
  platform::Timer Timer1{*this, "Timer1"};                    // clock line
  platform::Timer Timer2{*this, "Timer2"};                    // spoken result
  platform::Timer Timer3{*this, "Timer3"};                    // song restart
  platform::PictureBox Picture1{*this, "Picture1"};           // opens the key-sound dialog
  platform::PictureBox Picture3{*this, "Picture3"};           // picture panel
  platform::CommonDialog CommonDialog1{*this, "CommonDialog1"};
  platform::Menu copy;  // popup menu: copy1, kong, paste1
  platform::MenuItem* copy1 = nullptr;
  platform::MenuItem* kong = nullptr;
  platform::MenuItem* paste1 = nullptr;

  // The window's own state: focus flags, audio player, picture panel, screen fitting.
  platform::Variant text1cps, text2cps, rtext1cps;
  platform::Var<std::string> xs, fys;
  platform::Var<bool> thre, oa, ob, oc, od;
  platform::Var<bool> pDisp;
  platform::Var<bool> resizebo;

  engine::Calculator& calculator() { return calc_; }
  // The calculator's state and procedures that the window tests reach under their own names.
  platform::Var<int>& n = calc_.n;
  platform::Var<int>& wn = calc_.wn;
  platform::Var<bool>& zerob = calc_.zerob;
  platform::Var<std::string>& mfname = calc_.mfname;
  void wave(const std::string& tnm) { calc_.wave(tnm); }
  void wave(int tnm) { calc_.wave(tnm); }
  void fwave(const std::string& tm) { calc_.fwave(tm); }
  std::string wc(double fc) const { return calc_.wc(fc); }
  std::string wct(double fc) const { return calc_.wct(fc); }
  std::string wcts(double fc) const { return calc_.wcts(fc); }

  // ---- input: key arrays, reset, keyboard, display boxes ----
  void Command1_MouseDown(int Index, int Button, int Shift, float X, float Y);
  void Command2_MouseDown(int Index, int Button, int Shift, float X, float Y);
  void Command3_MouseDown(int Index, int Button, int Shift, float X, float Y);
  void Command1_MouseUp(int Index, int Button, int Shift, float X, float Y);
  void Command2_MouseUp(int Index, int Button, int Shift, float X, float Y);
  void Command3_MouseUp(int Index, int Button, int Shift, float X, float Y);
  void Command4_MouseUp(int Index, int Button, int Shift, float X, float Y);
  void Option1_Click();
  void Option2_Click();
  void resetall();          // the clock line's reset
  bool resetIfClockLine();  // any key while the clock line shows resets instead
  void Text1_KeyPress(int& KeyAscii);
  void Text1_KeyDown(int KeyCode, int Shift);
  void Text1_KeyUp(int KeyCode, int Shift);
  void Text2_KeyPress(int& KeyAscii);
  void Text1_GotFocus();
  void Text1_LostFocus();
  void Text2_GotFocus();
  void Text2_LostFocus();
  void RichTextBox1_GotFocus();
  void RichTextBox1_LostFocus();
  void Text1_MouseDown(int Button, int Shift, float X, float Y);
  void Text2_MouseDown(int Button, int Shift, float X, float Y);
  void RichTextBox1_MouseDown(int Button, int Shift, float X, float Y);
  void RichTextBox1_Change();
  void rightButtonMenu(platform::Control& box);  // highlight, focus, popup menu
  // Design values of the key pad, the angle options, the display boxes, the labels and the tape.
  void designKeypad();

  // ---- shell ----
  void design() override;
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void Form_Resize() override;
  void Timer1_Timer();
  void Timer2_Timer();  // the spoken result's next character
  void copy1_Click();
  void paste1_Click();
  void Label3_DblClick();
  void Label1_Click();
  void Timer3_Timer();
  void Picture3_Click();
  void Picture1_Click();

  Form2& form2();
  Form3& form3();

 private:
  // The calculator's display: the controls it shows on, the message boxes, the sounds.
  std::string boxText(engine::Box box) const override;
  void setBoxText(engine::Box box, const std::string& text) override;
  void setKeyLabel(const std::string& caption) override;
  std::string entryKeyCaption(int i) const override;
  engine::AngleOptions angleOptions() const override;
  void clearAngleOptions() override;
  void tell(const std::string& message, const std::string& title) override;
  bool ask(const std::string& question, const std::string& title) override;
  void playSound(const std::string& file) override;
  void setReadingClock(bool on) override;
  void repaintTape() override;
  void repaintBoxes() override;
  void focusFirstBox() override;

  void wireEvents();
  std::unique_ptr<Form2> form2_;
  std::unique_ptr<Form3> form3_;
};
