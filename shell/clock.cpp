// The clock line: the weekday in Text1 and the date and time in Text2 while clock mode is on.
#include <string>

#include "platform/runtime.h"
#include "shell/form1.h"
#include "shell/palette.h"
#include "texts/texts.h"

namespace {

const std::string& weekdayName(int weekday) {
  const TextSet& x = texts();
  switch (weekday) {
    case 1:
      return x.daySunday;
    case 2:
      return x.dayMonday;
    case 3:
      return x.dayTuesday;
    case 4:
      return x.dayWednesday;
    case 5:
      return x.dayThursday;
    case 6:
      return x.dayFriday;
    default:
      return x.daySaturday;
  }
}

}  // namespace

void Form1::Timer1_Timer() {
  Option2.BackColor = Option2.Value ? palette::optionSelected : palette::option;
  Option1.BackColor = Option1.Value ? palette::optionSelected : palette::option;
  Text2.BackColor = palette::displayBox;
  const platform::DateTime now = platform::Now();
  const std::string& day = weekdayName(platform::Weekday(now));
  if (calc_.flaga) {
    Text2.Text = platform::GeneralDate(now);
    Text1.Text = day;
  }
}
