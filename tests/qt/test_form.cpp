/*
 * Builds one window whose event handlers append text lines to a shared log, so that a test can
 * drive the controls and compare what arrived, and in what order. The constructor fills the menu
 * and attaches the handlers, while design sets positions, captions, texts and tab order. Lines
 * pile up until take hands them over and empties the log. The flags and the discard list are read
 * when an event fires, so a test can change them between two events.
 */
#include "test_form.h"

#include <algorithm>

#include "platform/services.h"

using platform::FontSpec;
using platform::RGB;

TestForm::TestForm(const std::string& name) : platform::Form(name) {
  pop.name = "pop";
  pop.Caption.setQuiet("pop");
  pop.add("one", "One");
  pop.add("two", "Two");
  pop.add("three", "Three");
  registerMenu(&pop);
  for (auto* item : {pop.find("one"), pop.find("two"), pop.find("three")}) {
    // The handler keeps its own copy of the name, since the loop variable is gone by the time an
    // item is clicked.
    std::string n = item->name;
    item->Click = [this, n] { log.push_back("menu " + n); };
  }

  for (int i = 0; i < Key.size(); ++i) {
    // The index is captured by value, so each button logs its own: button 1 with shift 0 on Key[1]
    // gives "down Key(1) 1 0".
    Key[i].MouseDown = [this, i](int b, int s, float, float) {
      log.push_back("down Key(" + std::to_string(i) + ") " + std::to_string(b) + " " + std::to_string(s));
    };
    Key[i].MouseUp = [this, i](int b, int s, float, float) {
      log.push_back("up Key(" + std::to_string(i) + ") " + std::to_string(b) + " " + std::to_string(s));
    };
  }
  Ask.MouseUp = [this](int, int, float, float) {
    int r = platform::MsgBox("Go on?\r\nSecond line", platform::vbYesNo, "Question");
    lastAnswer = r == platform::vbYes ? "yes" : r == platform::vbNo ? "no" : "other";
    // Logged only once MsgBox has returned, so this line follows whatever was logged while the
    // question was up.
    log.push_back("answer " + lastAnswer);
    Ask.Caption = "Answered " + lastAnswer;
  };
  Go.Click = [this] { log.push_back("click Go"); };
  Box.KeyDown = [this](int k, int s) {
    log.push_back("keydown " + std::to_string(k) + " " + std::to_string(s));
  };
  Box.KeyPress = [this](int& k) {
    // The code is logged before it may be zeroed: with 55 in discard the log still says "keypress
    // 55", though k leaves as 0.
    log.push_back("keypress " + std::to_string(k));
    if (std::find(discard.begin(), discard.end(), k) != discard.end()) k = 0;
  };
  Box.KeyUp = [this](int k, int s) { log.push_back("keyup " + std::to_string(k) + " " + std::to_string(s)); };
  Box.GotFocus = [this] {
    if (logFocus) log.push_back("gotfocus Box");
  };
  Box.LostFocus = [this] {
    if (logFocus) log.push_back("lostfocus Box");
  };
  Edit.GotFocus = [this] {
    if (logFocus) log.push_back("gotfocus Edit");
  };
  // Obeys the same discard list as Box but logs no key press; accepted typing shows up through the
  // Change line.
  Edit.KeyPress = [this](int& k) {
    if (std::find(discard.begin(), discard.end(), k) != discard.end()) k = 0;
  };
  Edit.Change = [this] { log.push_back("change Edit " + Edit.Text.get()); };
  Tape.MouseDown = [this](int b, int s, float, float) {
    log.push_back("down Tape " + std::to_string(b) + " " + std::to_string(s));
    if (b == platform::vbRightButton) {
      // Nothing here enables the item again, so it stays disabled after the first right click.
      pop.find("two")->Enabled = false;
      PopupMenu(pop);
      log.push_back("popup closed");
    }
  };
  Lbl.Click = [this] { log.push_back("click Lbl"); };
  Lbl.DblClick = [this] { log.push_back("dblclick Lbl"); };
  Lbl.MouseDown = [this](int b, int s, float, float) {
    log.push_back("down Lbl " + std::to_string(b) + " " + std::to_string(s));
  };
  Lbl.MouseUp = [this](int b, int s, float, float) {
    log.push_back("up Lbl " + std::to_string(b) + " " + std::to_string(s));
  };
  // Logs both buttons' values as they stand inside the handler, Opt1 first in either handler:
  // "click Opt1 on off".
  Opt1.Click = [this] {
    log.push_back(std::string("click Opt1 ") + (Opt1.Value ? "on" : "off") + " " +
                  (Opt2.Value ? "on" : "off"));
  };
  Opt2.Click = [this] {
    log.push_back(std::string("click Opt2 ") + (Opt1.Value ? "on" : "off") + " " +
                  (Opt2.Value ? "on" : "off"));
  };
  Pic.Click = [this] { log.push_back("click Pic"); };
  Pic.DblClick = [this] { log.push_back("dblclick Pic"); };
  Tmr.Tick = [this] { log.push_back("tick"); };
}

void TestForm::design() {
  Caption = "Test form";
  BackColor = RGB(192, 192, 192);
  Left = 0;
  Top = 0;
  Width = 9000;
  Height = 6000;
  const FontSpec keyFont{"@GulimChe", 18, true, 0};
  Key[0].setDesignRect(300, 300, 1200, 900);
  Key[0].Caption = "7";
  Key[0].BackColor = RGB(220, 40, 40);
  Key[0].Font = keyFont;
  Key[0].TabIndex = 1;
  Key[1].setDesignRect(1650, 300, 1200, 900);
  Key[1].Caption = "+";
  Key[1].BackColor = RGB(255, 255, 192);
  Key[1].Font = keyFont;
  Key[1].TabIndex = 2;
  Ask.setDesignRect(3000, 300, 1800, 900);
  Ask.Caption = "Ask";
  Ask.TabIndex = 3;
  Go.setDesignRect(4950, 300, 1200, 900);
  Go.Caption = "Go";
  Go.TabIndex = 4;
  Box.setDesignRect(300, 1400, 4500, 600);
  Box.Text = "0";
  Box.Locked = true;
  Box.BackColor = RGB(158, 239, 158);
  Box.Font = FontSpec{"@GulimChe", 18, true, 0};
  Box.TabIndex = 0;
  Edit.setDesignRect(300, 2150, 4500, 450);
  Edit.Text = "";
  Edit.TabIndex = 5;
  Notes.setDesignRect(5100, 1400, 3600, 1800);
  Notes.MultiLine = true;
  Notes.VerticalScrollBar = true;
  // The long text tests count on this exact text: position 5 is the end of "first", just before
  // the CR LF.
  Notes.Text = "first\r\nsecond";
  Notes.TabIndex = 6;
  Tape.setDesignRect(300, 2750, 4500, 450);
  Tape.Text = "5+3=8";
  Tape.Font = FontSpec{"黑体", 14, true, 134};
  Tape.TabIndex = 7;
  Lbl.setDesignRect(300, 3400, 2000, 500);
  Lbl.Caption = "label";
  Lbl.Font = FontSpec{"宋体", 12, false, 134};
  Opt1.setDesignRect(2500, 3400, 1200, 500);
  Opt1.Caption = "Angle";
  Opt1.BackColor = RGB(192, 255, 192);
  Opt1.TabIndex = 8;
  Opt2.setDesignRect(3800, 3400, 1200, 500);
  Opt2.Caption = "Radian";
  Opt2.BackColor = RGB(192, 255, 192);
  Opt2.TabIndex = 9;
  Pic.setDesignRect(5100, 3400, 1500, 1000);
  Pic.BackColor = RGB(40, 40, 220);
  Pic.TabIndex = 10;
  Tmr.Interval = 50;
  // Starts disabled, so no "tick" lines mix into the log until a test enables it.
  Tmr.Enabled = false;
}

void TestForm::Form_QueryUnload(int& Cancel, int) {
  log.push_back("queryunload");
  // Cancel is written only to refuse the close; otherwise the caller's value stays.
  if (cancelClose) Cancel = 1;
}

void TestForm::Form_Unload(int&) {
  log.push_back("unload");
}

void TestForm::Form_Resize() {
  // Counted, not logged, so resizing never disturbs an expected list of log lines.
  ++resizes;
}

std::vector<std::string> TestForm::take() {
  std::vector<std::string> out;
  // Swapping with an empty vector returns the lines and clears the log in one step; a second call
  // with no event in between returns an empty list.
  out.swap(log);
  return out;
}
