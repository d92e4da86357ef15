#include "core/mnemonic_table.h"

#include <iterator>
#include <tuple>

namespace korvane {

namespace {

// Defaults, each exactly three characters.
constexpr std::string_view kDefaults[kCodeIndexCount] = {
    "0  ", "1  ", "2  ", "3  ", "4  ", "5  ", "6  ", "7  ", "8  ", "9  ",  // 0x
    "E' ", "A  ", "B  ", "C  ", "D  ", "E  ", "A' ", "B' ", "C' ", "D' ",  // 1x
    "PCT", "2nd", "INV", "LNX", "CE ", "CLR", "SB*", "27 ", "LOG", "CP ",  // 2x
    "TAN", "LRN", "X/T", "X2 ", "SQR", "1/X", "PGM", "P/R", "SIN", "COS",  // 3x
    "IND", "41 ", "STO", "RCL", "SUM", "YX ", "46 ", "CMS", "EXC", "PRD",  // 4x
    "IXI", "51 ", "EE ", "(  ", ")  ", "/  ", "56 ", "ENG", "FIX", "INT",  // 5x
    "DEG", "GTO", "PG*", "EX*", "PD*", "*  ", "PAU", "EQ ", "NOP", "OP ",  // 6x
    "RAD", "SBR", "ST*", "RC*", "SM*", "-  ", "LBL", "GE ", "STA", "AVR",  // 7x
    "GRD", "RST", "HIR", "GT*", "OP*", "+  ", "STF", "IFF", "DMS", "PI ",  // 8x
    "LST", "R/S", "RTN", ".  ", "+/-", "=  ", "WRI", "DSZ", "ADV", "PRT",  // 9x
    "KEY", "SND", "RND", "LIB", "CUT", "FNC", "NOW", "STX", "RCX", "SMX",  // 100..109
    "PDX", "EXX", "MOD", "CAS", "CA*", "LPG", "LP*", "LDP", "LD*", "INC",  // 110..119
    "IN*", "DEC", "DE*", "X! ", "FRC", "   ",                              // 120..125
    "RPN", "ALG", "LE ", "NEQ", "GR ", "LT ", "EZR", "NZR", "INP",         // 126..134
    "A''", "B''", "C''", "D''", "E''",                                     // 135..139
};

struct ModeForm {
  int index;
  std::string_view aos;
  std::string_view rpn;
};

constexpr ModeForm kModeForms[] = {
    {idx::kCe, "CE", "CLX"},    {idx::kXt, "X/T", "X/Y"}, {idx::kOpen, "(", "DWN"},
    {idx::kClose, ")", "LTX"},  {idx::kEq, "EQ", "X=Y"},  {idx::kGe, "GE", "X>Y"},
    {idx::kEquals, "=", "[E]"},
};

const Mnemonic kBlankEntry;

// The place of a mode-form index in kModeForms, or -1.
int ModeFormSlot(int index) {
  for (std::size_t i = 0; i < std::size(kModeForms); ++i) {
    if (kModeForms[i].index == index) return static_cast<int>(i);
  }
  return -1;
}

struct EntrySetMember {
  int index;
  std::uint32_t sets;
};

// Which group each entry belongs to.
constexpr EntrySetMember kEntrySets[] = {
    {97, entry_set::kDsz | entry_set::kOperandBranch | entry_set::kIndirect},
    {87, entry_set::kIff | entry_set::kOperandBranch | entry_set::kIndirect},
    {113, entry_set::kCas | entry_set::kOperandBranch | entry_set::kIndirect},
    {114, entry_set::kCas | entry_set::kOperandBranch | entry_set::kIndirect},
    {76, entry_set::kLbl},
    {71, entry_set::kSbr | entry_set::kBranch | entry_set::kAddress},
    {61, entry_set::kGto | entry_set::kBranch | entry_set::kAddress},
    {40, entry_set::kInd | entry_set::kRegister},
    {132, entry_set::kZeroTest | entry_set::kBranch | entry_set::kAddress},
    {133, entry_set::kZeroTest | entry_set::kBranch | entry_set::kAddress},
    {67, entry_set::kComparison | entry_set::kBranch | entry_set::kAddress},
    {77, entry_set::kComparison | entry_set::kBranch | entry_set::kAddress},
    {128, entry_set::kComparison | entry_set::kBranch | entry_set::kAddress},
    {129, entry_set::kComparison | entry_set::kBranch | entry_set::kAddress},
    {130, entry_set::kComparison | entry_set::kBranch | entry_set::kAddress},
    {131, entry_set::kComparison | entry_set::kBranch | entry_set::kAddress},
    {107, entry_set::kAddress},
    {108, entry_set::kAddress},
    {109, entry_set::kAddress},
    {110, entry_set::kAddress},
    {111, entry_set::kAddress},
    {36, entry_set::kRegister},
    {115, entry_set::kRegister},
    {117, entry_set::kRegister},
    {103, entry_set::kRegister},
    {42, entry_set::kRegister},
    {43, entry_set::kRegister},
    {44, entry_set::kRegister},
    {119, entry_set::kRegister},
    {121, entry_set::kRegister},
    {49, entry_set::kRegister},
    {62, entry_set::kRegister},
    {116, entry_set::kRegister},
    {118, entry_set::kRegister},
    {64, entry_set::kRegister},
    {72, entry_set::kRegister},
    {73, entry_set::kRegister},
    {74, entry_set::kRegister},
    {120, entry_set::kRegister},
    {122, entry_set::kRegister},
    {48, entry_set::kRegister},
    {63, entry_set::kRegister},
    {69, entry_set::kRegister},
    {84, entry_set::kRegister},
    {82, entry_set::kRegister},
    {83, entry_set::kIndirect},
    {26, entry_set::kIndirect},
};

}  // namespace

std::size_t MnemonicTable::Index::Find(std::uint32_t key) const {
  std::size_t slot = SlotOf(key);
  while (keys[slot] != 0 && keys[slot] != key) slot = (slot + 1) % kSlots;
  return slot;
}

const MnemonicTable::Index& MnemonicTable::CurrentIndex() const {
  if (index_valid_) return index_;
  index_.keys.fill(0);
  index_.sets.fill(0);
  for (int i = kCodeIndexCount - 1; i >= 0; --i) {
    if (i == kNoKeyCodeIndex) continue;
    const std::uint32_t key = PackShortText(entries_[i].View());
    const std::size_t slot = index_.Find(key);
    index_.keys[slot] = key;
    index_.first_entry[slot] = static_cast<std::int16_t>(i);  // lowest index last
  }
  for (const EntrySetMember& m : kEntrySets) {
    const std::uint32_t key = PackShortText(entries_[m.index].View());
    index_.sets[index_.Find(key)] |= m.sets;
  }
  index_valid_ = true;
  return index_;
}

MnemonicTable::MnemonicTable() { BuildDefaults(); }

std::string_view MnemonicTable::DefaultEntry(int index) {
  if (index < 0 || index >= kCodeIndexCount) return kBlankEntry.View();
  return kDefaults[index];
}

void MnemonicTable::BuildDefaults() {
  for (int i = 0; i < kCodeIndexCount; ++i) entries_[i].Assign(kDefaults[i]);
  static_assert(std::size(kModeForms) == std::tuple_size_v<decltype(aos_forms_)>);
  for (std::size_t i = 0; i < std::size(kModeForms); ++i) aos_forms_[i].Assign(kModeForms[i].aos);
  index_valid_ = false;
}

std::string_view MnemonicTable::AosForm(int index) const {
  const int slot = ModeFormSlot(index);
  return slot >= 0 ? aos_forms_[slot].View() : kBlankEntry.View();
}

void MnemonicTable::SetAosForm(int index, std::string_view text) {
  if (const int slot = ModeFormSlot(index); slot >= 0) aos_forms_[slot].Assign(text);
}

std::string_view MnemonicTable::Entry(int index) const { return EntryText(index).View(); }

const Mnemonic& MnemonicTable::EntryText(int index) const {
  if (index < 0 || index >= kCodeIndexCount) return kBlankEntry;
  return entries_[index];
}

void MnemonicTable::SetEntry(int index, std::string_view text) {
  if (index < 0 || index >= kCodeIndexCount) return;
  const Mnemonic before = entries_[index];
  entries_[index].Assign(text);
  if (!(entries_[index] == before)) index_valid_ = false;
}

bool MnemonicTable::IsBranchMnemonic(std::string_view m) const {
  return m == "GTO" || m == "SBR" || m == "LE " || m == "NEQ" || m == "LT " || m == "GR " ||
         m == "EZR" || m == "NZR" || m == entries_[idx::kEq].View() ||
         m == entries_[idx::kGe].View();
}

bool MnemonicTable::IsOperandBranchMnemonic(std::string_view m) {
  return m == "IFF" || m == "DSZ" || m == "CAS" || m == "CA*";
}

int MnemonicTable::FindEntry(std::string_view text) const {
  if (text.size() != 3) return -1;
  const Index& index = CurrentIndex();
  const std::size_t slot = index.Find(PackShortText(text));
  return index.keys[slot] != 0 ? index.first_entry[slot] : -1;
}

std::uint32_t MnemonicTable::EntrySets(std::string_view mnemonic) const {
  if (mnemonic.size() != 3) return 0;
  const Index& index = CurrentIndex();
  return index.sets[index.Find(PackShortText(mnemonic))];
}

void BuildDefaultMnemonics(MnemonicTable& table) { table.BuildDefaults(); }

void SetAosForms(MnemonicTable& table) {
  for (const ModeForm& f : kModeForms) {
    const Mnemonic form(table.AosForm(f.index));
    table.SetEntry(f.index, form.View());
  }
}

void SetRpnForms(MnemonicTable& table) {
  for (const ModeForm& f : kModeForms) table.SetEntry(f.index, f.rpn);
}

}  // namespace korvane
