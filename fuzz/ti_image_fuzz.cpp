// Any bytes as a .ti image: decoding either refuses them or gives at most
// 1000 known codes without trailing "00" steps, in the variant the length
// tells. The codes fill the program as translating the view does, and the
// image written in either variant (by the length's parity) reads back as
// them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/ti_image.h"
#include "fuzz_checks.h"

using namespace korvane;
using namespace korvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto image = DecodeTiImage(bytes);
  if (!image) {
    Check(!image.error().message.empty(), "a refused image says why");
    return 0;
  }
  Check(image->ti_variant == (size > 2598 ? kTiVariantEmulator : kTiVariantPocketPc),
        "the length tells the variant");
  Check(image->codes.empty() || image->codes.back() != "00", "trailing \"00\" steps are dropped");
  const ProgramModel model = CheckImported(image->codes, ".TI");

  const int other =
      image->ti_variant == kTiVariantPocketPc ? kTiVariantEmulator : kTiVariantPocketPc;
  const int variant = size % 2 == 0 ? image->ti_variant : other;
  auto written = EncodeTiImage(model, variant);
  Check(written.ok(), "codes read from an image can be written to one");
  Check(written->size() == static_cast<std::size_t>(TiHeaderSize(variant)) + kMaxSteps,
        "an image is its header and 1000 steps");
  auto again = DecodeTiImage(*written);
  Check(again.ok() && again->codes == image->codes, "a written image reads back");
  Check(again->ti_variant ==
            (variant == kTiVariantPocketPc ? kTiVariantPocketPc : kTiVariantEmulator),
        "a written image reads back in its variant");
  return 0;
}
