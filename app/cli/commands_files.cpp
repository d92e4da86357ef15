// convert, and the document opening that steps and text share with it.
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_document.h"
#include "config/editor_settings.h"
#include "config/paths.h"
#include "core/text_util.h"
#include "files/file_dialogs.h"
#include "files/ti_image.h"

namespace korvane::cli {

namespace {

int RunConvert(const Invocation& inv) {
  const std::string& in = inv.positional[0];
  const std::string& out = inv.positional[1];
  int ti_variant = 0;
  if (const auto variant = inv.Option("--ti-variant")) {
    if (*variant == "emulator") {
      ti_variant = kTiVariantEmulator;
    } else if (*variant == "pocketpc") {
      ti_variant = kTiVariantPocketPc;
    } else {
      return UsageError(inv.err, "--ti-variant takes emulator or pocketpc");
    }
  }
  if (!IsWritableDocumentType(DocumentTypeOf(out))) return RefuseUnwritableOutput(inv, out);

  const DocumentSettings settings = CommandDocumentSettings(inv);
  CommandDocument document;
  if (!OpenCommandDocument(inv, settings, in, document)) return kFailed;
  return SaveCommandDocument(inv, settings, document, in, out, ti_variant);
}

}  // namespace

void AddFileCommands(std::vector<Command>& commands) {
  commands.push_back({"convert",
                      "convert IN OUT [--ti-variant emulator|pocketpc]",
                      "opens IN as the editor's Open does and writes OUT as its Save does, "
                      "OUT's type from its extension (pocketpc: the 800-byte .ti header); on "
                      "any failure OUT is left untouched",
                      2,
                      2,
                      {"--ti-variant"},
                      {},
                      RunConvert});
}

}  // namespace korvane::cli
