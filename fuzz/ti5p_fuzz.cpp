// Any bytes as a .ti5p archive, and as its "prog00" text: refused with an
// error or read as at most 1000 known key codes, never more memory than the
// member limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/step_import.h"
#include "files/ti5p_archive.h"

using namespace korvane;

namespace {
void Check(const Result<std::vector<std::string>>& codes) {
  if (!codes) return;
  if (codes->size() > 1000) std::abort();
  for (const std::string& code : *codes) {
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
