#include "core/mnemonic_table.h"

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

}  // namespace

MnemonicTable::MnemonicTable() { BuildDefaults(); }

std::string_view MnemonicTable::DefaultEntry(int index) {
  if (index < 0 || index >= kCodeIndexCount) return kBlankEntry.View();
  return kDefaults[index];
}

void MnemonicTable::BuildDefaults() {
  for (int i = 0; i < kCodeIndexCount; ++i) entries_[i].Assign(kDefaults[i]);
}

std::string_view MnemonicTable::Entry(int index) const { return EntryText(index).View(); }

const Mnemonic& MnemonicTable::EntryText(int index) const {
  if (index < 0 || index >= kCodeIndexCount) return kBlankEntry;
  return entries_[index];
}

void MnemonicTable::SetEntry(int index, std::string_view text) {
  if (index < 0 || index >= kCodeIndexCount) return;
  entries_[index].Assign(text);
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
  for (int i = 0; i < kCodeIndexCount; ++i) {
    if (i != kNoKeyCodeIndex && entries_[i].View() == text) return i;
  }
  return -1;
}

void BuildDefaultMnemonics(MnemonicTable& table) { table.BuildDefaults(); }

void SetAosForms(MnemonicTable& table) {
  for (const ModeForm& f : kModeForms) table.SetEntry(f.index, f.aos);
}

void SetRpnForms(MnemonicTable& table) {
  for (const ModeForm& f : kModeForms) table.SetEntry(f.index, f.rpn);
}

}  // namespace korvane
