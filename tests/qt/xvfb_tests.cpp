// Real X input under a private Xvfb (run_xvfb.sh): xdotool presses physical keys and mouse buttons, and
// the test form logs what reached the model.
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "window_fixture.h"

namespace {

class XvfbTest : public WindowTest {
 protected:
  void SetUp() override {
    const char* p = std::getenv("QT_QPA_PLATFORM");
    if (!p || std::strncmp(p, "xcb", 3) != 0) GTEST_SKIP() << "needs X: run through tests/qt/run_xvfb.sh";
    WindowTest::SetUp();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win, 15000));
  }

  // Runs xdotool; what it sent reaches the window in its own time (see awaitLog).
  void xdo(const QStringList& args) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
  }
  // The log lines that `keep` selects, once `done` holds for them (or after 10 s, with what came).
  Lines awaitLog(const std::function<bool(const Lines&)>& done,
                 const std::function<bool(const std::string&)>& keep) {
    Lines out;
    (void)QTest::qWaitFor(
        [&] {
          for (auto& l : log())
            if (keep(l)) out.push_back(l);
          return done(out);
        },
        10000);
    // Anything more that the same strokes made.
    QTest::qWait(20);
    for (auto& l : log())
      if (keep(l)) out.push_back(l);
    return out;
  }
  Lines awaitLog(size_t count, const std::function<bool(const std::string&)>& keep) {
    return awaitLog([count](const Lines& l) { return l.size() >= count; }, keep);
  }
  // Press and release of keys by X keycode (the physical key), in real-user order: modifiers first.
  void stroke(const std::vector<int>& mods, int code) {
    QStringList a;
    for (int m : mods) a << QStringLiteral("keydown") << QString::number(m);
    // xdotool reads a one-digit number as a key name ("9" is the 9 key): Esc (keycode 9) goes by its name.
    QString key = code == 9 ? QStringLiteral("Escape") : QString::number(code);
    a << QStringLiteral("keydown") << key << QStringLiteral("keyup") << key;
    for (auto it = mods.rbegin(); it != mods.rend(); ++it)
      a << QStringLiteral("keyup") << QString::number(*it);
    xdo(a);
  }
  // The key lines of the log, without those of the Shift key itself, once `count` have come.
  Lines keyLines(size_t count) {
    return awaitLog(count, [](const std::string& l) {
      return l.rfind("key", 0) == 0 && l.rfind("keydown 16 ", 0) != 0 && l.rfind("keyup 16 ", 0) != 0;
    });
  }
  static bool any(const std::string&) { return true; }
};

constexpr int kShift = 50;  // Shift_L

TEST_F(XvfbTest, RealKeyStrokesArriveWithTheirCodes) {
  ASSERT_TRUE(form->Box.hasFocus());
  // The keypad types digits only with NumLock on; Xvfb starts with it off.
  stroke({}, 84);
  auto keyUpCame = [](const Lines& l) {
    return std::any_of(l.begin(), l.end(), [](const std::string& x) { return x.rfind("keyup", 0) == 0; });
  };
  Lines probe = awaitLog(keyUpCame, any);
  if (!probe.empty() && probe.front() == "keydown 12 0") {
    xdo({"key", "77"});
    awaitLog(keyUpCame, any);
  }
  struct Case {
    const char* what;
    std::vector<int> mods;
    int keycode;
    Lines want;
  } cases[] = {
      {"1", {}, 10, {"keydown 49 0", "keypress 49", "keyup 49 0"}},
      {"9", {}, 18, {"keydown 57 0", "keypress 57", "keyup 57 0"}},
      {"0", {}, 19, {"keydown 48 0", "keypress 48", "keyup 48 0"}},
      {"pad 0", {}, 90, {"keydown 96 0", "keypress 48", "keyup 96 0"}},
      {"pad 5", {}, 84, {"keydown 101 0", "keypress 53", "keyup 101 0"}},
      {"pad 9", {}, 81, {"keydown 105 0", "keypress 57", "keyup 105 0"}},
      {"pad +", {}, 86, {"keydown 107 0", "keypress 43", "keyup 107 0"}},
      {"pad -", {}, 82, {"keydown 109 0", "keypress 45", "keyup 109 0"}},
      {"pad *", {}, 63, {"keydown 106 0", "keypress 42", "keyup 106 0"}},
      {"pad /", {}, 106, {"keydown 111 0", "keypress 47", "keyup 111 0"}},
      {"pad .", {}, 91, {"keydown 110 0", "keypress 46", "keyup 110 0"}},
      {"pad Enter", {}, 104, {"keydown 13 0", "keypress 13", "keyup 13 0"}},
      {"=", {}, 21, {"keydown 187 0", "keypress 61", "keyup 187 0"}},
      {"Shift+= types +", {kShift}, 21, {"keydown 187 1", "keypress 43", "keyup 187 1"}},
      {"Shift+6 types ^", {kShift}, 15, {"keydown 54 1", "keypress 94", "keyup 54 1"}},
      {"Shift+8 types *", {kShift}, 17, {"keydown 56 1", "keypress 42", "keyup 56 1"}},
      {".", {}, 60, {"keydown 190 0", "keypress 46", "keyup 190 0"}},
      {"-", {}, 20, {"keydown 189 0", "keypress 45", "keyup 189 0"}},
      {"/", {}, 61, {"keydown 191 0", "keypress 47", "keyup 191 0"}},
      {"Enter", {}, 36, {"keydown 13 0", "keypress 13", "keyup 13 0"}},
      {"Esc", {}, 9, {"keydown 27 0", "keypress 27", "keyup 27 0"}},
      {"space", {}, 65, {"keydown 32 0", "keypress 32", "keyup 32 0"}},
      {"Backspace", {}, 22, {"keydown 8 0", "keypress 8", "keyup 8 0"}},
  };
  for (const Case& c : cases) {
    stroke(c.mods, c.keycode);
    EXPECT_EQ(keyLines(c.want.size()), c.want) << c.what;
  }
  // The Shift key itself arrives too, as 16 with Shift down and 16 without on its release.
  stroke({}, kShift);
  EXPECT_EQ(awaitLog(2, any), (Lines{"keydown 16 1", "keyup 16 0"}));
  EXPECT_EQ(form->Box.Text.get(), "0");
}

TEST_F(XvfbTest, RealMouseButtonsArriveWithTheirNumbers) {
  QWidget* key = w(form->Key[0]);
  QPoint at = key->mapToGlobal(key->rect().center());
  xdo({"mousemove", QString::number(at.x()), QString::number(at.y())});
  log();
  // X numbers the buttons left 1, middle 2, right 3.
  struct Case {
    const char* xbutton;
    Lines want;
  } cases[] = {{"1", {"down Key(0) 1 0", "up Key(0) 1 0"}},
               {"3", {"down Key(0) 2 0", "up Key(0) 2 0"}},
               {"2", {"down Key(0) 4 0", "up Key(0) 4 0"}}};
  for (const Case& c : cases) {
    xdo({"mousedown", c.xbutton});
    xdo({"mouseup", c.xbutton});
    EXPECT_EQ(awaitLog(c.want.size(), any), c.want) << c.xbutton;
  }
  // Ctrl + middle button.
  xdo({"keydown", "37", "mousedown", "2", "mouseup", "2", "keyup", "37"});
  Lines mouse = awaitLog(
      2, [](const std::string& l) { return l.rfind("down Key", 0) == 0 || l.rfind("up Key", 0) == 0; });
  EXPECT_EQ(mouse, (Lines{"down Key(0) 4 2", "up Key(0) 4 2"}));
}

}  // namespace
