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

// OUT written as switching to the text view and saving would: the text
// regenerated from the steps, then Save to OUT, which leaves OUT untouched
// on any failure.
int WriteAsSaved(const Invocation& inv, const DocumentSettings& settings, CommandDocument& document,
                 const std::string& in, const std::string& out) {
  document.view_text = RegenerateView(document.state, document.model, settings);
  return SaveCommandDocument(inv, settings, document, in, out);
}

int RunXref(const Invocation& inv) {
  const DocumentSettings settings = CommandDocumentSettings(inv);
  CommandDocument document;
  if (!OpenTranslatedCommandDocument(inv, settings, inv.positional[0], document)) return kUsage;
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
  // An address is the three digits the labels panel shows ("057").
  if (address.size() != 3 || !IsAllDigits(address)) {
    return UsageError(inv.err, "the address to convert must be three digits, not \"" + address +
                                   "\" (an address of 57 is 057)");
  }
  if (!CheckReadableInput(inv, in) || !CheckWritableOutput(inv, out)) return kUsage;
  const DocumentSettings settings = CommandDocumentSettings(inv);
  CommandDocument document;
  if (!OpenTranslatedCommandDocument(inv, settings, inv.positional[0], document)) return kUsage;
  ProgramEditor editor(document.model);
  const EditResult converted = editor.ConvertAddressToLabel(address, label);
  if (!converted.done) return CommandFailure(inv, converted.message);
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
  if (!CheckReadableInput(inv, in) || !CheckWritableOutput(inv, out)) return kUsage;
  const DocumentSettings settings = CommandDocumentSettings(inv);
  CommandDocument document;
  if (!OpenTranslatedCommandDocument(inv, settings, inv.positional[0], document)) return kUsage;
  ProgramEditor editor(document.model);
  const ScriptOutcome outcome = RunEditScript(editor, *actions);
  if (!outcome.ok) return CommandFailure(inv, outcome.message);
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
                      "comment:TEXT, undo, redo) on FILE's steps and writes OUT as Save does",
                      3,
                      -1,
                      {},
                      {},
                      RunEdit});
}

}  // namespace korvane::cli
