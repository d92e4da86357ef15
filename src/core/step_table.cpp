#include "core/step_table.h"

#include <algorithm>

namespace korvane {

namespace {
bool InTable(int address) { return address >= 0 && address < kMaxSteps; }
}  // namespace

Step Step::Empty() { return Step{StoredCode("00"), korvane::Mnemonic("00"), {}}; }

StepTable::StepTable() { BlankSteps(); }

const Step& StepTable::OutsideStep() {
  static const Step kEmpty = Step::Empty();
  return kEmpty;
}

void StepTable::SetCode(int address, std::string_view code) {
  if (InTable(address)) steps_[address].code.Assign(code);
}

void StepTable::SetMnemonic(int address, std::string_view mnemonic) {
  if (InTable(address)) steps_[address].mnemonic.Assign(mnemonic);
}

void StepTable::SetComment(int address, std::string comment) {
  if (InTable(address)) steps_[address].comment = std::move(comment);
}

void StepTable::Set(int address, Step step) {
  if (InTable(address)) steps_[address] = std::move(step);
}

void StepTable::InsertEmptyStep(int first, int last) {
  if (!InTable(first)) return;
  last = std::min(last, kMaxSteps - 2);  // step 999 has no place to go
  if (last >= first) {
    std::move_backward(steps_.begin() + first, steps_.begin() + last + 1,
                       steps_.begin() + last + 2);
  }
  steps_[first] = Step::Empty();
}

void StepTable::RemoveStep(int first, int last) {
  if (!InTable(first)) return;
  last = std::min(last, kMaxSteps - 1);
  if (last <= first) return;
  std::move(steps_.begin() + first + 1, steps_.begin() + last, steps_.begin() + first);
  steps_[last - 1] = steps_[last];  // copied: the step at `last` stays as it was
}

void StepTable::ClearSteps() { steps_.fill(Step::Empty()); }

void StepTable::BlankSteps() { steps_.fill(Step{}); }

}  // namespace korvane
