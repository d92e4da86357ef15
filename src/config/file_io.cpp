#include "config/file_io.h"

#include <cerrno>

#include "platform/file_io.h"

namespace korvane {

namespace fs = std::filesystem;

FileBytes ReadBoundedFile(const fs::path& path, std::uintmax_t limit) {
  FileBytes result;
  Result<std::string> read = ReadWholeFile(path.string(), static_cast<std::size_t>(limit));
  if (read) {
    result.status = FileStatus::kOk;
    result.bytes = std::move(read).value();
    return result;
  }
  const int error_number = read.error().error_number;
  result.status = error_number == ENOENT  ? FileStatus::kMissing
                  : error_number == EFBIG ? FileStatus::kTooLarge
                                          : FileStatus::kUnreadable;
  result.message = read.error().message;
  return result;
}

WriteResult ReplaceFileAtomically(const fs::path& path, std::string_view bytes) {
  const Status saved = SaveFileAtomically(path.string(), bytes);
  if (saved) return {true, {}};
  return {false, saved.error().message};
}

bool CanOpenForReading(const fs::path& path) { return InputFile::Open(path.string()).ok(); }

}  // namespace korvane
