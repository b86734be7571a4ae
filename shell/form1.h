#pragma once
// The main window: the key pad, the display boxes and the tape, and the calculator state behind them.
// One class, as the program has always been organised; its procedures live in the folder of their
// subsystem: engine/ (state, evaluator, formatters, entry, operators, equals, key sounds),
// input/ (key arrays, keyboard, display boxes, design values), shell/ (start-up, clock, media, windows).
#include <string>

#include "platform/model.h"

class Form2;
class Form3;

// Program-wide: set while the main window unloads; the key-sound dialog reads it.
extern platform::Var<bool> quitting;

class Form1 : public platform::Form {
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

  // ---- calculator state ----
  platform::Var<int> t;        // entry target: 1 Text1, 0 Text2, 3 after "=", 7 after a function key
  platform::Var<int> n;        // pending operator 0..4, 77 none
  platform::Var<double> a, b;  // operand values
  platform::Variant c;         // result: a double, or the text wc made of it
  platform::Var<std::string> te1;
  platform::Var<int> wav;        // key sounds: 1 on
  platform::Var<bool> displayb;  // the next tape write restarts the tape
  platform::Var<bool> flaga;     // clock mode
  platform::Var<std::string> yuanshi;
  platform::Var<std::string> equaltime;  // text being read aloud
  platform::Var<int> wn;                 // sign-key counter
  platform::Var<bool> zerob;             // the number-to-text conversion writes "0.5"
  // operand evaluator's working variables
  platform::Var<std::string> as0, as1, as2;
  platform::Var<int> ak, cu;
  // key-sound player and spoken result
  platform::Var<std::string> mfname;
  platform::Var<double> equal;  // reading position, 1-based
  // focus flags
  platform::Variant text1cps, text2cps, rtext1cps;
  // audio player, picture panel, screen fitting
  platform::Var<std::string> xs, fys;
  platform::Var<bool> thre, oa, ob, oc, od;
  platform::Var<bool> pDisp;
  platform::Var<bool> resizebo;

  // ---- engine: number entry (keyboard), each acting only for its own Index ----
  void snum(int& Index);
  void dotk(int& Index);
  void fraction(int& Index);
  void zero(int& Index);
  // ---- engine: operand evaluator and formatters ----
  double ta(std::string& te1);
  std::string wc(double fc);
  std::string wct(double fc);
  std::string wcts(double fc);
  // ---- engine: operators and equals (keyboard entry points) ----
  void Addition(int& Index);
  void subtraction(int& Index);
  void multiplication(int& Index);
  void division(int& Index);
  void exponential(int& Index);
  void equalization(int& Index);
  // Named steps, shared with the on-screen operator keys.
  void tapestep();
  void applypending(int j);
  void ownstep(int k);
  bool powercheck();  // false: rejected (rejectop has run)
  bool divisorcheck(const std::string& msg, const std::string& title);
  void rejectop(const std::string& msg, const std::string& title, const std::string& sound);
  // Steps 2 to 5 of the operator whose code is k (0..4): label, sound, pending block, own step, n.
  void operatorSteps(int k);
  // Steps 2 to 4 of equals; keypad: a pending power's result goes through wc like the other operators.
  void equalsSteps(bool keypad);
  // ---- engine: key sounds and the spoken result ----
  void wave(const std::string& tnm);
  void wave(int tnm);
  void fwave(const std::string& tm);
  void startReading(const std::string& text);  // equaltime := text; Timer2 on
  void Timer2_Timer();
  void soundequal(const std::string& nsequal);
  void soundeq(const std::string& nseq);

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
  bool clockMarkerFound();  // sets yuanshi and looks for it in Text1
  void resetall();
  void Text1_KeyPress(int& KeyAscii);
  void Text1_KeyDown(int& KeyCode, int Shift);
  void Text1_KeyUp(int& KeyCode, int Shift);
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
  void wireEvents();
  Form2* form2_ = nullptr;
  Form3* form3_ = nullptr;
};
