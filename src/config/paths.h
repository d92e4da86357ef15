#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace korvane {

// The folder of the running executable; empty when it cannot be found.
std::filesystem::path ExecutableDirectory();

// The program's directory: `home` when given and not empty, else the
// variable KORVANE_HOME when set and not empty, else the executable's folder.
std::filesystem::path ResolveProgramDirectory(std::optional<std::string_view> home);

// The Windows directory of the emulator's copy of dalvex.ini: the variable
// SystemRoot when set, else the system configuration folder.
std::filesystem::path DefaultWindowsDirectory();

// The user's own configuration folder for Korvane, where the settings file
// goes when the program's directory cannot be written.
std::filesystem::path DefaultUserConfigDirectory();

}  // namespace korvane
