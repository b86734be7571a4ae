/*
 * Answers dialogs from queues and turns sound and media calls into log lines, so a script can
 * check them afterwards. Nothing here waits, so an answer must be queued before the call that
 * consumes it. An unsuitable answer does not stop the run; it is noted in problems_ until
 * takeProblems collects it.
 */
#include "platform/headless/headless.h"

#include <filesystem>

#include "platform/services.h"
#include "platform/variant.h"

namespace platform::headless {

namespace {

// The mask keeps the button set and drops icon flags: 36 & 7 is 4, vbYesNo, which gives vbYes.
int defaultAnswer(int buttons) {
  return (buttons & 7) == vbYesNo ? vbYes : vbOK;
}

bool fits(int answer, int buttons) {
  switch (buttons & 7) {
    case vbYesNo:
      return answer == vbYes || answer == vbNo;
    case vbOKCancel:
      return answer == vbOK || answer == vbCancel;
    default:
      return answer == vbOK;
  }
}

}  // namespace

std::vector<std::string> HeadlessBackend::takeProblems() {
  // Swapping empties problems_, so each problem is handed out once.
  std::vector<std::string> out;
  out.swap(problems_);
  return out;
}

int HeadlessBackend::messageBox(const std::string& prompt, int buttons, const std::string&) {
  if (answers_.empty()) return defaultAnswer(buttons);
  const int a = answers_.front();
  answers_.pop_front();
  // The answer is already off the queue, so a misfit does not carry over to the next box.
  if (fits(a, buttons)) return a;
  problems_.push_back(std::string("the queued answer ") + MsgBoxAnswerName(a) +
                      " is no button of the message box " + quote(prompt));
  return defaultAnswer(buttons);
}

std::optional<std::string> HeadlessBackend::fileOpenDialog(const std::string&) {
  if (files_.empty()) return std::nullopt;
  std::optional<std::string> r = files_.front();
  files_.pop_front();
  return r;
}

void HeadlessBackend::playWave(const std::string& nativePath) {
  // Playing a, then b, logs "play a", "end a", "play b".
  if (!wave_.empty()) waveLog_.push_back("end " + wave_);
  wave_ = nativePath;
  waveLog_.push_back("play " + nativePath);
}

void HeadlessBackend::stopWave() {
  waveLog_.push_back("stop " + wave_);
  wave_.clear();
}

bool HeadlessBackend::mediaOpen(const std::string& device, const std::string& nativePath) {
  // With the error code, a failed file lookup returns false instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(nativePath, ec)) return false;
  media_[device] = nativePath;
  mediaLog_.push_back("open " + device);
  return true;
}

bool HeadlessBackend::mediaPlay(const std::string& device) {
  if (media_.count(device) == 0) return false;
  mediaLog_.push_back("play " + device);
  return true;
}

void HeadlessBackend::mediaClose(const std::string& device) {
  media_.erase(device);
  // Logged even when the device was not open.
  mediaLog_.push_back("close " + device);
}

std::optional<std::string> HeadlessBackend::setting(const std::string& name) {
  auto it = settings_.find(name);
  if (it == settings_.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform::headless
