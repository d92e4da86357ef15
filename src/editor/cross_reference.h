#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/fixed_text.h"
#include "core/program_model.h"

namespace korvane {

// One referencing step of the cross reference (a line of List1): the step at
// `address` names `target`, a label name or an absolute address.
struct CrossReferenceEntry {
  Mnemonic target;  // "045", "A  ", "IND"
  int address = 0;
  StoredCode code;
  Mnemonic mnemonic;

  // The 20-character text "| 045 | 012 61 GTO| ".
  std::string Text() const;
  // True when the target converts to a number: an absolute address.
  bool HasNumericTarget() const;
  friend bool operator==(const CrossReferenceEntry&, const CrossReferenceEntry&) = default;
};

using CrossReference = std::vector<CrossReferenceEntry>;

// Ref_Croisee: every step of the program (the lines of the list, the closing
// line included) that references a label or an address, in address order.
// Reads past step 999 see empty steps.
CrossReference Ref_Croisee(const ProgramModel& model);

// The same scan over steps whose MnemonicClasses flags are already known:
// `classes` holds those of steps 0 to line_count.
CrossReference CrossReferenceOf(const StepTable& steps, std::span<const std::uint8_t> classes,
                                int line_count);

// A text that converts to a number: blanks around it are ignored, and what
// is left is digits only. The mnemonics this is asked about hold at most
// three characters, so signs, points and exponents never name an address.
bool IsNumericText(std::string_view text);

// The number at the start of a text after its leading blanks, 0 when none.
int LeadingInteger(std::string_view text);

}  // namespace korvane
