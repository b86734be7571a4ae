// The driver's own test program: two small windows with one of each kind of control and handler that the
// driver's commands reach, so that the driver is proven apart from the calculator.
#include <memory>
#include <string>

#include "platform/model.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "tests/driver/driver.h"

namespace {

using namespace platform;

// Two windows whose handlers write down what reached them, in labels and in variables published
// under names through expose. Each constructor wires the handlers and the names, design() lays out
// the controls, and Form_Load sets values at load time. TestForm owns the SecondForm as a member:
// Command2 shows it after a question, and Form_Unload unloads it along with the main window. main
// only fills in a driver::Config, with a factory for TestForm, and hands control to driver::run.
class SecondForm : public Form {
 public:
  SecondForm() : Form("Form2") {
    // Command1 unloads the window while Command2 only hides it; loads counts the Form_Load runs,
    // so it tells a window loaded again from one merely shown again.
    Command1.Click = [this] { Unload(); };
    Command2.Click = [this] { Hide(); };
    expose("loads", loads);
  }
  TextBox Text1{*this, "Text1"};
  CommandButton Command1{*this, "Command1"};
  CommandButton Command2{*this, "Command2"};
  Var<int> loads;

  void design() override {
    Caption = "Second";
    Width = 3000;
    Height = 2000;
    Text1.setDesignRect(120, 120, 2000, 300);
    Text1.TabIndex = 1;
    Text1.Text = "design";
    Command1.setDesignRect(120, 600, 1000, 400);
    Command1.Caption = "Close";
    Command1.TabIndex = 0;
    Command2.setDesignRect(1200, 600, 1000, 400);
    Command2.Caption = "Hide";
    Command2.TabIndex = 2;
  }
  void Form_Load() override { loads = loads + 1; }
};

class TestForm : public Form {
 public:
  TestForm() : Form("Form1") {
    // i is captured by value, so each button's handlers keep their own index after the loop has
    // ended. The label reads index, button, shift: the left button pressed on Command1[2] without
    // a modifier gives "down 2 1 0".
    for (int i = 0; i < Command1.size(); ++i) {
      Command1[i].MouseDown = [this, i](int b, int s, float, float) {
        Label1.Caption = "down " + std::to_string(i) + " " + std::to_string(b) + " " + std::to_string(s);
      };
      Command1[i].MouseUp = [this, i](int b, int s, float, float) {
        Label1.Caption = "up " + std::to_string(i) + " " + std::to_string(b) + " " + std::to_string(s);
        // SND_ASYNC returns without waiting for the sound to finish, and SND_NODEFAULT keeps a
        // missing file silent instead of playing the system's default sound.
        sndPlaySound(AppPath() + "\\key" + std::to_string(i) + ".wav", SND_ASYNC | SND_NODEFAULT);
      };
    }
    Command2.MouseUp = [this](int, int, float, float) {
      if (MsgBox("Open the second window?", vbYesNo, "Test") == vbYes) second.Show();
    };
    // The key comes by reference, so what the handler leaves in k is what the box goes on with.
    // Each key is counted, also a discarded one: "xab" adds 3 to presses but enters only "Ab".
    Text1.KeyPress = [this](int& k) {
      presses = presses + 1;
      if (k == 'x') k = 0;    // discarded
      if (k == 'a') k = 'A';  // changed
    };
    Text1.KeyDown = [this](int k, int s) {
      lastKeyDown = k;
      lastShift = s;
    };
    Text1.KeyUp = [this](int k, int) { lastKeyUp = k; };
    Text1.Change = [this] { changes = changes + 1; };
    // The log is appended to, not overwritten, so it keeps the order of focus changes: entering
    // and leaving the box once adds "+Text1-Text1".
    Text1.GotFocus = [this] { focusLog = focusLog.get() + "+Text1"; };
    Text1.LostFocus = [this] { focusLog = focusLog.get() + "-Text1"; };
    // Adds to the same counter as Text1, so presses is the sum over both boxes.
    Text2.KeyPress = [this](int&) { presses = presses + 1; };
    Option1.Click = [this] { picked = "Option1"; };
    Option2.Click = [this] { picked = "Option2"; };
    // The third tick switches the timer off; at an Interval of 1000 ms that is about 3 s after it
    // started, and lastTick then keeps the time of that tick.
    Timer1.Tick = [this] {
      ticks = ticks + 1;
      lastTick = GeneralDate(Now());
      if (ticks == 3) Timer1.Enabled = false;
    };
    Label1.Click = [this] { Clipboard::SetText(Text1.Text); };
    // MCI needs the file opened before it can play it; no alias is given, so the path names it in
    // both commands.
    Label1.DblClick = [] {
      const std::string song = AppPath() + "\\tune.mp3";
      mciSendString("open " + song);
      mciSendString("play " + song);
    };
    Label2.Click = [] { Clipboard::Clear(); };
    // With CancelError set, a dismissed dialog arrives as an exception and not as a normal return,
    // so chosen can tell "cancelled" from a file name. It has to be set before ShowOpen.
    Picture1.Click = [this] {
      CommonDialog1.Filter = "Songs|*.mp3";
      CommonDialog1.CancelError = true;
      try {
        CommonDialog1.ShowOpen();
        chosen = CommonDialog1.FileName.get();
      } catch (const platform::CancelError&) {
        chosen = "cancelled";
      }
    };
    // Moves the caret behind the last character after each change, so text inserted next goes to
    // the end unless the selection is moved first.
    RichTextBox1.Change = [this] { RichTextBox1.SelStart = Len(RichTextBox1.Text); };
    // The menu opens on the press, not on the release, and for the right button only; the release
    // is written to Label1 for whichever button it was.
    RichTextBox1.MouseDown = [this](int b, int, float, float) {
      if (b == vbRightButton) PopupMenu(edit);
    };
    RichTextBox1.MouseUp = [this](int b, int, float, float) {
      Label1.Caption = "tape up " + std::to_string(b);
    };
    edit.name = "edit";
    edit.add("copy1", "Copy").Click = [this] {
      Clipboard::Clear();
      Clipboard::SetText(RichTextBox1.SelText());
    };
    // Puts the clipboard's text in place of the selection, the counterpart of copy1.
    edit.add("paste1", "Paste").Click = [this] { RichTextBox1.setSelText(Clipboard::GetText()); };
    edit.add("off", "Off").Enabled.setQuiet(false);
    registerMenu(&edit);

    expose("presses", presses);
    expose("lastKeyDown", lastKeyDown);
    expose("lastKeyUp", lastKeyUp);
    expose("lastShift", lastShift);
    expose("changes", changes);
    expose("focusLog", focusLog);
    expose("picked", picked);
    expose("ticks", ticks);
    expose("chosen", chosen);
    expose("resizes", resizes);
    expose("ratio", ratio);
    expose("never", never);
    expose("mixed", mixed);
    expose("word", word);
    expose("screenWidth", screenWidth);
    expose("lastTick", lastTick);
  }

  ControlArray<CommandButton> Command1{*this, "Command1", 3};
  CommandButton Command2{*this, "Command2"};
  TextBox Text1{*this, "Text1"};
  TextBox Text2{*this, "Text2"};
  OptionButton Option1{*this, "Option1"};
  OptionButton Option2{*this, "Option2"};
  Label Label1{*this, "Label1"};
  Label Label2{*this, "Label2"};
  Timer Timer1{*this, "Timer1"};
  PictureBox Picture1{*this, "Picture1"};
  RichTextBox RichTextBox1{*this, "RichTextBox1"};
  CommonDialog CommonDialog1{*this, "CommonDialog1"};
  Menu edit;
  // Held by value, so the second window's object exists as long as the main one, even while it is
  // not shown.
  SecondForm second;

  Var<int> presses, lastKeyDown, lastKeyUp, lastShift, changes, ticks, resizes;
  Var<std::string> focusLog, picked, chosen, word, lastTick;
  Var<float> screenWidth;
  Var<double> ratio;
  Var<int> never;
  Variant mixed;

  void design() override {
    Caption = "Driver test";
    Width = 9000;
    Height = 6000;
    // The buttons start at 120, 1120 and 2120 and are 900 wide, which leaves gaps of 100. Their
    // tab places are 10 to 12, so Command2 follows at 13; a fourth button would collide with it.
    for (int i = 0; i < Command1.size(); ++i) {
      Command1[i].setDesignRect(120 + 1000.0f * i, 2000, 900, 500);
      Command1[i].Caption = std::to_string(i);
      Command1[i].TabIndex = 10 + i;
    }
    Command2.Caption = "Open";
    Command2.TabIndex = 13;
    Text1.setDesignRect(120, 120, 4000, 400);
    Text1.TabIndex = 0;
    Text2.setDesignRect(120, 600, 4000, 400);
    Text2.TabIndex = 1;
    Text2.Locked = true;
    Text2.Text = "locked";
    Option1.TabIndex = 20;
    Option2.TabIndex = 21;
    Option1.Value = true;
    Timer1.Interval = 1000;
    Timer1.Enabled = true;
    RichTextBox1.TabIndex = 30;
  }

  void Form_Load() override {
    // A file that cannot be read gives "no greeting", so the label shows either outcome.
    Label2.Caption = ReadAllText(AppPath() + "\\greeting.txt").value_or("no greeting");
    ratio = 0.1;
    word = GetSetting("word", "none");
    screenWidth = Screen::Width();
    mixed = "text";
    Width = 9005;  // snapped to whole pixels: 9000, no change and no resize
    // This differs from the 6000 of design() by whole pixels, so unlike the width above it is a
    // real change of size.
    Height = 6300;
  }
  void Form_Resize() override { resizes = resizes + 1; }
  // A nonzero Cancel keeps the window open, so only the answer No stops the unload.
  void Form_QueryUnload(int& Cancel, int) override {
    if (MsgBox("Quit the test?", vbYesNo, "Test") == vbNo) Cancel = 1;
  }
  void Form_Unload(int&) override { second.Unload(); }
};

}  // namespace

int main(int argc, char** argv) {
  driver::Config config;
  config.program = "orvelcalc_drive_test";
  config.dataDir = DRIVE_TEST_DATA;
  // Builds the window without loading or showing it; the driver does that when a scenario starts
  // the program.
  config.makeMain = [] { return std::make_unique<TestForm>(); };
  return driver::run(argc, argv, config);
}
