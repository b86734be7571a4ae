#pragma once
// The arithmetic shared by the operators and equals.
#include <string>

class Form1;

namespace engine {

// te1 := text; ta(te1). A rejected text has shown its message and counts as 0.
double evaluate(Form1& f, const std::string& text);

// The operation of code j (0 "+", 1 "-", 2 "×", 3 "÷", 4 "^") on the window's a and b, after the
// divisor check (with the texts of the caller's place) or the power check. False when it was rejected:
// rejectop has then run and c is 0. A result beyond what the formatters can round is rejected as well.
bool operate(Form1& f, int j, const std::string& divisorMsg, const std::string& divisorTitle, double& result);

}  // namespace engine
