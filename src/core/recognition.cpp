#include "core/recognition.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/key_codes.h"
#include "core/step_table.h"
#include "core/text_util.h"

namespace korvane {

namespace {

// Forms each index is known by besides its default without trailing blanks.
// Every RPN form is among them, "DWN" included, so that an RPN text keeps its
// code 53 whichever forms are in force when it is translated.
struct ExtraForm {
  int index;
  std::string_view form;
};

constexpr ExtraForm kExtraForms[] = {
    {20, "%"},    {24, "CLX"},     {32, "X:T"}, {32, "X%T"}, {32, "X/Y"}, {32, "X<->T"},
    {33, "X^2"},  {33, "X\xB2"},   {35, "X1"},  {37, "P>R"}, {45, "Y^X"}, {50, "ABS"},
    {53, "DOWN"}, {53, "DWN"},     {54, "LTX"}, {64, "PR*"}, {67, "X=T"}, {67, "X=Y"},
    {77, "X>T"},  {77, "X>Y"},     {78, "S+"},  {78, "SIG"}, {79, "@"},   {79, "AVG"},
    {83, "GO*"},  {92, "INV SBR"}, {94, "CHS"}, {95, "[E]"}, {96, "WRT"},
};

// Every fixed form with the lowest index that has it, sorted for binary search.
class FixedForms {
 public:
  FixedForms() {
    for (int i = 0; i < kCodeIndexCount; ++i) {
      if (i <= 9) {
        Add(std::string(1, static_cast<char>('0' + i)), i);
        Add(KeyCodeOf(i), i);
      } else if (i != 21 && i != kNoKeyCodeIndex) {
        Add(std::string(TrimRightBlanks(MnemonicTable::DefaultEntry(i))), i);
      }
    }
    for (const ExtraForm& f : kExtraForms) Add(std::string(f.form), f.index);
    std::sort(forms_.begin(), forms_.end());
    // Keep the lowest index of each form: after sorting it comes first.
    forms_.erase(std::unique(forms_.begin(), forms_.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 forms_.end());
  }

  int Find(std::string_view text) const {
    const auto it = std::lower_bound(
        forms_.begin(), forms_.end(), text,
        [](const std::pair<std::string, int>& e, std::string_view t) { return e.first < t; });
    return it != forms_.end() && it->first == text ? it->second : -1;
  }

 private:
  void Add(std::string form, int index) { forms_.emplace_back(std::move(form), index); }
  std::vector<std::pair<std::string, int>> forms_;
};

const FixedForms& AllFixedForms() {
  static const FixedForms forms;  // immutable after construction
  return forms;
}

}  // namespace

int FixedFormIndex(std::string_view text) { return AllFixedForms().Find(text); }

std::string RecogniseToken(std::string_view token, const MnemonicTable& table) {
  const std::string_view t = TrimBlanks(token);
  // Two-digit codes and the extended codes typed as codes pass as they are.
  if (t >= "10" && t <= "99") return std::string(t);
  const int by_entry = table.FindEntry(t);
  const int by_form = FixedFormIndex(t);
  int index = by_entry;
  if (by_form >= 0 && (index < 0 || by_form < index)) index = by_form;
  if (index < 0) return "00";
  return KeyCodeOf(index);
}

namespace {

// The look-back rules of one step, over the steps already stored.
class StepContext {
 public:
  StepContext(const StepTable& steps, const MnemonicTable& table, int p)
      : steps_(steps), table_(table), p_(p) {}

  std::string_view M(int k) const { return steps_.Mnemonic(k); }
  bool Digit(int k) const { return IsDigitCode(steps_.Code(k)); }
  bool Number(int k) const { return IsAllDigits(TrimBlanks(M(k))); }
  bool Code(int k, std::string_view code) const { return steps_.Code(k) == code; }
  bool Is(int k, int entry) const { return M(k) == table_.Entry(entry); }
  bool IsAny(int k, std::initializer_list<int> entries) const {
    return std::any_of(entries.begin(), entries.end(), [&](int e) { return Is(k, e); });
  }

  bool ComparisonBranch(int k) const { return IsAny(k, {67, 77, 128, 129, 130, 131}); }
  bool Branch(int k) const { return ComparisonBranch(k) || IsAny(k, {132, 133, 61, 71}); }
  bool AddressInstruction(int k) const { return Branch(k) || IsAny(k, {107, 108, 109, 110, 111}); }
  bool OperandBranch(int k) const { return IsAny(k, {97, 87, 113, 114}); }
  bool RegisterInstruction(int k) const {
    return IsAny(k, {36,  115, 117, 103, 42, 40,  43,  44, 119, 121, 49, 62, 116,
                     118, 64,  72,  73,  74, 120, 122, 48, 63,  69,  84, 82});
  }
  bool IndirectInstruction(int k) const { return IsAny(k, {83, 26, 97, 87, 113, 114}); }

  // True when the step shows its mnemonic, false when it shows its number.
  bool ShowsMnemonic() const {
    const int p = p_;
    const bool digit_p = Digit(p);
    if (p == 0) return true;                             // 1
    if (p == 1 && Is(0, idx::kLbl)) return true;         // 2
    if (p == 2 && Branch(0) && !Number(1)) return true;  // 3
    if (p >= 4) {
      if (IsAny(p - 4, {97, 87}) && Code(p - 3, "40") && Digit(p - 1)) return false;  // 4
      if (Is(p - 4, idx::kLbl) && OperandBranch(p - 3) && !digit_p) return true;      // 5
    }
    if (p >= 3) {
      if (IsAny(p - 3, {97, 87}) && Code(p - 2, "40") && !digit_p) return true;           // 6
      if (OperandBranch(p - 3) && !Digit(p - 1) && !digit_p) return true;                 // 7
      if (!digit_p && IsAny(p - 3, {76, 71, 61}) && IsAny(p - 2, {61, 71})) return true;  // 8
      if (OperandBranch(p - 3) && Digit(p - 1)) return false;                             // 9
      if (!Is(p - 3, idx::kLbl) && (ComparisonBranch(p - 2) || IsAny(p - 2, {71, 132, 133})) &&
          Code(p - 1, "40")) {
        return false;  // 10
      }
      if (!Is(p - 3, idx::kLbl) && Branch(p - 2) && !Digit(p - 1)) return true;  // 11
    }
    if (p >= 2) {
      if (Is(p - 2, idx::kLbl)) return true;                                 // 12
      if (AddressInstruction(p - 2) && Digit(p - 1)) return false;           // 13
      if (OperandBranch(p - 2) && digit_p) return false;                     // 14
      if (IsAny(p - 2, {97, 87, 71}) && Is(p - 1, idx::kInd)) return false;  // 15
      if (IsAny(p - 2, {87, 113, 114}) && !digit_p) return true;             // 16
    }
    if (p >= 1) {
      if (RegisterInstruction(p - 1)) return false;              // 17
      if (IsAny(p - 1, {97, 87}) && Code(p, "40")) return true;  // 18
      if (AddressInstruction(p - 1) && digit_p) return false;    // 19
      if (IndirectInstruction(p - 1)) return false;              // 20
    }
    return true;  // 21
  }

 private:
  const StepTable& steps_;
  const MnemonicTable& table_;
  int p_;
};

bool IsTwoDecimalDigits(std::string_view code) {
  return code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9';
}

}  // namespace

std::string StepMnemonic(std::string_view code, int p, const StepTable& steps,
                         const MnemonicTable& table) {
  if (!IsTwoDecimalDigits(code)) {
    // Extended codes always show their mnemonic; anything else shows itself.
    const int index = CodeIndexOf(code);
    if (index >= 100 && !code.empty() && code[0] >= '1' && code[0] <= '3') {
      return std::string(table.Entry(index));
    }
    return std::string(code);
  }
  const int value = (code[0] - '0') * 10 + (code[1] - '0');
  if (StepContext(steps, table, p).ShowsMnemonic()) return std::string(table.Entry(value));
  return std::string(code);
}

}  // namespace korvane
