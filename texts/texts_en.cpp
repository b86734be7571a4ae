// The English edition's texts and design values.
#include "texts/editions.h"
#include "texts/texts.h"

namespace {

// Fills a TextSet with the English wording and layout and hands it out as one constant object.
// build() assigns the fields one by one, textsEnglish() runs it on the first call and keeps the
// result, and texts() passes on that same object. build() sits in the unnamed namespace because
// texts_zh.cpp has a function of the same name and signature. Many literals hold characters beyond
// ASCII, so the file must keep its encoding when it is saved.
TextSet build() {
  // Strings start empty and numbers at their defaults, so a field added to TextSet but not
  // assigned here still compiles and reaches the caller as an empty text or a default number.
  TextSet t;
  // Captions
  t.capAngleOption = "Angle";
  t.capArithmeticMode = "Arithmetic";
  t.capBlankItem = "_空 栏";
  t.capConfirmButton = "Confirm";
  t.capCopyItem = "_复制";
  t.capCopyMenu = "复制粘贴";
  t.capEditButton = "Edit";
  t.capFunctionMode = "Function";
  // Equal to capFunctionMode here, but the Chinese set gives this field the wording of
  // capArithmeticMode, so the two fields can't be merged.
  t.capFunctionModeDesign = "Function";
  t.capInstructionsWindow = "Instructions";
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
  t.capMainWindow = "Orvel Calculator";
  t.capPasteItem = "_粘贴";
  t.capPlayerLabel =
      "M P 3\r\n"
      "P L A Y";
  t.capPlayerLabelDesign = "MP3 PLAY→";
  t.capPowerLabel = "x^y";
  t.capRadianOption = "Radian";
  t.capSaveButton = "Save";
  t.capSoundDialog = "Orvel 计算器";
  t.capSoundWordLabel = "wisp/stop:";
  // Messages
  t.msgDivisorZero = " the divisor can't be zero    ";       // 1 blank before, 4 after
  // The three zero-divisor texts are equal in this edition; the Chinese set words or pads each one
  // differently, which is why they are separate fields.
  t.msgDivisorZeroBare = " the divisor can't be zero    ";   // 1 blank before, 4 after
  t.msgDivisorZeroPoint = " the divisor can't be zero    ";  // 1 blank before, 4 after
  t.msgExpressionError = "Please check it ,the expression is error";
  t.msgExpressionErrorBrief = "表达式错误";
  t.msgInverseRange = "The number of the inverse cosine must be in the range of [-1,1] .";
  t.msgLogAboveZero = " the number of logarithmic function must be above zero";        // 1 blank before
  // Differs from msgLogAboveZero only by a second blank between "must" and "be".
  t.msgLogAboveZeroPlain = " the number of logarithmic function must  be above zero";  // 1 blank before
  t.msgNegativeRoot = "the negative can't be done   ";                                 // 3 blanks after
  t.msgOnlyDot = "Only have a dot";
  t.msgSoundsOff = "Stop the sound of command！";
  t.msgSoundsOn = "Run the sound of command！";
  t.msgTangentInfinite = "结果为无穷大。";
  t.msgWrongWordOff = "The password is error，the sound of command is stopped！";
  t.msgWrongWordOffEnter = "Password is error，stop the sound of command！";
  t.msgWrongWordOn = "The password is error，the sound of command is running！";
  t.msgWrongWordOnEnter = "Password is error,open the sound of command！";
  t.msgSaveFailed = "The instructions could not be saved.";
  // The blanks on both sides are needed because this piece is joined between two others: "The
  // instructions could not be saved." + " Reason: " + the system's text.
  t.msgSaveFailedReason = " Reason: ";
  // Message and question titles
  t.titleCalculation = "orvel calculation";
  t.titleCalculationPad1 = " orvel calculation ";          // 1 blank before, 1 after
  t.titleCalculationPad1Bare = " orvel calculation ";      // 1 blank before, 1 after
  // In this edition the number in a Pad field's name equals the blanks at its end. They are part
  // of the string, so trimming them changes the title.
  t.titleCalculationPad4 = " orvel calculation    ";       // 1 blank before, 4 after
  t.titleCalculationPad9 = " orvel calculation         ";  // 1 blank before, 9 after
  t.titleCalculator = "Orvel Calculator";
  t.titleCalculatorLower = "Orvel calculator";
  t.titlePaste = "Orvel Calculator";
  t.titleQuitMain = "orvel calculation";
  t.titleSoundDialog = "Orvel Calculator";
  t.titleSoundDialogStop = "Orvel Calcultor";
  // Questions and prompts
  t.askAngleUnit =
      "1° =（π/180） arc，please select: YES refers to claculate function with  the unit of an angle ° .NO "
      "refers to calculate function with the unit of arc . ";  // 1 blank after
  // Arccosine has one value in [0,π]; for -1 it is π, which the text offers as 180 degrees (YES)
  // or as π radians (NO). Line breaks appear only where \r\n is written, not where the literal is
  // split.
  t.askArccosUnit =
      "The result  B of calculated inverse cosine function, assumed in the range of [0,π],because the true "
      "result is (2*k*π+B, k  are integers )。An arc =(180/π) angle°，please select: \r\n"
      "YES refers to the result will be converted and displayed with the unit of  an angle ° ;\r\n"
      " NO  refers to the result will be displayed with the unit of An arc .";
  t.askArcsinUnit =
      "The result  B of calculated anti-sine function, assumed in the range of [-π/2,π/2],because the true "
      "result is (2*k*π+B, k  are integers )。An arc =(180/π) angle°，please select: \r\n"
      "YES refers to the result will be converted and displayed with the unit of  an angle ° ;\r\n"
      " NO  refers to the result will be displayed with the unit of An arc .";
  // The range is open, unlike the one for arcsine, because the tangent has no value at ±π/2. The
  // solutions repeat every π, hence k*π and not 2*k*π.
  t.askArctanUnit =
      "The result  A of calculated arctangent function, assumed in the range of (-π/2,π/2),because the true "
      "result is (k*π+A, k  are integers )。An arc =(180/π) angle°，please select: \r\n"
      "YES refers to the result will be converted and displayed with the unit of  an angle ° ;\r\n"
      " NO  refers to the result will be displayed with the unit of An arc .";
  // The caller appends the clipboard text, so the number stands on its own line after an empty line,
  // indented by four blanks.
  t.askPasteText1 = "Do you paste the number ?\r\n\r\n    ";
  t.askPasteText2 = "Do you paste the number now?\r\n\r\n    ";
  t.askQuitDialog = "Do you quit the software now？";
  t.askQuitMain = "Do you quit the orvel calculation?";
  t.askSaveInstructions = "Do you save instructions of the software ?";
  // The word "stop" named in this prompt is the value of wordStop below, so the two have to change
  // together.
  t.askSoundWord =
      "Please input the sound of command,if you want to stop ,then input “stop”，else input “wisp” to open "
      "the sound of command .";
  // Weekday names and the clock marker
  t.dayFriday = "Friday";
  // Each of the seven weekday names here contains this marker in lower case; a changed name has to
  // keep it.
  t.dayMarker = "day";
  t.dayMonday = "Monday";
  t.daySaturday = "Saturday";
  t.daySunday = "Sunday";
  t.dayThursday = "Thursday";
  t.dayTuesday = "Tuesday";
  t.dayWednesday = "Wednesday";
  // Tape pieces
  t.tapeDivide = "÷";
  t.tapeEquals = "=";
  t.tapeMinus = "-";
  t.tapePlus = "+";
  t.tapePower = "^";
  // The tape sign is "×" while the key caption capKeyTimes is "*", so neither field can stand in
  // for the other.
  t.tapeTimes = "×";
  // Dialog filter
  t.filterAudio = "音频文件*.mp3|*.mp3|音频文件*.wav|*.wav|音频文件*.wmv|*.wmv|所有文件*.*|*.*";
  // Words
  t.wordStop = "stop";

  // Design values.
  // Mode keys: both in one place, 黑体 bold, GB2312.
  t.modeKey0Rect = {10200, 360, 1812, 615};
  // Values are left, top, width, height. Both keys cover 10200 to 12012 across and 360 to 975
  // down, so they lie exactly on top of each other.
  t.modeKey1Rect = {10200, 360, 1812, 615};
  t.modeKey0Font = {"黑体", 15, true, 134};
  t.modeKey1Font = {"黑体", 18, true, 134};
  // Angle options: degrees above radians.
  t.option1Rect = {11520, 5400, 972, 495};
  // Option1 ends at 5400 + 495 = 5895, which leaves a gap of 105 above this one.
  t.option2Rect = {11520, 6000, 975, 495};
  t.option1Font = {"黑体", 14.25f, true, 134};
  t.option2Font = {"黑体", 12.75f, true, 134};
  // Key-sound dialog.
  t.soundDialogClientWidth = 11280;
  t.soundDialogClientHeight = 6615;
  t.soundPromptRect = {1080, 360, 9735, 2055};
  // The label ends at 960 + 3135 = 4095, left of the input box at 4680. A wider label or a smaller
  // client area has to keep such gaps.
  t.soundWordLabelRect = {960, 3000, 3135, 735};
  t.soundInputRect = {4680, 3000, 3972, 732};
  t.soundConfirmRect = {8760, 5280, 1332, 612};
  t.soundPromptFont = {"宋体", 15, true, 134};
  t.soundWordLabelAlignment = 2;
  t.soundDialogHeightFactor = 0.7;
  t.instructionsWindowHasIcon = true;
  // A single-byte code page: a lone byte B0, which is broken UTF-8, reads as "°" in it.
  t.legacyCodePage = "windows-1252";
  return t;
}

}  // namespace

const TextSet& textsEnglish() {
  // Built once, on the first call, so it is ready even for a caller that runs during static
  // initialization. The returned reference stays valid until the statics are destroyed at exit.
  static const TextSet set = build();
  return set;
}

const TextSet& texts() {
  return textsEnglish();
}
