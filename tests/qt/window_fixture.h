#pragma once
// A test form on the Qt backend, shown, with helpers to find its widgets and read its log.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/model.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_views.h"
#include "test_form.h"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Forms::reset();
    backend = std::make_unique<platform::qt::QtBackend>();
    backend->setQuitAction([this] { ended = true; });
    platform::SetBackend(backend.get());
    form = std::make_unique<TestForm>();
    form->Show();
    backend->sync();
    win = backend->window(*form);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win, 15000));
    QApplication::processEvents();
    form->take();
  }
  void TearDown() override {
    // The form goes while its backend is still there; the backend then drops whatever window is left.
    form.reset();
    backend.reset();
    platform::SetBackend(nullptr);
    platform::Forms::reset();
  }

  QWidget* w(const platform::Control& c) const { return backend->widget(c); }
  QPoint centre(const platform::Control& c) const { return w(c)->rect().center(); }

  // The log since the last call.
  std::vector<std::string> log() { return form->take(); }

  std::unique_ptr<platform::qt::QtBackend> backend;
  std::unique_ptr<TestForm> form;
  platform::qt::FormWindow* win = nullptr;
  bool ended = false;
};

using Lines = std::vector<std::string>;

// Runs `answer` on the modal dialog of type D as soon as one is open (looking every 20 ms, for 10 s at
// most), so that a test can answer a dialog that its next call opens.
template <class D, class F>
void whenModal(F answer) {
  auto* poll = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, answer] {
    if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      answer(d);
    } else if (++*tries > 500) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "the dialog the test waited for never opened";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
    }
  });
  poll->start(20);
}
