// The English edition's main window in a real window under a private Xvfb (run_xvfb.sh): xdotool types
// and clicks from outside as a user would, while the event loop runs on; the model, the widgets and the
// pixels on the screen show what came of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/model.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_keymap.h"
#include "platform/qt/qt_media.h"
#include "platform/qt/qt_program.h"
#include "platform/qt/qt_views.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "shell/form3.h"
#include "texts/texts.h"

namespace {

using platform::Colour;
using platform::RGB;

// X keycodes of the physical keys (US positions); Shift is the left Shift key.
constexpr int kShift = 50;
constexpr int kKey2 = 11, kKey3 = 12, kKey4 = 13, kKey5 = 14, kKey7 = 16;
constexpr int kEquals = 21, kEight = 17;  // Shift+= types "+", Shift+8 types "*"
constexpr int kSpace = 65, kReturn = 36, kBackspace = 22, kEscape = 9;

// X numbers the mouse buttons left 1, middle 2, right 3.
constexpr int kLeft = 1, kMiddle = 2, kRight = 3;

constexpr Colour kEntryPressed = RGB(228, 226, 205), kEntryReleased = RGB(205, 226, 228);
constexpr Colour kOperatorPressed = RGB(188, 213, 218), kOperatorReleased = RGB(218, 213, 188);
constexpr Colour kKeyHighlight = RGB(19, 191, 55);

QColor toQ(Colour c) {
  return QColor(c.r, c.g, c.b);
}

std::string name(QColor c) {
  if (!c.isValid()) return "(two colours)";
  return "RGB(" + std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue()) +
         ")";
}

struct Stroke {
  int keycode;
  bool shift = false;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* p = std::getenv("QT_QPA_PLATFORM");
    if (!p || std::strncmp(p, "xcb", 3) != 0) GTEST_SKIP() << "needs X: run through tests/qtcalc/run_xvfb.sh";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(drive_.isValid());
    platform::Forms::reset();
    backend_ = std::make_unique<platform::qt::QtBackend>();
    backend_->setQuitAction([this] { ended_ = true; });
    platform::SetBackend(backend_.get());
    platform::SetAppPath(ORVELCALC_DATA);
    platform::SetDriveRoot(drive_.path().toStdString());
    form = std::make_unique<Form1>();
    form->Show();
    backend_->sync();
    win_ = backend_->window(*form);
    ASSERT_NE(win_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win_, 15000));
    win_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win_, 15000));
  }
  void TearDown() override {
    form.reset();
    backend_.reset();
    platform::SetBackend(nullptr);
    platform::Forms::reset();
    platform::SetDriveRoot("");
    platform::SetAppPath("");
  }

  template <class P>
  static bool waitFor(P p, int ms = 15000) {
    return QTest::qWaitFor(p, ms);
  }

  // Runs xdotool as a child process; the event loop keeps running until it has exited.
  static bool xdo(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(5000)) {
      ADD_FAILURE() << "xdotool did not start";
      return false;
    }
    if (!waitFor([&p] { return p.state() == QProcess::NotRunning; }, 10000)) {
      p.kill();
      p.waitForFinished(1000);
      ADD_FAILURE() << "xdotool hung: " << args.join(' ').toStdString();
      return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      ADD_FAILURE() << "xdotool " << args.join(' ').toStdString()
                    << " failed: " << p.readAllStandardError().toStdString();
      return false;
    }
    return true;
  }

  // Key strokes by physical key, in real-user order (Shift down first, up last), a little apart so
  // that X never takes a release and the next press for an auto-repeat.
  static bool type(std::initializer_list<Stroke> strokes) {
    QStringList a;
    for (const Stroke& s : strokes) {
      if (s.shift) a << QStringLiteral("keydown") << QString::number(kShift);
      // xdotool reads a one-digit number as a key name ("9" is the 9 key): Esc goes by its name.
      QString k = s.keycode == kEscape ? QStringLiteral("Escape") : QString::number(s.keycode);
      a << QStringLiteral("keydown") << k << QStringLiteral("keyup") << k;
      if (s.shift) a << QStringLiteral("keyup") << QString::number(kShift);
      a << QStringLiteral("sleep") << QStringLiteral("0.03");
    }
    return xdo(a);
  }

  // Switches the X server's keyboard layout, as a user of that layout has it: setxkbmap's arguments,
  // separated by blanks ("de"; "-layout us,ru").
  static bool setLayout(const char* layout) {
    // Options add up: each switch starts from none.
    QStringList args{QStringLiteral("-option"), QString()};
    args << QString::fromLatin1(layout).split(QChar(' '));
    QProcess p;
    p.start(QStringLiteral("setxkbmap"), args);
    if (!p.waitForStarted(5000)) {
      ADD_FAILURE() << "setxkbmap did not start";
      return false;
    }
    if (!waitFor([&p] { return p.state() == QProcess::NotRunning; }, 10000)) {
      p.kill();
      p.waitForFinished(1000);
      ADD_FAILURE() << "setxkbmap hung";
      return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      ADD_FAILURE() << "setxkbmap " << layout << " failed: " << p.readAllStandardError().toStdString();
      return false;
    }
    return true;
  }

  QWidget* widget(const platform::Control& c) const { return backend_->widget(c); }

  QPoint centreOf(const platform::Control& c) const {
    QWidget* w = widget(c);
    return w->mapToGlobal(w->rect().center());
  }
  bool moveTo(const platform::Control& c) const {
    QPoint at = centreOf(c);
    return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
  }
  bool click(const platform::Control& c, int xbutton = kLeft) const {
    QPoint at = centreOf(c);
    return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QString::number(xbutton)});
  }

  // What a widget shows on the real screen (the X server's own pixels).
  static QImage onScreen(const QWidget* w) {
    QPoint tl = w->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(0, tl.x(), tl.y(), w->width(), w->height()).toImage();
  }
  // A key's face colour on the screen, read near two opposite corners, away from the caption and the
  // 2-pixel bevel; invalid when the two differ.
  QColor face(const platform::Control& c) const {
    QImage img = onScreen(widget(c));
    if (img.width() < 12 || img.height() < 12) return QColor();
    QColor a = img.pixelColor(5, 5), b = img.pixelColor(img.width() - 6, img.height() - 6);
    return a == b ? a : QColor();
  }
  // Waits until the screen shows the key in the colour; false (with what it showed) after the timeout.
  ::testing::AssertionResult faceBecomes(const platform::Control& c, Colour want) const {
    QColor last;
    if (waitFor([&] { return (last = face(c)) == toQ(want); }, 10000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << c.fullName() << " shows " << name(last) << " on the screen, not " << name(toQ(want));
  }

  // A box's text as its widget shows it.
  std::string shownText(const platform::Control& c) const {
    QWidget* w = widget(c);
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text().toStdString();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText().toStdString();
    return "(no text widget)";
  }

  bool focusOn(const platform::Control& c) const { return platform::Forms::focused() == &c; }

  // The clock line shows up with the first tick of Timer1; the first key after it resets.
  void awaitClockLine() {
    const std::string marker = texts().dayMarker;
    ASSERT_TRUE(waitFor([&] { return form->Text1.Text.get().find(marker) != std::string::npos; }))
        << "no clock line in Text1: " << form->Text1.Text.get();
    EXPECT_TRUE(waitFor([&] { return shownText(form->Text1).find(marker) != std::string::npos; }));
  }
  void expectReset() {
    EXPECT_TRUE(waitFor([this] { return form->Label1.Caption.get() == "CE"; })) << form->Label1.Caption.get();
    EXPECT_EQ(form->Text1.Text.get(), "");
    EXPECT_EQ(form->Text2.Text.get(), "");
    EXPECT_EQ(form->RichTextBox1.Text.get(), "");
    EXPECT_TRUE(focusOn(form->Text1));
  }

  // The whole window as the screen shows it, into the build folder.
  void screenshot(const char* file) {
    // Let the last repaint reach the server.
    QTest::qWait(150);
    QImage shot = onScreen(win_);
    EXPECT_TRUE(shot.save(QStringLiteral(QTCALC_OUT_DIR "/") + QLatin1String(file))) << file;
  }

  void sigtermUnloads(bool questionOpen);
  platform::qt::QtBackend& backend() { return *backend_; }
  bool programEnded() const { return ended_; }

  std::unique_ptr<Form1> form;

 private:
  QTemporaryDir drive_;
  std::unique_ptr<platform::qt::QtBackend> backend_;
  platform::qt::FormWindow* win_ = nullptr;
  bool ended_ = false;
};

TEST_F(MainWindowTest, TypedChainShowsItsResultInTheFirstDisplayBox) {
  awaitClockLine();
  ASSERT_TRUE(focusOn(form->Text1));
  // The first typed key only resets: no 5 is entered.
  ASSERT_TRUE(type({{kKey5}}));
  expectReset();

  // 5 + 3 * 2, then "=" held down while the screen is read.
  ASSERT_TRUE(type({{kKey5}, {kEquals, true}, {kKey3}, {kEight, true}, {kKey2}}));
  ASSERT_TRUE(xdo({QStringLiteral("keydown"), QString::number(kEquals)}));
  EXPECT_TRUE(waitFor([this] { return form->Text1.Text.get() == "16"; })) << form->Text1.Text.get();
  EXPECT_TRUE(faceBecomes(form->Command2[5], kKeyHighlight));
  ASSERT_TRUE(xdo({QStringLiteral("keyup"), QString::number(kEquals)}));
  EXPECT_TRUE(faceBecomes(form->Command2[5], kOperatorReleased));

  EXPECT_EQ(form->Text1.Text.get(), "16");
  EXPECT_EQ(shownText(form->Text1), "16");
  EXPECT_EQ(form->RichTextBox1.Text.get(), "5+3=8×2=16");
  EXPECT_EQ(shownText(form->RichTextBox1), "5+3=8×2=16");
  EXPECT_TRUE(focusOn(form->Text1));
  screenshot("qtcalc_typed.png");
}

TEST_F(MainWindowTest, ClickedChainShowsResultAndTapeAndParksTheFocusOnTheSignKey) {
  awaitClockLine();
  // The first key only resets.
  ASSERT_TRUE(click(form->Command1[7]));
  expectReset();

  platform::Control* chain[] = {&form->Command1[5], &form->Command2[0], &form->Command1[3],
                                &form->Command2[2], &form->Command1[2], &form->Command2[5]};
  for (platform::Control* key : chain) ASSERT_TRUE(click(*key)) << key->fullName();
  EXPECT_TRUE(waitFor([this] { return form->Text1.Text.get() == "16"; })) << form->Text1.Text.get();
  EXPECT_EQ(shownText(form->Text1), "16");
  EXPECT_EQ(form->RichTextBox1.Text.get(), "5+3=8×2=16");
  EXPECT_EQ(shownText(form->RichTextBox1), "5+3=8×2=16");
  EXPECT_TRUE(faceBecomes(form->Command2[5], kOperatorReleased));
  screenshot("qtcalc_clicks.png");

  // The focus is parked on "+/-": typed keys, Enter and the space bar included, reach no handler.
  EXPECT_TRUE(focusOn(form->Command1[12]));
  EXPECT_EQ(QApplication::focusWidget(), widget(form->Command1[12]));
  ASSERT_TRUE(type({{kEquals, true}, {kKey7}, {kSpace}, {kReturn}, {kBackspace}, {kEscape}}));
  // X delivers in order: once the click into the box has arrived, so have the keys typed before it.
  ASSERT_TRUE(click(form->Text1));
  ASSERT_TRUE(waitFor([this] { return focusOn(form->Text1); }));
  EXPECT_EQ(form->Text1.Text.get(), "16");
  EXPECT_EQ(form->Text2.Text.get(), "");
  EXPECT_EQ(form->RichTextBox1.Text.get(), "5+3=8×2=16");
  EXPECT_EQ(form->Label1.Caption.get(), "=");
  EXPECT_EQ(form->n.get(), 2);
  EXPECT_EQ(form->wn.get(), 0);
  // No typed key lit its on-screen key.
  EXPECT_EQ(form->Command1[7].BackColor.get(), kEntryReleased);
  EXPECT_EQ(form->Command1[12].BackColor.get(), RGB(255, 255, 128));
  EXPECT_EQ(form->Command2[6].BackColor.get(), RGB(255, 255, 128));

  // After the click into the first display box the keys reach it again.
  ASSERT_TRUE(type({{kEquals, true}, {kKey4}, {kEquals}}));
  EXPECT_TRUE(waitFor([this] { return form->Text1.Text.get() == "20"; })) << form->Text1.Text.get();
  EXPECT_EQ(form->RichTextBox1.Text.get(), "5+3=8×2=16+4=20");
}

TEST_F(MainWindowTest, EveryMouseButtonPressesAKeyWithItsColours) {
  awaitClockLine();
  ASSERT_TRUE(click(form->Command1[13]));  // "←" only resets
  expectReset();

  struct Case {
    int xbutton;
    platform::CommandButton& key;
    Colour design, pressed, released;
    std::function<bool()> acted;
  } cases[] = {
      {kRight, form->Command1[7], RGB(128, 255, 128), kEntryPressed, kEntryReleased,
       [this] { return form->Text1.Text.get() == "7"; }},
      {kMiddle, form->Command2[0], RGB(255, 255, 192), kOperatorPressed, kOperatorReleased,
       [this] { return form->n.get() == 0 && form->Label1.Caption.get() == "+"; }},
      {kLeft, form->Command1[9], RGB(255, 255, 128), kEntryPressed, kEntryReleased,
       [this] { return form->Text2.Text.get() == "9"; }},
      {kRight, form->Command2[5], RGB(255, 255, 128), kOperatorPressed, kOperatorReleased,
       [this] { return form->Text1.Text.get() == "16"; }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.key.fullName() + " with X button " + std::to_string(c.xbutton));
    EXPECT_TRUE(faceBecomes(c.key, c.design));
    ASSERT_TRUE(moveTo(c.key));
    ASSERT_TRUE(xdo({QStringLiteral("mousedown"), QString::number(c.xbutton)}));
    EXPECT_TRUE(waitFor([&c] { return c.key.BackColor.get() == c.pressed; }))
        << "the model did not paint the key";
    EXPECT_TRUE(faceBecomes(c.key, c.pressed));
    if (c.xbutton == kMiddle) screenshot("qtcalc_key_held.png");
    // Held: painted only; the key acts on its release.
    EXPECT_FALSE(c.acted());
    ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QString::number(c.xbutton)}));
    EXPECT_TRUE(waitFor(c.acted)) << "the key did not act on its release";
    EXPECT_EQ(c.key.BackColor.get(), c.released);
    EXPECT_TRUE(faceBecomes(c.key, c.released));
    EXPECT_TRUE(focusOn(form->Command1[12]));
  }
  EXPECT_EQ(form->RichTextBox1.Text.get(), "7+9=16");
  screenshot("qtcalc_buttons.png");
}

// A user of each layout presses the keys that type the chain there; the codes of the keys follow what
// they type on that layout, and the keypad's decimal key types the point on every one.
TEST_F(MainWindowTest, EachKeyboardLayoutTypesItsCalculation) {
  if (QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty())
    GTEST_SKIP() << "setxkbmap is not installed";
  // The key codes that reach the model, in order.
  std::vector<std::pair<int, int>> downs;
  auto keyDown = form->Text1.KeyDown;
  form->Text1.KeyDown = [&downs, keyDown](int k, int s) {
    downs.emplace_back(k, s);
    keyDown(k, s);
  };
  struct Restore {
    ~Restore() { setLayout("us"); }
  } restore;

  awaitClockLine();
  ASSERT_TRUE(type({{kKey5}}));  // only resets
  expectReset();

  constexpr int kComma = 59, kPeriod = 60, kSlash = 61, kBracketRight = 35, kBackslash = 51, kZero = 19;
  constexpr int kKey1 = 10;
  constexpr int kPad1 = 87, kPad2 = 88, kPad5 = 84, kPadAdd = 86, kPadDecimal = 91, kPadEnter = 104;
  constexpr int kNumLock = 77;
  struct Case {
    const char* layout;
    std::vector<Stroke> chain;  // 5+3*2=
    std::vector<Stroke> point;  // 1.5+2=
  } cases[] = {
      {"us",
       {{kKey5}, {kEquals, true}, {kKey3}, {kEight, true}, {kKey2}, {kEquals}},
       {{kKey1}, {kPeriod}, {kKey5}, {kEquals, true}, {kKey2}, {kEquals}}},
      {"de",
       {{kKey5}, {kBracketRight}, {kKey3}, {kBracketRight, true}, {kKey2}, {kZero, true}},
       {{kKey1}, {kPeriod}, {kKey5}, {kBracketRight}, {kKey2}, {kZero, true}}},
      {"fr",
       {{kKey5, true}, {kEquals, true}, {kKey3, true}, {kBackslash}, {kKey2, true}, {kEquals}},
       {{kKey1, true}, {kComma, true}, {kKey5, true}, {kEquals, true}, {kKey2, true}, {kEquals}}},
      {"ru",
       {{kKey5}, {kEquals, true}, {kKey3}, {kEight, true}, {kKey2}, {kEquals}},
       {{kKey1}, {kSlash}, {kKey5}, {kEquals, true}, {kKey2}, {kEquals}}},
  };
  auto typeStrokes = [](const std::vector<Stroke>& strokes) {
    bool ok = true;
    for (const Stroke& s : strokes) ok = ok && type({s});
    return ok;
  };
  auto result = [this](const char* want) { return waitFor([&] { return form->Text1.Text.get() == want; }); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    ASSERT_TRUE(setLayout(c.layout));
    ASSERT_TRUE(type({{kEscape}}));
    ASSERT_TRUE(typeStrokes(c.chain));
    EXPECT_TRUE(result("16")) << form->Text1.Text.get();
    ASSERT_TRUE(type({{kEscape}}));
    ASSERT_TRUE(typeStrokes(c.point));
    EXPECT_TRUE(result("3.5")) << form->Text1.Text.get();

    // The same on the keypad, NumLock on.
    ASSERT_TRUE(type({{kEscape}, {kNumLock}}));
    ASSERT_TRUE(type({{kPad1}, {kPadDecimal}, {kPad5}, {kPadAdd}, {kPad2}, {kPadEnter}}));
    EXPECT_TRUE(result("3.5")) << form->Text1.Text.get();
    EXPECT_EQ(form->RichTextBox1.Text.get(), "1.5+2=3.5");
    if (std::string(c.layout) == "de") screenshot("qtcalc_keypad_de.png");
    ASSERT_TRUE(type({{kNumLock}}));
  }

  // The codes of single keys: the German "-" and "+" keys, the Russian "." key, the US "/" key.
  struct Code {
    const char* layout;
    int keycode;
    int vk;
  } codes[] = {{"de", kSlash, 189}, {"de", kBracketRight, 187}, {"ru", kSlash, 190}, {"us", kSlash, 191}};
  for (const Code& c : codes) {
    SCOPED_TRACE(std::string(c.layout) + " key " + std::to_string(c.keycode));
    ASSERT_TRUE(setLayout(c.layout));
    ASSERT_TRUE(type({{kEscape}}));
    downs.clear();
    ASSERT_TRUE(type({{c.keycode}}));
    ASSERT_TRUE(waitFor([&downs] { return !downs.empty(); }));
    EXPECT_EQ(downs.front(), std::make_pair(c.vk, 0));
  }
  // With two layouts, the group that the event's X state names (bits 13 and 14) decides. (xdotool
  // sends its key codes in the first group, so these events are made here, on the real keyboard map.)
  ASSERT_TRUE(setLayout("-layout us,ru"));
  QKeyEvent second(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, kSlash, '.', 1u << 13, ".");
  EXPECT_EQ(platform::qt::vkFromEvent(second), 190);
  QKeyEvent first(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, kSlash, '/', 0, "/");
  EXPECT_EQ(platform::qt::vkFromEvent(first), 191);
  QKeyEvent secondLetter(QEvent::KeyPress, 0x419, Qt::NoModifier, 24, 0x6ca, 1u << 13, "й");
  EXPECT_EQ(platform::qt::vkFromEvent(secondLetter), 81);

  // On the German layout the "-" key lights "-" and its release restores it.
  ASSERT_TRUE(setLayout("de"));
  ASSERT_TRUE(type({{kEscape}, {kKey5}}));
  ASSERT_TRUE(xdo({QStringLiteral("keydown"), QString::number(kSlash)}));
  EXPECT_TRUE(faceBecomes(form->Command2[1], kKeyHighlight));
  ASSERT_TRUE(xdo({QStringLiteral("keyup"), QString::number(kSlash)}));
  EXPECT_TRUE(faceBecomes(form->Command2[1], kOperatorReleased));
  EXPECT_EQ(form->Label1.Caption.get(), "-");
  form->Text1.KeyDown = keyDown;
}

// SIGTERM ends the program through the main window's own unload, with no question: the song closed,
// every window unloaded. Also when it comes while a question is open: the box takes its default answer.
void MainWindowTest::sigtermUnloads(bool questionOpen) {
  Form1& mainForm = *form;
  platform::qt::SessionEnd sessionEnd(*backend_);
  sessionEnd.setMain(&mainForm);
  quitting = false;
  mainForm.fys = std::string(ORVELCALC_DATA) + "/0.wav";
  const std::string song = platform::LCase(mainForm.fys.get());
  ASSERT_EQ(platform::mciSendString("open " + mainForm.fys.get()), 0);
  ASSERT_TRUE(backend_->media().isOpen(song));
  mainForm.form2().Load();
  if (questionOpen) {
    QTimer::singleShot(300, [] { ::kill(::getpid(), SIGTERM); });
    backend_->dispatch([&mainForm] { mainForm.Unload(); });
  } else {
    ::kill(::getpid(), SIGTERM);
  }
  EXPECT_TRUE(QTest::qWaitFor([this] { return ended_; }, 15000)) << "the program did not end";
  EXPECT_TRUE(quitting.get());
  EXPECT_FALSE(backend_->media().isOpen(song));
  EXPECT_FALSE(mainForm.loaded());
  EXPECT_FALSE(mainForm.form2().loaded());
  EXPECT_FALSE(mainForm.form3().loaded());
  EXPECT_TRUE(platform::Forms::ended());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowTest, SigtermUnloadsWithoutAQuestion) {
  sigtermUnloads(false);
}

TEST_F(MainWindowTest, SigtermDuringTheQuitQuestionUnloadsToo) {
  sigtermUnloads(true);
}

// The desktop session's end asks the quit question: No keeps the program (and cancels the session's
// end), Yes ends it through the unload.
TEST_F(MainWindowTest, SessionEndAsksTheQuitQuestion) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    QString asked;
    QTimer::singleShot(300, [&asked, yes] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked = box->text();
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
      }
    });
    const bool kept = platform::qt::SessionEnd::askToEnd(backend(), *form);
    EXPECT_EQ(asked.toStdString(), texts().askQuitMain);
    EXPECT_EQ(kept, !yes);
    EXPECT_EQ(form->loaded(), !yes);
    EXPECT_EQ(quitting.get(), yes);
    EXPECT_EQ(programEnded(), yes);
  }
}

}  // namespace
