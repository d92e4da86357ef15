// check: what a user would want to know about a program, one finding a line.
#include <ostream>

#include "cli/cli.h"
#include "cli/cli_document.h"
#include "core/text_util.h"
#include "core/translator.h"
#include "editor/diagnostics.h"
#include "files/text_formats.h"
#include "platform/file_io.h"

namespace korvane::cli {

namespace {

std::string Quoted(std::string_view text) { return "'" + Utf8FromWindows1252(text) + "'"; }

std::string Wording(const Finding& f) {
  const std::string step = ThreeDigits(f.step);
  const std::string target = ThreeDigits(f.target);
  switch (f.kind) {
    case FindingKind::kUnknownToken:
      return Quoted(f.token) + " is not a key; step " + step + " holds 00";
    case FindingKind::kAddressInOneToken:
      return Quoted(f.token) + " is not a key; an address is two tokens: '" +
             std::to_string(f.target / 100) + " " + target.substr(1) + "'";
    case FindingKind::kTokenCut:
      return Quoted(f.token) + " is longer than a key code; step " + step + " holds " +
             Quoted(f.code);
    case FindingKind::kNotAKeyCode:
      return Quoted(f.token) + " is not a key code (step " + step + ")";
    case FindingKind::kCommentInsideLine:
      return "a comment begins only a line: " + Quoted(f.token) +
             " and the rest of the line are steps from " + step;
    case FindingKind::kTargetPastEnd:
      return f.mnemonic + " at " + step + " goes to " + target +
             ", past the end of the program (its last step is " + ThreeDigits(f.other_step) + ")";
    case FindingKind::kTargetInOperand:
      return f.mnemonic + " at " + step + " goes to " + target + ", inside the operand of " +
             Utf8FromWindows1252(f.other_mnemonic) + " at " + ThreeDigits(f.other_step);
    case FindingKind::kUndefinedLabel:
      return f.mnemonic + " at " + step + " names the label " + Utf8FromWindows1252(f.label) +
             ", which no LBL defines";
    case FindingKind::kLabelDefinedTwice:
      return "LBL " + Utf8FromWindows1252(f.label) + " at " + step +
             " defines the label again; branches reach the first, at " + ThreeDigits(f.other_step);
    case FindingKind::kUserKeyWithoutLabel:
      return "the user key " + Utf8FromWindows1252(f.label) + " at " + step +
             " calls a routine that no LBL " + Utf8FromWindows1252(f.label) + " defines";
  }
  return {};
}

// The text the findings point into: a text file's own text, or for a step
// image, an archive or an import, the text the editor shows after opening it.
std::string CheckedText(const Invocation& inv, const std::string& path,
                        const CommandDocument& document, bool& ok) {
  const std::string type = DocumentTypeOf(path);
  ok = true;
  if (type != "T59" && type != "LST" && type != "T58" && type != "RPN") return document.view_text;
  const auto bytes = ReadWholeFile(path);
  if (!bytes) {
    PrintFileMessage(inv, path, bytes.error().message);
    ok = false;
    return {};
  }
  return ViewTextOfFile(*bytes);
}

int RunCheck(const Invocation& inv) {
  const DocumentSettings settings = CommandDocumentSettings(inv);
  bool unreadable = false;
  bool found = false;
  for (const std::string& path : inv.positional) {
    CommandDocument document;
    if (!OpenCommandDocument(inv, settings, path, document)) {
      unreadable = true;
      continue;
    }
    bool ok = false;
    const std::string text = CheckedText(inv, path, document, ok);
    if (!ok) {
      unreadable = true;
      continue;
    }
    for (const Finding& f :
         CheckText(text, DocumentTypeOf(path), settings.start_mode, document.model.mnemonics)) {
      found = true;
      inv.out << path << ':';
      if (f.line > 0) inv.out << f.line << ':' << f.column << ':';
      inv.out << ' ' << Wording(f) << '\n';
    }
  }
  if (unreadable) return kUsage;
  return found ? kFailed : kOk;
}

}  // namespace

void AddCheckCommands(std::vector<Command>& commands) {
  commands.push_back({"check",
                      "check FILE...",
                      "prints what FILE's translation leaves to look at, one finding a line as "
                      "FILE:LINE:COLUMN: (tokens that are no key, absolute branches past the end "
                      "or into an operand, labels never defined or defined twice, user keys "
                      "without a label); exit status 1 when there is any",
                      1,
                      -1,
                      {},
                      {},
                      RunCheck});
}

}  // namespace korvane::cli
