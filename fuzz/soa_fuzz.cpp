// Any bytes as a .soa file: the conversion gives a text that the translator
// and the text writers take without trouble.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/translator.h"
#include "files/text_formats.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = ConvertSoaText(bytes);
  ProgramModel model;
  TranslateText(model, text, TextReader::kInstructions);
  (void)ListingFileText(model);
  (void)InstructionFileText(model);
  (void)ViewTextOfFile(bytes);
  return 0;
}
