#pragma once
// The scripted backend: no windows. Message boxes and file dialogs are answered from queues, the clock
// and the screen are set by hand, the clipboard lives in memory, sounds and media commands are only
// recorded, and every trace line goes to one callback (the driver prints them).
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::headless {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() = default;

  // ---- the script ----
  // Answers of the next message boxes (vbOK, vbCancel, vbYes, vbNo), first in, first out. A box with none
  // queued gets its default button: OK; Yes for Yes/No; OK for OK/Cancel.
  void queueAnswer(int answer) { answers_.push_back(answer); }
  // Results of the next file-open dialogs; nullopt is Cancel. A dialog with none queued is cancelled.
  void queueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
  size_t queuedAnswers() const { return answers_.size(); }
  size_t queuedFiles() const { return files_.size(); }
  // Another program put text on the clipboard (or emptied it: nullopt).
  void setClipboard(std::optional<std::string> text) { clipboard_ = std::move(text); }
  void setScreen(float widthTwips, float heightTwips) {
    screenW_ = widthTwips;
    screenH_ = heightTwips;
  }
  void setClock(const DateTime& d) { clock_ = d; }
  void setSetting(const std::string& name, const std::string& value) { settings_[name] = value; }
  void setTraceSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  // The popup menu that is open, until an item is chosen or the user does something else.
  struct Popup {
    Form* form = nullptr;
    Menu* menu = nullptr;
  };
  const std::optional<Popup>& popup() const { return popup_; }
  void closePopup() { popup_.reset(); }

  // Things the script got wrong (an answer that is no button of its box); the driver reports them.
  std::vector<std::string> takeProblems();

  // ---- what was recorded ----
  // The WAV file playing ("" for none); a new sound ends the one playing.
  const std::string& wavePlaying() const { return wave_; }
  // "play PATH", "end PATH" (ended by a newer sound), "stop PATH" (the stop request), in order.
  const std::vector<std::string>& waveLog() const { return waveLog_; }
  // Open media devices: device -> native path; and "open DEVICE", "play DEVICE", "close DEVICE" in order.
  const std::map<std::string, std::string>& mediaDevices() const { return media_; }
  const std::vector<std::string>& mediaLog() const { return mediaLog_; }
  bool programHasEnded() const { return ended_; }

  // ---- Backend ----
  void popupMenu(Form& f, Menu& m) override { popup_ = Popup{&f, &m}; }
  void programEnded() override { ended_ = true; }
  int messageBox(const std::string& prompt, int buttons, const std::string& title) override;
  std::optional<std::string> fileOpenDialog(const std::string& filter) override;
  void clipboardClear() override { clipboard_.reset(); }
  void clipboardSetText(const std::string& s) override { clipboard_ = s; }
  std::optional<std::string> clipboardText() override { return clipboard_; }
  void playWave(const std::string& nativePath) override;
  void stopWave() override;
  bool mediaOpen(const std::string& device, const std::string& nativePath) override;
  bool mediaPlay(const std::string& device) override;
  void mediaClose(const std::string& device) override;
  float screenWidthTwips() override { return screenW_; }
  float screenHeightTwips() override { return screenH_; }
  DateTime now() override { return clock_; }
  std::optional<std::string> setting(const std::string& name) override;
  void trace(const std::string& line) override {
    if (sink_) sink_(line);
  }

 private:
  std::deque<int> answers_;
  std::deque<std::optional<std::string>> files_;
  std::optional<std::string> clipboard_;
  float screenW_ = 28800, screenH_ = 16200;
  DateTime clock_{};
  std::map<std::string, std::string> settings_;
  std::function<void(const std::string&)> sink_;
  std::optional<Popup> popup_;
  std::vector<std::string> problems_;
  std::string wave_;
  std::vector<std::string> waveLog_;
  std::map<std::string, std::string> media_;
  std::vector<std::string> mediaLog_;
  bool ended_ = false;
};

}  // namespace platform::headless
