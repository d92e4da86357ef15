// xref, relabel and edit: program-mode editing without a window.
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_document.h"
#include "core/text_util.h"
#include "editor/edit_script.h"
#include "editor/program_editor.h"
#include "files/document_state.h"
#include "files/file_dialogs.h"
#include "files/ti_image.h"

namespace korvane::cli {

namespace {

// Windows-1252 bytes of a UTF-8 argument, as the editor's boxes take typed
// text: a character that Windows-1252 cannot hold (or a broken sequence)
// becomes "?".
std::string Windows1252FromUtf8(std::string_view utf8) {
  // The characters of 0x80 to 0x9F, where Windows-1252 differs from Latin-1.
  static constexpr char32_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80         ? 1
                 : (lead >> 5) == 6  ? 2
                 : (lead >> 4) == 14 ? 3
                 : (lead >> 3) == 30 ? 4
                                     : 0;
    char32_t cp = length == 1   ? lead
                  : length == 2 ? lead & 0x1F
                  : length == 3 ? lead & 0x0F
                                : lead & 0x07;
    bool valid = length > 0 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next >> 6) == 2;
      cp = cp << 6 | (next & 0x3F);
    }
    if (!valid) {
      out += '?';
      ++i;
      continue;
    }
    i += length;
    char byte = '?';
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      byte = static_cast<char>(cp);
    } else {
      for (int k = 0; k < 32; ++k) {
        if (kHigh[k] != 0 && kHigh[k] == cp) byte = static_cast<char>(0x80 + k);
      }
    }
    out += byte;
  }
  return out;
}

int Fail(const Invocation& inv, std::string_view message) {
  inv.err << "korvane-cli: " << Utf8FromWindows1252(message) << '\n';
  return kFailed;
}

// FILE opened and translated as the steps command does.
bool OpenAndTranslate(const Invocation& inv, const DocumentSettings& settings,
                      CommandDocument& document) {
  if (!OpenCommandDocument(inv, settings, inv.positional[0], document)) return false;
  TranslateView(document.state, document.model, settings, document.view_text);
  return true;
}

// OUT written as switching to the text view and saving would: the text
// regenerated from the steps, then Save to OUT, which leaves OUT untouched
// on any failure.
int WriteAsSaved(const Invocation& inv, const DocumentSettings& settings, CommandDocument& document,
                 const std::string& in, const std::string& out) {
  document.view_text = RegenerateView(document.state, document.model, settings);
  const int ti_variant =
      DocumentTypeOf(in) == ".TI" ? document.state.TiVariant() : kTiVariantEmulator;
  const CommandResult saved =
      SaveDocument(document.state, document.model, settings, {document.view_text, false},
                   DialogAnswer{false, out, SaveFilterForPath(out, ti_variant)});
  if (saved.outcome != Outcome::kDone) {
    return Fail(inv, saved.error ? saved.error->message : out + ": not written");
  }
  return kOk;
}

int RefuseUnwritable(const Invocation& inv, const std::string& out) {
  return Fail(inv, out + ": Korvane saves only .t59, .lst, .t58, .rpn, .ti and .ti5p files");
}

int RunXref(const Invocation& inv) {
  const DocumentSettings settings = CommandDocumentSettings(inv);
  CommandDocument document;
  if (!OpenAndTranslate(inv, settings, document)) return kUsage;
  ProgramEditor editor(document.model);
  editor.RefreshLabelsPanel();
  for (const std::string& entry : editor.Lists().addresses) {
    inv.out << Utf8FromWindows1252(TrimRightBlanks(entry)) << '\n';
  }
  inv.out << "--\n";
  for (const std::string& entry : editor.Lists().labels) {
    inv.out << Utf8FromWindows1252(TrimRightBlanks(entry)) << '\n';
  }
  return kOk;
}

int RunRelabel(const Invocation& inv) {
  const std::string& in = inv.positional[0];
  const std::string& address = inv.positional[1];
  const std::string label = Windows1252FromUtf8(inv.positional[2]);
  const std::string& out = inv.positional[3];
  if (!IsWritableDocumentType(DocumentTypeOf(out))) return RefuseUnwritable(inv, out);
  const DocumentSettings settings = CommandDocumentSettings(inv);
  CommandDocument document;
  if (!OpenAndTranslate(inv, settings, document)) return kUsage;
  ProgramEditor editor(document.model);
  const EditResult converted = editor.ConvertAddressToLabel(address, label);
  if (!converted.done) return Fail(inv, converted.message);
  return WriteAsSaved(inv, settings, document, in, out);
}

int RunEdit(const Invocation& inv) {
  const std::string& in = inv.positional[0];
  const std::string& out = inv.positional[1];
  std::vector<std::string> words;
  for (std::size_t i = 2; i < inv.positional.size(); ++i) {
    words.push_back(Windows1252FromUtf8(inv.positional[i]));
  }
  std::string error;
  const auto actions = ParseEditScript(words, error);
  if (!actions) return UsageError(inv.err, Utf8FromWindows1252(error));
  if (!IsWritableDocumentType(DocumentTypeOf(out))) return RefuseUnwritable(inv, out);
  const DocumentSettings settings = CommandDocumentSettings(inv);
  CommandDocument document;
  if (!OpenAndTranslate(inv, settings, document)) return kUsage;
  ProgramEditor editor(document.model);
  const ScriptOutcome outcome = RunEditScript(editor, *actions);
  if (!outcome.ok) return Fail(inv, outcome.message);
  return WriteAsSaved(inv, settings, document, in, out);
}

}  // namespace

void AddEditorCommands(std::vector<Command>& commands) {
  commands.push_back({"xref",
                      "xref FILE",
                      "prints the labels panel of FILE: the \"Adresses\" list, a line \"--\", "
                      "then the \"Labels\" list",
                      1,
                      1,
                      {},
                      {},
                      RunXref});
  commands.push_back({"relabel",
                      "relabel FILE ADDRESS LABEL OUT",
                      "puts LBL LABEL at the absolute address ADDRESS (three digits), turns the "
                      "branches to it into branches to the label and writes OUT as Save does; "
                      "a refusal leaves OUT untouched",
                      4,
                      4,
                      {},
                      {},
                      RunRelabel});
  commands.push_back({"edit",
                      "edit FILE OUT ACTION...",
                      "replays program-mode actions (select:NNN, type:TEXT, enter, ins, del, "
                      "comment:TEXT) on FILE's steps and writes OUT as Save does",
                      3,
                      -1,
                      {},
                      {},
                      RunEdit});
}

}  // namespace korvane::cli
