#pragma once
// The Qt Widgets backend: one real window per loaded form, its controls mirrored from the model after
// every event handler and before every modal wait, and the user's actions fed back through
// platform/events.h. The mirroring compares the model with what each widget last showed, so the many
// property writes of one handler cost one widget update at most.
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"

class QObject;
class QWidget;
class QTimer;

namespace platform {
class Control;
class Form;
class Timer;
}  // namespace platform

namespace platform::qt {

class FormWindow;
class KeyInput;
class MediaPlayers;
class WaveEngine;

class QtBackend : public Backend {
 public:
  // Needs the QApplication to exist.
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  // ---- Backend ----
  void formLoaded(Form& f) override;
  void formShown(Form& f) override;
  void formHidden(Form& f) override;
  void formUnloaded(Form& f) override;
  void focusMoved(Control* to) override;
  void popupMenu(Form& f, Menu& m) override;
  void programEnded() override;
  void modelChanged() override;
  int messageBox(const std::string& prompt, int buttons, const std::string& title) override;
  std::optional<std::string> fileOpenDialog(const std::string& filter) override;
  void clipboardClear() override;
  void clipboardSetText(const std::string& s) override;
  std::optional<std::string> clipboardText() override;
  void playWave(const std::string& nativePath) override;
  void stopWave() override;
  bool mediaOpen(const std::string& device, const std::string& nativePath) override;
  bool mediaPlay(const std::string& device) override;
  void mediaClose(const std::string& device) override;
  float screenWidthTwips() override;
  float screenHeightTwips() override;
  float twipsPerPixelX() override { return tppX_; }
  float twipsPerPixelY() override { return tppY_; }
  float frameWidthTwips() override;
  float frameHeightTwips() override;
  DateTime now() override;
  std::string generalDateText(const DateTime& d) override;
  // The user's settings, one file per program: ~/.config/orvelcalc/<application name>.ini, such as
  // orvelcalc_en.ini (keySoundPassword=...).
  std::optional<std::string> setting(const std::string& name) override;

  // ---- for the widgets ----
  // Runs one user action against the model, then mirrors the model into the widgets. An exception that
  // escapes a handler is reported on standard error and goes no further.
  void dispatch(const std::function<void()>& action);
  // Mirrors every loaded form now.
  void sync();
  bool syncing() const { return syncing_ > 0; }
  // Where the last mouse press was (global), for popup menus.
  void notePointer(QPoint global) { pointer_ = global; }
  int toPixelsX(double twips) const;
  int toPixelsY(double twips) const;
  double toTwipsX(int px) const { return px * static_cast<double>(tppX_); }
  double toTwipsY(int px) const { return px * static_cast<double>(tppY_); }
  // The frame a window manager draws around a window, in pixels, as last measured (0 before any).
  QSize framePixels() const { return framePx_; }
  void noteFrame(QSize px);

  // ---- for tests and the program entry ----
  FormWindow* window(const Form& f) const;
  QWidget* widget(const Control& c) const;
  QTimer* timer(const Timer& t) const;
  WaveEngine& sound();
  MediaPlayers& media();
  bool ended() const { return ended_; }
  // What the end of the program does; by default it leaves the application's event loop.
  void setQuitAction(std::function<void()> quit) { quit_ = std::move(quit); }
  // Ends the program through every window's own unload with no question shown: from now on each
  // message box takes its default answer unseen, and a file dialog is cancelled. A box, dialog or menu
  // open at the call closes the same way, and the unload runs once the handler that opened it returns.
  // The program ends even if a window refuses to unload.
  void terminate();
  bool terminating() const { return terminating_; }

 private:
  FormWindow* windowFor(Form& f);
  QWidget* dialogParent() const;

  float tppX_ = 15, tppY_ = 15;
  int syncing_ = 0;
  int depth_ = 0;
  bool ended_ = false;
  bool terminating_ = false;
  bool syncQueued_ = false;
  Control* pendingFocus_ = nullptr;
  bool focusPending_ = false;
  QPoint pointer_;
  QSize framePx_{0, 0};
  std::function<void()> quit_;
  std::map<const Form*, FormWindow*> windows_;
  std::unique_ptr<KeyInput> keys_;
  std::unique_ptr<WaveEngine> sound_;
  std::unique_ptr<MediaPlayers> media_;
  friend class KeyInput;
};

// Qt's "description (pattern pattern);;..." from the dialog filter "description|pattern;pattern|...".
QString toQtFilter(const std::string& filter);

}  // namespace platform::qt
