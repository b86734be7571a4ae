// The Chinese edition's texts and design values.
#include "texts/editions.h"
#include "texts/texts.h"

namespace {

// Fills a TextSet with the Chinese wording and layout and returns it as one constant object, built
// on the first request. textsChinese() owns that object and texts() returns the same one, so both
// give the same address. The fields are those of the English set, and a field left out here would
// compile and stay empty or at its default.
TextSet build() {
  TextSet t;
  // Captions
  t.capAngleOption = "角度";
  t.capArithmeticMode = "数值计算";
  t.capBlankItem = "_空 栏";
  t.capConfirmButton = "确认";
  t.capCopyItem = "_复制";
  t.capCopyMenu = "复制粘贴";
  t.capEditButton = "编辑";
  t.capFunctionMode = "函数计算";
  // This is the wording of capArithmeticMode, not of capFunctionMode, so the design caption and
  // the later one differ in this edition.
  t.capFunctionModeDesign = "数值计算";
  t.capInstructionsWindow = "计算器使用说明";
  t.capKey0 = "0";
  t.capKey1 = "1";
  t.capKey2 = "2";
  t.capKey3 = "3";
  t.capKey4 = "4";
  t.capKey5 = "5";
  t.capKey6 = "6";
  t.capKey7 = "7";
  t.capKey8 = "8";
  t.capKey9 = "9";
  t.capKeyAcs = "ACS";
  t.capKeyAsn = "ASN";
  t.capKeyAtn = "ATN";
  t.capKeyBack = "←";
  t.capKeyClear = "CE";
  t.capKeyCos = "COS";
  t.capKeyDivide = "÷";
  t.capKeyEquals = "=";
  t.capKeyExp = "EXP";
  t.capKeyHelp = "help";
  t.capKeyLn = "L N";
  t.capKeyMinus = "-";
  t.capKeyPi = "π";
  t.capKeyPlus = "+";
  t.capKeyPoint = ".";
  t.capKeyPower = "^";
  t.capKeySign = "+/-";
  t.capKeySin = "SIN";
  t.capKeyTan = "TAN";
  t.capKeyTimes = "*";
  t.capMainWindow = "Orvel calculator";
  t.capPasteItem = "_粘贴";
  t.capPlayerLabel =
      "M P 3\r\n"
      "P L A Y";
  t.capPlayerLabelDesign = "MP3 PLAY→";
  t.capPowerLabel = "x^y";
  t.capRadianOption = "弧度";
  t.capSaveButton = "保存";
  t.capSoundDialog = "Orvel 计算器";
  t.capSoundWordLabel = "wisp/stop:";
  // Messages
  t.msgDivisorZero = " 除数不能为0     ";  // 1 blank before, 5 after
  t.msgDivisorZeroBare = "除数不能为0";
  t.msgDivisorZeroPoint = "除数不能为0.   ";  // 3 blanks after
  t.msgExpressionError = "请检查，表达式错误";
  t.msgExpressionErrorBrief = "表达式错误";
  t.msgInverseRange = "反余弦函数计算的值必须在[（-1）----（+1）]之间。";
  t.msgLogAboveZero = "对数函数的值必须大于0";
  // Identical to msgLogAboveZero here; the English texts differ in their blanks.
  t.msgLogAboveZeroPlain = "对数函数的值必须大于0";
  t.msgNegativeRoot = "负数不能开方   ";  // 3 blanks after
  t.msgOnlyDot = "只有1个小数点";
  t.msgSoundsOff = "停止按键发声！";
  t.msgSoundsOn = "启动按键发声！";
  t.msgTangentInfinite = "结果为无穷大。";
  t.msgWrongWordOff = "密码输入不正确，按键停止发声！";
  // Same text as msgWrongWordOff, whereas the English set words the Enter variant differently. A
  // change of wording here has to be made in both lines.
  t.msgWrongWordOffEnter = "密码输入不正确，按键停止发声！";
  t.msgWrongWordOn = "密码输入不正确，启动按键发声！";
  t.msgWrongWordOnEnter = "密码输入不正确，启动按键发声！";
  t.msgSaveFailed = "计算器说明无法保存。";
  // No blanks around it, since the full-width "。" and "：" already separate the pieces:
  // "计算器说明无法保存。原因：" and then the system's text.
  t.msgSaveFailedReason = "原因：";
  // Message and question titles
  t.titleCalculation = "计算器";
  t.titleCalculationPad1 = " 计算器     ";  // 1 blank before, 5 after
  t.titleCalculationPad1Bare = "计算器";
  // The number in the name is no count of blanks in this edition: this title and
  // titleCalculationPad1 are the same string, with five blanks at the end.
  t.titleCalculationPad4 = " 计算器     ";      // 1 blank before, 5 after
  t.titleCalculationPad9 = " 计算器         ";  // 1 blank before, 9 after
  t.titleCalculator = "计算器";
  t.titleCalculatorLower = "计算器";
  t.titlePaste = "Orvel 计算器";
  t.titleQuitMain = "Orvel计算器云Tovrin";
  t.titleSoundDialog = "Orvel计算器云Tovrin";
  t.titleSoundDialogStop = "Orvel计算器云Tovrin";
  // Questions and prompts
  t.askAngleUnit =
      "1°=（圆周率π/180）弧度，请选择:YES表示计算单位以角度来计算，即°数,NO表示计算单位以弧度来计算。";
  // The literal is split in the middle of "180/圆周率π" only to wrap the source. The pieces join
  // without a gap, so the message shows no break there.
  t.askArccosUnit =
      "反余弦函数计算的结果设定在[0----（+π）]之间,1弧度=(180/"
      "圆周率π)度°，请选择:YES可以将计算结果转换为角度显示，即°数,NO表示不转换计算单位，仍以弧度显示。";
  t.askArcsinUnit =
      "反正弦函数计算的结果设定在[-π/2---π/2]之间,1弧度=(180/"
      "圆周率π)度°，请选择:YES可以将计算结果转换为角度显示，即°数,NO表示不转换计算单位，仍以弧度显示。";
  t.askArctanUnit =
      "反正切函数计算的结果总是在-π/2---π/2之间,1弧度=(180/"
      "圆周率π)度°，请选择:YES可以将计算结果转换为角度显示，即°数,NO表示不转换计算单位，仍以弧度显示。";
  // The caller appends the clipboard text, so the number stands on its own line after an empty line,
  // indented by four blanks.
  t.askPasteText1 = "是否粘贴数值:\r\n\r\n    ";
  t.askPasteText2 = "是否粘贴数值:\r\n\r\n    ";
  t.askQuitDialog = "是否退出Orvel计算器？";
  t.askQuitMain = "即将退出Orvel计算器？";
  t.askSaveInstructions = "此将保存计算器说明的更改?";
  // The prompt names "stop", the value of wordStop below; the two have to stay equal.
  t.askSoundWord = "请输入计算器按键发声的密码，默认为wisp,如果要停止按键发声，请输入stop。";
  // Weekday names and the clock marker
  t.dayFriday = "星期五";
  // The first character of each of the seven weekday names, such as 星期五. It is one character but
  // three bytes in UTF-8, so its byte length is not its character count.
  t.dayMarker = "星";
  t.dayMonday = "星期一";
  t.daySaturday = "星期六";
  t.daySunday = "星期日";
  t.dayThursday = "星期四";
  t.dayTuesday = "星期二";
  t.dayWednesday = "星期三";
  // Tape pieces
  t.tapeDivide = "÷";
  t.tapeEquals = "=";
  t.tapeMinus = "-";
  t.tapePlus = "+";
  t.tapePower = "^";
  t.tapeTimes = "×";
  // Dialog filter
  t.filterAudio = "音频文件*.mp3|*.mp3|音频文件*.wav|*.wav|音频文件*.wmv|*.wmv|所有文件*.*|*.*";
  // Words
  t.wordStop = "stop";

  // Design values.
  // Mode keys: narrower than in the English edition, and Command4(1) a little lower.
  t.modeKey0Rect = {10200, 360, 1455, 615};
  // Starts 480 - 360 = 120 below Command4(0), so the keys overlap without covering each other
  // fully.
  t.modeKey1Rect = {10200, 480, 1455, 615};
  t.modeKey0Font = {"黑体", 15, true, 134};
  t.modeKey1Font = {"黑体", 15, true, 134};
  // Angle options: the two exchange their places, radians above degrees.
  t.option1Rect = {11520, 6000, 975, 495};
  // Ends at 5400 + 495 = 5895, above Option1 at 6000. Only the positions are exchanged: Option1
  // still stands for degrees, so code that reads the options need not change.
  t.option2Rect = {11520, 5400, 975, 495};
  t.option1Font = {"黑体", 18, true, 134};
  t.option2Font = {"黑体", 18, true, 134};
  // Key-sound dialog.
  t.soundDialogClientWidth = 14145;
  t.soundDialogClientHeight = 7890;
  t.soundPromptRect = {1080, 360, 9615, 2055};
  t.soundWordLabelRect = {1680, 3000, 2535, 495};
  // Starts at 4920, to the right of the label's end at 1680 + 2535 = 4215, and 120 higher than the
  // label because the box is taller.
  t.soundInputRect = {4920, 2880, 3972, 732};
  t.soundConfirmRect = {9000, 5160, 1212, 612};
  t.soundPromptFont = {"宋体", 13.5f, true, 134};
  t.soundWordLabelAlignment = 0;
  t.soundDialogHeightFactor = 0.6;
  t.instructionsWindowHasIcon = false;
  // A multi-byte code page: the bytes D6 D0 are "中" in it but a broken sequence in UTF-8.
  t.legacyCodePage = "GB18030";
  return t;
}

}  // namespace

const TextSet& textsChinese() {
  // Initialized once even if several threads call first together; const keeps callers from
  // changing the set they all share.
  static const TextSet set = build();
  return set;
}

const TextSet& texts() {
  return textsChinese();
}
