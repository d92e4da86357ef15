#include "files/step_import.h"

#include <algorithm>

#include "core/key_codes.h"
#include "core/recognition.h"
#include "core/text_util.h"
#include "core/written_forms.h"

namespace korvane {

bool IsKnownKeyCode(std::string_view code) {
  return code.size() == 2 && CodeIndexOf(code) >= 0 && CodeIndexOf(code) != kNoKeyCodeIndex;
}

void FillStepsFromCodes(ProgramModel& model, const std::vector<std::string>& codes) {
  StepTable& steps = model.steps;
  steps.ClearSteps();
  model.prog.Clear();
  const int count = static_cast<int>(std::min<std::size_t>(codes.size(), kMaxSteps));
  model.prog.Reserve(count + 1);
  for (int i = 0; i < count; ++i) {
    steps.SetCode(i, codes[static_cast<std::size_t>(i)]);
    steps.SetMnemonic(i, StepMnemonic(steps.Code(i), i, steps, model.mnemonics));
    // The line the translator gives for the import text: the mnemonic as a token.
    std::string line = ThreeDigits(i);
    line += ' ';
    line += steps.Code(i);
    line += ' ';
    line += TrimBlanks(steps.Mnemonic(i));
    model.prog.Append(std::move(line));
  }
  model.prog.AppendClosingLineIfRoom();
  model.prog.Select(0);
}

std::string ImportText(const ProgramModel& model, int step_count) {
  std::string out;
  std::string line;
  const std::vector<Mnemonic> written = WrittenMnemonics(model, step_count);
  for (const Mnemonic& mnemonic : written) {
    const std::string_view word = mnemonic.Trimmed();
    if (TrimBlanks(line).size() > 62) {
      out += line;
      out += "\r\n";
      line.assign(word);
    } else {
      line += ' ';
      line += word;
    }
  }
  if (!IsBlank(line)) {
    out += line;
    out += "\r\n";
  }
  return out;
}

}  // namespace korvane
