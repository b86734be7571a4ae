// The two editions' text sets: the texts whose blanks, punctuation and line breaks are easy to get wrong,
// and that every member is filled in both sets.
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/editions.h"

namespace {

// Compares the English and Chinese text sets with the exact strings and numbers expected, so that
// a changed blank, comma or line break makes a test fail. Tests that apply one rule to both
// editions loop over kEditions, fetch each set through its function pointer and name the edition
// in the failure output. The other tests call textsEnglish() or textsChinese() directly. Expected
// texts are written out here instead of being taken from the sets, so a deliberate change of a
// pinned text has to be made in both places.
struct Edition {
  const char* name;
  const TextSet& (*set)();
};

// The table holds the functions, not the sets, so nothing is built during static initialisation; a
// set comes into being when a test first calls set().
const Edition kEditions[] = {{"English", textsEnglish}, {"Chinese", textsChinese}};

// Cuts s at each sep and keeps empty parts, so n separators give n + 1 parts: "a|b|" cut at "|"
// gives "a", "b" and "". A text without the separator comes back whole as the single part. sep
// must not be empty, because from would then never move forward.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
    parts.push_back(s.substr(from, at - from));
  // The rest after the last separator. When s ends with the separator, from equals s.size(), for
  // which substr returns an empty string and does not throw.
  parts.push_back(s.substr(from));
  return parts;
}

TEST(Texts, ProgramSeesTheEnglishSet) {
  // Compares addresses, not contents: texts() must return the very object that textsEnglish()
  // holds, so a copy with the same texts would fail. It also requires this test program to link
  // the English definition of texts().
  EXPECT_EQ(&texts(), &textsEnglish());
}

// Several titles differ only in their blanks; a message box shows them as they are.
TEST(Texts, PaddedTitles) {
  struct Case {
    const char* edition;
    const TextSet& (*set)();
    const char* pad1;
    const char* pad4;
    const char* pad9;
    const char* pad1Bare;
  };
  // Every column is written out for each edition because the names don't give the blank counts:
  // the Chinese pad1 and pad4 are the same text, and the English pad1Bare has the same blanks as
  // pad1.
  const Case cases[] = {
      {"English", textsEnglish, " orvel calculation ", " orvel calculation    ",
       " orvel calculation         ", " orvel calculation "},
      {"Chinese", textsChinese, " 计算器     ", " 计算器     ", " 计算器         ", "计算器"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    const TextSet& t = c.set();
    // The member is a std::string, so == compares the characters with the literal, including
    // blanks at either end, and not the pointers.
    EXPECT_EQ(t.titleCalculationPad1, c.pad1);
    EXPECT_EQ(t.titleCalculationPad4, c.pad4);
    EXPECT_EQ(t.titleCalculationPad9, c.pad9);
    EXPECT_EQ(t.titleCalculationPad1Bare, c.pad1Bare);
  }
}

TEST(Texts, DivisorMessagesKeepTheirBlanks) {
  // The counts follow no common pattern: msgDivisorZero has four blanks at the end in English and
  // five in Chinese, while msgNegativeRoot has three and none in front. The three Chinese divisor
  // messages also differ from each other, one of them by a full stop.
  EXPECT_EQ(textsEnglish().msgDivisorZero, " the divisor can't be zero    ");
  EXPECT_EQ(textsEnglish().msgNegativeRoot, "the negative can't be done   ");
  EXPECT_EQ(textsChinese().msgDivisorZero, " 除数不能为0     ");
  EXPECT_EQ(textsChinese().msgDivisorZeroPoint, "除数不能为0.   ");
  EXPECT_EQ(textsChinese().msgDivisorZeroBare, "除数不能为0");
}

// The English inverse-function prompts are three lines; the Chinese ones are one.
TEST(Texts, InverseFunctionPromptLines) {
  // The second and third lines are shared by the three inverse-function prompts, so they are
  // written once. Their double blanks and the blank before NO are part of the expected text.
  const std::string yes =
      "YES refers to the result will be converted and displayed with the unit of  an angle ° ;";
  const std::string no = " NO  refers to the result will be displayed with the unit of An arc .";
  const std::vector<std::string> arctan = split(textsEnglish().askArctanUnit, "\r\n");
  // ASSERT ends the test here when the count is wrong, so the indexing below can't run past the
  // end of the vector.
  ASSERT_EQ(arctan.size(), 3u);
  // The blank after "select:" stays in the first line, because split removes only the "\r\n"
  // itself.
  EXPECT_EQ(arctan[0],
            "The result  A of calculated arctangent function, assumed in the range of (-π/2,π/2),because the "
            "true result is (k*π+A, k  are integers )。An arc =(180/π) angle°，please select: ");
  EXPECT_EQ(arctan[1], yes);
  EXPECT_EQ(arctan[2], no);

  // For these two only the shared lines are compared; their first lines give different ranges and
  // are not checked beyond the line count. The pointers stay valid because the sets are static
  // objects.
  for (const std::string* prompt : {&textsEnglish().askArcsinUnit, &textsEnglish().askArccosUnit}) {
    const std::vector<std::string> lines = split(*prompt, "\r\n");
    ASSERT_EQ(lines.size(), 3u) << *prompt;
    EXPECT_EQ(lines[1], yes);
    EXPECT_EQ(lines[2], no);
  }
  const TextSet& zh = textsChinese();
  // find_first_of looks for either character, so a lone "\r" or "\n" fails as well as the pair.
  // The angle question is included here because it is a single line too.
  for (const std::string* prompt :
       {&zh.askArctanUnit, &zh.askArcsinUnit, &zh.askArccosUnit, &zh.askAngleUnit})
    EXPECT_EQ(prompt->find_first_of("\r\n"), std::string::npos) << *prompt;
}

TEST(Texts, PlayerLabelIsTwoLinesInBothEditions) {
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.set().capPlayerLabel, "M P 3\r\nP L A Y");
    EXPECT_EQ(e.set().capPlayerLabelDesign, "MP3 PLAY→");
  }
}

// The question is the fixed text followed by the clipboard number: the number on its own line, after an
// empty line, indented by four blanks.
TEST(Texts, PasteQuestionsTakeTheNumberAtTheEnd) {
  EXPECT_EQ(textsEnglish().askPasteText2 + "12.5", "Do you paste the number now?\r\n\r\n    12.5");
  EXPECT_EQ(textsEnglish().askPasteText1 + "12.5", "Do you paste the number ?\r\n\r\n    12.5");
  EXPECT_EQ(textsChinese().askPasteText2 + "12.5", "是否粘贴数值:\r\n\r\n    12.5");
  // Both Chinese questions are the same text, so the check of askPasteText2 above covers
  // askPasteText1 as well.
  EXPECT_EQ(textsChinese().askPasteText1, textsChinese().askPasteText2);
}

// Enter and Confirm answer a wrong word with different texts in the English edition; one of them has an
// ASCII comma.
TEST(Texts, WrongWordMessagesPunctuation) {
  const TextSet& en = textsEnglish();
  // This text has the ASCII comma; the next three have the full-width one. The marks look alike
  // but are different characters, so normalising the punctuation would fail here.
  EXPECT_EQ(en.msgWrongWordOnEnter, "Password is error,open the sound of command！");
  EXPECT_EQ(en.msgWrongWordOffEnter, "Password is error，stop the sound of command！");
  EXPECT_EQ(en.msgWrongWordOn, "The password is error，the sound of command is running！");
  EXPECT_EQ(en.msgWrongWordOff, "The password is error，the sound of command is stopped！");
  EXPECT_EQ(en.askQuitDialog, "Do you quit the software now？");
  EXPECT_EQ(en.askSoundWord,
            "Please input the sound of command,if you want to stop ,then input “stop”，else input “wisp” to "
            "open the sound of command .");
  EXPECT_EQ(en.titleSoundDialogStop, "Orvel Calcultor");
}

// The keys recognise the clock line by the marker, so every weekday name must contain it.
TEST(Texts, ClockMarkerInEveryWeekdayName) {
  // The markers are pinned first because find() reports an empty marker at position 0 of any
  // string, and the loop below would then pass without proving anything. With the real markers,
  // "Wednesday" matches at position 6 and "星期三" at 0.
  EXPECT_EQ(textsEnglish().dayMarker, "day");
  EXPECT_EQ(textsChinese().dayMarker, "星");
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.name);
    const TextSet& t = e.set();
    for (const std::string* day : {&t.daySunday, &t.dayMonday, &t.dayTuesday, &t.dayWednesday, &t.dayThursday,
                                   &t.dayFriday, &t.daySaturday})
      EXPECT_NE(day->find(t.dayMarker), std::string::npos) << *day;
  }
}

TEST(Texts, AudioFilterHasFourEntries) {
  for (const Edition& e : kEditions) {
    SCOPED_TRACE(e.name);
    // The filter alternates description and pattern, so four entries make eight parts joined by
    // seven bars. A bar at the end would add an empty ninth part.
    const std::vector<std::string> f = split(e.set().filterAudio, "|");
    // Stops before the loop could read beyond the eight expected entries. As ASSERT leaves the
    // whole test, a wrong count in the first edition also skips the second.
    ASSERT_EQ(f.size(), 8u);
    const char* const expected[] = {"音频文件*.mp3", "*.mp3", "音频文件*.wav", "*.wav",
                                    "音频文件*.wmv", "*.wmv", "所有文件*.*",   "*.*"};
    for (size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i], expected[i]) << i;
  }
}

TEST(Texts, EveryMemberFilledInBothEditions) {
  // Pointers to members let one loop visit the strings of either set. The list is kept by hand: a
  // string added to TextSet goes unchecked until it is added here too. Font names and design
  // numbers are not covered.
  static constexpr std::string TextSet::*kMembers[] = {
      &TextSet::capAngleOption,
      &TextSet::capArithmeticMode,
      &TextSet::capBlankItem,
      &TextSet::capConfirmButton,
      &TextSet::capCopyItem,
      &TextSet::capCopyMenu,
      &TextSet::capEditButton,
      &TextSet::capFunctionMode,
      &TextSet::capFunctionModeDesign,
      &TextSet::capInstructionsWindow,
      &TextSet::capKey0,
      &TextSet::capKey1,
      &TextSet::capKey2,
      &TextSet::capKey3,
      &TextSet::capKey4,
      &TextSet::capKey5,
      &TextSet::capKey6,
      &TextSet::capKey7,
      &TextSet::capKey8,
      &TextSet::capKey9,
      &TextSet::capKeyAcs,
      &TextSet::capKeyAsn,
      &TextSet::capKeyAtn,
      &TextSet::capKeyBack,
      &TextSet::capKeyClear,
      &TextSet::capKeyCos,
      &TextSet::capKeyDivide,
      &TextSet::capKeyEquals,
      &TextSet::capKeyExp,
      &TextSet::capKeyHelp,
      &TextSet::capKeyLn,
      &TextSet::capKeyMinus,
      &TextSet::capKeyPi,
      &TextSet::capKeyPlus,
      &TextSet::capKeyPoint,
      &TextSet::capKeyPower,
      &TextSet::capKeySign,
      &TextSet::capKeySin,
      &TextSet::capKeyTan,
      &TextSet::capKeyTimes,
      &TextSet::capMainWindow,
      &TextSet::capPasteItem,
      &TextSet::capPlayerLabel,
      &TextSet::capPlayerLabelDesign,
      &TextSet::capPowerLabel,
      &TextSet::capRadianOption,
      &TextSet::capSaveButton,
      &TextSet::capSoundDialog,
      &TextSet::capSoundWordLabel,
      &TextSet::msgDivisorZero,
      &TextSet::msgDivisorZeroBare,
      &TextSet::msgDivisorZeroPoint,
      &TextSet::msgExpressionError,
      &TextSet::msgExpressionErrorBrief,
      &TextSet::msgInverseRange,
      &TextSet::msgLogAboveZero,
      &TextSet::msgLogAboveZeroPlain,
      &TextSet::msgNegativeRoot,
      &TextSet::msgOnlyDot,
      &TextSet::msgSoundsOff,
      &TextSet::msgSoundsOn,
      &TextSet::msgTangentInfinite,
      &TextSet::msgWrongWordOff,
      &TextSet::msgWrongWordOffEnter,
      &TextSet::msgWrongWordOn,
      &TextSet::msgWrongWordOnEnter,
      &TextSet::msgSaveFailed,
      &TextSet::titleCalculation,
      &TextSet::titleCalculationPad1,
      &TextSet::titleCalculationPad1Bare,
      &TextSet::titleCalculationPad4,
      &TextSet::titleCalculationPad9,
      &TextSet::titleCalculator,
      &TextSet::titleCalculatorLower,
      &TextSet::titlePaste,
      &TextSet::titleQuitMain,
      &TextSet::titleSoundDialog,
      &TextSet::titleSoundDialogStop,
      &TextSet::askAngleUnit,
      &TextSet::askArccosUnit,
      &TextSet::askArcsinUnit,
      &TextSet::askArctanUnit,
      &TextSet::askPasteText1,
      &TextSet::askPasteText2,
      &TextSet::askQuitDialog,
      &TextSet::askQuitMain,
      &TextSet::askSaveInstructions,
      &TextSet::askSoundWord,
      &TextSet::dayFriday,
      &TextSet::dayMarker,
      &TextSet::dayMonday,
      &TextSet::daySaturday,
      &TextSet::daySunday,
      &TextSet::dayThursday,
      &TextSet::dayTuesday,
      &TextSet::dayWednesday,
      &TextSet::tapeDivide,
      &TextSet::tapeEquals,
      &TextSet::tapeMinus,
      &TextSet::tapePlus,
      &TextSet::tapePower,
      &TextSet::tapeTimes,
      &TextSet::filterAudio,
      &TextSet::wordStop,
  };
  for (const Edition& e : kEditions) {
    // The brackets around .* are needed, since .empty() would otherwise bind first. The number in
    // the failure output is the position in kMembers counted from 0, so member 0 is
    // capAngleOption.
    for (size_t i = 0; i < std::size(kMembers); ++i)
      EXPECT_FALSE((e.set().*kMembers[i]).empty()) << e.name << ", member " << i;
  }
}

// The design values that differ between the editions, where a swap would go unnoticed on screen.
TEST(Texts, EditionDesignValues) {
  const TextSet& en = textsEnglish();
  const TextSet& zh = textsChinese();
  EXPECT_EQ(en.option1Rect.top, 5400);
  EXPECT_EQ(en.option2Rect.top, 6000);
  EXPECT_EQ(zh.option1Rect.top, 6000);  // the Chinese options exchange their places
  EXPECT_EQ(zh.option2Rect.top, 5400);
  EXPECT_EQ(en.soundWordLabelAlignment, 2);
  EXPECT_EQ(zh.soundWordLabelAlignment, 0);
  EXPECT_EQ(en.soundPromptFont.size, 15);
  // size is a float, and 13.5 has an exact binary value, so comparing it with a double literal is
  // exact. A size such as 13.6 would not compare equal this way.
  EXPECT_EQ(zh.soundPromptFont.size, 13.5);
  // This field is a double, so it equals the same literal exactly; stored as a float, 0.7 would
  // fail the comparison.
  EXPECT_EQ(en.soundDialogHeightFactor, 0.7);
  EXPECT_EQ(zh.soundDialogHeightFactor, 0.6);
  EXPECT_TRUE(en.instructionsWindowHasIcon);
  EXPECT_FALSE(zh.instructionsWindowHasIcon);
  for (const TextSet* t : {&en, &zh}) {
    // Two sets with four fonts each make eight fonts that must agree in name, weight and charset.
    // Their sizes differ and are left out.
    for (const texts_detail::Font* f :
         {&t->modeKey0Font, &t->modeKey1Font, &t->option1Font, &t->option2Font}) {
      EXPECT_EQ(f->name, "黑体");
      EXPECT_TRUE(f->bold);
      EXPECT_EQ(f->charset, 134);
    }
  }
}

}  // namespace
