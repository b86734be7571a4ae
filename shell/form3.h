#pragma once
// The key-sound dialog: the key-sound password switches the key sounds on, "stop" switches them off.
#include <string>

#include "platform/model.h"

class Form1;

class Form3 : public platform::Form {
 public:
  explicit Form3(Form1& main);

  platform::Label Label2{*this, "Label2"};              // prompt
  platform::Label Label1{*this, "Label1"};              // before the input box
  platform::TextBox Text1{*this, "Text1"};              // input box
  platform::CommandButton Command1{*this, "Command1"};  // Confirm

  void design() override;
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void Command1_Click();
  void Text1_KeyPress(int KeyAscii);

 private:
  Form1& main_;
};
