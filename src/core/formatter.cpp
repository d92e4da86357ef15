#include "core/formatter.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/key_codes.h"
#include "core/text_util.h"

namespace korvane {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Longest pending line (trimmed) before the next mnemonic starts a new one.
constexpr std::size_t kPlainWidth = 62;
constexpr std::size_t kGroupWidth = 255;

// value(i) of a code that is not two decimal digits: above every two-digit code.
constexpr int kAboveTwoDigits = 100;

bool IsOneOf(std::string_view m, std::initializer_list<std::string_view> set) {
  for (std::string_view s : set) {
    if (m == s) return true;
  }
  return false;
}

int ValueOf(std::string_view code) {
  const std::string c = NormalizedKeyCode(code);
  if (c.size() == 2 && c[0] >= '0' && c[0] <= '9' && c[1] >= '0' && c[1] <= '9') {
    return (c[0] - '0') * 10 + (c[1] - '0');
  }
  return kAboveTwoDigits;
}

// What the layout rules ask of one step, worked out once.
struct StepFacts {
  std::string_view full;     // M(i): the three stored characters
  std::string_view trimmed;  // m(i)
  std::string_view comment;  // K(i)
  std::string_view code;     // the stored two characters
  bool digit = true;         // C(i) is a digit code
  bool branch = false;
  bool operand_branch = false;
  int value = 0;

  bool IsLbl() const { return full == "LBL"; }
  bool IsAnyBranch() const { return branch || operand_branch; }
};

// One run of the formatter: the facts of the steps it reads, the output and
// the pending line L.
class Formatter {
 public:
  explicit Formatter(const ProgramModel& model)
      : line_count_(model.prog.LineCount()),
        count_(FormattedStepCount(model.prog)),
        last_(std::min(line_count_ - 1, kMaxSteps - 1)),
        close_bracket_(model.mnemonics.Entry(idx::kClose)),
        equals_(model.mnemonics.Entry(idx::kEquals)) {
    // The rules look one step past the walked ones.
    const int known = std::min(count_ + 1, kMaxSteps);
    facts_.reserve(static_cast<std::size_t>(known));
    for (int i = 0; i < known; ++i) {
      const Step& step = model.steps.At(i);
      StepFacts f;
      f.full = step.mnemonic.View();
      f.trimmed = step.mnemonic.Trimmed();
      f.comment = TrimBlanks(step.comment);
      f.code = step.code.View();
      f.digit = IsDigitCode(f.code);
      f.branch = model.mnemonics.IsBranchMnemonic(f.full);
      f.operand_branch = MnemonicTable::IsOperandBranchMnemonic(f.full);
      f.value = ValueOf(f.code);
      facts_.push_back(f);
    }
    // Roughly four characters a step, plus comments and line ends.
    out_.reserve(static_cast<std::size_t>(count_) * 8 + 64);
    pending_.reserve(kGroupWidth + 16);
  }

  std::string Listing();
  std::string Plain();
  std::string Standard();
  std::string Structured();

 private:
  // Facts of step i; the empty step outside the table.
  const StepFacts& At(int i) const {
    static const StepFacts kOutside{"00 ", "00", "", "00", true, false, false, 0};
    return i >= 0 && i < static_cast<int>(facts_.size()) ? facts_[i] : kOutside;
  }

  void Write(std::string_view text) {
    out_ += text;
    out_ += kLineEnd;
  }
  void Put(std::string_view text) { out_ += text; }
  void WriteComment(std::string_view comment) {
    out_ += "// ";
    Write(comment);
  }
  bool PendingBlank() const { return IsBlank(pending_); }

  // Writes L followed by the text, then empties L.
  void Close(std::string_view text) {
    out_ += pending_;
    Write(text);
    pending_.clear();
  }
  // Writes L and empties it, when it holds more than blanks.
  void Flush() {
    if (!PendingBlank()) {
      Write(pending_);
      pending_.clear();
    }
  }
  // Adds a mnemonic and a blank to L, first writing L when it is already long.
  void AppendGrouped(std::string_view m) {
    if (TrimBlanks(pending_).size() > kGroupWidth) {
      Write(pending_);
      pending_.assign(m);
    } else {
      pending_ += m;
    }
    pending_ += ' ';
  }
  // Begins an output line with a mnemonic that the next written line completes.
  void OpenLine(std::string_view full) {
    Write(pending_);
    Put(full);
    Put(" ");
    pending_.clear();
  }

  bool StandardCloses(int i) const;
  bool StructuredRulesApply(int i);

  const int line_count_;  // N
  const int count_;       // steps walked
  const int last_;
  const std::string_view close_bracket_;  // current entries 54 and 95
  const std::string_view equals_;
  std::vector<StepFacts> facts_;
  std::string out_;
  std::string pending_;  // L
};

std::string Formatter::Listing() {
  for (int i = 0; i < count_; ++i) {
    const StepFacts& s = At(i);
    out_ += ThreeDigits(i);
    out_ += ' ';
    out_ += NormalizedKeyCode(s.code);
    out_ += ' ';
    out_ += s.trimmed;
    if (!s.comment.empty()) {
      out_ += " // ";
      out_ += s.comment;
    }
    out_ += kLineEnd;
  }
  return std::move(out_);
}

std::string Formatter::Plain() {
  for (int i = 0; i < count_; ++i) {
    const std::string_view m = At(i).trimmed;
    if (TrimBlanks(pending_).size() > kPlainWidth) {
      Write(pending_);
      pending_.assign(m);
    } else {
      pending_ += ' ';
      pending_ += m;
    }
  }
  Flush();
  return std::move(out_);
}

bool Formatter::StandardCloses(int i) const {
  const StepFacts& s = At(i);
  if (s.full == "PAU" && i < line_count_ - 1 && At(i + 1).full != "PAU") return true;
  if (IsOneOf(s.full, {"RTN", "R/S", "RPN", "ALG", "INP"})) return true;
  if (i >= 1 && At(i - 1).branch && !s.digit) return true;
  if (i >= 2 && At(i - 2).branch && At(i - 1).digit) return true;
  if (i >= 2 && At(i - 2).operand_branch && !s.digit) return true;
  if (i >= 3 && At(i - 3).operand_branch && At(i - 1).digit) return true;
  return false;
}

std::string Formatter::Standard() {
  for (int i = 0; i < count_; ++i) {
    const StepFacts& s = At(i);
    if (!s.comment.empty()) {
      Flush();
      WriteComment(s.comment);
    }
    const bool label_name = i >= 1 && At(i - 1).IsLbl() && (i == 1 || !At(i - 2).IsLbl());
    if (s.IsLbl() && !label_name) {
      if (!PendingBlank()) {
        // After "LBL LBL" the second LBL is a label: keep the three together.
        if (i >= 1 && At(i - 1).IsLbl()) {
          Put(pending_);
        } else {
          Write(pending_);
        }
      }
      pending_.assign("LBL ");
      continue;
    }
    if (StandardCloses(i)) {
      Close(s.trimmed);
      continue;
    }
    AppendGrouped(s.trimmed);
  }
  Flush();
  return std::move(out_);
}

// The line-ending rules of the structured layout; true when one applied.
bool Formatter::StructuredRulesApply(int i) {
  const StepFacts& s = At(i);
  if (s.full == "PAU" && i < line_count_ - 1 && At(i + 1).full != "PAU") {
    Close(s.trimmed);
    return true;
  }
  if (IsOneOf(s.full,
              {"PRT", "RTN", "R/S", "CMS", "CLR", "RPN", "ALG", "INP", "KEY", "FNC", "CUT"}) ||
      s.full == equals_) {
    Close(s.trimmed);
    return true;
  }
  if (i >= 1 && !PendingBlank()) {
    const StepFacts& prev = At(i - 1);
    if (prev.branch && !s.digit) {
      Close(s.trimmed);
      return true;
    }
    if (prev.full == "OP ") {
      Close(s.full);
      return true;
    }
  }
  if (i >= 2 && !PendingBlank()) {
    const StepFacts& before = At(i - 2);
    if (before.branch && At(i - 1).digit) {
      Close(s.trimmed);
      return true;
    }
    if (before.operand_branch && !s.digit) {
      Close(s.trimmed);
      Write("");
      return true;
    }
    if (IsOneOf(before.full, {"PGM", "LPG", "LDP"}) && s.value < 17) {
      Close(s.trimmed);
      return true;
    }
  }
  if (i >= 5 && IsAllDigits(s.trimmed) && IsOneOf(At(i - 4).full, {"PGM", "LPG", "LDP"}) &&
      IsOneOf(At(i - 2).full, {"GTO", "GT*", "SBR", "SB*"})) {
    Close(s.trimmed);
    return true;
  }
  if (i >= 3 && At(i - 3).operand_branch && At(i - 1).digit) {
    Close(s.trimmed);
    Write("");
    return true;
  }
  if (i >= 1 && At(i - 1).IsLbl() && !PendingBlank()) {
    Close(s.full);
    return true;
  }
  return false;
}

std::string Formatter::Structured() {
  bool after_comment = false;  // F
  for (int i = 0; i < count_; ++i) {
    const StepFacts& s = At(i);
    if (!s.comment.empty()) {
      Flush();
      if (i != 0) Write("");
      WriteComment(s.comment);
      after_comment = true;
    }
    if (after_comment) {
      after_comment = false;
    } else if (i == 0 || (!At(i - 1).IsLbl() && !At(i - 1).branch)) {
      if (s.IsLbl()) {
        if (!PendingBlank()) {
          Write(pending_);
          Write("");
        } else if (!out_.empty()) {
          Write("");
        }
        pending_.assign("LBL ");
        continue;
      }
      if (!PendingBlank()) {
        if (IsOneOf(s.full, {"RTN", "R/S", "CMS", "CLR", "RPN", "ALG", "INP"})) {
          Write(pending_);
          Write(s.trimmed);
          pending_.clear();
          continue;
        }
        if (s.full == "INV" && i < last_ && At(i + 1).IsAnyBranch()) {
          OpenLine(s.full);
          continue;
        }
        const bool after_inv = i >= 1 && At(i - 1).full == "INV";
        if (IsOneOf(s.full, {"GTO", "GT*", "PGM", "LPG", "LDP"}) ||
            (s.IsAnyBranch() && !after_inv)) {
          OpenLine(s.full);
          continue;
        }
      }
    }
    // An instruction right before ")" or "=" stays on that key's line.
    const bool before_closer =
        i < last_ && (At(i + 1).full == close_bracket_ || At(i + 1).full == equals_);
    if (!before_closer && StructuredRulesApply(i)) continue;
    AppendGrouped(s.trimmed);
  }
  Flush();
  return std::move(out_);
}

}  // namespace

ListingLayout ChooseLayout(std::string_view document_type, FormatMark mark) {
  const std::string type = ToUpper1252(TrimBlanks(document_type));
  if (type == "LST") return ListingLayout::kListing;
  if (type == "T58" || type == "RPN") {
    switch (mark) {
      case FormatMark::kStandard:
        return ListingLayout::kStandard;
      case FormatMark::kStructured:
        return ListingLayout::kStructured;
      case FormatMark::kNone:
        return ListingLayout::kPlain;
    }
  }
  return ListingLayout::kPlain;
}

int FormattedStepCount(const ProgList& prog) {
  const int n = prog.LineCount();
  if (n > kMaxSteps) return kMaxSteps;  // the last line lies beyond the walk
  if (n > 0 && LooksLikeClosingLine(prog.Line(n - 1))) return n - 1;
  return n;
}

std::string FormatSteps(const ProgramModel& model, ListingLayout layout) {
  Formatter formatter(model);
  switch (layout) {
    case ListingLayout::kListing:
      return formatter.Listing();
    case ListingLayout::kPlain:
      return formatter.Plain();
    case ListingLayout::kStandard:
      return formatter.Standard();
    case ListingLayout::kStructured:
      return formatter.Structured();
  }
  return {};
}

}  // namespace korvane
