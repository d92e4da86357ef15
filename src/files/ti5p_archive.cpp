#include "files/ti5p_archive.h"

#include <zip.h>

#include "core/key_codes.h"
#include "core/text_util.h"
#include "files/step_import.h"
#include "files/zip_handles.h"

namespace korvane {

namespace {

FileError ArchiveError(std::string message) {
  FileError e;
  e.message = std::move(message);
  return e;
}

bool IsProg00Separator(char c) {
  return c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t' || c == '"';
}

// Removes the first occurrence of a tag.
void RemoveTag(std::string& text, std::string_view tag) {
  if (const std::size_t at = text.find(tag); at != std::string::npos) text.erase(at, tag.size());
}

// Adds a member from a source, which the archive takes over, compressed
// with `method` (ZIP_CM_DEFAULT: as the source gives its bytes).
bool AddSource(zip::Archive& archive, const char* name, zip::Source source, zip_flags_t name_flags,
               zip_int32_t method, std::string& error) {
  if (!source) {
    error = zip_strerror(archive.get());
    return false;
  }
  const zip_int64_t index = zip_file_add(archive.get(), name, source.get(), name_flags);
  if (index < 0) {
    error = zip_strerror(archive.get());
    return false;
  }
  source.release();  // the archive owns it now
  if (method != ZIP_CM_DEFAULT &&
      zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), method, 0) != 0) {
    error = zip_strerror(archive.get());
    return false;
  }
  return true;
}

// Adds one member from bytes that live until the archive is closed.
bool AddMember(zip::Archive& archive, const char* name, std::string_view bytes, zip_int32_t method,
               std::string& error) {
  zip::Source source(zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0));
  return AddSource(archive, name, std::move(source), ZIP_FL_ENC_UTF_8, method, error);
}

// The archive a save replaces, opened in place to copy its members from;
// none when there is no such archive or its bytes are not one.
zip::Archive OpenArchiveToKeep(std::string_view existing) {
  if (existing.empty()) return {};
  zip::Error error;
  zip::Source source(zip_source_buffer_create(existing.data(), existing.size(), 0, error.get()));
  if (!source) return {};
  zip::Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY, error.get()));
  if (archive) source.release();  // the archive owns it now
  return archive;
}

// Adds a member of `from` under its own name. `compressed`: its bytes as they
// are stored, so that they are copied without being inflated and deflated
// again; otherwise inflated, for a member to be stored.
bool CopyMember(zip::Archive& to, zip_t* from, zip_uint64_t index, const char* name,
                bool compressed, std::string& error) {
  zip::Source source(
      zip_source_zip(to.get(), from, index, compressed ? ZIP_FL_COMPRESSED : 0, 0, -1));
  return AddSource(to, name, std::move(source), ZIP_FL_ENC_GUESS,
                   compressed ? ZIP_CM_DEFAULT : ZIP_CM_STORE, error);
}

// The members of the archive: "mimetype" first and stored (the old one when
// there is one), then the old archive's members in their order with the new
// "prog00" in the old one's place, or right after "mimetype".
bool AddMembers(zip::Archive& archive, zip_t* old, std::string_view prog00, std::string& error) {
  const zip_int64_t old_mimetype = old != nullptr ? zip_name_locate(old, "mimetype", 0) : -1;
  const zip_int64_t old_prog00 = old != nullptr ? zip_name_locate(old, "prog00", 0) : -1;
  if (old_mimetype >= 0) {
    zip_stat_t st;
    zip_stat_init(&st);
    const auto index = static_cast<zip_uint64_t>(old_mimetype);
    if (zip_stat_index(old, index, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0 ||
        st.size > kMaxProg00Bytes) {
      error = "the archive's member \"mimetype\" cannot be kept";
      return false;
    }
    if (!CopyMember(archive, old, index, "mimetype", false, error)) return false;
  } else if (!AddMember(archive, "mimetype", kTi5xMimeType, ZIP_CM_STORE, error)) {
    return false;
  }
  if (old_prog00 < 0 && !AddMember(archive, "prog00", prog00, ZIP_CM_DEFLATE, error)) {
    return false;
  }
  const zip_int64_t count = old != nullptr ? zip_get_num_entries(old, 0) : 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    if (i == old_mimetype) continue;
    if (i == old_prog00) {
      if (!AddMember(archive, "prog00", prog00, ZIP_CM_DEFLATE, error)) return false;
      continue;
    }
    const auto index = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(old, index, ZIP_FL_ENC_RAW);
    if (name == nullptr) {
      error = zip_strerror(old);
      return false;
    }
    if (!CopyMember(archive, old, index, name, true, error)) {
      error = std::string(name) + ": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace

std::string Prog00Text(const ProgramModel& model) {
  std::string text = "<state>\r\n    <calc>\r\n        <prog>\r\n";
  const int count = model.prog.StepCount();
  for (int i = 0; i < count; ++i) {
    // Normalised, as every writer puts codes out: a blank code trimmed would
    // be an empty line, which no reader takes for a step.
    text += NormalizedKeyCode(model.steps.Code(i));
    text += "\r\n";
  }
  text += "        </prog>\r\n    </calc>\r\n</state>\r\n";
  return text;
}

Result<Prog00Program> ParseProg00(std::string_view text) {
  std::string body;
  const std::size_t open = text.find("<prog>");
  if (open != std::string_view::npos) {
    const std::size_t start = open + 6;
    const std::size_t close = text.find("</prog>", start);
    body.assign(text.substr(start, close == std::string_view::npos ? close : close - start));
  } else {
    body.assign(text);
    for (std::string_view tag : {"<state>", "</state>", "<calc>", "</calc>", "</prog>"}) {
      RemoveTag(body, tag);
    }
  }

  Prog00Program program;
  std::size_t pos = 0;
  while (pos < body.size()) {
    if (IsProg00Separator(body[pos])) {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < body.size() && !IsProg00Separator(body[end])) ++end;
    const std::string_view token = std::string_view(body).substr(pos, end - pos);
    pos = end;
    ++program.codes_in_member;
    // Steps past the 1000th are only counted: the program cannot hold them.
    if (program.codes.size() == static_cast<std::size_t>(kMaxSteps)) continue;
    const std::string code = token.size() <= 2 ? NormalizedKeyCode(token) : std::string(token);
    if (!IsKnownKeyCode(code)) {
      const int step = static_cast<int>(program.codes.size());
      std::string shown(token.substr(0, 16));
      FileError e = ArchiveError("prog00: step " + ThreeDigits(step) + " holds \"" + shown +
                                 "\", which is no key code");
      e.step = step;
      return e;
    }
    program.codes.push_back(code);
  }
  return program;
}

Result<std::string> EncodeTi5pArchive(const ProgramModel& model, std::string_view existing) {
  // A code no reader knows (what a listing's columns may hold) would make an
  // archive that cannot be read back.
  for (int i = 0; i < model.prog.StepCount(); ++i) {
    const std::string code = NormalizedKeyCode(model.steps.Code(i));
    if (!IsKnownKeyCode(code)) {
      FileError e = ArchiveError("step " + ThreeDigits(i) + " holds the code \"" + code +
                                 "\", which is no key code; nothing was written");
      e.step = i;
      return e;
    }
  }
  const std::string prog00 = Prog00Text(model);
  zip::Archive old = OpenArchiveToKeep(existing);
  zip::Error error;
  zip::Source buffer(zip_source_buffer_create(nullptr, 0, 0, error.get()));
  if (!buffer) return ArchiveError("cannot build the archive: " + error.Text());
  // The archive must not free the buffer on closing: its bytes are the result.
  zip_source_keep(buffer.get());
  zip::Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, error.get()));
  if (!archive) {
    zip_source_free(buffer.get());  // the reference the failed open did not take
    return ArchiveError("cannot build the archive: " + error.Text());
  }

  std::string message;
  if (!AddMembers(archive, old.get(), prog00, message)) {
    return ArchiveError("cannot build the archive: " + message);
  }
  if (message = archive.Close(); !message.empty()) {
    return ArchiveError("cannot build the archive: " + message);
  }

  zip::OpenedSource opened(buffer.get());
  if (!opened.ok() || zip_source_seek(buffer.get(), 0, SEEK_END) != 0) {
    return ArchiveError("cannot build the archive: " +
                        std::string(zip_error_strerror(zip_source_error(buffer.get()))));
  }
  const zip_int64_t size = zip_source_tell(buffer.get());
  if (size < 0 || zip_source_seek(buffer.get(), 0, SEEK_SET) != 0) {
    return ArchiveError("cannot build the archive");
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (zip_source_read(buffer.get(), bytes.data(), bytes.size()) != size) {
    return ArchiveError("cannot build the archive");
  }
  return bytes;
}

Result<Prog00Program> ReadTi5pCodes(std::string_view bytes) {
  // libzip takes an empty input for an empty archive.
  if (bytes.empty()) return ArchiveError("not a ti5p archive (the file is empty)");
  zip::Error error;
  zip::Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.get()));
  if (!source) return ArchiveError("cannot read the archive: " + error.Text());
  zip::Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY, error.get()));
  if (!archive) return ArchiveError("not a ti5p archive (" + error.Text() + ")");
  source.release();  // the archive owns it now

  // Exact name: "../prog00" or "x/prog00" are other members.
  const zip_int64_t index = zip_name_locate(archive.get(), "prog00", 0);
  if (index < 0) return ArchiveError("the archive has no member \"prog00\"");
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0) {
    return ArchiveError("prog00: " + std::string(zip_strerror(archive.get())));
  }
  if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > kMaxProg00Bytes) {
    return ArchiveError("prog00 is too large (" + std::to_string(st.size) +
                        " bytes uncompressed); a program takes a few kilobytes");
  }

  zip::MemberFile member(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
  if (!member) return ArchiveError("prog00: " + std::string(zip_strerror(archive.get())));
  // Read to the limit whatever the header claims: a forged size cannot make
  // it inflate more.
  std::string text;
  char buffer[1 << 14];
  while (true) {
    const zip_int64_t n = zip_fread(member.get(), buffer, sizeof buffer);
    if (n < 0) {
      return ArchiveError("prog00: " +
                          std::string(zip_error_strerror(zip_file_get_error(member.get()))));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kMaxProg00Bytes) return ArchiveError("prog00 is too large");
  }
  return ParseProg00(text);
}

}  // namespace korvane
