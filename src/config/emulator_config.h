#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "config/ini_file.h"
#include "config/user_store.h"
#include "core/conventions.h"
#include "core/translator.h"

namespace korvane {

// The emulator's own ini file.
inline constexpr std::string_view kDalvexIni = "dalvex.ini";

// How often an EmulatorConfig reads what it serves.
enum class ConfigReads {
  // Every operation looks, reads or writes afresh, so changes the emulator
  // makes meanwhile are seen at once.
  kAfresh,
  // Where dalvex.ini lives is looked for once, each ini file and the
  // per-user store are read once, and read again only after this store
  // wrote to them: for one run of a command, which reads some 130 keys.
  kOncePerRun,
};

// The store shared with the emulator: dalvex.ini when one exists in the
// program's directory or the system folder, else the per-user store.
class EmulatorConfig final : public ConfigStore {
 public:
  EmulatorConfig(std::filesystem::path program_directory, std::filesystem::path windows_directory,
                 UserStore& user_store, ConfigReads reads = ConfigReads::kAfresh);

  const std::filesystem::path& program_directory() const { return program_directory_; }
  const std::filesystem::path& windows_directory() const { return windows_directory_; }

  std::string LocateEmulatorConfig() const override;
  bool FileExists(const std::string& path) const override;
  std::string ProgramFilePath(std::string_view name) const override;

  // The switch rule: a target whose capitals hold "DALVEX.INI", or exactly
  // "Register", asks LocateEmulatorConfig; when that answers "Register" the
  // per-user store is used, otherwise the ini file the target names. Any
  // other target is an ini file. A bare file name is looked up in the
  // system folder, as the private-profile functions do.
  std::string ReadConfigValue(std::string_view target, std::string_view section,
                              std::string_view key) const override;
  bool WriteConfigValue(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view target) override;

  // The per-user store: "Language/<section>" for "Verbs" and "Synonyms"
  // (compared exactly), "Config/<section>" for every other section.
  std::string ReadRegistryValue(std::string_view section, std::string_view key) const;
  bool WriteRegistryValue(std::string_view section, std::string_view key,
                          std::string_view value) override;

  FileRead ReadProgramFile(std::string_view name) const override;
  bool ReplaceProgramFile(std::string_view name, std::string_view bytes) override;
  bool RenameProgramFile(std::string_view from, std::string_view to) override;
  bool RemoveProgramFile(std::string_view name) override;

  // The group of a section in the per-user store.
  static std::string RegistryGroup(std::string_view section);

 private:
  bool UsesRegistry(std::string_view target) const;
  std::filesystem::path IniPath(std::string_view target) const;
  // What kOncePerRun has read goes: the files of the program's directory
  // changed, or the store was written.
  void ForgetReads() const;

  std::filesystem::path program_directory_;
  std::filesystem::path windows_directory_;
  UserStore& user_store_;
  ConfigReads reads_;

  // What kOncePerRun has read: the emulator's configuration, the ini files
  // by path, the per-user store by group and key, both in capitals.
  mutable std::optional<std::string> located_;
  mutable std::map<std::filesystem::path, IniFile> ini_files_;
  mutable std::optional<std::map<std::pair<std::string, std::string>, std::string>> registry_;
};

// The listing reader's numbering: "StartLst" of "Parametres" where the
// emulator keeps it, "Overlay" when empty.
ListingStartMode ReadListingStartMode(const ConfigStore& store);

}  // namespace korvane
