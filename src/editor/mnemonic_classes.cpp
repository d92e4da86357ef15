/*
 * Fills a hash table of three-character mnemonics with class flags at construction; a name listed
 * under several classes gathers their bits, so "SBR" ends as kBranch | kSbr, 18.
 */
#include "editor/mnemonic_classes.h"

namespace korvane {

MnemonicClasses::MnemonicClasses(const MnemonicTable& table) {
  for (std::string_view m : {"GTO", "SBR", "LE ", "NEQ", "LT ", "GR ", "EZR", "NZR"}) {
    Add(m, kBranch);
  }
  Add(table.Entry(idx::kEq), kBranch);
  Add(table.Entry(idx::kGe), kBranch);
  for (std::string_view m : {"IFF", "DSZ", "CAS", "CA*"}) Add(m, kOperandBranch);
  Add("IFF", kDszOrIff);
  Add("DSZ", kDszOrIff);
  for (std::string_view m :
       {"A  ", "B  ", "C  ", "D  ", "E  ", "A' ", "B' ", "C' ", "D' ", "E' "}) {
    Add(m, kUserKeyLabel);
  }
  Add("LBL", kLbl);
  Add("SBR", kSbr);
  Add("IND", kInd);
}

std::uint8_t MnemonicClasses::Of(std::string_view mnemonic) const {
  if (mnemonic.size() != 3) return 0;
  return Of(Mnemonic(mnemonic));
}

// Linear probing stops at the name's own slot or at a free one; it ends because the names are far
// fewer than the 256 slots.
void MnemonicClasses::Add(std::string_view mnemonic, std::uint8_t flags) {
  if (mnemonic.size() != 3) return;
  const std::uint32_t key = Key(mnemonic[0], mnemonic[1], mnemonic[2]);
  for (std::uint32_t slot = SlotOf(key);; slot = (slot + 1) & (kSlots - 1)) {
    if (keys_[slot] == key || keys_[slot] == 0) {
      keys_[slot] = key;
      flags_[slot] |= flags;
      return;
    }
  }
}

}  // namespace korvane
