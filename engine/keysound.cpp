// The key-sound player and the spoken result.
#include <array>
#include <string>
#include <utility>

#include "engine/calculator.h"
#include "platform/runtime.h"

namespace engine {

namespace {

// Sound name to file in the program folder; searched in this order, names compared exactly.
const std::array<std::pair<const char*, const char*>, 48> kSoundFiles{{
    {"0", "0.wav"},
    {"1", "1.wav"},
    {"2", "2.wav"},
    {"3", "3.wav"},
    {"4", "4.wav"},
    {"5", "5.wav"},
    {"6", "6.wav"},
    {"7", "7.wav"},
    {"8", "8.wav"},
    {"9", "9.wav"},
    {"+", "jia.wav"},
    {"-", "jian.wav"},
    {"*", "cheng.wav"},
    {"\u00f7", "chu.wav"},
    {"^", "zhishuyunsuan.wav"},
    {"=", "dengyu.wav"},
    {"dot", "dot.wav"},
    {"SIN", "sin.wav"},
    {"COS", "cos.wav"},
    {"TAN", "tan.wav"},
    {"ATN", "atn.wav"},
    {"ACS", "acs.wav"},
    {"ASN", "asn.wav"},
    {"L N", "ln.wav"},
    {"EXP", "exp.wav"},
    {"CE", "ce.wav"},
    {"\u03c0", "pai.wav"},
    {"back", "backspace.wav"},
    {"hu", "hudu.wav"},
    {"jiao", "jiaodu.wav"},
    {"zheng", "zhengshu.wav"},
    {"fu", "fushu.wav"},
    {"fen", "fenshu.wav"},
    {"shu", "shuzhijisuan.wav"},
    {"han", "hanshujisuan.wav"},
    {"help", "help.wav"},
    {"fubu", "fushubu.wav"},
    {"chu0", "chu0.wav"},
    {"biaoda", "biaoda.wav"},
    {"dui0", "duishu0.wav"},
    {"zhidot", "zhidot.wav"},
    {"fanzhengqie", "fanzhengqie.wav"},
    {"fanyuxian", "fanyuxianpai.wav"},
    {"fanzhengxian", "fanzhengxian.wav"},
    {"yidudengyu", "yidudeng.wav"},
    {"wuqiong", "wuqiong.wav"},
    {"fanyuxian1", "fanyuxian1.wav"},
    {"paste1", "paste1.wav"},
}};

}  // namespace

void Calculator::keySound(const std::string& name) {
  if (wav == 1) wave(name);
}

void Calculator::wave(const std::string& tnm) {
  fwave(tnm);
}

void Calculator::wave(int tnm) {
  fwave(std::to_string(tnm));
}

// A name without a row replays the file chosen last.
void Calculator::fwave(const std::string& tm) {
  for (const auto& [name, file] : kSoundFiles) {
    if (tm == name) {
      mfname = platform::AppPath() + "\\" + file;
      break;
    }
  }
  if (mfname.get().empty()) return;  // nothing has matched yet
  display_.playSound(mfname);
}

// The reading position stays where it is, so a reading under way goes on in the new text.
void Calculator::startReading(const std::string& text) {
  if (wav != 1) return;
  equaltime = text;
  display_.setReadingClock(true);
}

void Calculator::readNext() {
  soundequal(equaltime);
}

void Calculator::soundequal(const std::string& nsequal) {
  if (!platform::IsNumeric(nsequal)) return;
  if (equal > platform::Len(nsequal)) {
    equal = 1.0;
    equaltime = std::string();
    display_.setReadingClock(false);
    return;
  }
  soundeq(platform::Mid(nsequal, static_cast<int>(equal), 1));
  equal = equal + 1;
}

// Any other character (an exponent's E, a plus sign) is silent but still takes its tick.
void Calculator::soundeq(const std::string& nseq) {
  if (nseq.size() == 1 && nseq[0] >= '0' && nseq[0] <= '9') {
    wave(nseq[0] - '0');
  } else if (nseq == ".") {
    wave(std::string("dot"));
  } else if (nseq == "-") {
    wave(std::string("fu"));
  }
}

}  // namespace engine
