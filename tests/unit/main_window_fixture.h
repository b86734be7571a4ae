/*
 * Gives each main-window test its own temporary folder and points the process-wide platform
 * settings at it and at a headless backend. SetUp leaves main_ empty, so a derived fixture creates
 * the window after calling it. TearDown destroys the window first, while the backend is still
 * installed, then undoes the settings.
 */
#pragma once
// A fresh program folder and drive root, the headless backend, and a main window not yet loaded.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "platform/model.h"
#include "platform/runtime.h"
#include "shell/form1.h"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orvelcalc_unit_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    platform::SetAppPath(dir_);
    platform::SetDriveRoot(dir_ + "/drives");
    platform::SetBackend(&backend_);
  }
  void TearDown() override {
    main_.reset();
    platform::SetBackend(nullptr);
    platform::Forms::reset();
    platform::SetDriveRoot("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string dir_;
  platform::headless::HeadlessBackend backend_;
  std::unique_ptr<Form1> main_;
};
