#pragma once
// What a backend (Qt windows, or the scripted headless one) gives the platform core.
#include <optional>
#include <string>

#include "platform/runtime.h"

namespace platform {

class Form;
class Control;
struct Menu;

class Backend {
 public:
  virtual ~Backend() = default;

  // Windows. The Qt backend creates, mirrors and destroys widgets here; headless ignores most.
  virtual void formLoaded(Form&) {}
  virtual void formShown(Form&) {}
  virtual void formHidden(Form&) {}
  virtual void formUnloaded(Form&) {}
  virtual void focusMoved(Control* /*to*/) {}
  virtual void popupMenu(Form& f, Menu& m) = 0;  // modal on Qt; headless remembers it for `menu`
  virtual void programEnded() {}
  // Called when the model may have changed outside a backend's own event dispatch.
  virtual void modelChanged() {}

  // Modal waits.
  virtual int messageBox(const std::string& prompt, int buttons, const std::string& title) = 0;
  // nullopt: cancelled.
  virtual std::optional<std::string> fileOpenDialog(const std::string& filter) = 0;

  virtual void clipboardClear() = 0;
  virtual void clipboardSetText(const std::string& s) = 0;
  virtual std::optional<std::string> clipboardText() = 0;

  // Sound: one at a time, a new one ends the old. Never blocks, never fails loudly.
  virtual void playWave(const std::string& nativePath) = 0;
  virtual void stopWave() = 0;
  // Media devices, keyed by the lower-cased path the program gave; the core does the bookkeeping.
  virtual bool mediaOpen(const std::string& device, const std::string& nativePath) = 0;
  virtual bool mediaPlay(const std::string& device) = 0;   // from the beginning
  virtual void mediaClose(const std::string& device) = 0;  // releases the file

  virtual float screenWidthTwips() = 0;
  virtual float screenHeightTwips() = 0;
  virtual float twipsPerPixelX() { return 15; }
  virtual float twipsPerPixelY() { return 15; }
  // Outer frame of a window, twips (0 headless).
  virtual float frameWidthTwips() { return 0; }
  virtual float frameHeightTwips() { return 0; }

  virtual DateTime now() = 0;
  virtual std::string generalDateText(const DateTime& d) { return IsoDateText(d); }
  virtual std::optional<std::string> setting(const std::string& /*name*/) { return std::nullopt; }

  // A trace line of the driver's transcript ("sound jia.wav", "mci \"close c:\\123.mp3\"").
  virtual void trace(const std::string& /*line*/) {}
};

void SetBackend(Backend* b);
Backend& CurrentBackend();

}  // namespace platform
