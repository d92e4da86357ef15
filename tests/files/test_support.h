#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_model.h"
#include "core/translator.h"

namespace korvane::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "korvane-files-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ec;
    // A test may have made a folder read-only; give the rights back first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
      }
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }

  const std::filesystem::path& path() const { return path_; }
  std::string File(std::string_view name) const { return (path_ / name).string(); }

  // Names of everything in the folder, for checking that nothing else appeared.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      names.insert(e.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `f` in a child process with the rights of an ordinary user (when the
// tests run as the superuser, who is never refused a write) and returns its
// result, 0 to 255. Without the superuser's rights it runs `f` here.
template <typename F>
int AsOrdinaryUser(F&& f) {
  if (::geteuid() != 0) return f();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
    ::_exit(f() & 0xff);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// Lets an ordinary user reach and read everything in the folder.
inline void OpenToEveryone(const std::filesystem::path& folder) {
  std::filesystem::permissions(
      folder,
      std::filesystem::perms::others_read | std::filesystem::perms::others_exec |
          std::filesystem::perms::group_read | std::filesystem::perms::group_exec,
      std::filesystem::perm_options::add);
}

// A fixture of tests/data/files.
inline std::string DataFile(std::string_view name) {
  return std::string(KORVANE_TEST_DATA_DIR) + "/files/" + std::string(name);
}

// The program's key codes, normalised, in order.
inline std::vector<std::string> Codes(const ProgramModel& model) {
  std::vector<std::string> codes;
  for (int i = 0; i < model.prog.StepCount(); ++i) {
    std::string code(model.steps.Code(i));
    codes.push_back(code);
  }
  return codes;
}

// A program made by translating an instruction text (LF lines).
inline ProgramModel ProgramOf(std::string_view lf_text) {
  ProgramModel model;
  std::string text;
  for (char c : lf_text) {
    if (c == '\n') text += '\r';
    text += c;
  }
  TranslateText(model, text, "T59");
  return model;
}

}  // namespace korvane::test
