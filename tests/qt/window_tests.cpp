// The Qt backend with a real window on the offscreen platform: mouse, keys, focus, colours, modal waits,
// menus, timers, clipboard, closing, pictures, and sound without an audio device.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>

#include "monitor.h"
#include "platform/events.h"
#include "platform/picture.h"
#include "platform/qt/qt_media.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "window_fixture.h"

using platform::RGB;

namespace {

// Where the tests leave their screenshots: the build folder of the tests.
std::string outPath(const std::string& name) {
  // Without the variable the pictures go to the current folder.
  const char* dir = std::getenv("ORVELCALC_QT_TEST_OUT");
  return (std::filesystem::path(dir ? dir : ".") / name).string();
}

// A key stroke as X delivers it: Qt key, modifiers, the X keycode, the keysym, and the typed text.
void sendKey(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers mods, quint32 scan,
             const QString& text, bool autoRepeat = false) {
  // The native keysym and the native modifiers go in as 0. sendEvent delivers the event straight
  // to the widget before it returns, so a test can read the log on its next line.
  QKeyEvent e(type, key, mods, scan, 0, 0, text, autoRepeat);
  QApplication::sendEvent(to, &e);
}

// Left, right and middle arrive as 1, 2 and 4. Shift counts 1, Control 2 and Alt 4, so Shift+Alt
// with the left button reads "1 5".
TEST_F(WindowTest, MouseButtonsArriveWithTheirNumbersAndShiftState) {
  QWidget* key = w(form->Key[0]);
  ASSERT_NE(key, nullptr);
  struct Case {
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
    int vb, shift;
  } cases[] = {{Qt::LeftButton, Qt::NoModifier, 1, 0},
               {Qt::RightButton, Qt::NoModifier, 2, 0},
               {Qt::MiddleButton, Qt::NoModifier, 4, 0},
               {Qt::MiddleButton, Qt::ControlModifier, 4, 2},
               {Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, 1, 5}};
  for (const Case& c : cases) {
    QTest::mousePress(key, c.button, c.mods, centre(form->Key[0]));
    QTest::mouseRelease(key, c.button, c.mods, centre(form->Key[0]));
    std::string args = std::to_string(c.vb) + " " + std::to_string(c.shift);
    // Lines of other controls, such as those about focus, are left out; the comparison is about
    // the two lines of this key and their order.
    Lines mouse;
    for (auto& l : log())
      if (l.find("Key(0)") != std::string::npos) mouse.push_back(l);
    EXPECT_EQ(mouse, (Lines{"down Key(0) " + args, "up Key(0) " + args})) << args;
  }
}

TEST_F(WindowTest, ButtonShowsItsColourExactlyAndFollowsTheModel) {
  QWidget* key = w(form->Key[0]);
  // grab paints the widget into a picture of its own, so the colours can be read whatever the
  // screen shows.
  QImage shot = key->grab().toImage();
  // Away from the caption and the 2-pixel bevel.
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(220, 40, 40));
  // The same distance from the opposite corner: on a key of 80 by 60 pixels this is (74, 54).
  EXPECT_EQ(shot.pixelColor(shot.width() - 6, shot.height() - 6), QColor(220, 40, 40));
  win->grab().save(QString::fromStdString(outPath("test_form.png")));

  // A handler recolours the key: the widget shows it once the handler has returned.
  form->Key[1].MouseDown = [this](int, int, float, float) { form->Key[1].BackColor = RGB(228, 226, 205); };
  QTest::mousePress(w(form->Key[1]), Qt::LeftButton, {}, centre(form->Key[1]));
  // Read between press and release: the new colour has to be there while the button is still held.
  EXPECT_EQ(w(form->Key[1])->grab().toImage().pixelColor(5, 5), QColor(228, 226, 205));
  QTest::mouseRelease(w(form->Key[1]), Qt::LeftButton, {}, centre(form->Key[1]));
}

TEST_F(WindowTest, ManyWritesInOneHandlerMoveTheWidgetOnce) {
  int moves = 0;
  // Counts the Move events that reach the key. Returning false lets them go on to the widget,
  // which would otherwise not see them.
  struct Counter : QObject {
    int* n;
    explicit Counter(int* c) : n(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Move) ++*n;
      return false;
    }
  } counter(&moves);
  QWidget* key = w(form->Key[1]);
  key->installEventFilter(&counter);
  // dispatch runs the code as an event handler would be run: the model takes the writes at once,
  // and the widgets are brought up to date when the code is done.
  backend->dispatch([this] {
    // i % 40 runs through 40 positions one pixel (15 twips) apart, so the writes do change the
    // value. The last one, i = 2999, leaves 39: 1650 + 585 = 2235 twips.
    for (int i = 0; i < 3000; ++i) form->Key[1].Left = static_cast<float>(1650 + (i % 40) * 15);
  });
  EXPECT_EQ(moves, 1);
  // 2235 / 15 = 149 pixels: the single move goes to the last value written.
  EXPECT_EQ(key->x(), qRound((1650 + 39 * 15) / 15.0));
  // The counter lives in this test's scope, the key until TearDown.
  key->removeEventFilter(&counter);
}

TEST_F(WindowTest, ClicksAndDoubleClicksOfLabelsAndPictures) {
  QWidget* lbl = w(form->Lbl);
  // A double click as the window system delivers it: press, release, double-click press, release.
  QTest::mousePress(lbl, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(lbl, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseDClick(lbl, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(lbl, Qt::LeftButton, {}, QPoint(5, 5));
  // The second press counts as a double click in place of a "down" and a second "click", while its
  // release still gives an "up". Within the first click the "up" comes before the "click".
  EXPECT_EQ(log(), (Lines{"down Lbl 1 0", "up Lbl 1 0", "click Lbl", "dblclick Lbl", "up Lbl 1 0"}));
  QWidget* pic = w(form->Pic);
  QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseDClick(pic, Qt::LeftButton, {}, QPoint(5, 5));
  // The picture box logs no "down" or "up" lines in this form, so its clicks stand alone.
  EXPECT_EQ(log(), (Lines{"click Pic", "dblclick Pic"}));
  // A right click is no click.
  QTest::mouseClick(lbl, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(log(), (Lines{"down Lbl 2 0", "up Lbl 2 0"}));
}

TEST_F(WindowTest, ButtonClickHandlerRunsForTheLeftButtonOnly) {
  QTest::mouseClick(w(form->Go), Qt::RightButton, {}, centre(form->Go));
  QTest::mouseClick(w(form->Go), Qt::MiddleButton, {}, centre(form->Go));
  // Reading the log also empties it, so each comparison covers just what happened since the one
  // before.
  EXPECT_EQ(log(), Lines{});
  QTest::mouseClick(w(form->Go), Qt::LeftButton, {}, centre(form->Go));
  EXPECT_EQ(log(), Lines{"click Go"});
  // Pressed on the key and released outside: no click.
  QTest::mousePress(w(form->Go), Qt::LeftButton, {}, centre(form->Go));
  // The position is relative to the key, so negative values lie above and to the left of it.
  QTest::mouseRelease(w(form->Go), Qt::LeftButton, {}, QPoint(-20, -20));
  EXPECT_EQ(log(), Lines{});
}

TEST_F(WindowTest, OptionIsSelectedBeforeItsClickAndLooksPressedIn) {
  auto* o1 = qobject_cast<QAbstractButton*>(w(form->Opt1));
  auto* o2 = qobject_cast<QAbstractButton*>(w(form->Opt2));
  // The casts give null for a missing widget or one of another type; the clicks below need both.
  ASSERT_TRUE(o1 && o2);
  QTest::mouseClick(o2, Qt::LeftButton, {}, o2->rect().center());
  // The two words are the states of Opt1 and Opt2 as the click handler saw them. "off on" means
  // that the selection had already moved to Opt2 when the handler ran.
  EXPECT_EQ(log(), Lines{"click Opt2 off on"});
  EXPECT_TRUE(o2->isChecked());
  EXPECT_FALSE(o1->isChecked());
  QTest::mouseClick(o1, Qt::LeftButton, {}, o1->rect().center());
  EXPECT_EQ(log(), Lines{"click Opt1 on off"});
  EXPECT_TRUE(o1->isChecked());
  EXPECT_FALSE(o2->isChecked());
  // The colour the model gives shows on the selected option as well.
  backend->dispatch([this] { form->Opt1.BackColor = RGB(255, 191, 0); });
  EXPECT_EQ(o1->grab().toImage().pixelColor(4, 4), QColor(255, 191, 0));
  EXPECT_EQ(o2->grab().toImage().pixelColor(4, 4), QColor(192, 255, 192));
}

TEST_F(WindowTest, MessageBoxFromMouseUpIsAnsweredAndTheHandlerGoesOn) {
  // Filled in while the box is open and compared after the click has returned, when the box is
  // gone.
  struct Seen {
    QString title, text;
    bool noIcon = false, yesDefault = false;
    int buttons = 0;
  } seen;
  // The answer has to be arranged before the click: the handler opens the box and waits in it, so
  // the mouseClick below does not return until the box is closed.
  whenModal<QMessageBox>([&seen](QMessageBox* mb) {
    seen.title = mb->windowTitle();
    seen.text = mb->text();
    seen.noIcon = mb->icon() == QMessageBox::NoIcon;
    seen.buttons = static_cast<int>(mb->buttons().size());
    // With "yes" as the default and "no" as the answer given here, the logged answer cannot come
    // from the default.
    seen.yesDefault = mb->defaultButton() == mb->button(QMessageBox::Yes);
    mb->button(QMessageBox::No)->click();
  });
  QTest::mouseClick(w(form->Ask), Qt::LeftButton, {}, centre(form->Ask));
  EXPECT_EQ(seen.title.toStdString(), "Question");
  EXPECT_EQ(seen.text.toStdString(), "Go on?\nSecond line");
  EXPECT_TRUE(seen.noIcon);
  EXPECT_EQ(seen.buttons, 2);
  EXPECT_TRUE(seen.yesDefault);
  EXPECT_EQ(log(), Lines{"answer no"});
  // The handler writes this caption after the box has returned, which shows that it went on from
  // where it was waiting.
  EXPECT_EQ(qobject_cast<QPushButton*>(w(form->Ask))->text().toStdString(), "Answered no");

  // Enter takes the default answer.
  whenModal<QMessageBox>([](QMessageBox* mb) { QTest::keyClick(mb, Qt::Key_Return); });
  QTest::mouseClick(w(form->Ask), Qt::LeftButton, {}, centre(form->Ask));
  EXPECT_EQ(log(), Lines{"answer yes"});
}

// Each row presses one button and expects its vb constant back. vbOKCancel comes twice, so that
// both of its answers are covered.
TEST_F(WindowTest, MessageBoxStylesAndAnswers) {
  struct Case {
    int style;
    QMessageBox::StandardButton press;
    int answer;
  } cases[] = {{platform::vbOKOnly, QMessageBox::Ok, platform::vbOK},
               {platform::vbOKCancel, QMessageBox::Cancel, platform::vbCancel},
               {platform::vbOKCancel, QMessageBox::Ok, platform::vbOK},
               {platform::vbYesNo, QMessageBox::Yes, platform::vbYes}};
  for (const Case& c : cases) {
    // Taking the row by reference is fine here: MsgBox returns in the same pass of the loop, after
    // the callback has run.
    whenModal<QMessageBox>([&c](QMessageBox* mb) { mb->button(c.press)->click(); });
    EXPECT_EQ(platform::MsgBox("p", c.style, "t"), c.answer);
  }
}

TEST_F(WindowTest, FileDialogTakesTheFilterAndReturnsThePathOrNothing) {
  QTemporaryDir tmp;
  QString song = QDir(tmp.path()).filePath("a.mp3");
  QFile f(song);
  // The file has to exist, though it may be empty: canonicalFilePath gives an empty string for a
  // missing file, and the comparison below would then mean nothing.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QStringList filters;
  // Captures by reference what the callback fills in; it runs inside fileOpenDialog, while these
  // variables are alive.
  whenModal<QFileDialog>([&](QFileDialog* d) {
    filters = d->nameFilters();
    // The user types the file's path and confirms.
    auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name) name->setText(song);
    // QFileDialog declares done() as protected, QDialog as public. Called through the base class
    // it still runs the dialog's own version.
    static_cast<QDialog*>(d)->done(QDialog::Accepted);
  });
  auto chosen = backend->fileOpenDialog("Songs|*.mp3;*.wav|All files|*.*");
  EXPECT_EQ(filters, (QStringList{"Songs (*.mp3 *.wav)", "All files (*.*)"}));
  ASSERT_TRUE(chosen.has_value());
  // Compared in canonical form, so that a temporary folder reached through a symbolic link does
  // not make equal files look different.
  EXPECT_EQ(QFileInfo(QString::fromStdString(*chosen)).canonicalFilePath(),
            QFileInfo(song).canonicalFilePath());
  whenModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->done(QDialog::Rejected); });
  // A cancelled dialog gives no value at all, which the caller can tell from a path.
  EXPECT_EQ(backend->fileOpenDialog("Songs|*.mp3"), std::nullopt);
}

// The toolkit's boxes speak the user's language (run once as it comes, once under a Chinese locale).
using UserLanguageTest = WindowTest;

// A button's text without its access key: "&Yes" and "是(&Y)" read "Yes" and "是".
QString plain(QString t) {
  // The bracketed form has to go first. With the bare "&" removed before it, "(Y)" would no longer
  // match and would stay in the text.
  t.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  t.remove(QChar('&'));
  return t.trimmed();
}

TEST_F(UserLanguageTest, MessageBoxButtonsAndTheFileDialogFollowTheLocale) {
  const bool chinese = QLocale::system().language() == QLocale::Chinese;
  // A run that sets the variable insists on its locale: "zh" needs a Chinese system locale,
  // another value one that is not. Without this check a locale that did not take effect would just
  // be tested as English.
  if (const char* want = std::getenv("ORVELCALC_TEST_LANGUAGE")) {
    ASSERT_EQ(chinese, std::string(want) == "zh") << QLocale::system().name().toStdString();
  }
  struct Case {
    int style;
    // Both buttons are read; the second one is then clicked to close the box.
    QMessageBox::StandardButton first, second;
    const char *english[2], *chineseTexts[2];
  } cases[] = {
      {platform::vbYesNo, QMessageBox::Yes, QMessageBox::No, {"Yes", "No"}, {"是", "否"}},
      {platform::vbOKCancel, QMessageBox::Ok, QMessageBox::Cancel, {"OK", "Cancel"}, {"确定", "取消"}}};
  for (const Case& c : cases) {
    QString shown[2];
    whenModal<QMessageBox>([&](QMessageBox* mb) {
      shown[0] = plain(mb->button(c.first)->text());
      shown[1] = plain(mb->button(c.second)->text());
      mb->button(c.second)->click();
    });
    platform::MsgBox("p", c.style, "t");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(shown[i].toStdString(), chinese ? c.chineseTexts[i] : c.english[i]);
  }

  // What the callback does not find stays empty, so a changed dialog shows up as a failed
  // comparison below and not as a crash.
  QString title, accept, reject, lookIn;
  whenModal<QFileDialog>([&](QFileDialog* d) {
    title = d->windowTitle();
    if (auto* box = d->findChild<QDialogButtonBox*>()) {
      if (auto* b = box->button(QDialogButtonBox::Open)) accept = plain(b->text());
      if (auto* b = box->button(QDialogButtonBox::Cancel)) reject = plain(b->text());
    }
    if (auto* l = d->findChild<QLabel*>(QStringLiteral("lookInLabel"))) lookIn = plain(l->text());
    static_cast<QDialog*>(d)->done(QDialog::Rejected);
  });
  // The path it returns does not matter here; the dialog is opened for its texts and then
  // rejected.
  backend->fileOpenDialog("Songs|*.mp3");
  EXPECT_EQ(title.toStdString(), chinese ? "打开" : "Open");
  EXPECT_EQ(accept.toStdString(), chinese ? "打开" : "Open");
  EXPECT_EQ(reject.toStdString(), chinese ? "取消" : "Cancel");
  EXPECT_EQ(lookIn.toStdString(), chinese ? "查找范围：" : "Look in:");
}

TEST_F(WindowTest, KeyStrokesReachTheFocusedBoxWithTheirCodes) {
  // The form must start with the focus in this box.
  ASSERT_TRUE(form->Box.hasFocus());
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    quint32 scan;
    QString text;
    // The log of press and release: the key code, the typed character, the key code again. Pad 3
    // gives 99, then 51 for the character "3", then 99. The number after a key code is the shift
    // state.
    Lines want;
  } cases[] = {
      {"7", Qt::Key_7, Qt::NoModifier, 16, "7", {"keydown 55 0", "keypress 55", "keyup 55 0"}},
      {"0", Qt::Key_0, Qt::NoModifier, 19, "0", {"keydown 48 0", "keypress 48", "keyup 48 0"}},
      {"pad 3", Qt::Key_3, Qt::KeypadModifier, 89, "3", {"keydown 99 0", "keypress 51", "keyup 99 0"}},
      {"pad +", Qt::Key_Plus, Qt::KeypadModifier, 86, "+", {"keydown 107 0", "keypress 43", "keyup 107 0"}},
      {"pad -", Qt::Key_Minus, Qt::KeypadModifier, 82, "-", {"keydown 109 0", "keypress 45", "keyup 109 0"}},
      {"pad *",
       Qt::Key_Asterisk,
       Qt::KeypadModifier,
       63,
       "*",
       {"keydown 106 0", "keypress 42", "keyup 106 0"}},
      {"pad /", Qt::Key_Slash, Qt::KeypadModifier, 106, "/", {"keydown 111 0", "keypress 47", "keyup 111 0"}},
      {"pad .", Qt::Key_Period, Qt::KeypadModifier, 91, ".", {"keydown 110 0", "keypress 46", "keyup 110 0"}},
      {"pad Enter",
       Qt::Key_Enter,
       Qt::KeypadModifier,
       104,
       "\r",
       {"keydown 13 0", "keypress 13", "keyup 13 0"}},
      {"=", Qt::Key_Equal, Qt::NoModifier, 21, "=", {"keydown 187 0", "keypress 61", "keyup 187 0"}},
      {"Shift+=", Qt::Key_Plus, Qt::ShiftModifier, 21, "+", {"keydown 187 1", "keypress 43", "keyup 187 1"}},
      {"Shift+6",
       Qt::Key_AsciiCircum,
       Qt::ShiftModifier,
       15,
       "^",
       {"keydown 54 1", "keypress 94", "keyup 54 1"}},
      {"Shift+8",
       Qt::Key_Asterisk,
       Qt::ShiftModifier,
       17,
       "*",
       {"keydown 56 1", "keypress 42", "keyup 56 1"}},
      {".", Qt::Key_Period, Qt::NoModifier, 60, ".", {"keydown 190 0", "keypress 46", "keyup 190 0"}},
      {"-", Qt::Key_Minus, Qt::NoModifier, 20, "-", {"keydown 189 0", "keypress 45", "keyup 189 0"}},
      {"/", Qt::Key_Slash, Qt::NoModifier, 61, "/", {"keydown 191 0", "keypress 47", "keyup 191 0"}},
      {"Enter", Qt::Key_Return, Qt::NoModifier, 36, "\r", {"keydown 13 0", "keypress 13", "keyup 13 0"}},
      {"Esc", Qt::Key_Escape, Qt::NoModifier, 9, "\x1b", {"keydown 27 0", "keypress 27", "keyup 27 0"}},
      {"space", Qt::Key_Space, Qt::NoModifier, 65, " ", {"keydown 32 0", "keypress 32", "keyup 32 0"}},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 22, "\b", {"keydown 8 0", "keypress 8", "keyup 8 0"}},
      {"Delete types nothing", Qt::Key_Delete, Qt::NoModifier, 119, "\x7f", {"keydown 46 0", "keyup 46 0"}},
  };
  QWidget* box = w(form->Box);
  for (const Case& c : cases) {
    sendKey(box, QEvent::KeyPress, c.key, c.mods, c.scan, c.text);
    // The release carries the same text as the press, yet no second "keypress" may follow from it.
    sendKey(box, QEvent::KeyRelease, c.key, c.mods, c.scan, c.text);
    EXPECT_EQ(log(), c.want) << c.what;
  }
  // Locked: the box never edits itself.
  EXPECT_EQ(form->Box.Text.get(), "0");
  EXPECT_EQ(qobject_cast<QLineEdit*>(box)->text().toStdString(), "0");
}

// X reports a held key as pairs of release and press marked as auto-repeat. The repeated release
// must be swallowed, or the program would think that the key was let go.
TEST_F(WindowTest, HeldKeyRepeatsDownAndPressButReleasesOnce) {
  QWidget* box = w(form->Box);
  sendKey(box, QEvent::KeyPress, Qt::Key_5, {}, 14, "5");
  sendKey(box, QEvent::KeyRelease, Qt::Key_5, {}, 14, "5", true);
  sendKey(box, QEvent::KeyPress, Qt::Key_5, {}, 14, "5", true);
  sendKey(box, QEvent::KeyRelease, Qt::Key_5, {}, 14, "5");
  // Four events in, five lines out: the repeated press gives "keydown" and "keypress" again, and
  // the one "keyup" comes from the last, real release.
  EXPECT_EQ(log(), (Lines{"keydown 53 0", "keypress 53", "keydown 53 0", "keypress 53", "keyup 53 0"}));
}

TEST_F(WindowTest, UnlockedBoxEditsThroughTheModel) {
  QTest::mouseClick(w(form->Edit), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(form->Edit.hasFocus());
  // The test form drops these characters on their way into the box, so of "abxc" the "abc"
  // remains. The widget must not put in the x by itself.
  form->discard = {'x'};
  // Sent to the window and not to the box: they have to reach the control that has the focus.
  QTest::keyClicks(win, "abxc");
  EXPECT_EQ(form->Edit.Text.get(), "abc");
  auto* edit = qobject_cast<QLineEdit*>(w(form->Edit));
  EXPECT_EQ(edit->text().toStdString(), "abc");
  QTest::keyClick(win, Qt::Key_Backspace);
  EXPECT_EQ(form->Edit.Text.get(), "ab");
  // The caret keys move the caret, the model hears of it, and typing goes in there.
  QTest::keyClick(win, Qt::Key_Home);
  // The widget moved the caret, and the model must know it before the next key, since typed text
  // is put in at the model's position.
  EXPECT_EQ(form->Edit.SelStart.get(), 0);
  QTest::keyClicks(win, "z");
  EXPECT_EQ(form->Edit.Text.get(), "zab");
  EXPECT_EQ(edit->text().toStdString(), "zab");
  // After the "z" the caret is at 1, between "z" and "ab", so Delete takes the "a" and leaves
  // "zb".
  QTest::keyClick(win, Qt::Key_Delete);
  EXPECT_EQ(form->Edit.Text.get(), "zb");
  EXPECT_EQ(edit->text().toStdString(), "zb");
  // Selecting with the mouse is the user's selection in the model too.
  edit->setFocus();
  // A double click selects the word under it, here the whole text: start 0, length 2.
  QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
  EXPECT_EQ(form->Edit.SelStart.get(), 0);
  EXPECT_EQ(form->Edit.SelLength.get(), 2);
  // The middle button pastes nothing.
  platform::Clipboard::SetText("pasted");
  // On X a middle click in a text field commonly pastes; here the text has to stay as it is.
  QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(5, 5));
  EXPECT_EQ(form->Edit.Text.get(), "zb");
}

TEST_F(WindowTest, ShowsTheModelsTexts) {
  auto* notes = qobject_cast<QPlainTextEdit*>(w(form->Notes));
  ASSERT_NE(notes, nullptr);
  // A multi-line box shows the model's line break as one "\n", however the model stores it.
  EXPECT_EQ(notes->toPlainText().toStdString(), "first\nsecond");
  EXPECT_EQ(notes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  auto* tape = qobject_cast<QLineEdit*>(w(form->Tape));
  ASSERT_NE(tape, nullptr);
  EXPECT_EQ(tape->text().toStdString(), "5+3=8");
  EXPECT_TRUE(qobject_cast<QLineEdit*>(w(form->Box))->isReadOnly());
  EXPECT_FALSE(qobject_cast<QLineEdit*>(w(form->Edit))->isReadOnly());
  // Several properties of several controls change in one run; the widgets are looked at after it,
  // when they have caught up.
  backend->dispatch([this] {
    form->Tape.Text = "1+2=3";
    form->Tape.SelStart = 2;
    form->Tape.SelLength = 3;
    form->Lbl.Caption = "新";
    form->Box.Visible = false;
    form->Edit.Enabled = false;
  });
  EXPECT_EQ(tape->text().toStdString(), "1+2=3");
  EXPECT_EQ(tape->selectionStart(), 2);
  // Counted from 0, position 2 of "1+2=3" is the second digit, and three characters from there are
  // "2=3".
  EXPECT_EQ(tape->selectedText().toStdString(), "2=3");
  EXPECT_EQ(qobject_cast<QLabel*>(w(form->Lbl))->text().toStdString(), "新");
  EXPECT_FALSE(w(form->Box)->isVisible());
  EXPECT_FALSE(w(form->Edit)->isEnabled());
  // Sizes in twips, at the screen's pixels per inch.
  EXPECT_EQ(backend->twipsPerPixelX(), 15.0f);
  EXPECT_EQ(w(form->Key[0])->geometry(), QRect(20, 20, 80, 60));
  EXPECT_EQ(win->size(), QSize(600, 400));
  // The screen has to be 1366 by 768 pixels for this test, which is 20490 by 11520 twips.
  EXPECT_EQ(platform::Screen::Width(), 1366 * 15.0f);
  EXPECT_EQ(platform::Screen::Height(), 768 * 15.0f);
  // Fonts keep their point size and weight.
  QFont f = w(form->Key[0])->font();
  EXPECT_DOUBLE_EQ(f.pointSizeF(), 18);
  EXPECT_TRUE(f.bold());
}

// Caret positions count the model's characters: a CR LF of a multi-line box is two of them and one line
// break on the screen, a character beyond U+FFFF one of them and two UTF-16 units, a broken byte one.
TEST_F(WindowTest, CaretPositionsCountTheModelsCharacters) {
  // One row sets a text and a selection in the model and names the ends that the widget must show.
  // With a length of 0 both ends are the caret.
  struct Case {
    bool multi;
    std::string text;
    int start, length;         // in the model
    int shownStart, shownEnd;  // in the widget
  };
  // Traced for "a\r\n😀b" with start 3 and length 1: a, CR and LF are three characters in the model
  // but two positions on the screen, so the selection starts at 2; the emoji takes two UTF-16
  // units, so it ends at 4. In the one-line box CR and LF stay two positions, and start 3 is shown
  // as 3.
  const Case cases[] = {
      {false, "a😀b", 1, 1, 1, 3},
      {false,
       "a😀\xff"
       "b",
       2, 1, 3, 4},
      {false, "a\r\nb", 3, 0, 3, 3},  // a one-line box keeps CR and LF as they are
      {true, "a\r\n😀b", 3, 1, 2, 4},
      {true, "a\r\n😀b", 2, 0, 2, 2},  // between CR and LF is after the line break
      {true, "a\r\nb", 1, 2, 1, 2},
      {true, "a\rb", 1, 1, 1, 2},  // a lone CR breaks the line too
  };
  auto* line = qobject_cast<QLineEdit*>(w(form->Tape));
  auto* multi = qobject_cast<QPlainTextEdit*>(w(form->Notes));
  ASSERT_TRUE(line && multi);
  for (const Case& c : cases) {
    // The cast gives both branches the type TextBox, so the reference names the form's own box and
    // not a copy.
    platform::TextBox& box = c.multi ? static_cast<platform::TextBox&>(form->Notes) : form->Tape;
    backend->dispatch([&] {
      box.Text = c.text;
      box.SelStart = c.start;
      box.SelLength = c.length;
    });
    int start = 0, end = 0;
    if (c.multi) {
      start = multi->textCursor().selectionStart();
      end = multi->textCursor().selectionEnd();
    } else {
      // QLineEdit reports -1 as the start of a selection when there is none; the caret position
      // stands in for it, and the length is then 0.
      start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
      end = start + line->selectionLength();
    }
    EXPECT_EQ(start, c.shownStart) << testing::PrintToString(c.text);
    EXPECT_EQ(end, c.shownEnd) << testing::PrintToString(c.text);
  }
  // And back: the caret keys move over whole characters and line breaks, and the model counts them.
  backend->dispatch([this] {
    form->Notes.Text = "a\r\n😀b";
    form->Notes.SetFocus();
    form->Notes.SelStart = 0;
  });
  std::vector<int> carets;
  for (int i = 0; i < 4; ++i) {
    // One step per character of the model or line break: past "a" to 1, past CR LF to 3, past the
    // emoji to 4, past "b" to 5. Position 2, between CR and LF, is never a stop.
    QTest::keyClick(win, Qt::Key_Right);
    carets.push_back(form->Notes.SelStart.get());
  }
  EXPECT_EQ(carets, (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(WindowTest, FocusMovesWithTabClicksAndCode) {
  ASSERT_TRUE(form->Box.hasFocus());
  // The form logs focus changes from here on; the other tests leave this off, so their logs have
  // no such lines.
  form->logFocus = true;
  EXPECT_EQ(QApplication::focusWidget(), w(form->Box));
  // The model and Qt keep a focus each, and both are checked: the model's hasFocus and the widget
  // that would get the next key.
  QTest::keyClick(win, Qt::Key_Tab);
  EXPECT_TRUE(form->Key[0].hasFocus());
  EXPECT_EQ(log(), Lines{"lostfocus Box"});
  EXPECT_EQ(QApplication::focusWidget(), w(form->Key[0]));
  QTest::keyClick(win, Qt::Key_Backtab);
  EXPECT_TRUE(form->Box.hasFocus());
  EXPECT_EQ(log(), Lines{"gotfocus Box"});
  // Code moves the real focus.
  backend->dispatch([this] { form->Edit.SetFocus(); });
  EXPECT_EQ(QApplication::focusWidget(), w(form->Edit));
  EXPECT_EQ(log(), (Lines{"lostfocus Box", "gotfocus Edit"}));
  // A click on a key gives it the focus; Space on it does not click a key that has no click handler,
  // and clicks one that has.
  QTest::mouseClick(w(form->Go), Qt::LeftButton, {}, centre(form->Go));
  EXPECT_TRUE(form->Go.hasFocus());
  EXPECT_EQ(log(), Lines{"click Go"});
  QTest::keyClick(win, Qt::Key_Space);
  EXPECT_EQ(log(), Lines{"click Go"});
  QTest::mouseClick(w(form->Key[1]), Qt::LeftButton, {}, centre(form->Key[1]));
  // Drops what the click itself logged, so that the empty log below speaks of the Space key alone.
  log();
  QTest::keyClick(win, Qt::Key_Space);
  EXPECT_EQ(log(), Lines{});
  // Space on an option selects it.
  backend->dispatch([this] { form->Opt2.SetFocus(); });
  QTest::keyClick(win, Qt::Key_Space);
  EXPECT_EQ(log(), Lines{"click Opt2 off on"});
}

TEST_F(WindowTest, PopupMenuOpensWithDisabledItemAndRunsTheChosenOne) {
  bool twoDisabled = false, sawMenu = false;
  // Set up before the mouse press, because the menu waits for its answer inside the event that
  // opens it. The timer fires in that wait.
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // With no menu open sawMenu stays false, and the test fails on it below.
    if (!menu) return;
    sawMenu = true;
    auto actions = menu->actions();
    // The size is checked before the entries are used. With another number of entries twoDisabled
    // stays false and is reported, while the Return below is still sent to the menu.
    if (actions.size() == 3) {
      twoDisabled = !actions[1]->isEnabled() && actions[0]->isEnabled() && actions[2]->isEnabled();
      // Makes the third entry the current one, so that Return runs it and not the first.
      menu->setActiveAction(actions[2]);
    }
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QTest::mousePress(w(form->Tape), Qt::RightButton, {}, QPoint(5, 5));
  QTest::mouseRelease(w(form->Tape), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_TRUE(sawMenu);
  EXPECT_TRUE(twoDisabled);
  // The chosen entry's line comes before "popup closed". No "up" line is expected, although a
  // release is sent.
  EXPECT_EQ(log(), (Lines{"down Tape 2 0", "menu three", "popup closed"}));
}

TEST_F(WindowTest, TimerTicksOnlyWhileEnabled) {
  // The timer starts disabled: a stretch of time without a line shows that it does not run by
  // itself.
  QTest::qWait(150);
  EXPECT_EQ(log(), Lines{});
  backend->dispatch([this] { form->Tmr.Enabled = true; });
  Lines ticks;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Reading the log empties it, and the condition is asked again and again, so the lines are
        // collected here. Two of them are needed to show that the timer repeats.
        for (auto& l : log()) ticks.push_back(l);
        return ticks.size() >= 2;
      },
      10000))
      << ticks.size() << " ticks";
  backend->dispatch([this] { form->Tmr.Enabled = false; });
  // Ticks logged before the timer went off are not the question; none may come after.
  log();
  QTest::qWait(150);
  EXPECT_EQ(log(), Lines{});
}

TEST_F(WindowTest, ClipboardText) {
  platform::Clipboard::SetText("12.5");
  EXPECT_EQ(platform::Clipboard::GetText(), "12.5");
  EXPECT_EQ(backend->clipboardText(), std::optional<std::string>("12.5"));
  platform::Clipboard::Clear();
  // The backend tells an empty clipboard from an empty text by giving no value, while GetText
  // turns that into "".
  EXPECT_EQ(backend->clipboardText(), std::nullopt);
  EXPECT_EQ(platform::Clipboard::GetText(), "");
}

TEST_F(WindowTest, UserSettingsComeFromTheSettingsFile) {
  QTemporaryDir tmp;
  // Kept to be put back at the end; the variable belongs to the whole process and not to this
  // test.
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", tmp.path().toLocal8Bit());
  // Points Qt at the temporary folder for settings objects made from now on, so the test neither
  // reads nor writes the user's own file.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp.path());
  // Nothing is stored yet, so the default given as the second argument comes back.
  EXPECT_EQ(platform::GetSetting("keySoundPassword", "wisp"), "wisp");
  {
    // The block matters: QSettings writes its changes to the file at the latest when it is
    // destroyed, which happens before the next read.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "orvelcalc", QCoreApplication::applicationName());
    s.setValue("keySoundPassword", "secret words");
  }
  EXPECT_EQ(platform::GetSetting("keySoundPassword", "wisp"), "secret words");
  const QString file = tmp.path() + "/orvelcalc/" + QCoreApplication::applicationName() + ".ini";
  EXPECT_TRUE(QFileInfo::exists(file));
  // Written by hand: the value as it stands, commas and all; an empty one gives the default.
  for (const auto& [line, value] : {std::pair<const char*, const char*>{"keySoundPassword=a, b\n", "a, b"},
                                    {"keySoundPassword=\n", "wisp"}}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(line);
    // Closed before the read, so that the line is in the file and not still in a buffer.
    f.close();
    EXPECT_EQ(platform::GetSetting("keySoundPassword", "wisp"), value);
  }
  // A null value means that the variable was not set, an empty one that it was set to nothing; the
  // two are put back differently.
  if (oldConfig.isNull()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", oldConfig);
  }
}

TEST_F(WindowTest, CloseBoxAsksTheModel) {
  // The form refuses to close: the model is asked, and nothing else may happen. Form, window and
  // visibility are checked one by one.
  form->cancelClose = true;
  win->close();
  QApplication::processEvents();
  EXPECT_EQ(log(), Lines{"queryunload"});
  EXPECT_TRUE(form->loaded());
  EXPECT_EQ(backend->window(*form), win);
  EXPECT_TRUE(win->isVisible());
  form->cancelClose = false;
  win->close();
  QApplication::processEvents();
  // The second attempt asks again from the start, and this time the unloading follows.
  EXPECT_EQ(log(), (Lines{"queryunload", "unload"}));
  EXPECT_FALSE(form->loaded());
  EXPECT_EQ(backend->window(*form), nullptr);
  // Set by the quit action that SetUp gives to the backend.
  EXPECT_TRUE(ended);  // the last window is gone
}

TEST_F(WindowTest, WindowLoadedAgainShowsItsDesign) {
  TestForm other("Other");  // loaded, so that the program goes on without the test form
  backend->dispatch([&other] { other.Load(); });
  backend->dispatch([this] {
    form->Key[0].Caption = "changed";
    form->Unload();
  });
  // Unloading takes the window away, while the form object lives on and can be shown again.
  EXPECT_EQ(backend->window(*form), nullptr);
  backend->dispatch([this] { form->Show(); });
  auto* again = backend->window(*form);
  // A new window has been made for the same form. From here on win names the old one and may only
  // be compared, not used.
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, win);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(again, 15000));
  // The caption is the one from the form's design again; "changed" went with the unloaded state.
  EXPECT_EQ(qobject_cast<QPushButton*>(w(form->Key[0]))->text().toStdString(), "7");
  EXPECT_EQ(w(form->Key[0])->grab().toImage().pixelColor(5, 5), QColor(220, 40, 40));
  EXPECT_FALSE(ended);
  // Unloaded while the backend is still there, before the local form goes out of scope.
  backend->dispatch([&other] { other.Unload(); });
}

TEST_F(WindowTest, UserResizeReachesTheModel) {
  // The handler may have run while the form was being shown, so the test counts from here.
  int before = form->resizes;
  // A size the window system reports, as a user's drag makes it: it comes through the native window.
  win->windowHandle()->resize(700, 450);
  // The new size arrives through the event loop, not inside the call above. 700 * 15 = 10500
  // twips, exact in a float, so it can be compared with ==.
  EXPECT_TRUE(QTest::qWaitFor([this] { return form->Width.get() == 700 * 15.0f; }, 10000));
  EXPECT_EQ(form->Width.get(), 700 * 15.0f);
  EXPECT_EQ(form->Height.get(), 450 * 15.0f);
  EXPECT_EQ(form->resizes, before + 1);  // both sides at once: one run of the handler
}

TEST_F(WindowTest, APositionTheProgramSetsIsHonoured) {
  backend->dispatch([this] {
    form->Left = 1500;
    form->Top = 750;
  });
  // 1500 / 15 = 100 and 750 / 15 = 50 pixels. The move may take a few rounds of the event loop, so
  // the test waits for it.
  EXPECT_TRUE(QTest::qWaitFor([this] { return win->pos() == QPoint(100, 50); }))
      << win->x() << "," << win->y();
}

TEST_F(WindowTest, BackgroundPictureAndStretchedPaint) {
  platform::Image red(20, 10, RGB(255, 0, 0));
  backend->dispatch([&] { form->setPicture(red); });
  QImage shot = win->grab().toImage();
  // The picture covers 20 by 10 pixels from the top left corner: (5, 5) lies inside it, (30, 5) to
  // the right of it on the form's grey.
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(30, 5), QColor(192, 192, 192));  // the picture is shown at its own size
  platform::Image blue(4, 4, RGB(0, 0, 255));
  backend->dispatch([&] {
    // 4 by 4 pixels stretched over the whole form. The point read below, (300, 390), is close to
    // the bottom edge of the 400 pixels, where an unstretched picture would not reach.
    form->canvas.PaintPicture(blue, 0, 0, form->ScaleWidth(), form->ScaleHeight());
    form->Refresh();
  });
  shot = win->grab().toImage();
  EXPECT_EQ(shot.pixelColor(300, 390), QColor(0, 0, 255));
  // A picture box's surface has the box's size in pixels.
  platform::Image green(2, 2, RGB(0, 200, 0));
  backend->dispatch([&] {
    form->Pic.AutoRedraw = true;
    form->Pic.canvas.PaintPicture(green, 0, 0, form->Pic.Width, form->Pic.Height);
    form->Pic.Refresh();
  });
  EXPECT_EQ(form->Pic.canvas.drawing().width(), 100);
  EXPECT_EQ(form->Pic.canvas.drawing().height(), 67);
  // Near the far corner of the surface of 100 by 67 pixels, so the stretching has to cover both
  // directions.
  EXPECT_EQ(w(form->Pic)->grab().toImage().pixelColor(90, 60), QColor(0, 200, 0));
  win->grab().save(QString::fromStdString(outPath("test_form_painted.png")));
}

// The normal state of a build machine: no audio device at all.
TEST_F(WindowTest, WithoutAudioDeviceSoundsReturnAtOnceAndKeysStillAnswer) {
  QTemporaryDir tmp;
  std::string wav = QDir(tmp.path()).filePath("k.wav").toStdString();
  ASSERT_TRUE(monitor::writeTone(wav, 22050, 1, 0.2, 800, 0.5));
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < 5; ++i) backend->playWave(wav);
  backend->playWave(QDir(tmp.path()).filePath("missing.wav").toStdString());
  backend->stopWave();
  EXPECT_LT(t.elapsed(), 2000);  // a hang would show here; the budget is generous on purpose
  // Opening and playing report success without a device, since the file is there. Failure is kept
  // for a name that was not opened and for a missing file.
  EXPECT_TRUE(backend->mediaOpen("song", wav));
  EXPECT_TRUE(backend->mediaPlay("song"));
  EXPECT_FALSE(backend->mediaPlay("not open"));
  EXPECT_FALSE(backend->mediaOpen("gone", QDir(tmp.path()).filePath("gone.mp3").toStdString()));
  QWidget* box = w(form->Box);
  sendKey(box, QEvent::KeyPress, Qt::Key_1, {}, 10, "1");
  sendKey(box, QEvent::KeyRelease, Qt::Key_1, {}, 10, "1");
  // The keys go through the usual path while the song is open, and they have to answer in full and
  // in order.
  EXPECT_EQ(log(), (Lines{"keydown 49 0", "keypress 49", "keyup 49 0"}));
  // Lets the event loop run for a while, so that the player is at work on the file when it is
  // closed.
  QTest::qWait(300);
  backend->mediaClose("song");
  // Closed: the player holds the file no more (its pipeline lets go of it in its own time).
  const std::string canonical = std::filesystem::canonical(wav).string();
  auto held = [&canonical] {
    // Each entry of this Linux folder is a link from an open descriptor of this process to its
    // file.
    for (auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      // A descriptor may be closed between the listing and this call. With the error code that
      // gives an empty path, which matches nothing; the other overload would throw.
      if (std::filesystem::read_symlink(e.path(), ec).string() == canonical) return true;
    }
    return false;
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return !held(); }, 10000)) << "the closed song's file is still open";
}

}  // namespace
