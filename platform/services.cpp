// Message boxes, clipboard, screen, key sounds and media commands: each goes to the backend and leaves
// one line in the trace.
#include "platform/services.h"

#include <set>

#include "platform/backend.h"
#include "platform/model.h"
#include "platform/runtime.h"
#include "platform/variant.h"

namespace platform {

namespace {

// Media command results, as the multimedia library numbers them; no caller looks at them.
constexpr int kMciOk = 0;
constexpr int kMciUnknownCommand = 261;
constexpr int kMciNoDevice = 263;  // not open, or no path
constexpr int kMciCannotOpen = 275;

// The devices that are open, by the lower-cased path that opened them.
std::set<std::string>& openDevices() {
  static std::set<std::string> devices;
  return devices;
}

const char* styleName(int buttons) {
  switch (buttons & 7) {
    case vbOKCancel:
      return "okcancel";
    case vbYesNo:
      return "yesno";
    default:
      return "ok";
  }
}

}  // namespace

const char* MsgBoxAnswerName(int answer) {
  switch (answer) {
    case vbCancel:
      return "cancel";
    case vbYes:
      return "yes";
    case vbNo:
      return "no";
    default:
      return "ok";
  }
}

namespace {

// A sound in the program folder is named by its place there, so that a trace reads the same in every
// folder the program runs from.
std::string soundName(const std::string& asPassed, const std::string& mapped) {
  std::string folder = MapPath(AppPath());
  if (folder.empty()) return asPassed;
  if (folder.back() != '/') folder += '/';
  if (mapped.size() > folder.size() && mapped.compare(0, folder.size(), folder) == 0) {
    size_t at = folder.size();
    while (at < mapped.size() && mapped[at] == '/') ++at;
    return mapped.substr(at);
  }
  return asPassed;
}

}  // namespace

namespace detail {
void forgetMediaDevices() {
  openDevices().clear();
}
}  // namespace detail

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  const int answer = CurrentBackend().messageBox(prompt, buttons, title);
  CurrentBackend().trace(std::string("msgbox ") + styleName(buttons) + " " + quote(title) + " " +
                         quote(prompt) + " -> " + MsgBoxAnswerName(answer));
  return answer;
}

namespace Clipboard {

void Clear() {
  CurrentBackend().clipboardClear();
  CurrentBackend().trace("clipboard clear");
}

void SetText(const std::string& s) {
  CurrentBackend().clipboardSetText(s);
  CurrentBackend().trace("clipboard set " + quote(s));
}

std::string GetText() {
  return CurrentBackend().clipboardText().value_or("");
}

}  // namespace Clipboard

namespace Screen {
float Width() {
  return CurrentBackend().screenWidthTwips();
}
float Height() {
  return CurrentBackend().screenHeightTwips();
}
}  // namespace Screen

int sndPlaySound(const std::string& name, int flags) {
  (void)flags;
  Backend& b = CurrentBackend();
  if (name == "0") {
    b.trace("sound stop");
    b.stopWave();
    return 1;
  }
  const std::string mapped = MapPath(name);
  b.trace("sound " + soundName(name, mapped));
  b.playWave(mapped);
  return 1;
}

int mciSendString(const std::string& command) {
  Backend& b = CurrentBackend();
  b.trace("mci " + quote(command));
  const size_t space = command.find(' ');
  if (space == std::string::npos) return kMciUnknownCommand;
  const std::string verb = LCase(command.substr(0, space));
  const std::string path = command.substr(space + 1);
  if (verb != "open" && verb != "play" && verb != "close") return kMciUnknownCommand;
  if (path.empty()) return kMciNoDevice;
  const std::string device = LCase(path);
  auto& open = openDevices();
  const bool isOpen = open.count(device) != 0;
  if (verb == "open") {
    if (isOpen) return kMciCannotOpen;
    if (!b.mediaOpen(device, MapPath(path))) return kMciCannotOpen;
    open.insert(device);
    return kMciOk;
  }
  if (!isOpen) return kMciNoDevice;
  if (verb == "play") return b.mediaPlay(device) ? kMciOk : kMciCannotOpen;
  b.mediaClose(device);
  open.erase(device);
  return kMciOk;
}

void CommonDialog::ShowOpen() {
  const std::string filter = Filter;
  const std::optional<std::string> chosen = CurrentBackend().fileOpenDialog(filter);
  CurrentBackend().trace("filedialog " + quote(filter) + " -> " + (chosen ? quote(*chosen) : "cancel"));
  if (chosen) {
    FileName = *chosen;
    return;
  }
  FileName = "";
  if (CancelError) throw platform::CancelError();
}

}  // namespace platform
