// Any bytes as a .ti5p archive, and as its "prog00" text: refused with an
// error or read as at most 1000 known key codes. The codes fill the program,
// their import text translates back into them, and the "prog00" text and
// the archive written from them read back as them.
//
// Input: one byte choosing archive or "prog00" text, then the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/ti5p_archive.h"
#include "fuzz_checks.h"

using namespace korvane;
using namespace korvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool as_archive = (data[0] & 1) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto codes = as_archive ? ReadTi5pCodes(bytes) : ParseProg00(bytes);
  if (!codes) {
    Check(!codes.error().message.empty(), "a refused archive says why");
    return 0;
  }
  const ProgramModel model = CheckImported(*codes, "I5P");

  // What is written is the program the codes made.
  const std::vector<std::string> held = Codes(model);
  const auto text = ParseProg00(Prog00Text(model));
  Check(text.ok() && *text == held, "a written prog00 reads back");
  if (as_archive) {
    const auto archive = EncodeTi5pArchive(model);
    Check(archive.ok(), "codes read from an archive can be written to one");
    const auto again = ReadTi5pCodes(*archive);
    Check(again.ok() && *again == held, "a written archive reads back");
  }
  return 0;
}
