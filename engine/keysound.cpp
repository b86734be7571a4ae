// The key-sound player and the spoken result.
#include "shell/form1.h"

void Form1::wave(const std::string& tnm) {
  (void)tnm;
}
void Form1::wave(int tnm) {
  (void)tnm;
}
void Form1::fwave(const std::string& tm) {
  (void)tm;
}
void Form1::startReading(const std::string& text) {
  (void)text;
}
void Form1::Timer2_Timer() {}
void Form1::soundequal(const std::string& nsequal) {
  (void)nsequal;
}
void Form1::soundeq(const std::string& nseq) {
  (void)nseq;
}
