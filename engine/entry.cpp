// Number entry from the keyboard: digits, the point, the sign and fraction cycle, and Esc.
#include "shell/form1.h"

void Form1::snum(int& Index) {
  (void)Index;
}
void Form1::dotk(int& Index) {
  (void)Index;
}
void Form1::fraction(int& Index) {
  (void)Index;
}
void Form1::zero(int& Index) {
  (void)Index;
}
