// Any bytes as a .ti image: decoding either refuses them or gives at most
// 1000 codes, which fill the program through their import text as the same
// codes, give that text again and write again as an image of the same codes.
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
  const std::string text = FillStepsFromCodes(model, image->codes);
  if (model.prog.StepCount() != static_cast<int>(image->codes.size())) std::abort();
  for (int i = 0; i < model.prog.StepCount(); ++i) {
    if (model.steps.Code(i) != image->codes[static_cast<std::size_t>(i)]) std::abort();
  }
  auto written = EncodeTiImage(model, image->ti_variant);
  if (!written ||
      written->size() != static_cast<std::size_t>(TiHeaderSize(image->ti_variant)) + kMaxSteps) {
    std::abort();
  }
  auto again = DecodeTiImage(*written);
  if (!again || again->codes != image->codes) std::abort();
  if (ImportText(model, model.prog.StepCount()) != text) std::abort();
  return 0;
}
