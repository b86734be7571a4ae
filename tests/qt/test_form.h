#pragma once
// A small window that only the window tests build: one control of each kind, every event written to a log.
#include <string>
#include <vector>

#include "platform/model.h"

class TestForm : public platform::Form {
 public:
  explicit TestForm(const std::string& name = "TestForm");

  platform::ControlArray<platform::CommandButton> Key{*this, "Key", 2};  // mouse down/up logged
  platform::CommandButton Ask{*this, "Ask"};  // its mouse-up asks a Yes/No question
  platform::CommandButton Go{*this, "Go"};    // has a click handler
  platform::TextBox Box{*this, "Box"};        // locked; its key events are logged
  platform::TextBox Edit{*this, "Edit"};      // unlocked
  platform::TextBox Notes{*this, "Notes"};    // multi-line, unlocked
  platform::RichTextBox Tape{*this, "Tape"};  // one line, right button opens the menu
  platform::Label Lbl{*this, "Lbl"};
  platform::OptionButton Opt1{*this, "Opt1"};
  platform::OptionButton Opt2{*this, "Opt2"};
  platform::PictureBox Pic{*this, "Pic"};
  platform::Timer Tmr{*this, "Tmr"};
  platform::Menu pop;

  std::vector<std::string> log;
  std::string lastAnswer;
  bool cancelClose = false;
  bool logFocus = false;  // got-focus and lost-focus lines
  int resizes = 0;
  // Key press handler: codes to discard (set to 0).
  std::vector<int> discard;

  void design() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void Form_Resize() override;

  // The log lines since the last call, and the log cleared.
  std::vector<std::string> take();
};
