#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_model.h"
#include "platform/file_result.h"

// The .ti5p program archive of the Android emulator ti5x: a ZIP archive whose
// member "prog00" holds the key codes in a small XML document.
namespace korvane {

// The archive's "mimetype" member, 40 bytes without a line break. ti5x
// recognises its archives by this member coming first and stored.
inline constexpr std::string_view kTi5xMimeType = "application/vnd.nz.gen.geek_central.ti5x";

// A "prog00" longer than this, once uncompressed, is refused: a program of
// 1000 steps takes a few kilobytes.
inline constexpr std::size_t kMaxProg00Bytes = std::size_t{1} << 20;

// The "prog00" text of the program's steps: the tag lines and one
// normalised key code a line, CR LF line ends.
std::string Prog00Text(const ProgramModel& model);

// The key codes of a "prog00" text: every code between "<prog>" and
// "</prog>", whatever separates them (blanks, commas, CR, LF, tabs). A text
// without "<prog>" is read whole, less its tags. Refused: a code that is no
// key code, and more than 1000 codes.
Result<std::vector<std::string>> ParseProg00(std::string_view text);

// The archive of the program: "mimetype" first and stored, then "prog00"
// deflated, and nothing else. Built in memory. Refused, naming the first such
// step, when a step holds a code that is no key code.
Result<std::string> EncodeTi5pArchive(const ProgramModel& model);

// The key codes of an archive held in memory. Only "prog00" is read, in
// memory: nothing is unpacked, so no member name can reach the disk.
// Refused: bytes that are not a ZIP archive, an archive without "prog00",
// a "prog00" that is larger than kMaxProg00Bytes or cannot be inflated.
Result<std::vector<std::string>> ReadTi5pCodes(std::string_view archive);

}  // namespace korvane
