#include "editor/cross_reference.h"

#include <cstdint>

#include "core/text_util.h"
#include "editor/mnemonic_classes.h"

namespace korvane {

bool IsNumericText(std::string_view text) { return IsAllDigits(TrimBlanks(text)); }

int LeadingInteger(std::string_view text) {
  const std::string_view t = TrimLeftBlanks(text);
  int value = 0;
  for (std::size_t i = 0; i < t.size() && t[i] >= '0' && t[i] <= '9' && value < 100000; ++i) {
    value = value * 10 + (t[i] - '0');
  }
  return value;
}

std::string CrossReferenceEntry::Text() const {
  std::string text = "| ";
  text += target.View();
  text += " | ";
  text += ThreeDigits(address);
  text += ' ';
  text += code.View();
  text += ' ';
  text += mnemonic.View();
  text += "| ";
  return text;
}

bool CrossReferenceEntry::HasNumericTarget() const { return IsNumericText(target.View()); }

namespace {

// The target whose first step is t: an absolute address from the two address
// steps, or the label name the step shows.
Mnemonic TargetAt(const StepTable& steps, int t) {
  const std::string_view first = steps.At(t).mnemonic.Trimmed();
  if (!IsAllDigits(first)) return Mnemonic(first);
  const std::string_view second = steps.At(t + 1).mnemonic.Trimmed();
  char joined[6];
  first.copy(joined, first.size());
  second.copy(joined + first.size(), second.size());
  const std::string_view text(joined, first.size() + second.size());
  if (text.size() == 4) return Mnemonic(text.substr(1));  // "01" "23" give 123
  if (text.size() < 3 && IsAllDigits(second)) {
    // Shorter digits than this program writes: read them as the calculator
    // does, the hundreds digit and then the last two digits.
    return Mnemonic(ThreeDigits(LeadingInteger(first) * 100 + LeadingInteger(second)));
  }
  return Mnemonic(text);
}

}  // namespace

CrossReference Ref_Croisee(const ProgramModel& model) {
  const int n = model.prog.LineCount();
  const MnemonicClasses classes(model.mnemonics);
  std::vector<std::uint8_t> cls(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) cls[i] = classes.Of(model.steps.At(i).mnemonic);
  return CrossReferenceOf(model.steps, cls, n);
}

CrossReference CrossReferenceOf(const StepTable& steps, std::span<const std::uint8_t> cls, int n) {
  using C = MnemonicClasses;
  auto is = [&](int k, std::uint8_t flag) {
    return k >= 0 && k < static_cast<int>(cls.size()) && (cls[k] & flag) != 0;
  };

  CrossReference entries;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t here = cls[i];
    if ((here & (C::kUserKeyLabel | C::kBranch | C::kOperandBranch)) == 0) continue;
    if ((here & C::kSbr) && is(i + 1, C::kInd)) continue;  // an indirect call
    if (is(i - 1, C::kLbl)) continue;                      // a label name after LBL
    // A label used as an operand: after a branch, or after an operand branch
    // and its operand step.
    const bool operand_of_previous = is(i - 1, C::kBranch) || is(i - 2, C::kOperandBranch);

    Mnemonic target;
    if (here & C::kUserKeyLabel) {
      if (i <= 1 || operand_of_previous) continue;
      target = Mnemonic(TrimBlanks(steps.Mnemonic(i)));
    } else if (here & C::kBranch) {
      if (operand_of_previous) continue;
      target = TargetAt(steps, i + 1);
    } else {
      if (operand_of_previous) continue;
      if ((here & C::kDszOrIff) && is(i + 1, C::kInd)) continue;  // indirect register or flag
      target = TargetAt(steps, i + 2);
    }
    const Step& step = steps.At(i);
    entries.push_back({target, i, step.code, step.mnemonic});
  }
  return entries;
}

}  // namespace korvane
