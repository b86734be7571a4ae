// Number to display text.
#include "shell/form1.h"

std::string Form1::wc(double fc) {
  (void)fc;
  return "0";
}
std::string Form1::wct(double fc) {
  (void)fc;
  return "0";
}
std::string Form1::wcts(double fc) {
  (void)fc;
  return "0";
}
