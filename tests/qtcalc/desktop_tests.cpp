// One edition's windows on a real X desktop (run_xvfb.sh, with a window manager or without one): where the
// windows open, the frame, the background after every resize, captions and texts that fit their
// controls, and a screenshot of every window. Built once per edition.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/model.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_views.h"
#include "platform/runtime.h"
#include "shell/form1.h"
#include "shell/form2.h"
#include "shell/form3.h"
#include "texts/texts.h"

namespace {

using platform::qt::FormWindow;

std::string windowManager() {
  const char* wm = std::getenv("ORVELCALC_WM");
  return wm ? wm : "";
}

// The main window, counting its resize handler's runs.
struct CountingForm1 : Form1 {
  int resizes = 0;
  void Form_Resize() override {
    ++resizes;
    Form1::Form_Resize();
  }
};

template <class P>
bool waitFor(P p, int ms = 5000) {
  return QTest::qWaitFor(p, ms);
}

// Runs xdotool as a child process while the event loop runs on.
bool xdo(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForStarted(5000)) return false;
  if (!waitFor([&p] { return p.state() == QProcess::NotRunning; }, 10000)) {
    p.kill();
    p.waitForFinished(1000);
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// What the X server shows of a rectangle of the screen.
QImage screenAt(const QRect& r) {
  return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}
QImage onScreen(const QWidget* w) {
  return screenAt(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

// A background whose every pixel names its own place: red and green the low bytes of x and y, blue their
// high parts. No pixel of it is the plain window colour or white.
QImage codedPicture() {
  QImage img(1920, 1080, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      img.setPixel(x, y, qRgb(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8)));
  return img;
}
QPoint placeIn(QRgb p) {
  return QPoint((qBlue(p) >> 4) * 256 + qRed(p), (qBlue(p) & 15) * 256 + qGreen(p));
}

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* p = std::getenv("QT_QPA_PLATFORM");
    if (!p || std::strncmp(p, "xcb", 3) != 0) GTEST_SKIP() << "needs X: run through tests/run_xvfb.sh";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "no xdotool";
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(drive_.isValid());
    // A copy of the edition's program folder, so that a test may put a picture of its own in it.
    QDir data(QStringLiteral(ORVELCALC_DATA));
    for (const QString& name : data.entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(data.filePath(name), QDir(folder_.path()).filePath(name)))
          << name.toStdString();
  }
  void TearDown() override {
    form.reset();
    backend_.reset();
    platform::SetBackend(nullptr);
    platform::Forms::reset();
    platform::SetDriveRoot("");
    platform::SetAppPath("");
  }

  void useCodedBackground() {
    const QString path = QDir(folder_.path()).filePath(QStringLiteral("123.jpg"));
    QFile::remove(path);
    // Pictures load by their content: a lossless picture under the JPEG's name.
    ASSERT_TRUE(codedPicture().save(path, "PNG"));
  }

  void start() {
    platform::Forms::reset();
    backend_ = std::make_unique<platform::qt::QtBackend>();
    backend_->setQuitAction([] {});
    platform::SetBackend(backend_.get());
    platform::SetAppPath(folder_.path().toStdString());
    platform::SetDriveRoot(drive_.path().toStdString());
    form = std::make_unique<CountingForm1>();
    form->Show();
    backend_->sync();
    main = backend_->window(*form);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    if (!windowManager().empty()) {
      // The manager frames the window after it is shown; the program takes the frame in once.
      ASSERT_TRUE(waitFor([this] { return !backend_->framePixels().isNull(); }))
          << "the frame never became known";
    }
    activate(main);
  }

  void activate(QWidget* w) {
    w->raise();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  }

  // A click with the real mouse on a control of a shown window.
  bool click(const platform::Control& c) {
    QWidget* w = backend_->widget(c);
    if (!w) return false;
    const QPoint at = w->mapToGlobal(w->rect().center());
    return xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
  }

  // Runs a model action as the backend runs a user's.
  void run(const std::function<void()>& action) { backend_->dispatch(action); }

  FormWindow* shown(platform::Form& f) {
    FormWindow* w = backend_->window(f);
    if (!w || !QTest::qWaitForWindowExposed(w)) return nullptr;
    // Under a manager, the window is framed once it is managed.
    if (!windowManager().empty() && !waitFor([w] { return w->frameGeometry().size() != w->size(); }))
      return nullptr;
    return w;
  }

  QSize frame() const { return main->frameGeometry().size() - main->size(); }

  // The main window's client area on the screen holds the background as the toolkit's rule gives it:
  // 123.jpg stretched into the top-left `painted` pixels, and 123.jpg at its own size beyond them.
  // Controls and the pixel next to the stretch's edges are left out.
  ::testing::AssertionResult backgroundIs(QSize painted) {
    QImage shot = onScreen(main);
    std::vector<QRect> covered;
    for (QWidget* c : main->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (c->isVisible()) covered.push_back(c->geometry().adjusted(-2, -2, 2, 2));
    int checked = 0, wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < shot.height(); y += 5) {
      for (int x = 0; x < shot.width(); x += 5) {
        bool skip = std::abs(x - painted.width()) <= 1 || std::abs(y - painted.height()) <= 1;
        for (const QRect& r : covered) skip = skip || r.contains(x, y);
        if (skip) continue;
        ++checked;
        const QPoint got = placeIn(shot.pixel(x, y));
        const bool stretched = x < painted.width() && y < painted.height();
        const double fx = stretched ? 1920.0 / painted.width() : 1,
                     fy = stretched ? 1080.0 / painted.height() : 1;
        const QPoint want(static_cast<int>(x * fx), static_cast<int>(y * fy));
        if (std::abs(got.x() - want.x()) > fx + 1 || std::abs(got.y() - want.y()) > fy + 1) {
          if (wrong++ == 0)
            first << " first at (" << x << "," << y << "): picture pixel (" << got.x() << "," << got.y()
                  << "), want (" << want.x() << "," << want.y() << ")"
                  << " colour " << std::hex << shot.pixel(x, y) << std::dec;
        }
      }
    }
    if (checked < 100)
      return ::testing::AssertionFailure() << "only " << checked << " background points to check";
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " of " << checked << " background points wrong in a "
                                         << shot.width() << "x" << shot.height() << " client area, painted "
                                         << painted.width() << "x" << painted.height() << ";" << first.str();
  }
  // Waits for the repaint to reach the screen.
  ::testing::AssertionResult backgroundBecomes(QSize painted) {
    ::testing::AssertionResult last = ::testing::AssertionFailure();
    waitFor([&] { return static_cast<bool>(last = backgroundIs(painted)); }, 3000);
    return last;
  }

  void screenshot(const QRect& r, const std::string& what) {
    QImage shot = screenAt(r);
    const std::string wm = windowManager().empty() ? "nowm" : windowManager();
    const QString file = QStringLiteral(QTCALC_OUT_DIR "/desktop_" ORVELCALC_EDITION "_%1_%2.png")
                             .arg(wm.c_str(), what.c_str());
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
  }
  void screenshot(const QWidget* w, const std::string& what) {
    QTest::qWait(100);  // the last repaint reaches the server
    screenshot(w->frameGeometry(), what);
  }

  std::unique_ptr<CountingForm1> form;
  FormWindow* main = nullptr;
  std::unique_ptr<platform::qt::QtBackend> backend_;

 private:
  QTemporaryDir folder_, drive_;
};

// ---- where the windows open, and the main window's frame ----

TEST_F(DesktopTest, SecondaryWindowsOpenWhereTheManagerPutsThemAndLeaveTheMainWindowWhole) {
  useCodedBackground();
  start();
  const QSize client = main->size();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The client area is what the outer size leaves, and the background covers it.
  EXPECT_EQ(client.width() + frame().width(), backend_->toPixelsX(form->Width));
  EXPECT_EQ(client.height() + frame().height(), backend_->toPixelsY(form->Height));
  EXPECT_TRUE(backgroundBecomes(client)) << "after the start-up";

  // The user's clicks: "help" (the first key after the clock line only resets), then the speaker.
  ASSERT_TRUE(waitFor([this] { return !form->Text1.Text.get().empty(); })) << "no clock line";
  struct Case {
    const char* what;
    std::vector<const platform::Control*> clicks;
    platform::Form& opens;
    std::function<void(platform::Form&)> close;
  } cases[] = {
      {"instructions window",
       {&form->Command2[7], &form->Command2[7]},
       form->form2(),
       [](platform::Form& f) { f.Unload(); }},
      {"key-sound dialog", {&form->Picture1}, form->form3(), [](platform::Form& f) { f.Hide(); }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const platform::Control* k : c.clicks) ASSERT_TRUE(click(*k));
    platform::Form* opened = &c.opens;
    ASSERT_TRUE(waitFor([opened] { return opened->loaded() && opened->Visible; }));
    FormWindow* w = shown(*opened);
    ASSERT_NE(w, nullptr) << "not shown";
    if (!windowManager().empty()) {
      // Placed by the manager: all of its frame on the screen, title bar included, and not simply on top of
      // the main window's corner.
      EXPECT_TRUE(screen.contains(w->frameGeometry()))
          << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width()
          << "x" << w->frameGeometry().height();
      EXPECT_NE(w->frameGeometry().topLeft(), main->frameGeometry().topLeft());
    }
    // The main window's client area keeps its size with the other window open and after it went.
    QTest::qWait(0);
    EXPECT_EQ(main->size(), client);
    run([&] { c.close(*opened); });
    EXPECT_TRUE(waitFor([w] { return !w->isVisible(); }) || !backend_->window(*opened));
    EXPECT_EQ(main->size(), client);
  }
  activate(main);
  EXPECT_TRUE(backgroundBecomes(client)) << "after both windows";
  EXPECT_EQ(form->Width.get(), static_cast<float>(backend_->toTwipsX(client.width() + frame().width())));
}

// ---- the background after every resize ----

TEST_F(DesktopTest, EveryResizeRunsTheHandlerOnceAndShowsTheBackgroundByTheUserScale) {
  useCodedBackground();
  start();
  const QSize client0 = main->size(), fr = frame();
  // The user scale spans the first client area with the outer size; its unit keeps its size after.
  auto paintedFor = [&](QSize client) {
    return QSize(
        qRound((client.width() + fr.width()) * double(client0.width()) / (client0.width() + fr.width())),
        qRound((client.height() + fr.height()) * double(client0.height()) /
               (client0.height() + fr.height())));
  };
  const QString id = QString::number(main->winId());
  struct Case {
    const char* what;
    std::function<bool()> resize;
    QSize want;  // client size; empty: whatever the manager gives
  } cases[] = {
      {"shrink",
       [&] {
         return xdo({"windowsize", id, "600", "400"});
       },
       QSize(600, 400)},
      {"grow",
       [&] {
         return xdo({"windowsize", id, "1300", "700"});
       },
       QSize(1300, 700)},
      {"between",
       [&] {
         return xdo({"windowsize", id, "1000", "650"});
       },
       QSize(1000, 650)},
      {"maximise",
       [&] {
         main->showMaximized();
         return true;
       },
       QSize()},
      {"restore",
       [&] {
         main->showNormal();
         return true;
       },
       QSize()},
  };
  for (Case& c : cases) {
    const bool managed = !windowManager().empty();
    if (!c.want.isValid() && !managed) continue;  // maximising is the manager's
    SCOPED_TRACE(c.what);
    const QSize before = main->size();
    const int runs = form->resizes;
    ASSERT_TRUE(c.resize());
    ASSERT_TRUE(waitFor([&] { return c.want.isValid() ? main->size() == c.want : main->size() != before; }))
        << main->width() << "x" << main->height();
    ASSERT_TRUE(waitFor([&] { return form->resizes > runs; })) << "no resize handler";
    // Whatever the server still had to say about this resize has arrived once a round trip is done.
    ASSERT_TRUE(xdo({"getwindowgeometry", id}));
    QApplication::processEvents();
    EXPECT_EQ(form->resizes, runs + 1) << "one resize, one run of the handler";
    const QSize client = main->size();
    EXPECT_EQ(form->Width.get(), static_cast<float>(backend_->toTwipsX(client.width() + fr.width())));
    EXPECT_EQ(form->Height.get(), static_cast<float>(backend_->toTwipsY(client.height() + fr.height())));
    EXPECT_TRUE(backgroundBecomes(paintedFor(client))) << c.what;
  }
}

// ---- the tape ----

TEST_F(DesktopTest, TheTapeTakesNoTypingButStillSelects) {
  start();
  run([this] { form->RichTextBox1.Text = "5+3=8"; });
  auto* tape = qobject_cast<QLineEdit*>(backend_->widget(form->RichTextBox1));
  ASSERT_NE(tape, nullptr);
  ASSERT_TRUE(click(form->RichTextBox1));
  ASSERT_TRUE(waitFor([this] { return platform::Forms::focused() == &form->RichTextBox1; }));
  ASSERT_TRUE(xdo({"type", "--delay", "30", "abc"}));
  ASSERT_TRUE(xdo({"key", "BackSpace", "Delete", "Return"}));
  // A mouse drag across the text selects in it.
  const QPoint from = tape->mapToGlobal(QPoint(4, tape->height() / 2));
  const QPoint to = from + QPoint(tape->width() - 10, 0);
  ASSERT_TRUE(xdo({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1",
                   "mousemove", QString::number(to.x()), QString::number(to.y()), "mouseup", "1"}));
  EXPECT_TRUE(waitFor([this] { return form->RichTextBox1.SelLength.get() > 0; })) << "no selection";
  EXPECT_EQ(form->RichTextBox1.Text.get(), "5+3=8");
  EXPECT_EQ(tape->text().toStdString(), "5+3=8");
  // The program still writes it.
  run([this] { form->RichTextBox1.Text = "5+3=8×2=16"; });
  EXPECT_EQ(tape->text().toStdString(), "5+3=8×2=16");
}

// ---- captions and texts that fit ----

// How far a text's ink reaches from its pen position (baseline at 0), in the control's font.
QRectF ink(const QWidget* w, const QString& text) {
  return QFontMetricsF(w->font()).tightBoundingRect(text);
}

std::string problem(const platform::Control& c, const QString& text, const std::string& why) {
  return c.form().name() + "." + c.fullName() + " \"" + text.toStdString() + "\": " + why;
}

// The caption of a key or option: its ink as the key draws it, inside the 2-pixel bevel.
void checkCaption(std::vector<std::string>& out, const platform::Control& c,
                  const platform::qt::ControlView& v, QString text) {
  text.remove(QChar('&'));
  if (text.isEmpty()) return;
  const QRectF r = v.captionRect();
  const QRectF face = QRectF(v.widget()->rect()).adjusted(2, 2, -2, -2);
  if (r.left() < face.left() - 0.5 || r.right() > face.right() + 0.5)
    out.push_back(
        problem(c, text, "too wide: " + std::to_string(r.width()) + " in " + std::to_string(face.width())));
  if (r.top() < face.top() - 0.5 || r.bottom() > face.bottom() + 0.5)
    out.push_back(problem(c, text,
                          "cut at the top or bottom: ink " + std::to_string(r.top()) + " to " +
                              std::to_string(r.bottom()) + " in " + std::to_string(face.bottom())));
}

// A label: wrapped at its width, one design line after the other from its top.
void checkLabel(std::vector<std::string>& out, const platform::Control& c, QWidget* w, QString text) {
  if (text.isEmpty()) return;
  text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  const platform::qt::TextLine line = platform::qt::textLine(c.Font, w->font(), w->logicalDpiY());
  QTextLayout layout(text, w->font());
  QTextOption opt;
  opt.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(opt);
  layout.beginLayout();
  int n = 0;
  for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine(), ++n) {
    l.setLineWidth(w->width());
    const QString part = text.mid(l.textStart(), l.textLength()).trimmed();
    if (l.naturalTextWidth() > w->width() + 0.5)
      out.push_back(problem(c, part, "a word wider than the label"));
    const QRectF r = ink(w, part);
    if (n * line.height + line.ascent + r.bottom() > w->height())
      out.push_back(problem(c, part, "below the label"));
  }
  layout.endLayout();
}

// A single-line box: the text's ink inside the box's frame, as Qt laid it out.
void checkLineBox(std::vector<std::string>& out, const platform::Control& c, QLineEdit* w,
                  const QString& text) {
  const QString old = w->text();
  w->setText(text);
  w->grab();  // lays the line out
  const int fw = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
  const QRect inside = w->rect().adjusted(fw, fw, -fw, -fw);
  const QRect cursor = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const qreal baseline = cursor.top() + QFontMetricsF(w->font()).ascent();
  const QRectF r = ink(w, text);
  if (baseline + r.top() < inside.top() || baseline + r.bottom() > inside.bottom() + 1)
    out.push_back(problem(c, text, "cut at the top or bottom"));
  if (QFontMetricsF(w->font()).horizontalAdvance(text) > inside.width() - 4)
    out.push_back(problem(c, text, "too wide"));
  w->setText(old);
}

TEST_F(DesktopTest, EveryCaptionAndTextFitsItsControl) {
  start();
  run([this] {
    form->form2().Show();
    platform::events::click(form->Picture1);
  });
  ASSERT_NE(shown(form->form3()), nullptr);
  backend_->sync();
  const TextSet& x = texts();
  // What the boxes show besides their captions: the clock line, numbers, the dialog's words.
  const std::vector<std::string> displayed = {
      x.daySunday,         x.dayMonday,
      x.dayTuesday,        x.dayWednesday,
      x.dayThursday,       x.dayFriday,
      x.daySaturday,       backend_->generalDateText({2026, 12, 30, 23, 59, 59}),
      "-3.14159265358979", "-0.333333333333333"};
  const std::vector<std::string> typed = {"wisp", "stop", "jpqgy"};
  const std::vector<std::string> tape = {"5+3=8×2=16", "SIN(30)÷2=0.25", "-1.5^2=2.25"};

  std::vector<std::string> problems;
  int measured = 0;
  for (platform::Form* f :
       {static_cast<platform::Form*>(form.get()), static_cast<platform::Form*>(&form->form2()),
        static_cast<platform::Form*>(&form->form3())}) {
    for (platform::Control* c : f->controls()) {
      QWidget* w = backend_->widget(*c);
      if (!w) continue;
      switch (c->kind()) {
        case platform::Kind::CommandButton:
          checkCaption(problems, *c, *backend_->window(*f)->view(*c),
                       QString::fromStdString(static_cast<platform::CommandButton*>(c)->Caption));
          ++measured;
          break;
        case platform::Kind::OptionButton:
          checkCaption(problems, *c, *backend_->window(*f)->view(*c),
                       QString::fromStdString(static_cast<platform::OptionButton*>(c)->Caption));
          ++measured;
          break;
        case platform::Kind::Label:
          checkLabel(problems, *c, w, QString::fromStdString(static_cast<platform::Label*>(c)->Caption));
          ++measured;
          break;
        case platform::Kind::TextBox:
          if (auto* line = qobject_cast<QLineEdit*>(w); line && c->Visible) {
            for (const std::string& t : f == &form->form3() ? typed : displayed)
              checkLineBox(problems, *c, line, QString::fromStdString(t));
            ++measured;
          }
          break;
        case platform::Kind::RichTextBox:
          if (auto* line = qobject_cast<QLineEdit*>(w)) {
            for (const std::string& t : tape) checkLineBox(problems, *c, line, QString::fromStdString(t));
            ++measured;
          } else {
            problems.push_back(problem(*c, "", "not a one-line box"));
          }
          break;
        default:
          break;
      }
    }
  }
  // The key label repeats the keys it names.
  for (const std::string& cap : {x.capKeyLn, x.capKeyExp, x.capKeyClear, x.capKeyPi})
    checkLabel(problems, form->Label1, backend_->widget(form->Label1), QString::fromStdString(cap));
  EXPECT_GT(measured, 40);
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " texts do not fit:" << all;
}

// ---- a screenshot of every window ----

TEST_F(DesktopTest, ScreenshotsOfEveryWindow) {
  start();
  // Past the first tick of the clock, so that the clock line shows.
  waitFor([this] { return !form->Text1.Text.get().empty(); }, 3000);
  run([this] { form->Text2.Text = "jpqgy"; });
  screenshot(main, "main");
  run([this] { form->form2().Show(); });
  FormWindow* help = shown(form->form2());
  ASSERT_NE(help, nullptr);
  screenshot(help, "instructions");
  run([this] { platform::events::click(form->Picture1); });
  FormWindow* dialog = shown(form->form3());
  ASSERT_NE(dialog, nullptr);
  run([this] { form->form3().Text1.Text = "wisp py"; });
  screenshot(dialog, "sound_dialog");
  screenshot(QGuiApplication::primaryScreen()->geometry(), "desktop");
  // The quit question, in the user's language; No keeps the program.
  QString yes;
  bool answered = false;
  QTimer::singleShot(0, [&] {
    waitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; });
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !QTest::qWaitForWindowExposed(box)) return;
    yes = box->button(QMessageBox::Yes)->text();
    screenshot(box, "quit_question");
    box->button(QMessageBox::No)->click();
    answered = true;
  });
  run([this] { platform::events::close(*form); });
  EXPECT_TRUE(answered);
  // The audio player's file dialog, in the user's language too.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    waitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; });
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!d || !QTest::qWaitForWindowExposed(d)) return;
    screenshot(d, "file_dialog");
    d->reject();
    seen = true;
  });
  EXPECT_EQ(backend_->fileOpenDialog("MP3|*.mp3|WAV|*.wav"), std::nullopt);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(form->loaded());
  const bool chinese = QLocale::system().language() == QLocale::Chinese;
  EXPECT_EQ(yes.remove(QChar('&')).startsWith(chinese ? QString::fromUtf8("是") : QStringLiteral("Yes")),
            true)
      << yes.toStdString();
}

}  // namespace
