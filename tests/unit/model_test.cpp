// The window model on the headless backend: window lifecycle and closing rules, option groups, focus,
// text box editing, media and sound bookkeeping, message boxes and dialogs.
#include "platform/model.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/picture.h"
#include "platform/runtime.h"
#include "platform/services.h"

namespace fs = std::filesystem;
using namespace platform;
using Lines = std::vector<std::string>;

namespace {

// A headless backend whose trace lands in `trace`, a fresh program folder and drive, and an empty registry.
class ModelTest : public ::testing::Test {
 protected:
  // Paths are set and old windows cleared before the backend goes in, so every test starts with no
  // windows and with its own program folder and drive root. A failed assertion here makes gtest
  // skip the test body.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "model_test_XXXXXX").string();
    // mkdtemp writes the unique name over the six X's in place, so it needs a writable buffer, and
    // dir_ can be taken only after the call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    fs::create_directories(dir_ + "/program");
    SetAppPath(dir_ + "/program");
    SetDriveRoot(dir_ + "/drives");
    Forms::reset();
    backend_.setTraceSink([this](const std::string& l) { trace.push_back(l); });
    SetBackend(&backend_);
  }
  void TearDown() override {
    // The backend is a member of this fixture, so the global pointer to it has to be cleared
    // before the fixture is destroyed.
    SetBackend(nullptr);
    Forms::reset();
    SetAppPath("");
    SetDriveRoot("");
    // With an error code remove_all does not throw on a filesystem error, so a folder that cannot
    // be deleted does not fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Hands over the lines gathered since the last call and leaves the trace empty, so each
  // expectation sees just its own step. Calling it without using the result discards what the
  // setup steps traced.
  Lines takeTrace() {
    Lines t;
    t.swap(trace);
    return t;
  }

  headless::HeadlessBackend backend_;
  Lines trace;
  std::string dir_;
};

// A window that logs its handlers and can be told to cancel or to ask itself to close again.
class LogForm : public Form {
 public:
  // The log is held by reference and shared between windows, which is how a test sees the order of
  // handlers across several of them. It must outlive the form, so tests declare it first.
  explicit LogForm(std::string name, Lines& log) : Form(std::move(name)), log_(log) {}
  Label Label1{*this, "Label1"};
  TextBox Text1{*this, "Text1"};
  CommandButton Command1{*this, "Command1"};

  // These are copied into Cancel as each handler ends; nonzero keeps the window open.
  int cancelQuery = 0, cancelUnload = 0;
  // Hooks run inside the handler, before it sets Cancel, so close requests made by them arrive
  // while this window's closing is still under way.
  std::function<void()> duringQuery, duringUnload;
  // Starts at a value that neither way of closing gives (0 for the close box, 1 for code), so a
  // query that did not run shows up.
  int lastMode = -1;

  void design() override {
    // Records that design() runs while the state is Loading; in any other state the line ends in
    // "?" and the expected log no longer matches.
    log_.push_back(name() + " design " + std::string(state() == FormState::Loading ? "loading" : "?"));
    Label1.Caption = "design";
    // The tab order is the reverse of the order in which the two controls are made, so focus
    // landing on Command1 shows that TabIndex decides.
    Text1.TabIndex = 2;
    Command1.TabIndex = 1;
    Width = 3000;
  }
  void Form_Load() override { log_.push_back(name() + " load"); }
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    log_.push_back(name() + " query");
    lastMode = UnloadMode;
    if (duringQuery) duringQuery();
    Cancel = cancelQuery;
  }
  void Form_Unload(int& Cancel) override {
    log_.push_back(name() + " unload");
    if (duringUnload) duringUnload();
    Cancel = cancelUnload;
  }
  // Logs just the width, cut to a whole number. A change of height alone therefore repeats the
  // previous line instead of showing a new number.
  void Form_Resize() override {
    log_.push_back(name() + " resize " + std::to_string(static_cast<int>(Width)));
  }

 private:
  Lines& log_;
};

// ---------------------------------------------------------------- lifecycle

TEST_F(ModelTest, WritingAPropertyOfAnUnloadedWindowLoadsItFirst) {
  Lines log;
  LogForm f("Form2", log);
  ASSERT_EQ(f.state(), FormState::Unloaded);
  f.Label1.Caption = "written";
  EXPECT_EQ(f.state(), FormState::Loaded);
  // There is no resize line: the window is loaded but has not been displayed.
  EXPECT_EQ(log, (Lines{"Form2 design loading", "Form2 load"}));
  EXPECT_EQ(f.Label1.Caption.get(), "written");  // the write lands after the design values
  EXPECT_EQ(takeTrace(), (Lines{"load Form2"}));

  // A window property loads it too; Visible false loads without showing.
  Lines log3;
  LogForm g("Form3", log3);
  g.Visible = false;
  EXPECT_TRUE(g.loaded());
  EXPECT_FALSE(g.Visible);
  EXPECT_EQ(takeTrace(), (Lines{"load Form3"}));
}

TEST_F(ModelTest, AReloadedWindowStartsFromItsDesign) {
  Lines log;
  LogForm f("Form2", log);
  f.Show();
  f.Label1.Caption = "changed";
  f.Text1.Text = "typed";
  f.Label1.BackColor = RGB(1, 2, 3);
  f.Unload();
  EXPECT_FALSE(f.loaded());
  f.Show();
  EXPECT_EQ(f.Label1.Caption.get(), "design");
  // design() sets neither the text nor the back colour, so these two checks show that a reload
  // also restores the defaults of properties the design leaves alone.
  EXPECT_EQ(f.Text1.Text.get(), "");
  EXPECT_EQ(f.Label1.BackColor.get(), RGB(255, 255, 255));
  // The second resize line is there because a reload counts as new: its next Show is a first
  // display again.
  EXPECT_EQ(log, (Lines{"Form2 design loading", "Form2 load", "Form2 resize 3000", "Form2 query",
                        "Form2 unload", "Form2 design loading", "Form2 load", "Form2 resize 3000"}));
}

TEST_F(ModelTest, ShowTracesFocusesTheFirstControlInTabOrderAndResizesOnTheFirstDisplay) {
  Lines log;
  LogForm f("Form1", log);
  f.Show();
  EXPECT_EQ(takeTrace(), (Lines{"load Form1", "show Form1"}));
  EXPECT_EQ(Forms::focused(), &f.Command1);  // tab index 1 before the text box's 2
  EXPECT_EQ(log.back(), "Form1 resize 3000");
  // Showing a visible window and hiding a hidden one trace nothing, so these three calls leave a
  // single hide line.
  f.Show();
  f.Hide();
  f.Hide();
  EXPECT_EQ(takeTrace(), (Lines{"hide Form1"}));
  EXPECT_EQ(Forms::focused(), nullptr);
  f.Visible = true;
  EXPECT_EQ(takeTrace(), (Lines{"show Form1"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "Form1 resize 3000"), 1);  // only the first display
}

TEST_F(ModelTest, SizesSnapToPixelsAndEveryChangeRaisesResizeAtOnce) {
  Lines log;
  LogForm f("Form1", log);
  // Loaded but not shown: the size changes below raise their resize events even so.
  f.Load();
  log.clear();
  // A pixel is 15 twips and values go to the nearest pixel: 3007 / 15 = 200.47 gives 200 pixels,
  // or 3000, while 3008 / 15 = 200.53 gives 201, or 3015.
  f.Width = 3007;  // 3000 after snapping: no change
  f.Width = 3008;  // 3015
  f.Height = 100;
  f.Text1.Left = 22;
  // The second line comes from the height, 100 / 15 = 6.67, so 7 pixels or 105 twips. Moving the
  // text box to 22, which snaps to 15, is no resize of the window.
  EXPECT_EQ(log, (Lines{"Form1 resize 3015", "Form1 resize 3015"}));
  EXPECT_EQ(f.Width.get(), 3015.0f);
  EXPECT_EQ(f.Height.get(), 105.0f);
  EXPECT_EQ(f.Text1.Left.get(), 15.0f);
}

TEST_F(ModelTest, OneResizeOfBothSidesRaisesResizeOnce) {
  Lines log;
  LogForm f("Form1", log);
  f.Show();
  log.clear();
  // Setting Width and then Height would raise two events, the first with the old height still in
  // place; resizeTo applies both before the handler runs once.
  f.resizeTo(4500, 3000);
  EXPECT_EQ(log, (Lines{"Form1 resize 4500"}));
  EXPECT_EQ(f.Height.get(), 3000.0f);
  f.resizeTo(4500, 3000);  // no change
  f.resizeTo(4500, 1500);  // one side
  EXPECT_EQ(log, (Lines{"Form1 resize 4500", "Form1 resize 4500"}));
}

// ---------------------------------------------------------------- drawing surfaces

// A form whose canvas is 200 x 100 pixels (15 twips a pixel, no frame).
class CanvasForm : public Form {
 public:
  CanvasForm() : Form("Form1") {}
  void design() override {
    Width = 3000;
    Height = 1500;
  }
};

// A source of one colour looks the same at any stretch, so the pixel checks depend on where a
// paint lands and not on how it was scaled.
Image filled(Colour c) {
  return Image(4, 4, c);
}

// Looks at transparency and not at colour: a pixel counts as clear when its alpha is 0, whatever
// its colour channels hold.
bool clearAt(const Canvas& c, int x, int y) {
  return c.drawing().qimage().pixelColor(x, y).alpha() == 0;
}

TEST_F(ModelTest, AUserScaleKeepsItsUnitWhenTheWindowIsResized) {
  CanvasForm f;
  f.Show();
  const Colour red = RGB(200, 0, 0), blue = RGB(0, 0, 200);
  // 100 units across 200 pixels, 100 units down 100 pixels.
  f.canvas.Scale(0, 0, 100, 100);
  // One unit is 2 pixels across and 1 pixel down, so the paint ends exactly at the last pixel,
  // (199, 99).
  f.canvas.PaintPicture(filled(red), 0, 0, 100, 100);
  ASSERT_EQ(f.canvas.drawing().width(), 200);
  EXPECT_EQ(f.canvas.drawing().pixel(199, 99), red);

  // The sizes go up, down and up again on one form, with the scale set once before the loop. At
  // 6000 x 3000 twips the surface is 400 x 200 pixels and the paint still covers 200 x 100; at
  // 1500 x 750 it is cut off at the 100 x 50 surface.
  struct Case {
    float width, height;     // new outer size, twips
    int paintedW, paintedH;  // pixels covered by a paint of the same 100 x 100 units
  } cases[] = {{6000, 3000, 200, 100}, {1500, 750, 100, 50}, {4500, 1500, 200, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    f.resizeTo(c.width, c.height);
    // Cls removes the last drawing but keeps the user scale: the paint after it is still measured
    // in the units set before the loop.
    f.canvas.Cls();
    f.canvas.PaintPicture(filled(blue), 0, 0, 100, 100);
    const Image& d = f.canvas.drawing();
    ASSERT_EQ(d.width(), static_cast<int>(c.width / 15));
    ASSERT_EQ(d.height(), static_cast<int>(c.height / 15));
    EXPECT_EQ(d.pixel(c.paintedW - 1, c.paintedH - 1), blue);
    // The first column past the paint can be checked only when the surface reaches that far; the
    // 100 x 50 case fills its surface both ways and skips both checks.
    if (c.paintedW < d.width()) {
      EXPECT_TRUE(clearAt(f.canvas, c.paintedW, 0));
    }
    if (c.paintedH < d.height()) {
      EXPECT_TRUE(clearAt(f.canvas, 0, c.paintedH));
    }
  }
}

TEST_F(ModelTest, AWindowsSurfaceIsClearWhereNothingWasDrawnAndAfterEveryResize) {
  CanvasForm f;
  f.Show();
  const Colour red = RGB(200, 0, 0);
  // The scale equals the outer size, so a unit is a twip: 1500 units are 100 pixels, which makes
  // column 99 the last one painted and column 100 the first clear one.
  f.canvas.Scale(0, 0, 3000, 1500);
  f.canvas.PaintPicture(filled(red), 0, 0, 1500, 1500);  // the left half
  EXPECT_EQ(f.canvas.drawing().pixel(99, 50), red);
  EXPECT_TRUE(clearAt(f.canvas, 100, 50));
  // Nothing drawn for an earlier size stays: the resize handler draws for the new one.
  f.resizeTo(750, 750);
  EXPECT_TRUE(clearAt(f.canvas, 0, 0));
  f.canvas.PaintPicture(filled(red), 0, 0, 1500, 1500);
  f.resizeTo(3000, 1500);
  EXPECT_TRUE(clearAt(f.canvas, 0, 0));
  // The paint at the small size reached just 50 x 50 pixels, so (99, 99) would show red if the
  // drawing from the first, larger size had come back.
  EXPECT_TRUE(clearAt(f.canvas, 99, 99));
  f.canvas.PaintPicture(filled(red), 0, 0, 1500, 1500);
  f.canvas.Cls();
  EXPECT_TRUE(clearAt(f.canvas, 0, 0));
}

TEST_F(ModelTest, APictureBoxKeepsItsDrawingThroughAResize) {
  CanvasForm f;
  PictureBox pic(f, "Picture1");
  f.Show();
  pic.Width = 300;  // 20 x 20 pixels
  pic.Height = 300;
  const Colour red = RGB(200, 0, 0);
  pic.canvas.PaintPicture(filled(red), 0, 0, 300, 300);
  // Wider but lower than the 20 x 20 box: pixel (19, 9) lies in the part common to both sizes and
  // keeps its red, while (25, 5) is new ground and gets the white background instead of being
  // clear like a window's.
  pic.canvas.resizePixels(30, 10);
  EXPECT_EQ(pic.canvas.drawing().pixel(19, 9), red);
  EXPECT_EQ(pic.canvas.drawing().pixel(25, 5), RGB(255, 255, 255));
}

// Frames that the window system makes known only after the windows were made.
class FramedBackend : public headless::HeadlessBackend {
 public:
  float frameWidthTwips() override { return frameW; }
  float frameHeightTwips() override { return frameH; }
  // Zero while the windows are made, so they begin without a frame; the test raises both values
  // afterwards.
  float frameW = 0, frameH = 0;
};

TEST_F(ModelTest, AFrameMadeKnownLaterGivesTheClientAreaTheUserScaleAndOneResize) {
  FramedBackend framed;
  // The trace sink belongs to the fixture's backend, so nothing done here reaches the trace. The
  // fixture's backend is put back at the end, before this local one goes out of scope.
  SetBackend(&framed);
  struct Resized : CanvasForm {
    int resizes = 0;
    void Form_Resize() override { ++resizes; }
  };
  Resized shown, hidden;
  shown.Show();
  hidden.Load();
  for (Form* f : {static_cast<Form*>(&shown), static_cast<Form*>(&hidden)}) {
    f->canvas.Scale(0, 0, f->Width, f->Height);
    f->canvas.PaintPicture(filled(RGB(0, 200, 0)), 0, 0, f->Width, f->Height);
  }
  // The first Show has already raised a resize, so counting restarts here to leave just what
  // frameChanged causes.
  shown.resizes = hidden.resizes = 0;
  framed.frameW = 30;   // 2 pixels
  framed.frameH = 300;  // 20 pixels
  shown.frameChanged();
  hidden.frameChanged();
  EXPECT_EQ(shown.resizes, 1);
  EXPECT_EQ(hidden.resizes, 0);  // its first display raises it
  EXPECT_EQ(shown.Width.get(), 3000.0f);
  // The outer size stays and the frame comes off the client area: 3000 - 30 = 2970 twips or 198
  // pixels across, and 1500 - 300 = 1200 twips or 80 pixels down.
  EXPECT_EQ(shown.ScaleWidth(), 2970.0f);
  // The outer size in the user scale spans the client area, 198 x 80 pixels.
  ASSERT_EQ(shown.canvas.drawing().width(), 198);
  ASSERT_EQ(shown.canvas.drawing().height(), 80);
  // Unlike a resize, which keeps the size of a unit, a new frame refits the user scale: 3000 units
  // covered 200 pixels before and cover 198 now.
  EXPECT_DOUBLE_EQ(shown.canvas.toPixelX(shown.Width), 198);
  EXPECT_DOUBLE_EQ(shown.canvas.toPixelY(shown.Height), 80);
  SetBackend(&backend_);
}

TEST_F(ModelTest, QueryUnloadOrUnloadCancelKeepsTheWindow) {
  Lines log;
  LogForm f("Form1", log);
  f.Show();
  f.cancelQuery = 1;
  events::close(f);
  EXPECT_EQ(f.lastMode, 0);  // the close box
  EXPECT_EQ(f.state(), FormState::Loaded);
  // The query has to let the request through, or Form_Unload would not be reached and its own
  // cancel would go untested.
  f.cancelQuery = 0;
  f.cancelUnload = 1;
  f.Unload();
  EXPECT_EQ(f.lastMode, 1);  // from code
  EXPECT_EQ(f.state(), FormState::Loaded);
  EXPECT_TRUE(f.Visible);
  f.cancelUnload = 0;
  takeTrace();
  f.Unload();
  // Closing the last loaded window also ends the program; the two cancelled attempts before it did
  // not.
  EXPECT_EQ(takeTrace(), (Lines{"unload Form1", "end"}));
  EXPECT_TRUE(backend_.programHasEnded());
  EXPECT_TRUE(Forms::ended());
}

TEST_F(ModelTest, CloseRequestsDuringAClosingHaveNoEffect) {
  Lines log;
  LogForm main("Form1", log), dialog("Form3", log), help("Form2", log);
  main.Show();
  // Loaded without being shown; it still gets the same query and unload steps as the visible
  // windows.
  help.Load();
  dialog.Show();
  // The dialog asks all three to close from its check and its unload step; the main window's unload asks
  // the dialog again while the dialog's own closing is under way.
  dialog.duringQuery = [&] {
    main.Unload();
    help.Unload();
    dialog.Unload();
  };
  dialog.duringUnload = [&] {
    main.Unload();
    help.Unload();
    dialog.Unload();
  };
  // Runs inside the dialog's query step, through main.Unload() above. The dialog is already
  // closing, so this inner request returns without a second question.
  main.duringUnload = [&] { dialog.Unload(); };
  log.clear();
  takeTrace();
  events::close(dialog);
  // One question and one unload step each.
  EXPECT_EQ(log, (Lines{"Form3 query", "Form1 query", "Form1 unload", "Form2 query", "Form2 unload",
                        "Form3 unload"}));
  // The main window's unload does not end the program while others are loaded; "end" follows the
  // last of the three.
  EXPECT_EQ(takeTrace(), (Lines{"unload Form1", "unload Form2", "unload Form3", "end"}));
  // A window that is gone is not loaded again by a request.
  main.Unload();
  EXPECT_FALSE(main.loaded());
  EXPECT_TRUE(takeTrace().empty());
}

// ---------------------------------------------------------------- options and focus

class ControlsForm : public Form {
 public:
  ControlsForm() : Form("Form1") {}
  // The controls share one tab index, so the order of these declarations decides the first focus.
  // Putting another focusable control ahead of Option1 would change what the focus test expects.
  OptionButton Option1{*this, "Option1"};
  OptionButton Option2{*this, "Option2"};
  TextBox Text1{*this, "Text1"};
  RichTextBox Rich1{*this, "RichTextBox1"};
  CommandButton Command1{*this, "Command1"};
  Timer Timer1{*this, "Timer1"};
  CommonDialog Dialog1{*this, "CommonDialog1"};
  void design() override {
    Option1.Value = true;
    Text1.Text = "design";  // raises no Change
  }
};

TEST_F(ModelTest, SelectingAnOptionClearsTheOtherAndOnlyAUserClickRaisesClick) {
  ControlsForm f;
  Lines seen;
  f.Option1.Click = [&] { seen.push_back(std::string("1:") + (f.Option1.Value ? "on" : "off")); };
  f.Option2.Click = [&] { seen.push_back(std::string("2:") + (f.Option2.Value ? "on" : "off")); };
  f.Show();
  EXPECT_TRUE(f.Option1.Value);
  // A write from code moves the selection and clears the other button but raises no Click, which
  // is why nothing has been seen yet.
  f.Option2.Value = true;
  EXPECT_FALSE(f.Option1.Value);
  EXPECT_TRUE(seen.empty());
  events::click(f.Option1);
  EXPECT_TRUE(f.Option1.Value);
  EXPECT_FALSE(f.Option2.Value);
  EXPECT_EQ(seen, (Lines{"1:on"}));  // selected before its click event
}

TEST_F(ModelTest, FocusMovesRaiseLostFocusThenGotFocus) {
  ControlsForm f;
  Lines seen;
  for (Control* c : f.controls()) {
    // The control pointer is captured by value because c changes with each turn of the loop, while
    // the log is shared by reference.
    c->GotFocus = [&seen, c] { seen.push_back("got " + c->fullName()); };
    c->LostFocus = [&seen, c] { seen.push_back("lost " + c->fullName()); };
  }
  f.Show();
  EXPECT_EQ(seen, (Lines{"got Option1"}));  // all tab indexes 0: the first made
  seen.clear();
  events::mouseDown(f.Text1, vbRightButton, 0);     // a text box takes the focus on any button
  events::mouseDown(f.Command1, vbRightButton, 0);  // a key only on the left one
  events::mouseDown(f.Command1, vbLeftButton, 0);
  f.Rich1.SetFocus();
  f.Command1.Visible = false;
  f.Command1.SetFocus();  // hidden: cannot take it
  EXPECT_EQ(seen, (Lines{"lost Option1", "got Text1", "lost Text1", "got Command1", "lost Command1",
                         "got RichTextBox1"}));
  EXPECT_EQ(Forms::activeControl(f), &f.Rich1);
  f.Unload();
  EXPECT_EQ(Forms::focused(), nullptr);
}

// ---------------------------------------------------------------- text boxes

TEST_F(ModelTest, TypingEditsAnUnlockedBoxAtTheCaret) {
  // Positions count characters, not bytes or UTF-16 units: "ab😀" leaves the caret at 3. A line
  // break is two characters, so Enter at 1 moves the caret to 3, and one backspace at 3 removes
  // both and returns it to 1.
  struct Case {
    const char* name;
    std::string text;
    int start, length;
    bool multiLine;
    int code;
    std::string want;
    int caret;
  };
  const Case cases[] = {
      {"insert at caret", "ac", 1, 0, false, 'b', "abc", 2},
      {"replace selection", "abcd", 1, 2, false, 'X', "aXd", 2},
      {"backspace", "abc", 2, 0, false, 8, "ac", 1},
      {"backspace at start", "abc", 0, 0, false, 8, "abc", 0},
      {"backspace deletes selection", "abcd", 1, 2, false, 8, "ad", 1},
      {"backspace over a line break", "a\r\nb", 3, 0, true, 8, "ab", 1},
      {"enter in a single-line box", "ab", 1, 0, false, 13, "ab", 1},
      {"enter in a multi-line box", "ab", 1, 0, true, 13, "a\r\nb", 3},
      {"a character beyond ASCII", "ab", 2, 0, false, 0x661F, "ab星", 3},
      {"after a character beyond ASCII", "星b", 1, 0, false, 'x', "星xb", 2},
      {"a character beyond U+FFFF", "ab", 2, 0, false, 0x1F600, "ab😀", 3},
      {"a surrogate is no character", "ab", 1, 0, false, 0xD800, "ab", 1},
      {"a control character", "ab", 1, 0, false, 1, "ab", 1},
  };
  for (const Case& c : cases) {
    ControlsForm f;
    f.Show();
    f.Text1.MultiLine = c.multiLine;
    f.Text1.Text = c.text;
    // The order matters: setting SelStart ends any selection, so SelLength has to follow it, and
    // both must follow the text they are measured against.
    f.Text1.SelStart = c.start;
    f.Text1.SelLength = c.length;
    // keyPress names no control; the character goes to the one with the focus.
    f.Text1.SetFocus();
    events::keyPress(c.code);
    EXPECT_EQ(f.Text1.Text.get(), c.want) << c.name;
    EXPECT_EQ(f.Text1.SelStart.get(), c.caret) << c.name;
    EXPECT_EQ(f.Text1.SelLength.get(), 0) << c.name;
    f.Unload();
  }
}

TEST_F(ModelTest, ALockedBoxOrADiscardedCharacterLeavesTheText) {
  ControlsForm f;
  f.Show();
  int presses = 0;
  // The handler gets the code by reference and runs before the edit, so setting it to 0 drops the
  // character: "axb" adds just "ab".
  f.Text1.KeyPress = [&](int& k) {
    ++presses;
    if (k == 'x') k = 0;
  };
  f.Text1.SetFocus();
  // "design" has 6 characters, so typing continues at its end.
  f.Text1.SelStart = 6;
  events::typeText("axb");
  EXPECT_EQ(f.Text1.Text.get(), "designab");
  f.Text1.Locked = true;
  events::typeText("cd");
  events::edit(f.Text1, "replaced");
  EXPECT_EQ(f.Text1.Text.get(), "designab");
  // Three presses from "axb" and two from "cd"; replacing the text through edit raises none.
  EXPECT_EQ(presses, 5);  // the key events still arrive
}

TEST_F(ModelTest, SelectedTextAndTheCaretFollowTheText) {
  ControlsForm f;
  int changes = 0;
  f.Rich1.Change = [&] { ++changes; };
  f.Show();
  f.Rich1.Text = "5+3=8";
  EXPECT_EQ(changes, 1);
  f.Rich1.Text = "5+3=8";  // no change of the text
  EXPECT_EQ(changes, 1);
  // Out-of-range values are clamped, not refused: the caret stops at the text's length, 5, and
  // from caret 2 a length of 99 becomes 5 - 2 = 3.
  f.Rich1.SelStart = 99;
  EXPECT_EQ(f.Rich1.SelStart.get(), 5);
  f.Rich1.SelStart = 2;
  f.Rich1.SelLength = 99;
  EXPECT_EQ(f.Rich1.SelLength.get(), 3);
  EXPECT_EQ(f.Rich1.SelText(), "3=8");
  f.Rich1.SelStart = 1;  // moving the caret ends the selection
  EXPECT_EQ(f.Rich1.SelLength.get(), 0);
  f.Rich1.SelLength = 2;
  // Replaces the two selected characters "+3" and puts the caret after the new text, at 1 + 1 = 2;
  // "×" counts as one character although it takes two bytes.
  f.Rich1.setSelText("×");
  EXPECT_EQ(f.Rich1.Text.get(), "5×=8");
  EXPECT_EQ(f.Rich1.SelStart.get(), 2);
  EXPECT_EQ(changes, 2);
  f.Rich1.setSelText("6");  // no selection: inserts at the caret
  EXPECT_EQ(f.Rich1.Text.get(), "5×6=8");
  f.Rich1.SelStart = 4;
  f.Rich1.Text = "12";  // a shorter text pulls the caret in
  EXPECT_EQ(f.Rich1.SelStart.get(), 2);
  EXPECT_EQ(f.Text1.Text.get(), "design");
}

// ---------------------------------------------------------------- timers, dialogs, message boxes

TEST_F(ModelTest, ATimerTicksOnlyWhileEnabledWithAnInterval) {
  ControlsForm f;
  int ticks = 0;
  f.Timer1.Tick = [&] { ++ticks; };
  f.Show();
  // tick delivers the event directly, with no waiting, so the timer's own conditions decide.
  // Enabled is not set before this, so the interval of 0 is what holds this tick back.
  events::tick(f.Timer1);  // interval 0
  f.Timer1.Interval = 100;
  events::tick(f.Timer1);
  f.Timer1.Enabled = false;
  events::tick(f.Timer1);
  EXPECT_EQ(ticks, 1);
}

TEST_F(ModelTest, MessageBoxesTakeQueuedAnswersElseTheirDefaultButton) {
  struct Case {
    int buttons;
    std::vector<int> queued;
    int want;
    const char* line;
  };
  const Case cases[] = {
      {vbOKOnly, {}, vbOK, "msgbox ok \"T\" \"P\" -> ok"},
      {vbYesNo, {}, vbYes, "msgbox yesno \"T\" \"P\" -> yes"},
      {vbOKCancel, {}, vbOK, "msgbox okcancel \"T\" \"P\" -> ok"},
      {vbYesNo, {vbNo}, vbNo, "msgbox yesno \"T\" \"P\" -> no"},
      {vbOKCancel, {vbCancel}, vbCancel, "msgbox okcancel \"T\" \"P\" -> cancel"},
      {vbOKOnly, {vbYes}, vbOK, "msgbox ok \"T\" \"P\" -> ok"},  // no such button: reported, default
  };
  for (const Case& c : cases) {
    // Each queued answer is used up by the one box shown in that round, including the answer that
    // fits no button; a leftover would turn up in the first-in, first-out check after the loop.
    for (int a : c.queued) backend_.queueAnswer(a);
    EXPECT_EQ(MsgBox("P", c.buttons, "T"), c.want) << c.line;
    EXPECT_EQ(takeTrace(), Lines{c.line});
  }
  EXPECT_EQ(backend_.takeProblems().size(), 1u);
  backend_.queueAnswer(vbNo);
  backend_.queueAnswer(vbYes);
  EXPECT_EQ(MsgBox("a\r\nb", vbYesNo, ""), vbNo);  // first in, first out
  EXPECT_EQ(MsgBox("a", vbYesNo, ""), vbYes);
  // Line breaks in the prompt are escaped, so a box takes one trace line whatever its text.
  EXPECT_EQ(takeTrace().front(), "msgbox yesno \"\" \"a\\r\\nb\" -> no");
}

TEST_F(ModelTest, TheFileDialogGivesThePathOrCancels) {
  ControlsForm f;
  // The form is not shown or loaded explicitly; this first write to a control's property loads it,
  // hence the "load Form1" line in the trace.
  f.Dialog1.Filter = "Songs|*.mp3";
  backend_.queueFile("/x/song.mp3");
  f.Dialog1.ShowOpen();
  EXPECT_EQ(f.Dialog1.FileName.get(), "/x/song.mp3");
  f.Dialog1.ShowOpen();  // none queued: cancelled, no error unless asked for
  EXPECT_EQ(f.Dialog1.FileName.get(), "");
  // The path is emptied on a cancel either way; this flag adds the exception, and the trace line
  // stays the same.
  f.Dialog1.CancelError = true;
  EXPECT_THROW(f.Dialog1.ShowOpen(), platform::CancelError);
  EXPECT_EQ(takeTrace(),
            (Lines{"load Form1", "filedialog \"Songs|*.mp3\" -> \"/x/song.mp3\"",
                   "filedialog \"Songs|*.mp3\" -> cancel", "filedialog \"Songs|*.mp3\" -> cancel"}));
}

TEST_F(ModelTest, ClipboardTraces) {
  backend_.setClipboard(std::nullopt);
  EXPECT_EQ(Clipboard::GetText(), "");
  Clipboard::Clear();
  Clipboard::SetText("1.5");
  EXPECT_EQ(Clipboard::GetText(), "1.5");
  // Reading the clipboard leaves no trace line, and neither does presetting it on the backend.
  EXPECT_EQ(takeTrace(), (Lines{"clipboard clear", "clipboard set \"1.5\""}));
}

// ---------------------------------------------------------------- sound and media

TEST_F(ModelTest, ANewSoundEndsTheOneThatPlays) {
  const std::string folder = AppPath();
  sndPlaySound(folder + "\\5.wav", SND_ASYNC | SND_NODEFAULT);
  sndPlaySound(folder + "/jia.wav", SND_ASYNC | SND_NODEFAULT);
  sndPlaySound("C:\\elsewhere.wav", SND_ASYNC | SND_NODEFAULT);
  sndPlaySound("0", 0);
  // A file in the program folder is traced by its bare name, any other by the path as given. The
  // wave log holds mapped paths instead, and tells a sound ended by the next one ("end") from one
  // that was stopped ("stop").
  EXPECT_EQ(takeTrace(), (Lines{"sound 5.wav", "sound jia.wav", "sound C:\\elsewhere.wav", "sound stop"}));
  const std::string c = MapPath("C:\\elsewhere.wav");
  EXPECT_EQ(backend_.waveLog(),
            (Lines{"play " + folder + "/5.wav", "end " + folder + "/5.wav", "play " + folder + "/jia.wav",
                   "end " + folder + "/jia.wav", "play " + c, "stop " + c}));
  EXPECT_EQ(backend_.wavePlaying(), "");
}

TEST_F(ModelTest, MediaDevicesAreNamedByTheirPathWithoutRegardToCase) {
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the first open looks for it.
  std::ofstream(MapPath("C:\\123.mp3")) << "song";
  struct Step {
    std::string command;
    bool ok;
  };
  // The rows run in order against the same devices, so each result depends on the rows before it:
  // the first play fails and the later one works because the open lies between them.
  const Step steps[] = {
      {"play c:\\123.mp3", false},                         // not open
      {"close c:\\123.mp3", false},    {"close ", false},  // empty path
      {"open C:\\missing.mp3", false}, {"open C:\\123.mp3", true},
      {"open c:\\123.MP3", false},  // already open
      {"play C:\\123.mp3", true},      {"seek C:\\123.mp3", false},
      {"close c:\\123.mp3", true},     {"close c:\\123.mp3", false},
  };
  // A return value of 0 means success.
  for (const Step& s : steps) EXPECT_EQ(mciSendString(s.command) == 0, s.ok) << s.command;
  // Only the commands that succeeded are logged here, with the path in lower case, which is what
  // makes the differently cased spellings name one device.
  EXPECT_EQ(backend_.mediaLog(), (Lines{"open c:\\123.mp3", "play c:\\123.mp3", "close c:\\123.mp3"}));
  EXPECT_TRUE(backend_.mediaDevices().empty());
  const Lines t = takeTrace();
  // The trace holds every command, failed ones included and spelled as sent. The size is asserted
  // because the checks below index into it.
  ASSERT_EQ(t.size(), std::size(steps));
  EXPECT_EQ(t[2], "mci \"close \"");
  EXPECT_EQ(t[4], "mci \"open C:\\\\123.mp3\"");
}

}  // namespace
