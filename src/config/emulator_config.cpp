#include "config/emulator_config.h"

#include "config/file_io.h"
#include "config/ini_file.h"
#include "core/text_util.h"

namespace korvane {

namespace fs = std::filesystem;

EmulatorConfig::EmulatorConfig(fs::path program_directory, fs::path windows_directory,
                               UserStore& user_store)
    : program_directory_(std::move(program_directory)),
      windows_directory_(std::move(windows_directory)),
      user_store_(user_store) {}

std::string EmulatorConfig::LocateEmulatorConfig() const {
  const fs::path own = program_directory_ / kDalvexIni;
  if (CanOpenForReading(own)) return own.string();
  if (CanOpenForReading(windows_directory_ / kDalvexIni)) return std::string(kDalvexIni);
  return std::string(kRegisterTarget);
}

bool EmulatorConfig::FileExists(const std::string& path) const { return CanOpenForReading(path); }

std::string EmulatorConfig::ProgramFilePath(std::string_view name) const {
  return (program_directory_ / name).string();
}

bool EmulatorConfig::UsesRegistry(std::string_view target) const {
  const bool emulator_target =
      target == kRegisterTarget || ToUpper1252(target).find("DALVEX.INI") != std::string::npos;
  return emulator_target && LocateEmulatorConfig() == kRegisterTarget;
}

fs::path EmulatorConfig::IniPath(std::string_view target) const {
  const fs::path path(target);
  return path.has_parent_path() ? path : windows_directory_ / path;
}

std::string EmulatorConfig::ReadConfigValue(std::string_view target, std::string_view section,
                                            std::string_view key) const {
  if (UsesRegistry(target)) return ReadRegistryValue(section, key);
  return ReadIniValue(IniPath(target), section, key);
}

bool EmulatorConfig::WriteConfigValue(std::string_view section, std::string_view key,
                                      std::string_view value, std::string_view target) {
  if (UsesRegistry(target)) return WriteRegistryValue(section, key, value);
  return WriteIniValue(IniPath(target), section, key, value).ok;
}

std::string EmulatorConfig::RegistryGroup(std::string_view section) {
  const bool language = section == "Verbs" || section == "Synonyms";
  return (language ? "Language/" : "Config/") + std::string(section);
}

std::string EmulatorConfig::ReadRegistryValue(std::string_view section,
                                              std::string_view key) const {
  std::string value = user_store_.Read(RegistryGroup(section), key).value_or("");
  return value.substr(0, value.find('\0'));
}

bool EmulatorConfig::WriteRegistryValue(std::string_view section, std::string_view key,
                                        std::string_view value) {
  if (section.empty()) return false;
  return user_store_.Write(RegistryGroup(section), key, value);
}

FileRead EmulatorConfig::ReadProgramFile(std::string_view name) const {
  FileBytes read = ReadBoundedFile(program_directory_ / name);
  return {std::move(read.bytes), read.ok()};
}

bool EmulatorConfig::ReplaceProgramFile(std::string_view name, std::string_view bytes) {
  return ReplaceFileAtomically(program_directory_ / name, bytes).ok;
}

bool EmulatorConfig::RenameProgramFile(std::string_view from, std::string_view to) {
  std::error_code ec;
  fs::rename(program_directory_ / from, program_directory_ / to, ec);
  return !ec;
}

bool EmulatorConfig::RemoveProgramFile(std::string_view name) {
  std::error_code ec;
  return fs::remove(program_directory_ / name, ec);
}

ListingStartMode ReadListingStartMode(const ConfigStore& store) {
  const std::string value =
      store.ReadConfigValue(store.LocateEmulatorConfig(), "Parametres", "StartLst");
  return ListingStartModeFromText(TrimBlanks(value.substr(0, value.find('\0'))));
}

}  // namespace korvane
