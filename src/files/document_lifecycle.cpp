#include "files/document_lifecycle.h"

#include <cerrno>

#include "core/mnemonic_table.h"
#include "core/run_mode.h"
#include "core/text_util.h"
#include "files/step_import.h"
#include "files/text_formats.h"
#include "files/ti5p_archive.h"
#include "files/ti_image.h"

namespace korvane {

namespace {

FileError WithPath(const std::string& path, FileError error) {
  if (!error.message.starts_with(path + ":")) error.message = path + ": " + error.message;
  return error;
}

// The ImportTempFile: the imported program's text, left in the private
// folder. Loses nothing when it cannot be written (the view gets the text
// from memory), so a failure is not reported.
void WriteImportTempFile(DocumentState& state, const DocumentSettings& settings,
                         std::string_view text) {
  if (settings.temp_folder.empty()) return;
  std::string path = settings.temp_folder;
  if (path.back() != '/') path += '/';
  path += state.DocumentName();
  path += ".tmp";
  if (SaveFileAtomically(path, text)) state.SetImportTempFile(std::move(path));
}

// A program read from a step reader becomes the view's text.
std::string ImportProgram(DocumentState& state, ProgramModel& model,
                          const DocumentSettings& settings, const std::vector<std::string>& codes) {
  std::string text = FillStepsFromCodes(model, codes);
  WriteImportTempFile(state, settings, text);
  state.MarkViewFromSteps(text);
  return text;
}

// The reader a path needs, by its type as Save writes it (the last three
// characters), so that "x.old.ti", which Save writes as an image, is read as
// one and not as text.
enum class Reader { kText, kSoa, kImage, kArchive };
Reader ReaderFor(std::string_view path) {
  const std::string type = DocumentTypeOf(path);
  if (type == "SOA") return Reader::kSoa;
  if (type == "I5P") return Reader::kArchive;
  if (type == ".TI") return Reader::kImage;
  return Reader::kText;
}

// Reads the document's file into the text the view gets.
Result<std::string> ReadDocumentText(DocumentState& state, ProgramModel& model,
                                     const DocumentSettings& settings, bool rpn_substitution,
                                     std::vector<DocumentWarning>& warnings) {
  const std::string path = state.DocumentPath();
  const Reader reader = ReaderFor(path);
  if (reader == Reader::kSoa) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) return bytes.error();
    std::string text = ConvertSoaText(*bytes);
    WriteImportTempFile(state, settings, text);
    state.ForgetViewFromSteps();
    state.SetFilePattern("*.t58");
    std::string t58 = path.size() >= 3 ? path.substr(0, path.size() - 3) : std::string();
    state.SetDocumentPath(t58 + "t58");
    return text;
  }
  if (reader == Reader::kArchive) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) return bytes.error();
    auto program = ReadTi5pCodes(*bytes);
    if (!program) return WithPath(path, program.error());
    if (program->Truncated()) {
      warnings.push_back({DocumentWarning::Kind::kStepsNotKept,
                          static_cast<std::int64_t>(program->codes_in_member)});
    }
    return ImportProgram(state, model, settings, program->codes);
  }
  if (reader == Reader::kImage) {
    auto image = ReadTiImageFile(path);
    if (!image) return image.error();
    state.SetTiVariant(image->ti_variant);
    return ImportProgram(state, model, settings, image->codes);
  }
  auto bytes = ReadWholeFile(path);
  if (!bytes) return bytes.error();
  std::string text = ViewTextOfFile(*bytes);
  if (rpn_substitution && state.IsRpn()) text = ConvertTextToRpn(text);
  state.ForgetViewFromSteps();
  return text;
}

// After a .t58 text is loaded: translated and listed again in the layout of
// "Format TI58/RPN".
std::string RegenerateT58(DocumentState& state, ProgramModel& model,
                          const DocumentSettings& settings, std::string text) {
  if (DocumentTypeOf(state.DocumentPath()) != "T58") return text;
  TranslateText(model, text, "T58", settings.start_mode);
  return RegenerateView(state, model, settings);
}

// The step table and the program lines become what the regenerated text
// reads back as, so that the program does not depend on the file it came
// from (a .ti, a .t58, a listing's own mnemonics): the next mode switch or
// save sees the steps the view shows. The comments stay as they were,
// those the layout does not show included. For a type with a reader.
void ReadBackRegeneratedText(ProgramModel& model, std::string_view text, std::string_view type,
                             ListingStartMode start_mode) {
  std::vector<std::string> comments;
  comments.reserve(kMaxSteps);
  for (const Step& step : model.steps.Steps()) comments.push_back(step.comment);
  const int selected = model.prog.Selected();
  TranslateText(model, text, type, start_mode);
  for (int i = 0; i < kMaxSteps; ++i) {
    model.steps.SetComment(i, std::move(comments[static_cast<std::size_t>(i)]));
  }
  if (selected >= 0 && selected < model.prog.LineCount()) model.prog.Select(selected);
}

void EnableDocument(DocumentState& state) {
  state.SetSaveEnabled(true);
  state.ShowPathInTitle();
  state.SetDocumentActionsEnabled(true);
}

}  // namespace

bool TranslateView(DocumentState& state, ProgramModel& model, const DocumentSettings& settings,
                   std::string_view view_text, TranslationPlaces* places) {
  if (state.ViewFromSteps(view_text)) return false;
  TranslateText(model, view_text, state.DocumentType(), settings.start_mode, places);
  return true;
}

std::string RegenerateView(DocumentState& state, ProgramModel& model,
                           const DocumentSettings& settings) {
  const std::string type = state.DocumentType();
  const ListingLayout layout = ChooseLayout(type, settings.format_mark);
  std::string text = FormatSteps(model, layout);
  if (HasTextReader(type)) {
    ReadBackRegeneratedText(model, text, type, settings.start_mode);
    // A step may read back with another mnemonic than the one written (a
    // digit key written "01" shows "1"): the text is made again from the
    // table read back, which then reads back as itself, so the view shows
    // what the table holds.
    for (int pass = 0; pass < 2; ++pass) {
      std::string again = FormatSteps(model, layout);
      if (again == text) break;
      text = std::move(again);
      ReadBackRegeneratedText(model, text, type, settings.start_mode);
    }
  }
  state.MarkViewFromSteps(text);
  return text;
}

void SetKeyboardModeForOpen(DocumentState& state, ProgramModel& model, DocumentHost& host) {
  if (ToUpper1252(state.FilePattern()) == "*.RPN") {
    state.SetKeyboardMode(KeyboardMode::kRpn);
    SetRpnForms(model.mnemonics);
  } else {
    state.SetKeyboardMode(KeyboardMode::kAos);
    host.ReloadConventions(model.mnemonics);
  }
}

CommandResult OpenDocument(DocumentState& state, ProgramModel& model,
                           const DocumentSettings& settings, DocumentHost& host,
                           const DialogAnswer& answer) {
  CommandResult result;
  if (answer.cancelled) {
    result.outcome = Outcome::kCancelled;
    return result;
  }
  state.SetDocumentPath(answer.path);
  state.SetTiVariant(answer.filter_index - 1);
  state.TakeOverPath(answer.path);
  SetKeyboardModeForOpen(state, model, host);

  auto text = ReadDocumentText(state, model, settings, /*rpn_substitution=*/true, result.warnings);
  if (!text) {
    result.outcome = Outcome::kFailed;
    result.error = text.error();
    return result;
  }
  EnableDocument(state);
  state.SetLabelsButtonVisible(DocumentTypeOf(state.DocumentPath()) != "LST");
  result.view_text = RegenerateT58(state, model, settings, std::move(text).value());
  state.SetModifiedFlag(false);
  result.search_position_reset = state.IsRpn();
  result.outcome = Outcome::kDone;
  return result;
}

CommandResult OpenFromCommandLine(DocumentState& state, ProgramModel& model,
                                  const DocumentSettings& settings, DocumentHost& host,
                                  std::string_view command_line) {
  CommandResult result;
  std::string path;
  for (char c : command_line) {
    if (c != '"') path += c;
  }
  path = std::string(TrimBlanks(path));
  state.TakeOverPath(path);
  if (FileNamePart(path).find('.') == std::string_view::npos) return result;  // kNothing

  if (ReaderFor(path) == Reader::kText) SetKeyboardModeForOpen(state, model, host);
  state.SetDocumentPath(path);
  auto text = ReadDocumentText(state, model, settings, /*rpn_substitution=*/false, result.warnings);
  if (!text) {
    result.outcome = Outcome::kFailed;
    result.error = text.error();
    return result;
  }
  result.view_text = RegenerateT58(state, model, settings, std::move(text).value());
  EnableDocument(state);
  result.outcome = Outcome::kDone;
  return result;
}

Result<std::string> DocumentFileBytes(const std::string& path, const ProgramModel& model,
                                      std::string_view view_text, int ti_variant) {
  const std::string type = DocumentTypeOf(path);
  if (type == "I5P") {
    // The archive replaced keeps what ti5x put beside the program (its card,
    // its help).
    auto existing = ReadWholeFile(path);
    if (!existing && existing.error().error_number != ENOENT) return existing.error();
    return EncodeTi5pArchive(model, existing ? std::string_view(*existing) : std::string_view());
  }
  if (type == ".TI") return EncodeTiImage(model, ti_variant);
  return TextFileContent(path, model, view_text);
}

CommandResult SaveDocument(DocumentState& state, ProgramModel& model,
                           const DocumentSettings& settings, const ViewSnapshot& view,
                           const DialogAnswer& answer) {
  SaveOps ops;
  return SaveDocument(state, model, settings, view, answer, ops);
}

CommandResult SaveDocument(DocumentState& state, ProgramModel& model,
                           const DocumentSettings& settings, const ViewSnapshot& view,
                           const DialogAnswer& answer, SaveOps& ops) {
  CommandResult result;
  // A document of no written type offers no save and its steps stay as they
  // are. Nothing was saved, so an action waiting on the save stops.
  if (!IsWritableDocumentType(state.DocumentType())) {
    state.SetSaveCancelled(true);
    return result;
  }

  std::string text = view.text;
  if (view.program_view_shown) {
    // The step list holds edits the view's text has not seen.
    text = RegenerateView(state, model, settings);
    result.view_text = text;
  }
  TranslateView(state, model, settings, text);

  if (answer.cancelled) {
    state.SetSaveCancelled(true);
    result.outcome = Outcome::kCancelled;
    return result;
  }
  const std::string new_type = DocumentTypeOf(answer.path);
  if (!IsWritableDocumentType(new_type) || FileNamePart(answer.path).empty()) {
    state.SetSaveCancelled(true);
    FileError e;
    e.message = answer.path + ": Korvane saves only .t59, .lst, .t58, .rpn, .ti and .ti5p files";
    result.outcome = Outcome::kFailed;
    result.error = std::move(e);
    return result;
  }

  state.SetTiVariant(answer.filter_index);
  state.SetDocumentPath(answer.path);
  state.TakeOverPath(answer.path);
  state.SetMarkedTypeItem(TypeItemOfDocumentType(new_type));

  text = RegenerateView(state, model, settings);
  if (new_type == "T58" || new_type == "RPN") {
    // The view shows what the file holds: the text in capitals.
    text = ProgramFileText(text);
    state.MarkViewFromSteps(text);
  }
  result.view_text = text;

  auto bytes = DocumentFileBytes(answer.path, model, text, state.TiVariant());
  Status written = bytes ? SaveFileAtomically(answer.path, *bytes, ops) : Status(bytes.error());
  state.ShowPathInTitle();
  if (!written) {
    state.SetSaveCancelled(true);
    result.outcome = Outcome::kFailed;
    result.error = WithPath(answer.path, written.error());
    return result;
  }
  state.SetModifiedFlag(false);
  state.SetSaveCancelled(false);
  if (new_type == "I5P" && model.prog.StepCount() > kTi5xMaxSteps) {
    result.warnings.push_back({DocumentWarning::Kind::kTooLongForTi5x, model.prog.StepCount()});
  }
  result.outcome = Outcome::kDone;
  return result;
}

CommandResult NewDocument(DocumentState& state, ProgramModel& model, DocumentHost& host,
                          KeyboardMode mode) {
  state.SetKeyboardMode(mode);
  host.ReloadConventions(model.mnemonics);
  if (mode == KeyboardMode::kRpn) SetRpnForms(model.mnemonics);
  state.ForgetViewFromSteps();
  state.SetModifiedFlag(false);
  state.ClearDocumentName();
  state.SetTitle("Korvane");
  state.SetDocumentActionsEnabled(false);
  state.SetLabelsButtonVisible(true);
  CommandResult result;
  result.view_text = std::string();
  result.outcome = Outcome::kDone;
  return result;
}

}  // namespace korvane
