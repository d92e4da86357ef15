#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QSettings;

namespace korvane {

// The per-user store shared with the emulator: QSettings in its native
// format for organisation "Dalvex" and application "Emulateur" (the registry
// key Software\Dalvex\Emulateur on Windows, a per-user file elsewhere).
// Values are plain texts of Windows-1252 bytes, read back exactly as
// written. Group and key names match without regard to case, as registry
// names do. A call reloads what changed on disk unless the store was
// reloaded a moment ago (within one command), so changes the emulator makes
// meanwhile are seen by the next command.
class UserStore {
 public:
  UserStore();
  ~UserStore();
  UserStore(const UserStore&) = delete;
  UserStore& operator=(const UserStore&) = delete;

  // The registry reads into 255 bytes: a longer value counts as missing.
  static constexpr std::size_t kMaxValueLength = 254;

  // `group` is a path such as "Config/Parametres" or "Language/Verbs".
  // Nothing when the group or the key is missing or the value too long.
  std::optional<std::string> Read(std::string_view group, std::string_view key) const;

  // One value of the store with the path of its group ("Language/Verbs").
  struct Entry {
    std::string group;
    std::string key;
    std::string value;
  };
  // Every value of the store, as Read gives them, the store opened once: for
  // reading many keys (the 126 verbs, the emulator's settings) in one go.
  // Names are in their stored spelling; overlong values are left out.
  std::vector<Entry> ReadAll() const;

  // False when the name is empty or the store could not be written.
  bool Write(std::string_view group, std::string_view key, std::string_view value);

 private:
  // One store for the object's life, opened at the first call: opening one
  // costs more than reading a value, and the conventions read 140.
  QSettings& Open() const;

  mutable std::unique_ptr<QSettings> store_;
  mutable std::chrono::steady_clock::time_point synced_;
};

}  // namespace korvane
