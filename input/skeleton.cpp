/*
 * Gives Form1's key, display and reset handlers empty bodies, so that a program links with a key
 * pad that does nothing. Other input sources define many of the same members, so linking those
 * together with these breaks the one-definition rule.
 */
#include "shell/form1.h"

void Form1::Command1_MouseDown(int, int, int, float, float) {}
void Form1::Command2_MouseDown(int, int, int, float, float) {}
void Form1::Command3_MouseDown(int, int, int, float, float) {}
void Form1::Command1_MouseUp(int, int, int, float, float) {}
void Form1::Command2_MouseUp(int, int, int, float, float) {}
void Form1::Command3_MouseUp(int, int, int, float, float) {}
void Form1::Command4_MouseUp(int, int, int, float, float) {}
void Form1::Option1_Click() {}
void Form1::Option2_Click() {}
// False keeps callers out of their reset branch.
bool Form1::clockMarkerFound() { return false; }
void Form1::resetall() {}
// KeyAscii stays as it came, so events::keyPress goes on to type the character into an unlocked
// box.
void Form1::Text1_KeyPress(int&) {}
void Form1::Text1_KeyDown(int&, int) {}
void Form1::Text1_KeyUp(int&, int) {}
void Form1::Text2_KeyPress(int&) {}
void Form1::Text1_GotFocus() {}
void Form1::Text1_LostFocus() {}
void Form1::Text2_GotFocus() {}
void Form1::Text2_LostFocus() {}
void Form1::RichTextBox1_GotFocus() {}
void Form1::RichTextBox1_LostFocus() {}
void Form1::Text1_MouseDown(int, int, float, float) {}
void Form1::Text2_MouseDown(int, int, float, float) {}
void Form1::RichTextBox1_MouseDown(int, int, float, float) {}
void Form1::RichTextBox1_Change() {}
void Form1::rightButtonMenu(platform::Control&) {}
void Form1::designKeypad() {}
