#include "shell/form2.h"

Form2::Form2() : platform::Form("Form2") {
  Command1[0].Click = [this] { Command1_Click(0); };
  Command1[1].Click = [this] { Command1_Click(1); };
  Text1.MouseDown = [this](int b, int s, float x, float y) { Text1_MouseDown(b, s, x, y); };
}

void Form2::design() {}
void Form2::Form_Load() {}
void Form2::Form_Resize() {}
void Form2::Form_Unload(int&) {}
void Form2::Command1_Click(int) {}
void Form2::Text1_MouseDown(int, int, float, float) {}
