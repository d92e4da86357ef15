#include "config/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace korvane {

namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& path, std::string_view what) {
  return path.string() + ": " + std::string(what);
}

std::FILE* OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
  std::wstring wide_mode(mode, mode + std::strlen(mode));
  return ::_wfopen(path.c_str(), wide_mode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

std::string RandomSuffix() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string suffix;
  for (int i = 0; i < 16; ++i) suffix += "0123456789abcdef"[digit(device)];
  return suffix;
}

// Writes everything and forces it to the disk; false on any failure.
bool WriteAll(std::FILE* file, std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    return false;
  }
  if (std::fflush(file) != 0) return false;
#ifndef _WIN32
  if (::fsync(::fileno(file)) != 0) return false;
#endif
  return true;
}

}  // namespace

FileBytes ReadBoundedFile(const fs::path& path, std::uintmax_t limit) {
  FileBytes result;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (!fs::exists(st)) {
    result.status = FileStatus::kMissing;
    result.message = Describe(path, "no such file");
    return result;
  }
  result.status = FileStatus::kUnreadable;
  if (fs::is_directory(st)) {
    result.message = Describe(path, "is a folder, not a file");
    return result;
  }
  if (!fs::is_regular_file(st)) {
    result.message = Describe(path, "is not a regular file");
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.message = Describe(path, std::strerror(errno));
    return result;
  }
  // Read in pieces rather than trusting the size the folder reports.
  std::string bytes;
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > limit) {
      result.status = FileStatus::kTooLarge;
      result.message = Describe(path, "too large (more than " + std::to_string(limit) + " bytes)");
      return result;
    }
  }
  if (in.bad()) {
    result.message = Describe(path, "read error");
    return result;
  }
  result.status = FileStatus::kOk;
  result.bytes = std::move(bytes);
  return result;
}

WriteResult ReplaceFileAtomically(const fs::path& requested, std::string_view bytes) {
  std::error_code ec;
  // A link is followed, so the file it names is replaced and the link stays.
  fs::path path = requested;
  if (fs::is_symlink(requested, ec)) {
    const fs::path resolved = fs::weakly_canonical(requested, ec);
    if (!ec) path = resolved;
  }
  if (fs::is_directory(path, ec)) return {false, Describe(path, "is a folder, not a file")};
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string base = "." + path.filename().string() + ".";

  fs::path temp;
  std::FILE* file = nullptr;
  for (int attempt = 0; attempt < 16 && file == nullptr; ++attempt) {
    temp = folder / (base + RandomSuffix() + ".tmp");
    file = OpenFile(temp, "wbx");  // exclusive: never opens a file that already exists
    if (file == nullptr && errno != EEXIST) {
      return {false, Describe(path, std::string("cannot be written: ") + std::strerror(errno))};
    }
  }
  if (file == nullptr) return {false, Describe(path, "no free temporary name")};

  const bool written = WriteAll(file, bytes);
  const int write_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    fs::remove(temp, ec);
    return {false, Describe(path, std::string("write failed: ") +
                                      std::strerror(written ? errno : write_errno))};
  }
  const fs::file_status old_status = fs::status(path, ec);
  if (fs::exists(old_status)) fs::permissions(temp, old_status.permissions(), ec);
  fs::rename(temp, path, ec);
  if (ec) {
    const std::string reason = ec.message();
    fs::remove(temp, ec);
    return {false, Describe(path, "cannot be replaced: " + reason)};
  }
  return {true, {}};
}

bool CanOpenForReading(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return false;
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace korvane
