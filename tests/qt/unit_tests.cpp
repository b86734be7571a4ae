// Parts of the Qt backend that need no window: key codes, dialog filters, fonts, the sound mixer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "monitor.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_keymap.h"
#include "platform/qt/qt_sound.h"

using namespace platform::qt;

namespace {

// A row holds one key stroke and the answers it must give. The Qt key alone is not enough to tell
// keys apart: Key_0 is 48 on the digit row (scan 19) but 96 with the keypad modifier (scan 90).
struct KeyCase {
  const char* what;
  int key;
  Qt::KeyboardModifiers mods;
  quint32 scan;  // X keycode; 0 as in synthetic events
  const char* text;
  // Main digits have the codes 48 to 57, keypad digits 96 to 105, so "5" on the pad is 96 + 5 =
  // 101. With NumLock off the same pad key is no digit any more and gives 12.
  int vk;
  // Shift counts 1, Control 2 and Alt 4, added together: the Ctrl+Alt+Delete row expects 2 + 4 =
  // 6. The keypad modifier adds nothing, so the pad rows expect 0.
  int shift;
};

// The physical key decides the code: Shift changes the character, never the code.
const KeyCase kKeys[] = {
    {"1", Qt::Key_1, Qt::NoModifier, 10, "1", 49, 0},
    {"9", Qt::Key_9, Qt::NoModifier, 18, "9", 57, 0},
    {"0", Qt::Key_0, Qt::NoModifier, 19, "0", 48, 0},
    {"=", Qt::Key_Equal, Qt::NoModifier, 21, "=", 187, 0},
    {"Shift+= types +", Qt::Key_Plus, Qt::ShiftModifier, 21, "+", 187, 1},
    {"Shift+6 types ^", Qt::Key_AsciiCircum, Qt::ShiftModifier, 15, "^", 54, 1},
    {"Shift+8 types *", Qt::Key_Asterisk, Qt::ShiftModifier, 17, "*", 56, 1},
    {".", Qt::Key_Period, Qt::NoModifier, 60, ".", 190, 0},
    {"-", Qt::Key_Minus, Qt::NoModifier, 20, "-", 189, 0},
    {"/", Qt::Key_Slash, Qt::NoModifier, 61, "/", 191, 0},
    {"Return", Qt::Key_Return, Qt::NoModifier, 36, "\r", 13, 0},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, 9, "\x1b", 27, 0},
    {"space", Qt::Key_Space, Qt::NoModifier, 65, " ", 32, 0},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 22, "\b", 8, 0},
    {"Ctrl+Alt+Delete", Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier, 119, "", 46, 6},
    {"pad 0", Qt::Key_0, Qt::KeypadModifier, 90, "0", 96, 0},
    {"pad 5", Qt::Key_5, Qt::KeypadModifier, 84, "5", 101, 0},
    {"pad 9", Qt::Key_9, Qt::KeypadModifier, 81, "9", 105, 0},
    {"pad *", Qt::Key_Asterisk, Qt::KeypadModifier, 63, "*", 106, 0},
    {"pad +", Qt::Key_Plus, Qt::KeypadModifier, 86, "+", 107, 0},
    {"pad -", Qt::Key_Minus, Qt::KeypadModifier, 82, "-", 109, 0},
    {"pad .", Qt::Key_Period, Qt::KeypadModifier, 91, ".", 110, 0},
    {"pad /", Qt::Key_Slash, Qt::KeypadModifier, 106, "/", 111, 0},
    {"pad Enter", Qt::Key_Enter, Qt::KeypadModifier, 104, "\r", 13, 0},
    {"pad 5, NumLock off", Qt::Key_Clear, Qt::KeypadModifier, 84, "", 12, 0},
    {"pad 0, NumLock off", Qt::Key_Insert, Qt::KeypadModifier, 90, "", 45, 0},
    // Synthetic events carry no scan code: the Qt key decides, shifted US digits included.
    {"synthetic =", Qt::Key_Equal, Qt::NoModifier, 0, "=", 187, 0},
    {"synthetic +", Qt::Key_Plus, Qt::ShiftModifier, 0, "+", 187, 1},
    {"synthetic ^", Qt::Key_AsciiCircum, Qt::ShiftModifier, 0, "^", 54, 1},
    {"synthetic *", Qt::Key_Asterisk, Qt::ShiftModifier, 0, "*", 56, 1},
    {"synthetic )", Qt::Key_ParenRight, Qt::ShiftModifier, 0, ")", 48, 1},
    {"synthetic Escape", Qt::Key_Escape, Qt::NoModifier, 0, "\x1b", 27, 0},
    {"synthetic pad 7", Qt::Key_7, Qt::KeypadModifier, 0, "7", 103, 0},
    {"synthetic a", Qt::Key_A, Qt::NoModifier, 0, "a", 65, 0},
};

TEST(KeyCodes, FromPhysicalKeyAndModifiers) {
  for (const KeyCase& k : kKeys) {
    // The two zeros are the native keysym and the native modifiers. Without a keysym the code has
    // to come from the scan code, the Qt key and the Qt modifiers, which is what these rows vary.
    QKeyEvent e(QEvent::KeyPress, k.key, k.mods, k.scan, 0, 0, QString::fromLatin1(k.text));
    // EXPECT lets the loop go on after a wrong row, and the streamed label tells which stroke
    // failed.
    EXPECT_EQ(vkFromEvent(e), k.vk) << k.what;
    EXPECT_EQ(shiftState(e.modifiers()), k.shift) << k.what;
  }
}

// In both pairs the press and the release share a scan code (21, then 84), while the Qt key, the
// keysym and the text differ. One tracker takes both pairs, so a finished pair must not disturb
// the next.
TEST(KeyCodes, ReleaseReportsThePressCode) {
  // Shift let go before "=": the release is "=" without Shift, yet the same key.
  KeyTracker t;
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Plus, Qt::ShiftModifier, 21, 0x2b, 1, "+");
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Equal, Qt::NoModifier, 21, 0x3d, 0, "=");
  EXPECT_EQ(t.press(down), 187);
  EXPECT_EQ(t.release(up), 187);
  // NumLock toggled while a pad key was held: the release still names the digit.
  QKeyEvent padDown(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, 84, 0xffb5, 0x10, "5");
  // The table above expects 12 for this Qt key, modifier and scan code standing alone. The 101
  // below therefore has to come from the press that the tracker saw before.
  QKeyEvent padUp(QEvent::KeyRelease, Qt::Key_Clear, Qt::KeypadModifier, 84, 0xff9d, 0, "");
  EXPECT_EQ(t.press(padDown), 101);
  EXPECT_EQ(t.release(padUp), 101);
}

// A key's code from the keysym that its unshifted level types on the active layout.
TEST(KeyCodes, FromTheActiveLayout) {
  // An unshifted character of the US layout takes its US code along to wherever the layout puts
  // it: '-' on scan 61 gives 189. A character with no unshifted US key leaves the decision to the
  // position: '&' on scan 10 stays 49, the code of the "1" key.
  struct Case {
    const char* what;
    // scan is the X keycode and sym the X keysym. For Latin-1 characters the keysym equals the
    // character code, so 'z' or 0xdf can stand here directly; a sym of 0 means that no keysym is
    // known.
    quint32 scan, sym;
    // 0 means that the layout gives no code. The keypad's decimal key must get it even when its
    // keysym is a comma, or it would pass for the main comma key, 188.
    int vk;
  } cases[] = {
      {"de: the - key where US has /", 61, '-', 189},
      {"de: the + key where US has ]", 35, '+', 187},
      {"de: z where US has y", 29, 'z', 90},
      {"de: the sharp s keeps its US position", 20, 0xdf, 189},
      {"de: the dead acute keeps its US position", 21, 0xfe51, 187},
      {"fr: a where US has q", 24, 'a', 65},
      {"fr: m where US has ;", 47, 'm', 77},
      {"fr: , where US has m", 58, ',', 188},
      {"fr: ; where US has ,", 59, ';', 186},
      {"fr: the digit row types & unshifted, still the digit", 10, '&', 49},
      {"fr: the 0 key types a grave", 19, 0xe0, 48},
      {"fr: * keeps the US position of \\", 51, '*', 220},
      {"ru: the . key where US has /", 61, '.', 190},
      {"ru: a Cyrillic letter by its US position", 24, 0x6ca, 81},
      {"ru: a Cyrillic letter on a US punctuation key", 60, 0x6c0, 190},
      {"dvorak: ' where US has q", 24, '\'', 222},
      {"dvorak: [ where US has -", 20, '[', 219},
      {"dvorak: ] where US has =", 21, ']', 221},
      {"` and \\ by what they type", 49, '`', 192},
      {"\\", 51, '\\', 220},
      {"/ on a US letter key", 52, '/', 191},
      {"no keysym: the US position", 61, 0, 191},
      {"de: the 102nd key types <, keeps its code", 94, '<', 226},
      {"a keypad key is never taken for what it types", 91, ',', 0},
      {"nor is a control key", 23, 'a', 9},
      {"Return", 36, 0xff0d, 13},
      {"space", 65, ' ', 32},
  };
  for (const Case& c : cases) EXPECT_EQ(vkFromLayout(c.scan, c.sym), c.vk) << c.what;
}

// The keypad's decimal key types the calculator's point whatever the layout puts on it; other keys type
// what they show.
TEST(KeyCodes, KeypadDecimalTypesThePoint) {
  // The same text "," must come out as '.' from the keypad and as ',' from the main key, so the
  // text alone cannot decide.
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    quint32 scan, sym;
    const char* text;
    // The character code that the stroke types, 0 for none. The main Delete key expects 0 although
    // its event carries the text \x7f, and so does Alt+5 although its text is "5".
    int code;
  } cases[] = {
      {"KP_Decimal", Qt::Key_Period, Qt::KeypadModifier, 91, 0xffae, ".", '.'},
      {"KP_Separator (de, ru)", Qt::Key_Comma, Qt::KeypadModifier, 91, 0xffac, ",", '.'},
      {"a plain comma on the decimal key", Qt::Key_Comma, Qt::NoModifier, 91, ',', ",", '.'},
      {"synthetic keypad comma", Qt::Key_Comma, Qt::KeypadModifier, 0, 0, ",", '.'},
      {"NumLock off: KP_Delete types nothing", Qt::Key_Delete, Qt::KeypadModifier, 91, 0xff9f, "", 0},
      {"the main comma stays a comma", Qt::Key_Comma, Qt::NoModifier, 59, ',', ",", ','},
      {"the main period", Qt::Key_Period, Qt::NoModifier, 60, '.', ".", '.'},
      {"Return", Qt::Key_Return, Qt::NoModifier, 36, 0xff0d, "\r", 13},
      {"Alt+5 is a menu key", Qt::Key_5, Qt::AltModifier, 14, '5', "5", 0},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, 119, 0xffff, "\x7f", 0},
  };
  // Either mark is enough to recognise the decimal key: the plain comma row has scan 91 without
  // the keypad modifier, the synthetic row has the modifier without a scan code.
  for (const Case& c : cases) {
    QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.scan, c.sym, 0, QString::fromLatin1(c.text));
    EXPECT_EQ(charCode(e), c.code) << c.what;
  }
}

TEST(FileDialogFilter, ToQtForm) {
  // The input is a list of label|patterns pairs. The patterns are appended in brackets with spaces
  // for semicolons, and the entries are joined by ";;". A bracket that the label already has
  // stays, which is why "Songs" ends up with two.
  EXPECT_EQ(toQtFilter("Songs (*.mp3)|*.mp3;*.wav;*.wma|All files|*.*").toStdString(),
            "Songs (*.mp3) (*.mp3 *.wav *.wma);;All files (*.*)");
  EXPECT_EQ(toQtFilter("Pictures|*.jpg").toStdString(), "Pictures (*.jpg)");
  EXPECT_EQ(toQtFilter("").toStdString(), "");
  // Without a "|" there is no label and pattern pair, so the result is empty, as for an empty
  // filter.
  EXPECT_EQ(toQtFilter("odd").toStdString(), "");
}

// The named Noto CJK fonts must be installed where this runs. A leading "@" makes no difference to
// the family: both spellings of a name expect the same one.
TEST(Fonts, WindowsNamesHaveStandInsOfTheSameSizeAndWeight) {
  struct Case {
    const char* name;
    const char* family;
  } cases[] = {{"@GulimChe", "Noto Sans Mono CJK KR"},
               {"GulimChe", "Noto Sans Mono CJK KR"},
               {"黑体", "Noto Sans Mono CJK SC"},
               {"宋体", "Noto Serif CJK SC"},
               {"@宋体", "Noto Serif CJK SC"}};
  for (const Case& c : cases) {
    // 26.25 is exact in binary, so the float size survives the widening to double and can be
    // compared without a tolerance below.
    QFont f = toQFont(platform::FontSpec{c.name, 26.25f, true, 0});
    // QFontInfo describes the font that the system really matched. The QFont itself would just
    // repeat the family that was asked for, installed or not.
    QFontInfo info(f);
    EXPECT_EQ(info.family().toStdString(), c.family) << c.name;
    EXPECT_DOUBLE_EQ(info.pointSizeF(), 26.25) << c.name;
    EXPECT_EQ(info.weight(), QFont::Bold) << c.name;
  }
  // The key captions and the Chinese texts have glyphs in their stand-ins.
  QFontMetrics keys(toQFont(platform::FontSpec{"@GulimChe", 42, true, 0}));
  // Going through the string by QChar is enough here, since these characters are one UTF-16 unit
  // each.
  for (QChar ch : QStringLiteral("0123456789.+-*^=π←÷"))
    EXPECT_TRUE(keys.inFont(ch)) << QString(ch).toStdString();
  QFontMetrics hei(toQFont(platform::FontSpec{"黑体", 18, true, 134}));
  for (QChar ch : QStringLiteral("角度弧度函数计算复制粘贴"))
    EXPECT_TRUE(hei.inFont(ch)) << QString(ch).toStdString();
}

// ---- the mixer, offline ----

std::shared_ptr<PcmClip> ramp(int rate, int channels, int frames) {
  // The samples are a constant 0.5, so a frame that plays the clip can be told from silence by a
  // test for zero. They are stored interleaved, one per channel for each frame: 4800 stereo frames
  // make 9600 samples.
  auto c = std::make_shared<PcmClip>();
  c->rate = rate;
  c->channels = channels;
  for (int i = 0; i < frames; ++i)
    for (int ch = 0; ch < channels; ++ch) c->samples.push_back(0.5f);
  return c;
}

// Counts the rendered frames whose first channel is not zero. That equals the played length only
// for a clip without zero samples, such as those of ramp.
int soundingFrames(VoiceMixer& m, int channels, int total) {
  std::vector<float> out(static_cast<size_t>(total * channels));
  int n = 0;
  for (int done = 0; done < total; done += 64) {
    // The last block may be shorter: 8820 frames are 137 blocks of 64 and one of 52. Each block is
    // rendered to the start of the buffer, so just its first k frames are looked at.
    int k = std::min(64, total - done);
    m.render(out.data(), k);
    for (int i = 0; i < k; ++i)
      if (out[static_cast<size_t>(i * channels)] != 0.0f) ++n;
  }
  return n;
}

TEST(VoiceMixer, PlaysTheWholeSoundAtTheOutputRate) {
  VoiceMixer m;
  m.configure(44100, 2);
  m.start(ramp(22050, 1, 2205));  // 100 ms at half the output rate
  // 2205 frames at 22050 Hz last 0.1 s, which is 4410 frames at 44100 Hz. Rendering 8820 leaves as
  // much time again for the sound to end, so the mixer must be idle afterwards.
  EXPECT_EQ(soundingFrames(m, 2, 8820), 4410);
  EXPECT_FALSE(m.active());
  m.start(ramp(48000, 2, 4800));
  int n = soundingFrames(m, 2, 8820);
  // 4800 frames at 48000 Hz are 0.1 s as well, but the step between the two rates is no whole
  // number, so the end may fall one frame to either side.
  EXPECT_NEAR(n, 4410, 1);
}

TEST(VoiceMixer, NewSoundEndsTheOldAndStopEndsIt) {
  VoiceMixer m;
  m.configure(44100, 1);
  m.start(ramp(44100, 1, 44100));  // one second
  std::vector<float> out(441);
  m.render(out.data(), 441);
  auto second = ramp(44100, 1, 441);
  // The value tells three outcomes apart: -0.25 is the second sound alone, 0.5 the first, and 0.25
  // would be both mixed.
  second->samples.assign(441, -0.25f);
  m.start(second);
  m.render(out.data(), 441);
  // The first and the last frame together show that the change takes effect at once and that the
  // second sound fills the whole block of 441 frames.
  EXPECT_EQ(out.front(), -0.25f);
  EXPECT_EQ(out.back(), -0.25f);
  m.render(out.data(), 441);
  EXPECT_EQ(out.front(), 0.0f);  // the first sound does not come back
  // Stopped before a single frame was rendered: the block after it must be silent already.
  m.start(ramp(44100, 1, 44100));
  m.stop();
  m.render(out.data(), 441);
  EXPECT_EQ(out[200], 0.0f);
  EXPECT_FALSE(m.active());
}

TEST(SoundFiles, MissingOrBrokenFilesDecodeToNothing) {
  QTemporaryDir tmp;
  QString dir = tmp.path();
  EXPECT_EQ(decodeSoundFile(QDir(dir).filePath("none.wav").toStdString()), nullptr);
  QFile junk(QDir(dir).filePath("junk.wav"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("RIFF\x10\0\0\0WAVEfmt garbage that is not a sound");
  junk.close();
  EXPECT_EQ(decodeSoundFile(junk.fileName().toStdString()), nullptr);
  std::string good = QDir(dir).filePath("good.wav").toStdString();
  // A sound file that does decode, so that the refusals above cannot come from a decoder that
  // refuses everything. 0.1 s at 22050 Hz gives the 2205 frames checked below.
  ASSERT_TRUE(monitor::writeTone(good, 22050, 1, 0.1, 440, 0.5));
  auto clip = decodeSoundFile(good);
  // ASSERT, not EXPECT: the next lines dereference the clip.
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->rate, 22050);
  EXPECT_EQ(clip->frames(), 2205);
}

}  // namespace
