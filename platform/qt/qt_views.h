#pragma once
// The widgets that show the model: a top-level window per form and a view per control. Each view keeps
// what its widget last showed, and its sync() touches the widget only where the model differs.
#include <QImage>
#include <QKeyEvent>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/model.h"

class QTimer;

namespace platform::qt {

class QtBackend;

class ControlView {
 public:
  ControlView(QtBackend& b, Control& c) : b_(b), c_(&c) {}
  virtual ~ControlView() = default;
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  Control& control() const { return *c_; }
  virtual QWidget* widget() const { return nullptr; }
  virtual QTimer* timer() const { return nullptr; }
  virtual void sync() = 0;
  // Text boxes: a key that the box moves its caret with (arrows, Home, End, Delete ...) after the model
  // had its key events. Returns false when the view does not take such keys.
  virtual bool navigationKey(QKeyEvent*) { return false; }
  // Keys and options: where the caption's ink lies in the widget as the key is up (empty without one).
  virtual QRectF captionRect() const { return QRectF(); }
  // The form is going away: stop feeding events.
  void detach() { alive_ = false; }
  bool alive() const { return alive_; }

 protected:
  // Geometry, visibility, enabled state and font, shared by the widget views.
  void syncCommon(QWidget* w);
  QtBackend& b_;
  Control* c_;
  bool alive_ = true;

 private:
  std::optional<QRect> geom_;
  std::optional<bool> visible_, enabled_;
  std::optional<FontSpec> font_;
};

class FormWindow : public QWidget {
 public:
  FormWindow(QtBackend& b, Form& f);
  ~FormWindow() override;
  Form& form() const { return *f_; }
  void sync();
  ControlView* view(const Control& c) const;
  void detach();
  bool alive() const { return alive_; }
  // Shows or hides the window as the model says (also called for formShown/formHidden).
  void syncVisibility();

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void moveEvent(QMoveEvent*) override;
  void showEvent(QShowEvent*) override;

 private:
  void createViews();
  void measureFrame();
  QtBackend& b_;
  Form* f_;
  bool alive_ = true;
  bool created_ = false;
  std::vector<std::unique_ptr<ControlView>> views_;
  std::map<const Control*, ControlView*> byControl_;
  // What the window last showed.
  std::optional<std::string> caption_;
  std::optional<Colour> back_;
  std::optional<QSize> size_;
  std::optional<QPoint> pos_;
  qint64 pictureKey_ = -1;
  unsigned long long drawingRev_ = ~0ull;
  QImage picture_, drawing_;
};

}  // namespace platform::qt
