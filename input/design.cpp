// Design values of the key pad, the angle options, the display boxes, the labels and the tape.
// Sizes and positions are twips in the window's design coordinates; the screen fitting rescales them.
#include "shell/form1.h"
#include "shell/palette.h"
#include "texts/texts.h"

namespace {

using platform::Colour;
using platform::FontSpec;

// Colour follows a key's row: light yellow at top 3360 (except the equals key, which is yellow),
// yellow at 4440, green at 5520, yellow again at 6720. A key moved to another row needs its colour
// changed too.
constexpr Colour lightYellow = palette::keyLightYellow;
constexpr Colour yellow = palette::keyYellow;
constexpr Colour green = palette::keyGreen;

constexpr int westernCharset = 0;
constexpr int gb2312Charset = 134;

// Display boxes Text1 and Text2 share this font with the keys, so a change of face here alters
// both. In Windows font names a leading "@" asks for the vertical-writing variant and is part of
// the name.
FontSpec keyFont(float size) {
  return FontSpec{"@GulimChe", size, true, westernCharset};
}

// Copies a font record from the text set, charset included, so an edition's face and its character
// set change together.
FontSpec fontOf(const texts_detail::Font& f) {
  return FontSpec{f.name, f.size, f.bold, f.charset};
}

// The caption is a pointer to a TextSet member, not a text. The static tables therefore hold no
// wording, and apply looks the caption up in the current text set on every call.
struct KeyDesign {
  const std::string TextSet::*caption;
  float left, top, width, height;
  float fontSize;
  Colour colour;
  int tabIndex;
};

void apply(platform::CommandButton& key, const KeyDesign& d) {
  key.Caption.setQuiet(texts().*d.caption);
  key.setDesignRect(d.left, d.top, d.width, d.height);
  key.Font.setQuiet(keyFont(d.fontSize));
  key.BackColor.setQuiet(d.colour);
  key.TabIndex.setQuiet(d.tabIndex);
  key.Graphical.setQuiet(true);
  key.Visible.setQuiet(true);
  key.Enabled.setQuiet(true);
}

// Takes the Control base, so one helper places both the mode keys and the angle options.
void applyRect(platform::Control& c, const texts_detail::Rect& r) {
  c.setDesignRect(r.left, r.top, r.width, r.height);
}

}  // namespace

void Form1::designKeypad() {
  // A row's position is its Command1 index, which the mouse and keyboard handlers rely on: 0 to 9
  // are the digits, 10 the point, 11 pi, 12 the sign key, 13 backspace. Reordering rows would make
  // a key show one caption and do another's work.
  static const KeyDesign entryKeys[] = {
      {&TextSet::capKey0, 600, 5520, 975, 735, 42, green, 3},
      {&TextSet::capKey1, 3600, 4440, 972, 735, 42, yellow, 4},
      {&TextSet::capKey2, 2040, 6720, 975, 735, 42, yellow, 5},
      {&TextSet::capKey3, 5160, 5520, 975, 735, 42, green, 6},
      {&TextSet::capKey4, 5160, 6720, 975, 735, 42, yellow, 7},
      {&TextSet::capKey5, 3600, 5520, 975, 735, 42, green, 8},
      {&TextSet::capKey6, 2040, 4440, 972, 735, 42, yellow, 9},
      {&TextSet::capKey7, 2040, 5520, 975, 735, 42, green, 10},
      {&TextSet::capKey8, 5160, 4440, 975, 735, 42, yellow, 11},
      {&TextSet::capKey9, 3600, 6720, 975, 735, 42, yellow, 12},
      {&TextSet::capKeyPoint, 600, 6720, 975, 735, 42, yellow, 13},
      {&TextSet::capKeyPi, 9960, 3360, 975, 735, 42, lightYellow, 29},
      {&TextSet::capKeySign, 600, 4440, 975, 735, 24, yellow, 36},
      {&TextSet::capKeyBack, 11520, 3360, 975, 735, 42, lightYellow, 37},
  };
  // Rows 0 to 4 keep the order of the operator codes (+, -, ×, ÷, ^). Text1_KeyPress lights these
  // same indices, then 5 for equals and 6 for clear.
  static const KeyDesign operatorKeys[] = {
      {&TextSet::capKeyPlus, 600, 3360, 975, 735, 42, lightYellow, 14},
      {&TextSet::capKeyMinus, 2040, 3360, 975, 735, 42, lightYellow, 15},
      {&TextSet::capKeyTimes, 3600, 3360, 975, 735, 42, lightYellow, 16},
      {&TextSet::capKeyDivide, 5160, 3360, 975, 735, 42, lightYellow, 17},
      {&TextSet::capKeyPower, 6840, 3360, 975, 735, 36, lightYellow, 18},
      {&TextSet::capKeyEquals, 8400, 3360, 975, 735, 42, yellow, 19},
      {&TextSet::capKeyClear, 8400, 4440, 975, 735, 26.25f, yellow, 25},
      {&TextSet::capKeyHelp, 11520, 4440, 975, 735, 18, yellow, 30},
  };
  // Command3_MouseUp hands on the caption rather than the index, so here the wording of a caption
  // matters and the row order does not.
  static const KeyDesign functionKeys[] = {
      {&TextSet::capKeyTan, 6840, 5520, 975, 735, 26.25f, green, 20},
      {&TextSet::capKeyAtn, 9960, 5520, 975, 735, 26.25f, green, 21},
      {&TextSet::capKeyExp, 8400, 6720, 975, 735, 26.25f, yellow, 22},
      {&TextSet::capKeyLn, 8400, 5520, 1095, 735, 26.25f, green, 23},
      {&TextSet::capKeyCos, 6840, 4440, 975, 732, 26.25f, yellow, 24},
      {&TextSet::capKeySin, 6840, 6720, 975, 735, 26.25f, yellow, 31},
      {&TextSet::capKeyAcs, 9960, 4440, 975, 735, 26.25f, yellow, 32},
      {&TextSet::capKeyAsn, 9960, 6720, 975, 735, 26.25f, yellow, 33},
  };
  // The control arrays set the loop bounds, not the tables, so a control added to an array needs a
  // row here as well; the tables hold 14, 8 and 8.
  for (int i = 0; i < Command1.size(); ++i) apply(Command1[i], entryKeys[i]);
  for (int i = 0; i < Command2.size(); ++i) apply(Command2[i], operatorKeys[i]);
  for (int i = 0; i < Command3.size(); ++i) apply(Command3[i], functionKeys[i]);

  // Mode keys: two keys in one place; their places and fonts differ between the editions.
  const TextSet& tx = texts();
  Command4[0].Caption.setQuiet(tx.capFunctionModeDesign);
  Command4[1].Caption.setQuiet(tx.capArithmeticMode);
  applyRect(Command4[0], tx.modeKey0Rect);
  applyRect(Command4[1], tx.modeKey1Rect);
  Command4[0].Font.setQuiet(fontOf(tx.modeKey0Font));
  Command4[1].Font.setQuiet(fontOf(tx.modeKey1Font));
  Command4[0].TabIndex.setQuiet(34);
  Command4[1].TabIndex.setQuiet(35);
  // Both mode keys are made visible here; a press handled by Command4_MouseUp leaves just one of
  // them showing.
  for (int i = 0; i < Command4.size(); ++i) {
    Command4[i].BackColor.setQuiet(lightYellow);
    Command4[i].Graphical.setQuiet(true);
    Command4[i].Visible.setQuiet(true);
  }

  // Angle options: one group, neither selected.
  Option1.Caption.setQuiet(tx.capAngleOption);
  Option2.Caption.setQuiet(tx.capRadianOption);
  applyRect(Option1, tx.option1Rect);
  applyRect(Option2, tx.option2Rect);
  Option1.Font.setQuiet(fontOf(tx.option1Font));
  Option2.Font.setQuiet(fontOf(tx.option2Font));
  Option1.TabIndex.setQuiet(26);
  Option2.TabIndex.setQuiet(27);
  // While neither option is selected, angleUnit asks for the unit at each evaluation that needs
  // one.
  for (platform::OptionButton* o : {&Option1, &Option2}) {
    o->Value.setQuiet(false);
    o->Graphical.setQuiet(true);
    o->BackColor.setQuiet(palette::option);
    o->Visible.setQuiet(true);
  }

  // Display boxes, the hidden scratch box, the labels and the tape.
  Text2.setDesignRect(600, 360, 8655, 975);
  Text2.Text.setQuiet("0");
  Text2.Font.setQuiet(keyFont(42));
  Text2.TabIndex.setQuiet(1);
  Text1.setDesignRect(600, 1560, 8655, 975);
  Text1.Text.setQuiet("0");
  Text1.Font.setQuiet(keyFont(42));
  // Tab indices form one sequence spread over this function and the key tables. It starts at 0
  // here and ends at 41, with 38 and 39 unused, so a new control must take a free number.
  Text1.TabIndex.setQuiet(0);
  Text3.setDesignRect(11520, 6840, 855, 495);
  Text3.Text.setQuiet("Text3");
  Text3.Font.setQuiet(FontSpec{});
  Text3.TabIndex.setQuiet(28);

  // Centred beside Text1: the label's middle is 1680 + 366 = 2046, the box's 1560 + 487.5 =
  // 2047.5.
  Label1.setDesignRect(9960, 1680, 1332, 732);
  Label1.Caption.setQuiet(tx.capKeyEquals);
  Label1.Font.setQuiet(FontSpec{"黑体", 36, true, gb2312Charset});
  Label1.Alignment.setQuiet(2);
  Label1.Transparent.setQuiet(true);
  Label1.TabIndex.setQuiet(2);
  // Shares its top left corner and height with the tape but runs further right, to 12492 against
  // 10332. Both fit between the bottom of Text1 (2535) and the first key row (3360), so a taller
  // font or box has little room.
  Label2.setDesignRect(3240, 2640, 9252, 612);
  Label2.Caption.setQuiet("");
  Label2.Font.setQuiet(FontSpec{"@宋体", 16.5f, true, gb2312Charset});
  Label2.Transparent.setQuiet(true);
  Label2.TabIndex.setQuiet(41);

  RichTextBox1.setDesignRect(3240, 2640, 7092, 612);
  RichTextBox1.Text.setQuiet("RichTextBox1");
  RichTextBox1.Font.setQuiet(FontSpec{"黑体", 22.5f, true, gb2312Charset});
  RichTextBox1.TabIndex.setQuiet(40);
  // The tape is a record of the calculation: the keyboard selects in it but never edits it.
  RichTextBox1.Locked.setQuiet(true);
}
