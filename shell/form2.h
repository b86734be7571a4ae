#pragma once
// The instructions window: the instructions text from coclus.txt, which the user can unlock, edit and
// save, and the spoken instructions.
#include "platform/model.h"

class Form2 : public platform::Form {
 public:
  Form2();

  platform::TextBox Text1{*this, "Text1"};                                         // the instructions
  platform::ControlArray<platform::CommandButton> Command1{*this, "Command1", 2};  // 0 Edit, 1 Save

  void design() override;
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;
  void Command1_Click(int Index);
  void Text1_MouseDown(int Button, int Shift, float X, float Y);
};
