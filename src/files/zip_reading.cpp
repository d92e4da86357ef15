#include "files/zip_reading.h"

namespace korvane::zip {

namespace {

FileError Refusal(std::string message) {
  FileError e;
  e.message = std::move(message);
  return e;
}

}  // namespace

Result<Archive> OpenInMemory(std::string_view bytes, std::string_view kind) {
  // libzip takes an empty input for an empty archive.
  if (bytes.empty()) return Refusal("not a " + std::string(kind) + " (the file is empty)");
  Error error;
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.get()));
  if (!source) return Refusal("cannot read the archive: " + error.Text());
  Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY, error.get()));
  if (!archive) return Refusal("not a " + std::string(kind) + " (" + error.Text() + ")");
  source.release();  // the archive owns it now
  return archive;
}

Result<std::string> ReadMember(zip_t* archive, zip_uint64_t index, std::string_view name,
                               std::size_t limit) {
  const std::string named(name);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, 0, &st) != 0) {
    return Refusal(named + ": " + zip_strerror(archive));
  }
  if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > limit) {
    return Refusal(named + " is too large (" + std::to_string(st.size) +
                   " bytes uncompressed); at most " + std::to_string(limit) + " are read");
  }
  MemberFile member(zip_fopen_index(archive, index, 0));
  if (!member) return Refusal(named + ": " + zip_strerror(archive));
  // Read to the limit whatever the header claims: a forged size cannot make
  // it inflate more.
  std::string bytes;
  char buffer[1 << 14];
  while (true) {
    const zip_int64_t n = zip_fread(member.get(), buffer, sizeof buffer);
    if (n < 0) return Refusal(named + ": " + zip_error_strerror(zip_file_get_error(member.get())));
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > limit) return Refusal(named + " is too large");
  }
  return bytes;
}

}  // namespace korvane::zip
