#include "core/written_forms.h"

#include <memory>

#include "core/key_codes.h"
#include "core/recognition.h"
#include "core/run_mode.h"
#include "core/text_util.h"

namespace korvane {

std::string ReadBackCode(std::string_view token, const MnemonicTable& table) {
  const std::string upper = ToUpper1252(TrimBlanks(token));
  if (upper.empty() || upper.find(' ') != std::string::npos || upper.starts_with("//")) return {};
  const bool raw = upper[0] == '~';
  std::string code = raw ? upper.substr(1) : RecogniseToken(upper, table);
  if (!raw && upper == "2ND") code = "21";  // as the translator reads it
  if (code.size() == 1) code.insert(code.begin(), '0');
  return NormalizedKeyCode(StoredCode(code).View());
}

std::vector<Mnemonic> WrittenMnemonics(const ProgramModel& model, int count) {
  count = std::min(count, kMaxSteps);
  std::vector<Mnemonic> written;
  written.reserve(static_cast<std::size_t>(std::max(count, 0)));
  // The table and the steps as the translator will have them when it reads
  // each step back.
  MnemonicTable table = model.mnemonics;
  const auto read = std::make_unique<StepTable>();
  RunModeMarker marker = RunModeMarker::kNone;
  bool forms_applied = false;
  RunModeMarker applied_marker = marker;
  for (int i = 0; i < count; ++i) {
    if (!forms_applied || applied_marker != marker) {
      ApplyRunModeForms(marker, table);
      forms_applied = true;
      applied_marker = marker;
    }
    const std::string code = NormalizedKeyCode(model.steps.Code(i));
    read->SetCode(i, code);
    Mnemonic mnemonic = model.steps.At(i).mnemonic;
    if (ReadBackCode(mnemonic.View(), table) != code) {
      const std::string shown = StepMnemonic(code, i, *read, table);
      mnemonic = ReadBackCode(shown, table) == code ? Mnemonic(shown) : Mnemonic("~" + code);
    }
    // What the translator stores for the written token.
    if (mnemonic[0] == '~') {
      read->SetMnemonic(i, mnemonic.View());
    } else {
      read->SetMnemonic(i, StepMnemonic(code, i, *read, table));
    }
    if (code == "2A") {
      marker = RunModeMarker::kRpn;
    } else if (code == "2B") {
      marker = RunModeMarker::kAlg;
    }
    written.push_back(mnemonic);
  }
  return written;
}

}  // namespace korvane
