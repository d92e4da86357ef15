#include "editor/step_edit.h"

#include <algorithm>
#include <string>

#include "core/text_util.h"

namespace korvane {

StepTableEditor::StepTableEditor(ProgramModel& model, ClosingLine closing)
    : model_(model),
      classes_(model.mnemonics),
      closing_(closing),
      line_count_(model.prog.LineCount()),
      ends_with_closing_line_(line_count_ < kMaxSteps ||
                              LooksLikeClosingLine(model.prog.Line(kMaxSteps - 1))) {
  classes_of_steps_.resize(static_cast<std::size_t>(line_count_) + 1);
  for (int i = 0; i <= line_count_; ++i) Reclassify(i);
}

void StepTableEditor::Reclassify(int address) {
  if (address < 0 || address >= static_cast<int>(classes_of_steps_.size())) return;
  classes_of_steps_[address] = classes_.Of(model_.steps.At(address).mnemonic);
}

CrossReference StepTableEditor::CrossReferenceNow() const {
  return CrossReferenceOf(model_.steps, classes_of_steps_, line_count_);
}

void StepTableEditor::SetStep(int address, std::string_view code, std::string_view mnemonic) {
  model_.steps.SetCode(address, code);
  model_.steps.SetMnemonic(address, mnemonic);
  Reclassify(address);
}

void StepTableEditor::Recalcule(int edit_point, std::string_view sens,
                                std::vector<int>& rewritten) {
  const bool raise = sens == "+";
  const StepTable& steps = model_.steps;
  for (const CrossReferenceEntry& entry : CrossReferenceNow()) {
    if (!entry.HasNumericTarget() || LeadingNumber(entry.target.View()) <= edit_point) continue;
    int offset = 0;
    if (model_.mnemonics.IsBranchMnemonic(entry.mnemonic.View())) {
      offset = 1;
    } else if (MnemonicTable::IsOperandBranchMnemonic(entry.mnemonic.View())) {
      offset = 2;
    } else {
      continue;
    }
    const int first = entry.address + offset;
    const int old_address =
        100 * LeadingNumber(steps.Mnemonic(first)) + LeadingNumber(steps.Mnemonic(first + 1));
    // Four digits: the hundreds go into the first step, the rest into the second.
    const int new_address = std::clamp(old_address + (raise ? 1 : -1), 0, 9999);
    const std::string digits{static_cast<char>('0' + new_address / 1000),
                             static_cast<char>('0' + new_address / 100 % 10),
                             static_cast<char>('0' + new_address / 10 % 10),
                             static_cast<char>('0' + new_address % 10)};
    const std::string_view high = std::string_view(digits).substr(0, 2);
    const std::string_view low = std::string_view(digits).substr(2, 2);
    SetStep(first, high, high);
    SetStep(first + 1, low, low);
    rewritten.push_back(first);
    rewritten.push_back(first + 1);
  }
}

bool StepTableEditor::Insert(int a, std::vector<int>& rewritten) {
  const int n = line_count_;
  const bool free_closing = closing_ == ClosingLine::kFreeStep;
  const bool takes_closing_line = n == kMaxSteps && free_closing && ends_with_closing_line_;
  if ((n >= kMaxSteps && !takes_closing_line) || a < 0 || a >= n) return false;
  Recalcule(a, "+", rewritten);
  StepTable& steps = model_.steps;
  // With a full list the empty closing step falls off the end of the table.
  for (int i = std::min(n - 1, kMaxSteps - 2); i >= a; --i) steps.Set(i + 1, steps.At(i));
  steps.Set(a, Step::Empty());
  classes_of_steps_.insert(classes_of_steps_.begin() + a, classes_.Of(steps.At(a).mnemonic));
  line_count_ = std::min(n + 1, kMaxSteps);
  // Keyboard insertion that fills the list makes the former closing line the
  // step 999; the conversion keeps it as the closing line until it takes it.
  ends_with_closing_line_ = line_count_ < kMaxSteps || (free_closing && !takes_closing_line);
  classes_of_steps_.resize(static_cast<std::size_t>(line_count_) + 1);
  Reclassify(line_count_);
  return true;
}

bool StepTableEditor::Delete(int a, std::vector<int>& rewritten) {
  const int n = line_count_;
  if (a < 0 || a >= n - 1) return false;  // the last line stays
  Recalcule(a, "-", rewritten);
  StepTable& steps = model_.steps;
  for (int i = a; i <= n - 2; ++i) {
    if (!IsBlank(steps.Code(i + 1))) {
      steps.Set(i, steps.At(i + 1));
      classes_of_steps_[i] = classes_of_steps_[i + 1];
    } else {
      steps.Set(i, Step::Empty());
      Reclassify(i);
    }
  }
  if (!ends_with_closing_line_) {
    // A program of 1000 steps has no closing line to drop: its last step
    // moved down, and the place it left becomes the closing line, an empty
    // step, rather than a stale copy that writers of the table would keep.
    steps.Set(n - 1, Step::Empty());
    ends_with_closing_line_ = true;
  } else {
    line_count_ = n - 1;
  }
  classes_of_steps_.resize(static_cast<std::size_t>(line_count_) + 1);
  Reclassify(line_count_ - 1);
  Reclassify(line_count_);
  return true;
}

void RewriteLines(ProgramModel& model, const StepTableEditor& editor, int from,
                  const std::vector<int>& rewritten, bool whole_list, LineChange& change) {
  ProgList& prog = model.prog;
  const int line_count = editor.LineCount();
  const int old_count = prog.LineCount();
  from = std::clamp(from, 0, line_count);
  if (line_count != old_count) change.SetRows(from, line_count - old_count);
  const int steps_shown = editor.EndsWithClosingLine() ? line_count - 1 : line_count;
  prog.Reserve(line_count);
  for (int i = from; i < line_count; ++i) {
    std::string line = i < steps_shown ? StepLine(i, model.steps) : ClosingLine(i);
    if (i < prog.LineCount()) {
      prog.Replace(i, std::move(line));
    } else {
      prog.Append(std::move(line));
    }
  }
  prog.Truncate(line_count);
  if (from < line_count) change.Rewrite(LineSpan{from, line_count - 1});
  auto rewrite_before = [&](int address) {
    std::string line = StepLine(address, model.steps);
    if (line == prog.Line(address)) return;
    prog.Replace(address, std::move(line));
    change.Rewrite(address);
  };
  if (whole_list) {
    for (int i = 0; i < from; ++i) rewrite_before(i);
  } else {
    for (int address : rewritten) {
      if (address >= 0 && address < from) rewrite_before(address);
    }
  }
}

namespace {

EditResult StepEdited(ProgramModel& model, const StepTableEditor& editor, int a,
                      const std::vector<int>& rewritten, bool whole_list) {
  EditResult result;
  result.done = true;
  result.modified = true;
  RewriteLines(model, editor, a, rewritten, whole_list, result.lines);
  model.prog.Select(a);
  result.selection = a;
  result.scroll = ScrollTo::kVisible;
  result.focus = FocusTarget::kProg;
  return result;
}

}  // namespace

EditResult InsertStep(ProgramModel& model, int& edit_point) {
  const int a = model.prog.Selected();
  if (a < 0 || model.prog.LineCount() >= kMaxSteps) return {};
  edit_point = a;
  StepTableEditor editor(model);
  std::vector<int> rewritten;
  if (!editor.Insert(a, rewritten)) return {};
  return StepEdited(model, editor, a, rewritten, false);
}

EditResult DeleteStep(ProgramModel& model, int& edit_point) {
  const int a = model.prog.Selected();
  if (a < 0 || a >= model.prog.LineCount() - 1) return {};
  edit_point = a;
  StepTableEditor editor(model);
  std::vector<int> rewritten;
  if (!editor.Delete(a, rewritten)) return {};
  return StepEdited(model, editor, a, rewritten, true);
}

}  // namespace korvane
