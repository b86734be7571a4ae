#include "platform/qt/qt_backend.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <vector>

#include "platform/events.h"
#include "platform/model.h"
#include "platform/qt/qt_keymap.h"
#include "platform/qt/qt_media.h"
#include "platform/qt/qt_sound.h"
#include "platform/qt/qt_views.h"
#include "platform/services.h"
#include "platform/settings_file.h"

namespace platform::qt {

// ---- the keyboard ----

// Takes every key event meant for one of the program's windows before any widget sees it, and hands it
// to the model: key down, key press and key up go to the control that has the model's focus. Qt's own
// key handling (Tab focus moves, Space or Enter on a button, typing into a box) never runs by itself.
class KeyInput : public QObject {
 public:
  explicit KeyInput(QtBackend& b) : b_(b) { qApp->installEventFilter(this); }
  ~KeyInput() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* obj, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::InputMethod:
        break;
      case QEvent::ShortcutOverride:
        // Our windows have no shortcuts: every key is a key event for the model.
        if (!ours(obj)) return false;
        e->accept();
        return true;
      default:
        return false;
    }
    FormWindow* win = ours(obj);
    if (!win) return false;
    if (!win->alive()) return true;
    if (e->type() == QEvent::InputMethod) {
      // Text from an input method arrives as typed characters.
      QString text = static_cast<QInputMethodEvent*>(e)->commitString();
      for (char32_t ch : text.toUcs4()) {
        int code = static_cast<int>(ch);
        b_.dispatch([code] { events::keyPress(code); });
      }
      return true;
    }
    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyPress) {
      keyDown(k);
    } else if (!k->isAutoRepeat()) {
      // Windows repeats key down and key press while a key is held, and sends one key up at the end.
      keyUp(k);
    }
    return true;
  }

 private:
  static FormWindow* ours(QObject* obj) {
    if (!obj->isWidgetType()) return nullptr;
    return dynamic_cast<FormWindow*>(static_cast<QWidget*>(obj)->window());
  }

  static Control* focusedControl() {
    Control* c = Forms::focused();
    return c && c->form().loaded() ? c : nullptr;
  }

  void keyDown(QKeyEvent* k) {
    int vk = tracker_.press(*k);
    int shift = shiftState(k->modifiers());
    if (vk == 9 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      moveFocusByTab(k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier));
      return;
    }
    b_.dispatch([vk, shift] { events::keyDown(vk, shift); });
    int code = charCode(*k);
    if (code) b_.dispatch([code] { events::keyPress(code); });
    // The caret keys still move about in a text box, locked or not.
    if (Control* c = focusedControl()) {
      if (FormWindow* w = b_.window(c->form())) {
        if (ControlView* v = w->view(*c)) v->navigationKey(k);
      }
    }
    if (vk == 13) clickFocusedButton(false);
  }

  void keyUp(QKeyEvent* k) {
    int vk = tracker_.release(*k);
    int shift = shiftState(k->modifiers());
    if (vk == 9) return;
    b_.dispatch([vk, shift] { events::keyUp(vk, shift); });
    if (vk == 32) clickFocusedButton(true);
  }

  // Space (on release) and Enter click the focused command button, when it has a click handler; Space
  // selects the focused option.
  void clickFocusedButton(bool space) {
    Control* c = focusedControl();
    if (!c) return;
    bool clicks =
        (c->kind() == Kind::CommandButton && c->Click) || (space && c->kind() == Kind::OptionButton);
    if (clicks) b_.dispatch([c] { events::click(*c); });
  }

  void moveFocusByTab(bool backwards) {
    Control* cur = focusedControl();
    Form* f = cur ? &cur->form() : nullptr;
    if (!f) {
      for (Form* g : Forms::all())
        if (FormWindow* w = b_.window(*g); w && w->isActiveWindow()) f = g;
    }
    if (!f) return;
    std::vector<Control*> order;
    for (Control* c : f->controls())
      if (c->canTakeFocus()) order.push_back(c);
    if (order.empty()) return;
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->TabIndex < b->TabIndex; });
    auto it = std::find(order.begin(), order.end(), cur);
    size_t i = 0;
    if (it == order.end()) {
      i = backwards ? order.size() - 1 : 0;
    } else {
      size_t at = static_cast<size_t>(it - order.begin());
      i = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    }
    Control* next = order[i];
    b_.dispatch([next] { events::focus(*next); });
  }

  QtBackend& b_;
  KeyTracker tracker_;
};

// ---- the backend ----

namespace {

// The toolkit's own texts (message-box buttons, the file dialog) in the user's language, from Qt's
// translations; once per program, for as long as the application lives.
void installToolkitTranslations() {
  static bool done = false;
  if (done) return;
  done = true;
  auto* t = new QTranslator(qApp);
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const QLocale locale = QLocale::system();
  if (t->load(locale, QStringLiteral("qt"), QStringLiteral("_"), dir) ||
      t->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), dir)) {
    QCoreApplication::installTranslator(t);
  } else {
    delete t;
  }
}

}  // namespace

// The sound engine (its thread and the sound server's connection) comes with the first sound.
QtBackend::QtBackend() : keys_(std::make_unique<KeyInput>(*this)) {
  QApplication::setQuitOnLastWindowClosed(false);
  installToolkitTranslations();
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    double dx = s->logicalDotsPerInchX(), dy = s->logicalDotsPerInchY();
    if (dx > 0) tppX_ = static_cast<float>(1440.0 / dx);
    if (dy > 0) tppY_ = static_cast<float>(1440.0 / dy);
  }
  QObject::connect(qApp, &QApplication::focusChanged, keys_.get(), [this](QWidget*, QWidget* now) {
    // Only a real focus change counts: one the user made by activating a window. Our own setFocus calls
    // happen while mirroring.
    if (!now || syncing() || ended_) return;
    auto* win = dynamic_cast<FormWindow*>(now->window());
    if (!win || !win->alive()) return;
    for (Control* c : win->form().controls()) {
      ControlView* v = win->view(*c);
      if (v && v->widget() == now) {
        if (!c->hasFocus()) {
          dispatch([c] { events::focus(*c); });
        }
        return;
      }
    }
  });
}

QtBackend::~QtBackend() {
  for (auto& [f, w] : windows_) {
    w->detach();
    delete w;
  }
  windows_.clear();
}

int QtBackend::toPixelsX(double twips) const {
  return static_cast<int>(std::lround(twips / tppX_));
}
int QtBackend::toPixelsY(double twips) const {
  return static_cast<int>(std::lround(twips / tppY_));
}

void QtBackend::noteFrame(QSize px) {
  if (ended_ || px == framePx_) return;
  framePx_ = px;
  // The client areas follow the outer sizes the model holds, and each window's drawing is made again for
  // its real client area.
  sync();
  dispatch([] {
    const std::vector<Form*> all = Forms::all();
    for (Form* f : all)
      if (f->loaded()) f->frameChanged();
  });
}

FormWindow* QtBackend::window(const Form& f) const {
  auto it = windows_.find(&f);
  return it == windows_.end() ? nullptr : it->second;
}

QWidget* QtBackend::widget(const Control& c) const {
  FormWindow* w = window(c.form());
  ControlView* v = w ? w->view(c) : nullptr;
  return v ? v->widget() : nullptr;
}

QTimer* QtBackend::timer(const Timer& t) const {
  FormWindow* w = window(t.form());
  ControlView* v = w ? w->view(t) : nullptr;
  return v ? v->timer() : nullptr;
}

WaveEngine& QtBackend::sound() {
  if (!sound_) sound_ = std::make_unique<WaveEngine>();
  return *sound_;
}

MediaPlayers& QtBackend::media() {
  if (!media_) media_ = std::make_unique<MediaPlayers>();
  return *media_;
}

FormWindow* QtBackend::windowFor(Form& f) {
  if (FormWindow* w = window(f)) return w;
  auto* w = new FormWindow(*this, f);
  windows_[&f] = w;
  return w;
}

void QtBackend::dispatch(const std::function<void()>& action) {
  if (ended_) return;
  ++depth_;
  try {
    action();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvelcalc: an event handler failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "orvelcalc: an event handler failed\n");
  }
  --depth_;
  sync();
  if (depth_ == 0 && !ended_ && Forms::ended()) programEnded();
}

void QtBackend::sync() {
  if (ended_) return;
  ++syncing_;
  // A window whose form is gone from the registry is dropped without touching the form.
  const auto& all = Forms::all();
  for (auto it = windows_.begin(); it != windows_.end();) {
    if (std::find(all.begin(), all.end(), it->first) == all.end()) {
      it->second->detach();
      it->second->hide();
      it->second->deleteLater();
      it = windows_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [f, w] : windows_) w->sync();
  if (focusPending_) {
    focusPending_ = false;
    Control* c = Forms::focused();
    if (c && c->form().loaded()) {
      if (FormWindow* w = window(c->form())) {
        ControlView* v = w->view(*c);
        QWidget* wid = v ? v->widget() : nullptr;
        if (wid && wid->isVisible()) {
          if (!w->isActiveWindow() && w->isVisible()) w->activateWindow();
          wid->setFocus(Qt::OtherFocusReason);
        }
      }
    }
  }
  --syncing_;
}

void QtBackend::modelChanged() {
  if (depth_ > 0 || syncQueued_ || ended_) return;
  syncQueued_ = true;
  QTimer::singleShot(0, keys_.get(), [this] {
    syncQueued_ = false;
    sync();
  });
}

// ---- windows ----

void QtBackend::formLoaded(Form& f) {
  windowFor(f);
}

void QtBackend::formShown(Form& f) {
  windowFor(f);
  focusPending_ = true;
  sync();
}

void QtBackend::formHidden(Form& f) {
  if (FormWindow* w = window(f)) w->syncVisibility();
}

void QtBackend::formUnloaded(Form& f) {
  auto it = windows_.find(&f);
  if (it == windows_.end()) return;
  FormWindow* w = it->second;
  windows_.erase(it);
  w->detach();
  w->hide();
  // Later: one of its widgets may be the one whose event handler is running now.
  w->deleteLater();
}

void QtBackend::focusMoved(Control*) {
  focusPending_ = true;
}

void QtBackend::programEnded() {
  if (ended_) return;
  ended_ = true;
  if (sound_) sound_->stop();
  if (quit_) {
    quit_();
  } else {
    QCoreApplication::exit(0);
  }
}

void QtBackend::terminate() {
  if (ended_) return;
  terminating_ = true;
  // What is open now closes as its default answer would close it.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      box->done(box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::Ok);
    } else if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
      dlg->reject();
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
      menu->close();
    }
  }
  if (depth_ > 0) {
    // Inside a handler (in its modal wait, or one that is still running): after it returns.
    QTimer::singleShot(10, keys_.get(), [this] { terminate(); });
    return;
  }
  dispatch([] {
    const std::vector<Form*> forms = Forms::all();
    for (Form* f : forms)
      if (f->loaded()) f->Unload();
  });
  programEnded();
}

QWidget* QtBackend::dialogParent() const {
  if (QWidget* a = QApplication::activeWindow()) {
    if (dynamic_cast<FormWindow*>(a)) return a;
  }
  if (Control* c = Forms::focused()) {
    if (FormWindow* w = window(c->form()); w && w->isVisible()) return w;
  }
  for (auto& [f, w] : windows_)
    if (w->isVisible()) return w;
  return nullptr;
}

void QtBackend::popupMenu(Form& f, Menu& m) {
  if (terminating_) return;
  sync();
  QMenu menu(window(f));
  menu.setObjectName(QString::fromStdString(m.name));
  std::vector<std::pair<QAction*, MenuItem*>> actions;
  for (auto& item : m.items) {
    if (!item->Visible) continue;
    QAction* a = menu.addAction(QString::fromStdString(item->Caption));
    a->setObjectName(QString::fromStdString(item->name));
    a->setEnabled(item->Enabled);
    actions.emplace_back(a, item.get());
  }
  if (actions.empty()) return;
  QPoint at = pointer_.isNull() ? QCursor::pos() : pointer_;
  QAction* chosen = menu.exec(at);
  if (!chosen) return;
  for (auto& [a, item] : actions) {
    if (a == chosen) {
      events::menuItem(*item);
      break;
    }
  }
}

// ---- modal waits ----

int QtBackend::messageBox(const std::string& prompt, int buttons, const std::string& title) {
  if (terminating_) {
    const int style = buttons & 7;
    return style == vbYesNo ? vbYes : vbOK;
  }
  sync();
  QString text = QString::fromStdString(prompt);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), text, QMessageBox::NoButton,
                  dialogParent());
  box.setTextFormat(Qt::PlainText);
  box.setObjectName(QStringLiteral("msgbox"));
  const int style = buttons & 7;
  if (style == vbYesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
  } else if (style == vbOKCancel) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
  }
  int r = box.exec();
  switch (r) {
    case QMessageBox::Yes:
      return vbYes;
    case QMessageBox::No:
      return vbNo;
    case QMessageBox::Cancel:
      return vbCancel;
    case QMessageBox::Ok:
      return vbOK;
    default:
      // Closed some other way: the answer that changes nothing.
      return style == vbYesNo ? vbNo : style == vbOKCancel ? vbCancel : vbOK;
  }
}

QString toQtFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split(QChar('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1].split(QChar(';'), Qt::SkipEmptyParts).join(QChar(' ')).trimmed();
    if (patterns.isEmpty()) continue;
    out << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns);
  }
  return out.join(QStringLiteral(";;"));
}

std::optional<std::string> QtBackend::fileOpenDialog(const std::string& filter) {
  if (terminating_) return std::nullopt;
  sync();
  // No caption of our own: the dialog names itself in the user's language.
  QFileDialog dlg(dialogParent());
  dlg.setObjectName(QStringLiteral("filedialog"));
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  QString f = toQtFilter(filter);
  if (!f.isEmpty()) dlg.setNameFilters(f.split(QStringLiteral(";;")));
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  QStringList files = dlg.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first().toStdString();
}

// ---- clipboard ----

void QtBackend::clipboardClear() {
  QGuiApplication::clipboard()->clear();
}

void QtBackend::clipboardSetText(const std::string& s) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(s));
}

std::optional<std::string> QtBackend::clipboardText() {
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  if (!m || !m->hasText()) return std::nullopt;
  return m->text().toStdString();
}

// ---- sound and media ----

void QtBackend::playWave(const std::string& nativePath) {
  sound().play(nativePath);
}

void QtBackend::stopWave() {
  if (sound_) sound_->stop();
}

bool QtBackend::mediaOpen(const std::string& device, const std::string& nativePath) {
  return media().open(device, nativePath);
}

bool QtBackend::mediaPlay(const std::string& device) {
  return media().play(device);
}

void QtBackend::mediaClose(const std::string& device) {
  if (media_) media_->close(device);
}

// ---- screen and clock ----

float QtBackend::screenWidthTwips() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? static_cast<float>(s->geometry().width() * static_cast<double>(tppX_)) : 0;
}

float QtBackend::screenHeightTwips() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? static_cast<float>(s->geometry().height() * static_cast<double>(tppY_)) : 0;
}

float QtBackend::frameWidthTwips() {
  return static_cast<float>(framePx_.width() * static_cast<double>(tppX_));
}
float QtBackend::frameHeightTwips() {
  return static_cast<float>(framePx_.height() * static_cast<double>(tppY_));
}

DateTime QtBackend::now() {
  QDateTime t = QDateTime::currentDateTime();
  QDate d = t.date();
  QTime h = t.time();
  return DateTime{d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second()};
}

std::string QtBackend::generalDateText(const DateTime& d) {
  // The user's short date followed by the long time.
  QDateTime t(QDate(d.year, d.month, d.day), QTime(d.hour, d.minute, d.second));
  QLocale loc = QLocale::system();
  // Windows' long time has no time zone; Qt's long format may end in one.
  QString timeFormat = loc.timeFormat(QLocale::LongFormat);
  timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+(?=(?:[^']*'[^']*')*[^']*$)")));
  return (loc.toString(t.date(), QLocale::ShortFormat) + QChar(' ') +
          loc.toString(t.time(), timeFormat.trimmed()))
      .toStdString();
}

std::optional<std::string> QtBackend::setting(const std::string& name) {
  // One file per program: the two editions share nothing at run time. Read by hand, once and bounded, so
  // that a value keeps its commas and bytes as the user wrote them and a huge file cannot stall a dialog.
  const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/orvelcalc/") + QCoreApplication::applicationName() +
                       QStringLiteral(".ini");
  return ReadSettingsValue(file.toStdString(), name);
}

}  // namespace platform::qt
