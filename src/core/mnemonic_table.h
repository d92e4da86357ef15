#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/fixed_text.h"
#include "core/key_codes.h"

namespace korvane {

// Indexes the rules name by their default mnemonic.
namespace idx {
inline constexpr int kCe = 24, kXt = 32, kOpen = 53, kClose = 54, kEq = 67, kGe = 77, kEquals = 95;
inline constexpr int kPgm = 36, kInd = 40, kSto = 42, kRcl = 43, kGto = 61, kSbr = 71, kLbl = 76,
                     kIff = 87, kDsz = 97;
inline constexpr int kRpn = 126, kAlg = 127;
}  // namespace idx

// A text of at most three bytes as one integer, its length included, so that
// "CE" and "CE " differ. Never 0.
constexpr std::uint32_t PackShortText(std::string_view text) {
  std::uint32_t key = static_cast<std::uint32_t>(text.size()) << 24;
  for (std::size_t i = 0; i < text.size() && i < 3; ++i) {
    key |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  }
  return key | 0x80000000u;
}

// The groups of entries that decide whether a step shows its mnemonic or its
// number: bit flags of one stored mnemonic, against the current entries.
namespace entry_set {
inline constexpr std::uint32_t kDsz = 1u << 0;             // 97
inline constexpr std::uint32_t kIff = 1u << 1;             // 87
inline constexpr std::uint32_t kLbl = 1u << 2;             // 76
inline constexpr std::uint32_t kSbr = 1u << 3;             // 71
inline constexpr std::uint32_t kGto = 1u << 4;             // 61
inline constexpr std::uint32_t kInd = 1u << 5;             // 40
inline constexpr std::uint32_t kCas = 1u << 6;             // 113 and 114, CAS and CA*
inline constexpr std::uint32_t kZeroTest = 1u << 7;        // 132 and 133, EZR and NZR
inline constexpr std::uint32_t kComparison = 1u << 8;      // 67, 77, 128 to 131
inline constexpr std::uint32_t kBranch = 1u << 9;          // comparisons, 132, 133, 61, 71
inline constexpr std::uint32_t kAddress = 1u << 10;        // branches, 107 to 111
inline constexpr std::uint32_t kOperandBranch = 1u << 11;  // 97, 87, 113, 114
inline constexpr std::uint32_t kRegister = 1u << 12;       // PGM, STO, RCL, IND, ...
inline constexpr std::uint32_t kIndirect = 1u << 13;       // 83, 26, 97, 87, 113, 114
}  // namespace entry_set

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

  // The AOS forms of the seven entries that differ between the keyboards
  // (24, 32, 53, 54, 67, 77, 95): the defaults, or the verbs the conventions
  // gave them, which SetAosForms puts back after a program's RPN steps.
  // Only these seven indexes have one: others give three blanks, or are
  // ignored.
  std::string_view AosForm(int index) const;
  void SetAosForm(int index, std::string_view text);

  // Branch mnemonic: "GTO", "SBR", "LE ", "NEQ", "LT ", "GR ", "EZR", "NZR"
  // and the current entries 67 and 77. Exact three-character comparison.
  bool IsBranchMnemonic(std::string_view mnemonic) const;

  // Operand branch mnemonic: "IFF", "DSZ", "CAS", "CA*".
  static bool IsOperandBranchMnemonic(std::string_view mnemonic);

  // Lowest index whose current entry equals the text exactly, or -1.
  // Index 125 is never returned.
  int FindEntry(std::string_view text) const;

  // The entry_set flags of a stored three-character mnemonic.
  std::uint32_t EntrySets(std::string_view mnemonic) const;

 private:
  // Looks up current entries by their packed text. Rebuilt on first use
  // after a change: translation asks once per step, changes are rare.
  struct Index {
    static constexpr std::size_t kSlots = 512;
    std::array<std::uint32_t, kSlots> keys{};
    std::array<std::int16_t, kSlots> first_entry{};
    std::array<std::uint32_t, kSlots> sets{};
    static std::size_t SlotOf(std::uint32_t key) { return (key * 2654435761u) >> 23; }
    std::size_t Find(std::uint32_t key) const;
  };
  const Index& CurrentIndex() const;

  std::array<Mnemonic, kCodeIndexCount> entries_;
  std::array<Mnemonic, 7> aos_forms_;  // in the order of the mode forms
  mutable Index index_;
  mutable bool index_valid_ = false;
};

// Writes the 140 default mnemonics into the table.
void BuildDefaultMnemonics(MnemonicTable& table);

// The seven entries that differ between the AOS and the RPN keyboard: the
// AOS forms the table holds (the defaults, or the conventions' verbs), or
// the fixed RPN forms.
void SetAosForms(MnemonicTable& table);
void SetRpnForms(MnemonicTable& table);

}  // namespace korvane
