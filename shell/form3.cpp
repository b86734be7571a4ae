#include "shell/form3.h"

#include "shell/form1.h"

Form3::Form3(Form1& main) : platform::Form("Form3"), main_(main) {
  Command1.Click = [this] { Command1_Click(); };
  Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
}

void Form3::design() {}
void Form3::Form_Load() {}
void Form3::Form_QueryUnload(int&, int) {}
void Form3::Form_Unload(int&) {}
void Form3::Command1_Click() {}
void Form3::Text1_KeyPress(int&) {}
