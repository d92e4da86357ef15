// steps and text: the translation pipeline from a file's text.
#include <iostream>

#include "cli/cli.h"
#include "core/formatter.h"
#include "core/text_util.h"
#include "core/translator.h"

namespace korvane::cli {

namespace {

// Loads FILE as the text view would hold it and translates it as entering
// program mode does. False (after the message) when the file cannot be read.
bool LoadAndTranslate(const Invocation& inv, ProgramModel& model, std::string& document_type) {
  const std::string& path = inv.positional[0];
  std::string error;
  const auto bytes = ReadFileBytes(path, error);
  if (!bytes) {
    UsageError(inv.err, error);
    return false;
  }
  document_type = DocumentTypeOf(path);
  // The conventions of the program's directory, as at the editor's start-up;
  // an .rpn document takes the RPN keyboard forms on top.
  LoadCommandConventions(inv, model.mnemonics, document_type == "RPN" ? "RPN" : "AOS");
  TranslateText(model, ToCrLf(*bytes), document_type, CommandStartMode(inv));
  return true;
}

int RunSteps(const Invocation& inv) {
  ProgramModel model;
  std::string type;
  if (!LoadAndTranslate(inv, model, type)) return kUsage;
  for (const std::string& line : model.prog.Lines()) {
    inv.out << Utf8FromWindows1252(line) << '\n';
  }
  return kOk;
}

int RunText(const Invocation& inv) {
  ListingLayout layout{};
  const auto name = inv.Option("--layout");
  if (name) {
    if (*name == "listing")
      layout = ListingLayout::kListing;
    else if (*name == "plain")
      layout = ListingLayout::kPlain;
    else if (*name == "standard")
      layout = ListingLayout::kStandard;
    else if (*name == "structured")
      layout = ListingLayout::kStructured;
    else
      return UsageError(inv.err, "--layout takes listing, plain, standard or structured");
  }
  ProgramModel model;
  std::string type;
  if (!LoadAndTranslate(inv, model, type)) return kUsage;
  if (!name) layout = ChooseLayout(type, FormatMark::kStandard);
  PrintViewText(inv.out, FormatSteps(model, layout));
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
