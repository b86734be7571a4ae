// The chained operators and the calculation tape.
#include "shell/form1.h"

void Form1::Addition(int& Index) {
  (void)Index;
}
void Form1::subtraction(int& Index) {
  (void)Index;
}
void Form1::multiplication(int& Index) {
  (void)Index;
}
void Form1::division(int& Index) {
  (void)Index;
}
void Form1::exponential(int& Index) {
  (void)Index;
}
void Form1::tapestep() {}
void Form1::applypending(int j) {
  (void)j;
}
void Form1::ownstep(int k) {
  (void)k;
}
bool Form1::powercheck() {
  return true;
}
bool Form1::divisorcheck(const std::string& msg, const std::string& title) {
  (void)msg;
  (void)title;
  return true;
}
void Form1::rejectop(const std::string& msg, const std::string& title, const std::string& sound) {
  (void)msg;
  (void)title;
  (void)sound;
}
void Form1::operatorSteps(int k) {
  (void)k;
}
