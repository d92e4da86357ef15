// Any bytes are a valid program text: translation and regeneration must
// neither crash nor leave the 1000 steps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/formatter.h"
#include "core/run_mode.h"
#include "core/translator.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const TextReader reader : {TextReader::kInstructions, TextReader::kListing}) {
    for (const auto mode : {ListingStartMode::kOverlay, ListingStartMode::kAppend}) {
      ProgramModel model;
      TranslateText(model, text, reader, mode);
      if (model.prog.LineCount() < 1 || model.prog.LineCount() > kMaxSteps) std::abort();
      for (const auto layout : {ListingLayout::kListing, ListingLayout::kPlain,
                                ListingLayout::kStandard, ListingLayout::kStructured}) {
        const std::string out = FormatSteps(model, layout);
        // Regenerated text translates again without trouble.
        ProgramModel again;
        TranslateText(again, out, reader, mode);
      }
    }
  }
  (void)ConvertTextToRpn(text);
  return 0;
}
