// steps and text: a file opened as the editor opens it, then translated.
#include <algorithm>
#include <iostream>
#include <iterator>
#include <utility>

#include "cli/cli.h"
#include "cli/cli_document.h"
#include "core/formatter.h"
#include "core/text_util.h"
#include "core/translator.h"

namespace korvane::cli {

namespace {

int RunSteps(const Invocation& inv) {
  CommandDocument document;
  if (!OpenTranslatedCommandDocument(inv, CommandDocumentSettings(inv), inv.positional[0],
                                     document))
    return kUsage;
  for (const std::string& line : document.model.prog.Lines()) {
    inv.out << Utf8FromWindows1252(line) << '\n';
  }
  return kOk;
}

int RunText(const Invocation& inv) {
  static constexpr std::pair<std::string_view, ListingLayout> kLayouts[] = {
      {"listing", ListingLayout::kListing},
      {"plain", ListingLayout::kPlain},
      {"standard", ListingLayout::kStandard},
      {"structured", ListingLayout::kStructured},
  };
  ListingLayout layout{};
  const auto name = inv.Option("--layout");
  if (name) {
    const auto* found = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                     [&](const auto& entry) { return entry.first == *name; });
    if (found == std::end(kLayouts)) {
      return UsageError(inv.err, "--layout takes listing, plain, standard or structured");
    }
    layout = found->second;
  }
  const DocumentSettings settings = CommandDocumentSettings(inv);
  CommandDocument document;
  if (!OpenTranslatedCommandDocument(inv, settings, inv.positional[0], document)) return kUsage;
  if (!name) layout = ChooseLayout(document.state.DocumentType(), settings.format_mark);
  PrintViewText(inv.out, FormatSteps(document.model, layout));
  return kOk;
}

}  // namespace

void AddProgramCommands(std::vector<Command>& commands) {
  commands.push_back({"steps",
                      "steps FILE",
                      "prints the program lines of FILE, translated as entering program mode does",
                      1,
                      1,
                      {},
                      {},
                      RunSteps});
  commands.push_back({"text",
                      "text FILE [--layout listing|plain|standard|structured]",
                      "prints FILE's text regenerated from its steps",
                      1,
                      1,
                      {"--layout"},
                      {},
                      RunText});
}

}  // namespace korvane::cli
