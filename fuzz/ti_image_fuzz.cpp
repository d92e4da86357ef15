// Any bytes as a .ti image: decoding either refuses them or gives at most
// 1000 codes, which fill the program, read back through their import text
// and write again as an image of the same codes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/translator.h"
#include "files/step_import.h"
#include "files/ti_image.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto image = DecodeTiImage(bytes);
  if (!image) return 0;
  if (image->codes.size() > kMaxSteps) std::abort();
  ProgramModel model;
  FillStepsFromCodes(model, image->codes);
  auto written = EncodeTiImage(model, image->ti_variant);
  if (!written ||
      written->size() != static_cast<std::size_t>(TiHeaderSize(image->ti_variant)) + kMaxSteps) {
    std::abort();
  }
  auto again = DecodeTiImage(*written);
  if (!again || again->codes != image->codes) std::abort();
  ProgramModel translated;
  TranslateText(translated, ImportText(model, model.prog.StepCount()), ".TI");
  return 0;
}
