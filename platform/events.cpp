// The user's actions: the toolkit's own part first (focus, option selection, editing an unlocked box),
// then the control's handler.
#include "platform/events.h"

#include "platform/model.h"
#include "platform/runtime.h"
#include "platform/utf8.h"

namespace platform::events {

namespace {

// A control the user can reach: its window loaded and shown, the control visible and enabled.
bool reachable(const Control& c) {
  return c.form().loaded() && c.form().Visible && c.Visible && c.Enabled;
}

bool isTextKind(const Control& c) {
  return c.kind() == Kind::TextBox || c.kind() == Kind::RichTextBox;
}

// What an unlocked box does with a character its key-press handler kept.
void typeInto(TextBox& box, int code) {
  if (box.Locked || code <= 0 || !utf8::isScalar(static_cast<char32_t>(code))) return;
  if (code == 8) {
    if (box.SelLength == 0) {
      if (box.SelStart == 0) return;
      const int caret = box.SelStart;
      // A line break of a multi-line box goes as one.
      const int back = caret >= 2 && box.textAt(caret - 2, 2) == "\r\n" ? 2 : 1;
      box.SelStart = caret - back;
      box.SelLength = back;
    }
    box.setSelText("");
    return;
  }
  if (code == 13) {
    if (box.MultiLine) box.setSelText("\r\n");
    return;
  }
  // Other control characters are commands of the box (copy, paste, ...), not text.
  if (code < 32 || code == 127) return;
  box.setSelText(utf8::encode(static_cast<char32_t>(code)));
}

}  // namespace

void mouseDown(Control& c, int button, int shift, float x, float y) {
  if (!reachable(c)) return;
  // A text box takes the focus on any button; a key or an option on the left button.
  const bool takes = isTextKind(c) || (button == vbLeftButton &&
                                       (c.kind() == Kind::CommandButton || c.kind() == Kind::OptionButton));
  if (takes && c.canTakeFocus()) Forms::setFocused(&c);
  if (c.MouseDown) c.MouseDown(button, shift, x, y);
}

void mouseUp(Control& c, int button, int shift, float x, float y) {
  if (!reachable(c)) return;
  if (c.MouseUp) c.MouseUp(button, shift, x, y);
}

void click(Control& c) {
  if (!reachable(c)) return;
  if (c.kind() == Kind::OptionButton) static_cast<OptionButton&>(c).Value = true;
  if (c.Click) c.Click();
}

void dblClick(Control& c) {
  if (!reachable(c)) return;
  if (c.DblClick) c.DblClick();
}

void keyDown(int keyCode, int shift) {
  Control* c = Forms::focused();
  if (!c || !c->form().loaded()) return;
  if (c->KeyDown) c->KeyDown(keyCode, shift);
}

void keyPress(int keyAscii) {
  Control* c = Forms::focused();
  if (!c || !c->form().loaded()) return;
  int code = keyAscii;
  if (c->KeyPress) c->KeyPress(code);
  // The handler may have discarded the character (0) or unloaded the window.
  if (code != 0 && isTextKind(*c) && c->form().loaded()) typeInto(static_cast<TextBox&>(*c), code);
}

void keyUp(int keyCode, int shift) {
  Control* c = Forms::focused();
  if (!c || !c->form().loaded()) return;
  if (c->KeyUp) c->KeyUp(keyCode, shift);
}

// One key press per character; a byte that starts no character goes as its own value.
void typeText(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const utf8::Char ch = utf8::decode(text, at);
    keyPress(static_cast<int>(ch.code));
    at += ch.length;
  }
}

void edit(Control& c, const std::string& text) {
  if (!reachable(c) || !isTextKind(c)) return;
  auto& box = static_cast<TextBox&>(c);
  if (box.Locked) return;
  box.Text = text;
  box.SelStart = Len(text);
}

void select(Control& c, int start, int length) {
  if (!reachable(c) || !isTextKind(c)) return;
  auto& box = static_cast<TextBox&>(c);
  box.SelStart = start;
  box.SelLength = length;
}

void focus(Control& c) {
  if (c.canTakeFocus()) Forms::setFocused(&c);
}

void menuItem(MenuItem& item) {
  if (!item.Enabled || !item.Visible) return;
  if (item.Click) item.Click();
}

void tick(Timer& t) {
  // A timer with interval 0 is stopped, as in the toolkit, even while enabled.
  if (!t.form().loaded() || !t.Enabled || t.Interval <= 0) return;
  if (t.Tick) t.Tick();
}

void close(Form& f) {
  f.closeRequest(0);
}

}  // namespace platform::events
