// The operand evaluator: a display text becomes a number.
#include "shell/form1.h"

double Form1::ta(std::string& te1) {
  (void)te1;
  return 0;
}
