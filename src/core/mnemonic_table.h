#pragma once

#include <array>
#include <string_view>

#include "core/fixed_text.h"
#include "core/key_codes.h"

namespace korvane {

// Indexes the rules name by their default mnemonic.
namespace idx {
inline constexpr int kCe = 24, kXt = 32, kOpen = 53, kClose = 54, kEq = 67, kGe = 77,
                     kEquals = 95;
inline constexpr int kPgm = 36, kInd = 40, kSto = 42, kRcl = 43, kGto = 61, kSbr = 71,
                     kLbl = 76, kIff = 87, kDsz = 97;
inline constexpr int kRpn = 126, kAlg = 127;
}  // namespace idx

// The 140 current mnemonics, each exactly three characters, indexed by
// CodeIndex. Entries change through the conventions and the AOS/RPN forms.
class MnemonicTable {
 public:
  MnemonicTable();  // starts with the defaults

  // Default mnemonic of an index, three characters ("CE ", "2nd", "   ").
  static std::string_view DefaultEntry(int index);

  // Overwrites every entry with its default (BuildDefaultMnemonics).
  void BuildDefaults();

  // Current entry; three blanks for an index outside 0..139.
  std::string_view Entry(int index) const;
  const Mnemonic& EntryText(int index) const;

  // Stores a text into an entry, padded or cut to three characters.
  // Indexes outside 0..139 are ignored.
  void SetEntry(int index, std::string_view text);

  // Branch mnemonic: "GTO", "SBR", "LE ", "NEQ", "LT ", "GR ", "EZR", "NZR"
  // and the current entries 67 and 77. Exact three-character comparison.
  bool IsBranchMnemonic(std::string_view mnemonic) const;

  // Operand branch mnemonic: "IFF", "DSZ", "CAS", "CA*".
  static bool IsOperandBranchMnemonic(std::string_view mnemonic);

  // Lowest index whose current entry equals the text exactly, or -1.
  // Index 125 is never returned.
  int FindEntry(std::string_view text) const;

 private:
  std::array<Mnemonic, kCodeIndexCount> entries_;
};

// Writes the 140 default mnemonics into the table.
void BuildDefaultMnemonics(MnemonicTable& table);

// The seven entries that differ between the AOS and the RPN keyboard.
void SetAosForms(MnemonicTable& table);
void SetRpnForms(MnemonicTable& table);

}  // namespace korvane
