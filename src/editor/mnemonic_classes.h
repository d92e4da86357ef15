#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/fixed_text.h"
#include "core/mnemonic_table.h"

namespace korvane {

// The classes of stored mnemonics that the cross reference and the address
// recalculation test. They are looked up once per step each time a step is
// inserted or deleted, so the look-up is one probe of a small hash table.
class MnemonicClasses {
 public:
  enum Flag : std::uint8_t {
    kLbl = 1 << 0,
    kSbr = 1 << 1,
    kInd = 1 << 2,
    kUserKeyLabel = 1 << 3,  // "A  " to "E' ": a user key called by its name
    kBranch = 1 << 4,
    kOperandBranch = 1 << 5,
    kDszOrIff = 1 << 6,
  };

  // The branch classes follow the table's current entries 67 and 77.
  explicit MnemonicClasses(const MnemonicTable& table);

  // The flags of a three-character mnemonic, compared exactly.
  std::uint8_t Of(const Mnemonic& mnemonic) const {
    const std::uint32_t key = Key(mnemonic[0], mnemonic[1], mnemonic[2]);
    for (std::uint32_t slot = SlotOf(key);; slot = (slot + 1) & (kSlots - 1)) {
      if (keys_[slot] == key) return flags_[slot];
      if (keys_[slot] == 0) return 0;
    }
  }
  std::uint8_t Of(std::string_view mnemonic) const;

 private:
  static constexpr std::uint32_t kSlots = 256;  // about 25 names: most probes end at once

  // Bytes shifted into a key that is never 0, the mark of a free slot.
  static constexpr std::uint32_t Key(char a, char b, char c) {
    return 0x1000000u | static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16;
  }
  static constexpr std::uint32_t SlotOf(std::uint32_t key) { return (key * 2654435761u) >> 24; }
  void Add(std::string_view mnemonic, std::uint8_t flags);

  std::array<std::uint32_t, kSlots> keys_{};
  std::array<std::uint8_t, kSlots> flags_{};
};

}  // namespace korvane
