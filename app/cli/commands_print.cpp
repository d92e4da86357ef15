// print: a file's text as the editor's documentation printout lays it out.
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_document.h"
#include "config/editor_settings.h"
#include "config/paths.h"
#include "core/text_util.h"
#include "platform/file_io.h"
#include "print/print_setup.h"
#include "print/printout.h"

namespace korvane::cli {

namespace {

// The text view's font as Korvane.ini of the program's directory sets it.
PrintFont CommandViewFont(const Invocation& inv) {
  const SettingsFileLocation location(ProgramDirectory(inv), DefaultUserConfigDirectory());
  const EditorSettings settings = ReadEditorSettings(location);
  return {settings.font_name, settings.font_size, settings.IsBold(), settings.IsItalic()};
}

// The page lines, a form feed before every page after the first.
void PrintPageLines(std::ostream& out, const PrintedPages& printed) {
  for (std::size_t p = 0; p < printed.pages.size(); ++p) {
    if (p > 0) out << '\f';
    for (const std::string& line : printed.pages[p]) out << Utf8FromWindows1252(line) << '\n';
  }
}

int RunPrint(const Invocation& inv) {
  if (!inv.Flag("--text")) return UsageError(inv.err, "print takes --text");
  CommandDocument document;
  if (!OpenCommandDocument(inv, CommandDocumentSettings(inv), inv.positional[0], document)) {
    return kUsage;
  }
  const PrintoutKind kind = inv.Flag("--raw") ? PrintoutKind::kRaw : PrintoutKind::kProgram;
  const PrintSetup setup =
      ChoosePrintSetup(PrintLayoutKind(document.state.Title(), kind), CommandViewFont(inv));
  const PrintedPages printed =
      PrintDocumentation(document.view_text, setup, FileNamePart(document.state.DocumentPath()));
  PrintPageLines(inv.out, printed);
  return kOk;
}

}  // namespace

void AddPrintCommands(std::vector<Command>& commands) {
  commands.push_back({"print",
                      "print FILE [--raw] --text",
                      "prints FILE's documentation in the layout of its type (--raw: the raw "
                      "text): --text the page lines, a form feed between pages",
                      1,
                      1,
                      {},
                      {"--raw", "--text"},
                      RunPrint});
}

}  // namespace korvane::cli
