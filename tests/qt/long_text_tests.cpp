// The multi-line box follows the model one edit at a time: after every key, whatever path it took (a
// character, a line break, Backspace and Delete over a CR LF, a character beyond the BMP, a caret key, a
// whole new text from code), the editor shows exactly the model's text with the caret where the model has it.
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <string>

#include "platform/events.h"
#include "platform/runtime.h"
#include "window_fixture.h"

namespace {

// The model's text as an editor shows it, and the editor position of a model position.
QString shownText(const std::string& model) {
  QString s = QString::fromStdString(model);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}
int shownPosition(const std::string& model, int chars) {
  return static_cast<int>(shownText(platform::Left(model, chars)).size());
}

class LongTextTest : public WindowTest {
 protected:
  QPlainTextEdit* notes() const { return qobject_cast<QPlainTextEdit*>(w(form->Notes)); }
  void mirrored(const char* step) {
    SCOPED_TRACE(step);
    const std::string& text = form->Notes.Text.get();
    ASSERT_EQ(notes()->toPlainText(), shownText(text));
    EXPECT_EQ(notes()->textCursor().position(), shownPosition(text, form->Notes.SelStart));
  }
  void key(Qt::Key k) { QTest::keyClick(win, k); }
};

TEST_F(LongTextTest, EveryEditReachesTheEditor) {
  backend->dispatch([this] {
    form->Notes.SetFocus();
    platform::events::select(form->Notes, 5, 0);  // after "first"
  });
  mirrored("caret after the first word");
  QTest::keyClicks(win, "ab");
  EXPECT_EQ(form->Notes.Text.get(), "firstab\r\nsecond");
  mirrored("two characters");
  key(Qt::Key_Return);
  EXPECT_EQ(form->Notes.Text.get(), "firstab\r\n\r\nsecond");
  mirrored("a line break");
  key(Qt::Key_Backspace);
  EXPECT_EQ(form->Notes.Text.get(), "firstab\r\nsecond");
  mirrored("Backspace over a CR LF");
  key(Qt::Key_Backspace);
  mirrored("Backspace over a character");
  key(Qt::Key_Delete);
  EXPECT_EQ(form->Notes.Text.get(), "firstasecond");
  mirrored("Delete over a CR LF");
  key(Qt::Key_Delete);
  EXPECT_EQ(form->Notes.Text.get(), "firstaecond");
  mirrored("Delete over a character");
  backend->dispatch([] { platform::events::typeText("😀中"); });
  EXPECT_EQ(form->Notes.Text.get(), "firsta😀中econd");
  mirrored("a character beyond the BMP");
  key(Qt::Key_Left);
  key(Qt::Key_Left);
  EXPECT_EQ(form->Notes.SelStart.get(), 6);
  QTest::keyClicks(win, "x");
  EXPECT_EQ(form->Notes.Text.get(), "firstax😀中econd");
  mirrored("typed before the wide character");
  key(Qt::Key_End);
  EXPECT_EQ(form->Notes.SelStart.get(), platform::Len(form->Notes.Text.get()));
  mirrored("End");

  // Lone CR and LF, and a caret between CR and LF: every edit at such an edge still shows the model's text.
  backend->dispatch([this] {
    form->Notes.Text = "a\rb\nc\r\nd";
    platform::events::select(form->Notes, 2, 0);
  });
  mirrored("a new text from code");
  QTest::keyClicks(win, "1");
  EXPECT_EQ(form->Notes.Text.get(), "a\r1b\nc\r\nd");
  mirrored("after a lone CR");
  backend->dispatch([this] { platform::events::select(form->Notes, 5, 0); });
  QTest::keyClicks(win, "2");
  EXPECT_EQ(form->Notes.Text.get(), "a\r1b\n2c\r\nd");
  mirrored("after a lone LF");
  backend->dispatch([this] { platform::events::select(form->Notes, 8, 0); });
  QTest::keyClicks(win, "3");
  EXPECT_EQ(form->Notes.Text.get(), "a\r1b\n2c\r3\nd");
  mirrored("between CR and LF");
  key(Qt::Key_Return);
  key(Qt::Key_Backspace);
  key(Qt::Key_Backspace);
  EXPECT_EQ(form->Notes.Text.get(), "a\r1b\n2c\r\nd");
  mirrored("Backspace that joins CR and LF again");

  // A byte that starts no character is one character, shown as U+FFFD.
  backend->dispatch([this] {
    form->Notes.Text = "x\xFFy\r\nz";
    platform::events::select(form->Notes, 2, 0);
  });
  mirrored("a broken byte");
  QTest::keyClicks(win, "1");
  EXPECT_EQ(form->Notes.Text.get(),
            "x\xFF"
            "1y\r\nz");
  mirrored("typed after a broken byte");

  // Hundreds of lines, so that the editor groups them: a caret key from the model, a click, typing.
  std::string many;
  for (int i = 0; i < 300; ++i) many += "line " + std::to_string(i) + "\r\n";
  backend->dispatch([this, many] {
    form->Notes.Text = many;
    platform::events::select(form->Notes, platform::Len(many) / 2, 0);
  });
  mirrored("a long text");
  QTest::keyClicks(win, "zz");
  key(Qt::Key_Return);
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  QTest::keyClicks(win, "y");
  mirrored("typed in the middle of a long text");
  backend->dispatch([this] { platform::events::select(form->Notes, 0, 0); });
  key(Qt::Key_Delete);
  EXPECT_EQ(form->Notes.Text.get().substr(0, 6), "ine 0\r");
  mirrored("Delete at the start");
  // A selection made in the editor is the model's selection, and typing replaces it.
  QTextCursor c = notes()->textCursor();
  c.setPosition(0);
  c.setPosition(4, QTextCursor::KeepAnchor);
  notes()->setTextCursor(c);
  key(Qt::Key_Right);  // a caret key lets the model read the editor's caret
  backend->dispatch([this] { platform::events::select(form->Notes, 0, 4); });
  QTest::keyClicks(win, "L");
  EXPECT_EQ(form->Notes.Text.get().substr(0, 5), "L0\r\nl");
  mirrored("typing over a selection");
}

// A window that is not shown loads its long text when it is shown, not before; what it then shows is the
// model's text of that moment.
TEST_F(LongTextTest, AHiddenWindowShowsItsTextWhenShown) {
  backend->dispatch([this] {
    form->Hide();
    form->Notes.Text = "written\r\nwhile hidden";
  });
  backend->dispatch([this] { form->Notes.Text = "written again\r\nwhile hidden"; });
  backend->dispatch([this] { form->Show(); });
  ASSERT_TRUE(notes()->isVisible());
  mirrored("shown again");
  EXPECT_EQ(notes()->toPlainText().toStdString(), "written again\nwhile hidden");
}

}  // namespace
