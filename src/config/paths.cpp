#include "config/paths.h"

#include <QStandardPaths>
#include <QString>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace korvane {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

fs::path ExecutableDirectory() {
  std::error_code ec;
#ifdef _WIN32
  wchar_t buffer[32768];
  const DWORD n = ::GetModuleFileNameW(nullptr, buffer, 32768);
  if (n == 0 || n >= 32768) return {};
  return fs::path(std::wstring(buffer, n)).parent_path();
#else
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
#endif
}

fs::path ResolveProgramDirectory(std::optional<std::string_view> home) {
  if (home && !home->empty()) return fs::path(*home);
  if (const auto variable = Variable("KORVANE_HOME")) return fs::path(*variable);
  return ExecutableDirectory();
}

fs::path DefaultWindowsDirectory() {
  if (const auto variable = Variable("SystemRoot")) return fs::path(*variable);
#ifdef _WIN32
  return fs::path("C:\\Windows");
#else
  return fs::path("/etc");
#endif
}

fs::path DefaultUserConfigDirectory() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) return {};
  return fs::path(base.toStdU16String()) / "Korvane";
}

}  // namespace korvane
