// Any bytes as a .ti5p archive, and as its "prog00" text: refused with an
// error or read as at most 1000 known key codes (and a count of them all),
// never more memory than the member limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/step_import.h"
#include "files/ti5p_archive.h"

using namespace korvane;

namespace {
void Check(const Result<Prog00Program>& program) {
  if (!program) return;
  if (program->codes.size() > 1000) std::abort();
  if (program->codes_in_member < program->codes.size()) std::abort();
  for (const std::string& code : program->codes) {
    if (!IsKnownKeyCode(code)) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(ReadTi5pCodes(bytes));
  Check(ParseProg00(bytes));
  return 0;
}
