// The document side of the commands: opening and saving as the editor does.
#include "cli/cli_document.h"

#include <ostream>

#include "config/editor_settings.h"
#include "core/text_util.h"
#include "core/translator.h"
#include "files/document_state.h"
#include "files/file_dialogs.h"
#include "files/ti5p_archive.h"
#include "files/ti_image.h"
#include "platform/file_io.h"

namespace korvane::cli {

namespace {

constexpr std::string_view kReadTypes = ".t59, .lst, .t58, .rpn, .ti, .ti5p and .soa";

}  // namespace

DocumentSettings CommandDocumentSettings(const Invocation& inv) {
  const EditorSettings& editor = inv.Session().Settings();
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

void PrintFileMessage(const Invocation& inv, const std::string& path, std::string_view message) {
  inv.err << "korvane-cli: ";
  if (message.starts_with(path) && message.substr(path.size()).starts_with(":")) {
    inv.err << path;
    message.remove_prefix(path.size());
  }
  inv.err << Utf8FromWindows1252(message) << '\n';
}

bool CheckReadableInput(const Invocation& inv, const std::string& path) {
  const std::string_view name = FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    inv.err << "korvane-cli: " << path << ": a file without an extension; Korvane reads "
            << kReadTypes << " files\n";
    return false;
  }
  if (!IsReadableDocumentType(DocumentTypeOf(path))) {
    inv.err << "korvane-cli: " << path << ": Korvane does not read " << name.substr(dot)
            << " files; it reads " << kReadTypes << " files\n";
    return false;
  }
  return true;
}

void PrintWarnings(const Invocation& inv, const std::string& path,
                   const std::vector<DocumentWarning>& warnings) {
  for (const DocumentWarning& w : warnings) {
    inv.err << "korvane-cli: warning: " << path << ": ";
    switch (w.kind) {
      case DocumentWarning::Kind::kStepsNotKept:
        inv.err << "the file holds " << w.count << " steps; only the first " << kMaxSteps
                << " were read, the rest is not kept";
        break;
      case DocumentWarning::Kind::kTooLongForTi5x:
        inv.err << "written with " << w.count << " steps, but ti5x loads at most " << kTi5xMaxSteps;
        break;
    }
    inv.err << '\n';
  }
}

bool OpenCommandDocument(const Invocation& inv, const DocumentSettings& settings,
                         const std::string& path, CommandDocument& document) {
  if (!CheckReadableInput(inv, path)) return false;
  CommandDocumentHost host(inv);
  // As at the editor's start-up, before any document is opened.
  LoadCommandConventions(inv, document.model.mnemonics, "AOS");
  const CommandResult opened = OpenDocument(document.state, document.model, settings, host,
                                            DialogAnswer{false, path, OpenFilterForPath(path)});
  if (opened.outcome != Outcome::kDone) {
    PrintFileMessage(inv, path, opened.error ? opened.error->message : path + ": not opened");
    return false;
  }
  PrintWarnings(inv, path, opened.warnings);
  document.view_text = opened.view_text.value_or(std::string());
  return true;
}

bool OpenTranslatedCommandDocument(const Invocation& inv, const DocumentSettings& settings,
                                   const std::string& path, CommandDocument& document) {
  if (!OpenCommandDocument(inv, settings, path, document)) return false;
  TranslateView(document.state, document.model, settings, document.view_text);
  return true;
}

int CommandFailure(const Invocation& inv, std::string_view message) {
  inv.err << "korvane-cli: " << Utf8FromWindows1252(message) << '\n';
  return kFailed;
}

int RefuseUnwritableOutput(const Invocation& inv, const std::string& out) {
  return UsageError(inv.err,
                    out + ": Korvane saves only .t59, .lst, .t58, .rpn, .ti and .ti5p files");
}

bool CheckWritableOutput(const Invocation& inv, const std::string& out) {
  if (IsWritableDocumentType(DocumentTypeOf(out)) && !FileNamePart(out).empty()) return true;
  RefuseUnwritableOutput(inv, out);
  return false;
}

int SaveCommandDocument(const Invocation& inv, const DocumentSettings& settings,
                        CommandDocument& document, const std::string& in, const std::string& out,
                        int ti_variant) {
  // Unless told, a .ti keeps the header it was read with; anything else
  // becomes the emulator's 1600-byte variant.
  if (ti_variant == 0) {
    ti_variant = DocumentTypeOf(in) == ".TI" ? document.state.TiVariant() : kTiVariantEmulator;
  }
  const CommandResult saved =
      SaveDocument(document.state, document.model, settings, {document.view_text, false},
                   DialogAnswer{false, out, SaveFilterForPath(out, ti_variant)});
  if (saved.outcome != Outcome::kDone) {
    PrintFileMessage(inv, out, saved.error ? saved.error->message : out + ": not written");
    return kFailed;
  }
  PrintWarnings(inv, out, saved.warnings);
  return kOk;
}

}  // namespace korvane::cli
