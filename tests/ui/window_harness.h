#pragma once

#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "support/temp_dir.h"
#include "support/user_store.h"
#include "ui/editeur.h"
#include "ui/fake_dialogs.h"
#include "ui/picture_button.h"
#include "workspace/workspace.h"

namespace korvane::test {

// The main window as the widget tests start it: a program directory, a
// configuration folder and a per-user store of the test's own, every
// dialog answered by FakeDialogs, and no pause for the pressed look.
// A test class derives from QObject first and from this second, and calls
// SetUpWindow() from init() and TearDownWindow() from cleanup().
class WindowHarness {
 protected:
  void SetUpWindow() {
    dir_ = std::make_unique<TempDir>();
    std::filesystem::create_directories(Home());
    std::filesystem::create_directories(dir_->path() / "temp");
    RedirectUserStore(dir_->path() / "user");
    dialogs_ = std::make_unique<FakeDialogs>();
  }

  // Every dialog the window opened was one the test expected.
  void TearDownWindow() {
    if (window_) QCOMPARE(dialogs_->unexpected, 0);
    window_.reset();
    workspace_.reset();
    dialogs_.reset();
    dir_.reset();
  }

  std::filesystem::path Home() const { return dir_->path() / "home"; }

  // The shipped pack of that language, beside the program.
  void CopyPack(const char* code) {
    const std::string name = std::string("korvane") + code + ".lan";
    WriteBytes(Home() / name, ReadBytes(std::filesystem::path(KORVANE_PACK_DIR) / name));
  }
  // A pack of that language with these bytes, chosen in Korvane.ini.
  void ChoosePack(const char* code, const std::string& pack) {
    WriteBytes(Home() / (std::string("korvane") + code + ".lan"), pack);
    WriteBytes(Home() / "Korvane.ini", std::string("[CHOIX]\r\nLangue=") + code + "\r\n");
  }
  // The shipped pack of that language, chosen in Korvane.ini.
  void ChooseShippedPack(const char* code) {
    ChoosePack(code, ReadBytes(std::filesystem::path(KORVANE_PACK_DIR) /
                               (std::string("korvane") + code + ".lan")));
  }

  // The workspace and the window, started as `korvane COMMAND_LINE` starts;
  // not shown yet.
  void MakeWindow(const std::string& command_line = {}) {
    window_.reset();
    WorkspacePaths paths;
    paths.program_directory = Home();
    paths.user_config_directory = dir_->path() / "config";
    paths.windows_directory = dir_->path() / "windows";
    paths.temp_base = (dir_->path() / "temp").string();
    workspace_ = std::make_unique<Workspace>(paths);
    window_ = std::make_unique<Editeur>(*workspace_, *dialogs_, timing_);
    window_->StartUp(command_line);
  }

  // MakeWindow, then the window shown on the screen.
  void StartShown(const std::string& command_line = {}) {
    MakeWindow(command_line);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<Workspace> workspace_;
  std::unique_ptr<FakeDialogs> dialogs_;
  ButtonEffectTiming timing_{0, 0};
  std::unique_ptr<Editeur> window_;
};

}  // namespace korvane::test
