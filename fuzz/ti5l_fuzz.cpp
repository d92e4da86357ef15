// Any bytes as a .ti5l module, as a .ti5p's card and help page, and as a
// help page whose title is read: refused with an error or read as programs
// numbered 1 to 99 in order, each of known key codes, within the limits of
// their members and of the module; a title of valid UTF-8 within its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/help_page.h"
#include "files/step_import.h"
#include "files/ti5l_module.h"

using namespace korvane;

namespace {

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80         ? 1
                               : (lead >> 5) == 6  ? 2
                               : (lead >> 4) == 14 ? 3
                               : (lead >> 3) == 30 ? 4
                                                   : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto module = ReadTi5lModule(bytes)) {
    if (module->programs.empty()) std::abort();
    int previous = 0;
    std::size_t total = module->help.size();
    for (const ModuleProgram& p : module->programs) {
      if (p.number <= previous || p.number > 99) std::abort();
      previous = p.number;
      if (p.program.codes.size() > 1000) std::abort();
      for (const std::string& code : p.program.codes) {
        if (!IsKnownKeyCode(code)) std::abort();
      }
      if (p.attachments.card.size() > kMaxProg00Bytes) std::abort();
      if (p.attachments.help.size() > kMaxProg00Bytes) std::abort();
      total += p.attachments.card.size() + p.attachments.help.size();
    }
    if (total > kMaxModuleBytes) std::abort();
    for (const ModuleProgramInfo& info : ListModulePrograms(*module)) {
      if (!IsUtf8(info.title) || info.title.size() > 120) std::abort();
    }
  }
  const CardAndHelp attachments = ReadTi5pAttachments(bytes);
  if (attachments.card.size() > kMaxProg00Bytes || attachments.help.size() > kMaxProg00Bytes) {
    std::abort();
  }
  const std::string title = HelpPageTitle(bytes);
  if (!IsUtf8(title) || title.size() > 120) std::abort();
  return 0;
}
