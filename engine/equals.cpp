// Equals and the start of the spoken result.
#include "shell/form1.h"

void Form1::equalization(int& Index) {
  (void)Index;
}
void Form1::equalsSteps(bool keypad) {
  (void)keypad;
}
