#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace korvane {

// Why a file could not be read or written. `message` is complete on its own
// (it names the file and, for the system's errors, holds the system's text).
struct FileError {
  std::string message;
  int error_number = 0;      // errno when the system refused, 0 when a reader did
  std::int64_t offset = -1;  // byte offset in the input where reading stopped
  int step = -1;             // the step the error names
};

// The message of a failed system call on `path`, with the system's own text.
FileError SystemError(std::string_view path, int error_number);

// A reader's or writer's result: a value, or the error that stopped it.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}          // NOLINT: implicit
  Result(FileError error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  const FileError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, FileError> state_;
};

struct Done {};
using Status = Result<Done>;

inline Status Success() { return Done{}; }

}  // namespace korvane
