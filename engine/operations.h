#pragma once
// The arithmetic shared by the operators and equals.
#include <string>

namespace engine {

class Calculator;

// te1 := text; ta(te1). A rejected text has shown its message and counts as 0.
double evaluate(Calculator& f, const std::string& text);

// The operation of code j (0 "+", 1 "-", 2 "×", 3 "÷", 4 "^") on the calculator's a and b, after the
// divisor check (with the texts of the caller's place) or the power check. False when it was rejected:
// rejectop has then run and c is 0. A result beyond what the formatters can round is rejected as well.
bool operate(Calculator& f, int j, const std::string& divisorMsg, const std::string& divisorTitle,
             double& result);

}  // namespace engine
