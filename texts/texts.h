#pragma once
// One edition's texts and the few design values that differ between the editions.
// Each program links exactly one set (texts_en.cpp or texts_zh.cpp); no code asks which.
#include <string>

namespace texts_detail {
struct Rect {
  float left = 0, top = 0, width = 0, height = 0;
};
struct Font {
  std::string name;
  float size = 9;
  bool bold = false;
  int charset = 0;
};
}  // namespace texts_detail

struct TextSet {
  // Captions
  std::string capAngleOption;
  std::string capArithmeticMode;
  std::string capBlankItem;
  std::string capConfirmButton;
  std::string capCopyItem;
  std::string capCopyMenu;
  std::string capEditButton;
  std::string capFunctionMode;
  std::string capFunctionModeDesign;
  std::string capInstructionsWindow;
  std::string capKey0;
  std::string capKey1;
  std::string capKey2;
  std::string capKey3;
  std::string capKey4;
  std::string capKey5;
  std::string capKey6;
  std::string capKey7;
  std::string capKey8;
  std::string capKey9;
  std::string capKeyAcs;
  std::string capKeyAsn;
  std::string capKeyAtn;
  std::string capKeyBack;
  std::string capKeyClear;
  std::string capKeyCos;
  std::string capKeyDivide;
  std::string capKeyEquals;
  std::string capKeyExp;
  std::string capKeyHelp;
  std::string capKeyLn;
  std::string capKeyMinus;
  std::string capKeyPi;
  std::string capKeyPlus;
  std::string capKeyPoint;
  std::string capKeyPower;
  std::string capKeySign;
  std::string capKeySin;
  std::string capKeyTan;
  std::string capKeyTimes;
  std::string capMainWindow;
  std::string capPasteItem;
  std::string capPlayerLabel;
  std::string capPlayerLabelDesign;
  std::string capPowerLabel;
  std::string capRadianOption;
  std::string capSaveButton;
  std::string capSoundDialog;
  std::string capSoundWordLabel;
  // Messages
  std::string msgDivisorZero;
  std::string msgDivisorZeroBare;
  std::string msgDivisorZeroPoint;
  std::string msgExpressionError;
  std::string msgExpressionErrorBrief;
  std::string msgInverseRange;
  std::string msgLogAboveZero;
  std::string msgLogAboveZeroPlain;
  std::string msgNegativeRoot;
  std::string msgOnlyDot;
  std::string msgSoundsOff;
  std::string msgSoundsOn;
  std::string msgTangentInfinite;
  std::string msgWrongWordOff;
  std::string msgWrongWordOffEnter;
  std::string msgWrongWordOn;
  std::string msgWrongWordOnEnter;
  // The instructions window could not write coclus.txt; the text stays in the window.
  std::string msgSaveFailed;
  // Put between msgSaveFailed and the system's reason for the failure.
  std::string msgSaveFailedReason;
  // Message and question titles
  std::string titleCalculation;
  std::string titleCalculationPad1;
  std::string titleCalculationPad1Bare;
  std::string titleCalculationPad4;
  std::string titleCalculationPad9;
  std::string titleCalculator;
  std::string titleCalculatorLower;
  std::string titlePaste;
  std::string titleQuitMain;
  std::string titleSoundDialog;
  std::string titleSoundDialogStop;
  // Questions and prompts
  std::string askAngleUnit;
  std::string askArccosUnit;
  std::string askArcsinUnit;
  std::string askArctanUnit;
  std::string askPasteText1;
  std::string askPasteText2;
  std::string askQuitDialog;
  std::string askQuitMain;
  std::string askSaveInstructions;
  std::string askSoundWord;
  // Weekday names and the clock marker
  std::string dayFriday;
  std::string dayMarker;
  std::string dayMonday;
  std::string daySaturday;
  std::string daySunday;
  std::string dayThursday;
  std::string dayTuesday;
  std::string dayWednesday;
  // Tape pieces
  std::string tapeDivide;
  std::string tapeEquals;
  std::string tapeMinus;
  std::string tapePlus;
  std::string tapePower;
  std::string tapeTimes;
  // Dialog filter
  std::string filterAudio;
  // Words
  std::string wordStop;

  // Design values that differ between the editions.
  // Mode keys Command4(0) and Command4(1): rectangle and font.
  texts_detail::Rect modeKey0Rect, modeKey1Rect;
  texts_detail::Font modeKey0Font, modeKey1Font;
  // Angle options Option1 (degrees) and Option2 (radians).
  texts_detail::Rect option1Rect, option2Rect;
  texts_detail::Font option1Font, option2Font;
  // Key-sound dialog Form3: client area, control rectangles, prompt label font, height factor of the screen.
  float soundDialogClientWidth = 0, soundDialogClientHeight = 0;
  texts_detail::Rect soundPromptRect, soundWordLabelRect, soundInputRect, soundConfirmRect;
  texts_detail::Font soundPromptFont;
  int soundWordLabelAlignment = 0;  // 0 left, 2 centre
  double soundDialogHeightFactor = 0;
  bool instructionsWindowHasIcon = false;
  // The code page of the edition's own platform: an instructions file that is not UTF-8 is read in it.
  std::string legacyCodePage;
};

// The linked edition's set.
const TextSet& texts();
