// The current backend. Before any is set (a unit test of the engine, say) a quiet stand-in answers: no
// windows, default message-box buttons, no clipboard, a fixed clock.
#include "platform/backend.h"

#include "platform/services.h"

namespace platform {

namespace detail {
void forgetMediaDevices();  // services.cpp: a new backend has no device open
}

namespace {

class QuietBackend : public Backend {
 public:
  void popupMenu(Form&, Menu&) override {}
  int messageBox(const std::string&, int buttons, const std::string&) override {
    return (buttons & 7) == vbYesNo ? vbYes : vbOK;
  }
  std::optional<std::string> fileOpenDialog(const std::string&) override { return std::nullopt; }
  void clipboardClear() override {}
  void clipboardSetText(const std::string&) override {}
  std::optional<std::string> clipboardText() override { return std::nullopt; }
  void playWave(const std::string&) override {}
  void stopWave() override {}
  bool mediaOpen(const std::string&, const std::string&) override { return false; }
  bool mediaPlay(const std::string&) override { return false; }
  void mediaClose(const std::string&) override {}
  float screenWidthTwips() override { return 28800; }
  float screenHeightTwips() override { return 16200; }
  DateTime now() override { return DateTime{}; }
};

Backend*& current() {
  static Backend* b = nullptr;
  return b;
}

}  // namespace

void SetBackend(Backend* b) {
  current() = b;
  detail::forgetMediaDevices();
}

Backend& CurrentBackend() {
  static QuietBackend quiet;
  Backend* b = current();
  return b ? *b : quiet;
}

}  // namespace platform
