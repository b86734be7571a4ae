#pragma once
// The user's actions, fed into the model by a backend (or the driver). Each runs the toolkit's own part
// (focus on a press, selecting an option, editing an unlocked box) and then the control's handlers.
#include <string>

namespace platform {

class Control;
class Form;
class Timer;
struct MenuItem;

namespace events {

void mouseDown(Control& c, int button, int shift, float x = 0, float y = 0);
void mouseUp(Control& c, int button, int shift, float x = 0, float y = 0);
void click(Control& c);  // an option is selected (the others cleared) before its Click
void dblClick(Control& c);
// To the focused control. keyPress edits an unlocked text box as the toolkit would (a character not
// discarded goes in at the caret; Backspace 8 removes the character before it).
void keyDown(int keyCode, int shift);
void keyPress(int keyAscii);
void keyUp(int keyCode, int shift);
void typeText(const std::string& text);                // one keyPress per character
void edit(Control& textBox, const std::string& text);  // the user replaced the whole text
void select(Control& c, int start, int length);
void focus(Control& c);  // the user moved the focus (a click, Tab)
void menuItem(MenuItem& item);
void tick(Timer& t);  // only when enabled
void close(Form& f);  // the close box

}  // namespace events
}  // namespace platform
