// Program-mode editing driven by arbitrary actions: whatever the user does,
// the step list stays in step with the table, nothing leaves the 1000 steps,
// and undoing every edit gives the translated program back. The diagnostics
// of the text name only steps of the program. The first bytes, up to a NUL,
// are the program text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/translator.h"
#include "editor/diagnostics.h"
#include "editor/program_editor.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view text = input.substr(0, split);
  std::string_view actions = split == std::string_view::npos ? "" : input.substr(split + 1);
  const bool history_holds_all = actions.size() / 2 <= ProgramHistory::kMaxDepth;

  ProgramModel model;
  TranslateText(model, text, "T59");
  // The findings of any text name steps of the program and places in the text.
  for (const char* type : {"T59", "LST"}) {
    for (const Finding& f : CheckText(text, type, ListingStartMode::kOverlay, model.mnemonics)) {
      if (f.step < 0 || f.step >= kMaxSteps || f.line < 0 || f.column < 0) std::abort();
      if (f.line > 0 && f.column < 1) std::abort();
    }
  }
  ProgramEditor editor(model);
  for (const Finding& f : DiagnoseSteps(model)) {
    if (f.step < 0 || f.step >= kMaxSteps || f.line != 0) std::abort();
  }
  while (actions.size() >= 2) {
    const unsigned char op = static_cast<unsigned char>(actions[0]);
    const unsigned char arg = static_cast<unsigned char>(actions[1]);
    actions.remove_prefix(2);
    switch (op % 14) {
      case 0:
        editor.SelectLine(arg * 4 % 1001);
        break;
      case 1:
        editor.EntryChanged(editor.EntryText() + static_cast<char>(arg));
        break;
      case 2:
        editor.EntryEnter();
        break;
      case 3:
        editor.InsertStep();
        break;
      case 4:
        editor.DeleteStep();
        break;
      case 5:
        editor.CharacterTypedInList(static_cast<char>(arg));
        editor.EntryFocused();
        break;
      case 6:
        editor.RefreshLabelsPanel();
        break;
      case 7:
        editor.DoubleClickAddressEntry(arg % 8);
        break;
      case 8:
        editor.LabelComboChanged(std::string(1, static_cast<char>(arg)));
        break;
      case 9:
        editor.LabelBoxOk();
        break;
      case 10:
        editor.FindNextStep(std::string(1, static_cast<char>(arg)));
        break;
      case 11: {
        const std::string address = std::to_string(arg * 4 % 1000);
        editor.ConvertAddressToLabel(std::string(3 - address.size(), '0') + address, "A");
        break;
      }
      case 12:
        editor.Undo();
        break;
      case 13:
        editor.Redo();
        break;
    }
    const ProgList& prog = model.prog;
    if (prog.LineCount() < 1 || prog.LineCount() > kMaxSteps) std::abort();
    if (prog.Selected() >= prog.LineCount()) std::abort();
  }
  // Undoing everything gives back the program as translated.
  if (!history_holds_all) return 0;
  ProgramModel translated;
  TranslateText(translated, text, "T59");
  while (editor.Undo().done) {
  }
  if (model.prog.Lines() != translated.prog.Lines()) std::abort();
  for (int i = 0; i < kMaxSteps; ++i) {
    if (!(model.steps.At(i) == translated.steps.At(i))) std::abort();
  }
  return 0;
}
