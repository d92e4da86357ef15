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

DocumentSettings CommandDocumentSettings(const Invocation& inv) {
  const SettingsFileLocation location(ProgramDirectory(inv), DefaultUserConfigDirectory());
  const EditorSettings editor = ReadEditorSettings(location);
  DocumentSettings settings;
  settings.format_mark = editor.structured_format ? FormatMark::kStructured : FormatMark::kStandard;
  settings.language_code = editor.language;
  settings.all_file_types = true;  // a command may write every type
  settings.start_mode = CommandStartMode(inv);
  return settings;  // no ImportTempFile: a command leaves no file behind
}

void CommandDocumentHost::ReloadConventions(MnemonicTable& table) {
  LoadCommandConventions(inv_, table, "AOS");
}

bool OpenCommandDocument(const Invocation& inv, const DocumentSettings& settings,
                         const std::string& path, CommandDocument& document) {
  CommandDocumentHost host(inv);
  // As at the editor's start-up, before any document is opened.
  LoadCommandConventions(inv, document.model.mnemonics, "AOS");
  const CommandResult opened = OpenDocument(document.state, document.model, settings, host,
                                            DialogAnswer{false, path, OpenFilterForPath(path)});
  if (opened.outcome != Outcome::kDone) {
    inv.err << "korvane-cli: "
            << Utf8FromWindows1252(opened.error ? opened.error->message : path + ": not opened")
            << '\n';
    return false;
  }
  document.view_text = opened.view_text.value_or(std::string());
  return true;
}

namespace {

int Fail(const Invocation& inv, std::string_view message) {
  inv.err << "korvane-cli: " << Utf8FromWindows1252(message) << '\n';
  return kFailed;
}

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
  if (!IsWritableDocumentType(DocumentTypeOf(out))) {
    return Fail(inv, out + ": Korvane saves only .t59, .lst, .t58, .rpn, .ti and .ti5p files");
  }

  const DocumentSettings settings = CommandDocumentSettings(inv);
  CommandDocument document;
  if (!OpenCommandDocument(inv, settings, in, document)) return kFailed;
  // Without the option a .ti keeps the header it was read with; anything
  // else becomes the emulator's 1600-byte variant.
  if (ti_variant == 0) {
    ti_variant = DocumentTypeOf(in) == ".TI" ? document.state.TiVariant() : kTiVariantEmulator;
  }
  const CommandResult saved =
      SaveDocument(document.state, document.model, settings, {document.view_text, false},
                   DialogAnswer{false, out, SaveFilterForPath(out, ti_variant)});
  if (saved.outcome != Outcome::kDone) {
    return Fail(inv, saved.error ? saved.error->message : out + ": not written");
  }
  return kOk;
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
