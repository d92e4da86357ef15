#include "core/formatter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/key_codes.h"
#include "core/text_util.h"
#include "core/written_forms.h"

// The formatter runs at every switch to text mode and at every save. Its
// per-step work is kept to integer tests: each mnemonic is packed into one
// integer, classified once through a small hash table into traits, and the
// rules read the traits of the steps around the current one from a sliding
// window. Mnemonics join the pending line four bytes at a time.

namespace korvane {

namespace {

// Packed mnemonics are read back as characters in memory order.
static_assert(std::endian::native == std::endian::little);

constexpr std::string_view kLineEnd = "\r\n";

// Longest pending line (trimmed) before the next mnemonic starts a new one.
constexpr std::size_t kPlainWidth = 62;
constexpr std::size_t kGroupWidth = 255;

// value(i) of a code that is not two decimal digits: above every two-digit code.
constexpr int kAboveTwoDigits = 100;

// A three-character mnemonic as one integer, its first character lowest.
// The pending line copies such integers straight into text, which gives the
// characters in order only on a little-endian machine.
using MnemonicKey = std::uint32_t;
static_assert(std::endian::native == std::endian::little,
              "packed mnemonics are copied into text byte by byte");

constexpr MnemonicKey KeyOf(std::string_view m) {
  return static_cast<MnemonicKey>(static_cast<unsigned char>(m[0])) |
         static_cast<MnemonicKey>(static_cast<unsigned char>(m[1])) << 8 |
         static_cast<MnemonicKey>(static_cast<unsigned char>(m[2])) << 16;
}

// What the layout rules ask of a step's mnemonic and code.
enum Trait : std::uint32_t {
  kDigit = 1u << 0,          // C(i) is a digit code
  kBranch = 1u << 1,         // a branch mnemonic
  kOperandBranch = 1u << 2,  // "IFF", "DSZ", "CAS", "CA*"
  kLbl = 1u << 3,
  kPau = 1u << 4,
  kInv = 1u << 5,
  kOp = 1u << 6,              // "OP "
  kStandardCloser = 1u << 7,  // "RTN", "R/S", "RPN", "ALG", "INP"
  kOwnLine = 1u << 8,         // the above and "CMS", "CLR"
  kEndsLine = 1u << 9,        // the above and "PRT", "KEY", "FNC", "CUT"
  kJump = 1u << 10,           // "GTO", "GT*", "PGM", "LPG", "LDP"
  kProgram = 1u << 11,        // "PGM", "LPG", "LDP"
  kCall = 1u << 12,           // "GTO", "GT*", "SBR", "SB*"
  kEquals = 1u << 13,         // the current entry 95
  kCloser = 1u << 14,         // the current entry 54 or 95
};

struct NamedTraits {
  std::string_view mnemonic;
  std::uint32_t traits;
};

constexpr std::uint32_t kReturn = kStandardCloser | kOwnLine | kEndsLine;

// The mnemonics the rules name as fixed texts.
constexpr NamedTraits kNamedTraits[] = {
    {"LBL", kLbl},
    {"PAU", kPau},
    {"INV", kInv},
    {"OP ", kOp},
    {"RTN", kReturn},
    {"R/S", kReturn},
    {"RPN", kReturn},
    {"ALG", kReturn},
    {"INP", kReturn},
    {"CMS", kOwnLine | kEndsLine},
    {"CLR", kOwnLine | kEndsLine},
    {"PRT", kEndsLine},
    {"KEY", kEndsLine},
    {"FNC", kEndsLine},
    {"CUT", kEndsLine},
    {"GTO", kBranch | kJump | kCall},
    {"GT*", kJump | kCall},
    {"PGM", kJump | kProgram},
    {"LPG", kJump | kProgram},
    {"LDP", kJump | kProgram},
    {"SBR", kBranch | kCall},
    {"SB*", kCall},
    {"LE ", kBranch},
    {"NEQ", kBranch},
    {"LT ", kBranch},
    {"GR ", kBranch},
    {"EZR", kBranch},
    {"NZR", kBranch},
    {"IFF", kOperandBranch},
    {"DSZ", kOperandBranch},
    {"CAS", kOperandBranch},
    {"CA*", kOperandBranch},
};

// The named mnemonics in a hash table without collisions, so that finding
// a step's traits is one load and one comparison: steps come in any mix and
// a chain of tests would be mispredicted at nearly every step.
class TraitTable {
 public:
  constexpr TraitTable() {
    for (std::uint32_t m = 0x9E3779B1u;; m += 2) {
      if (TryMultiplier(m)) break;
    }
  }
  constexpr std::uint32_t Find(MnemonicKey key) const {
    const Slot& slot = slots_[SlotOf(key)];
    // A mask rather than a branch: hits and misses come in any order.
    return slot.traits & (0u - static_cast<std::uint32_t>(slot.key == key));
  }

 private:
  static constexpr int kBits = 7;
  struct Slot {
    MnemonicKey key = 0;  // no named mnemonic packs to 0
    std::uint32_t traits = 0;
  };
  constexpr std::size_t SlotOf(MnemonicKey key) const {
    return static_cast<std::uint32_t>(key * multiplier_) >> (32 - kBits);
  }
  constexpr bool TryMultiplier(std::uint32_t m) {
    multiplier_ = m;
    for (Slot& slot : slots_) slot = Slot{};
    for (const NamedTraits& n : kNamedTraits) {
      Slot& slot = slots_[SlotOf(KeyOf(n.mnemonic))];
      if (slot.key != 0) return false;
      slot = {KeyOf(n.mnemonic), n.traits};
    }
    return true;
  }

  std::uint32_t multiplier_ = 0;
  Slot slots_[1 << kBits] = {};
};

constexpr TraitTable kTraitTable;

// m(i): a stored mnemonic without its blanks, followed by blanks to four
// characters, packed like a MnemonicKey.
struct TrimmedMnemonic {
  std::string_view View() const { return {reinterpret_cast<const char*>(&chars), size}; }

  std::uint32_t chars;
  std::uint32_t size;
};

// Works on the packed mnemonic: a blank becomes a zero byte, and the zero
// bytes at either end are the blanks to trim.
TrimmedMnemonic Trim(MnemonicKey key) {
  const std::uint32_t marks = key ^ KeyOf("   ");
  const int lead = marks == 0 ? 3 : std::countr_zero(marks) / 8;
  const int trail = marks == 0 ? 0 : (std::countl_zero(marks) - 8) / 8;
  // The three characters and four blanks, shifted past the leading blanks.
  const std::uint64_t packed = key | std::uint64_t{0x20202020} << 24;
  return {static_cast<std::uint32_t>(packed >> (8 * lead)),
          static_cast<std::uint32_t>(3 - lead - trail)};
}

// The digit-code test on the two stored characters: a code that is blank or
// one character long normalises to "0" and something, else its first
// character decides.
constexpr bool IsDigitStored(const StoredCode& code) {
  return code[0] == ' ' || code[1] == ' ' || code[0] == '0';
}

// The normalised key code of the two stored characters: blanks trimmed, a
// blank code "00", a one-character code "0" and that character.
constexpr void NormalizedCodeChars(const StoredCode& code, char* out) {
  const bool first_blank = code[0] == ' ', second_blank = code[1] == ' ';
  if (first_blank || second_blank) {
    out[0] = '0';
    out[1] = first_blank ? (second_blank ? '0' : code[1]) : code[0];
  } else {
    out[0] = code[0];
    out[1] = code[1];
  }
}

constexpr bool IsDecimal(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// value(i) of the normalised code.
constexpr int ValueOf(const StoredCode& code) {
  char c[2];
  NormalizedCodeChars(code, c);
  return IsDecimal(c[0]) && IsDecimal(c[1]) ? (c[0] - '0') * 10 + (c[1] - '0') : kAboveTwoDigits;
}

// The traits of the steps around the one being walked: the next step, the
// step itself and the four before it. Before step 0 a step has no trait.
struct Window {
  bool Next(std::uint32_t t) const { return (next & t) != 0; }
  bool Cur(std::uint32_t t) const { return (cur & t) != 0; }
  bool P1(std::uint32_t t) const { return (p1 & t) != 0; }
  bool P2(std::uint32_t t) const { return (p2 & t) != 0; }
  bool P3(std::uint32_t t) const { return (p3 & t) != 0; }
  bool P4(std::uint32_t t) const { return (p4 & t) != 0; }
  void Advance(std::uint32_t after_next) {
    p4 = p3;
    p3 = p2;
    p2 = p1;
    p1 = cur;
    cur = next;
    next = after_next;
  }

  std::uint32_t next = 0, cur = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
};

// The pending line L. Mnemonics join it through a copy of four bytes, the
// length then moving on by what they hold: a copy of variable length for
// every step costs more than all the rules.
class PendingLine {
 public:
  PendingLine() : chars_(512, ' ') {}

  std::string_view View() const { return {chars_.data(), size_}; }
  // Empty or made of blanks only.
  bool Blank() const { return !has_text_; }
  // Longer than the width once trimmed.
  bool LongerThan(std::size_t width) const {
    return size_ > width && TrimBlanks(View()).size() > width;
  }

  void Clear() {
    size_ = 0;
    has_text_ = false;
  }
  void AssignLbl() {
    Clear();
    Append(KeyOf("LBL") | std::uint32_t{' '} << 24, 4, true);
  }
  // Adds m(i) and one blank.
  void AppendWithBlank(const TrimmedMnemonic& m) { Append(m.chars, m.size + 1, m.size > 0); }
  // Adds one blank and m(i).
  void AppendAfterBlank(const TrimmedMnemonic& m) {
    Append(m.chars << 8 | ' ', m.size + 1, m.size > 0);
  }
  void AssignWithBlank(const TrimmedMnemonic& m) {
    Clear();
    AppendWithBlank(m);
  }
  void Assign(const TrimmedMnemonic& m) {
    Clear();
    Append(m.chars, m.size, m.size > 0);
  }

 private:
  // Copies all four characters, keeps the first `count`.
  void Append(std::uint32_t four, std::size_t count, bool has_text) {
    if (size_ + 4 > chars_.size()) Grow();
    std::memcpy(chars_.data() + size_, &four, 4);
    size_ += count;
    has_text_ |= has_text;
  }
  void Grow() { chars_.resize(chars_.size() * 2, ' '); }

  std::string chars_;
  std::size_t size_ = 0;
  bool has_text_ = false;
};

// One run of the formatter: the steps, the output and the pending line L.
class Formatter {
 public:
  explicit Formatter(const ProgramModel& model)
      : steps_(model.steps.Steps()),
        line_count_(model.prog.LineCount()),
        count_(FormattedStepCount(model.prog)),
        last_(std::min(line_count_ - 1, kMaxSteps - 1)),
        eq_(KeyOf(model.mnemonics.Entry(idx::kEq))),
        ge_(KeyOf(model.mnemonics.Entry(idx::kGe))),
        close_(KeyOf(model.mnemonics.Entry(idx::kClose))),
        equals_(KeyOf(model.mnemonics.Entry(idx::kEquals))) {
    // Roughly four characters a step, plus comments and line ends.
    out_.reserve(static_cast<std::size_t>(count_) * 8 + 64);
  }

  // The layouts of instruction text write each step as a mnemonic that
  // reads back to its code (written_); the listing, whose codes stand in
  // their own column, writes the stored ones.
  void WriteReadably(const ProgramModel& model) { written_ = WrittenMnemonics(model, count_); }

  std::string Listing();
  std::string Plain();
  std::string Standard();
  std::string Structured();

 private:
  // Step k of the table; past step 999 the empty step.
  const Step& StepAt(int k) const { return k < kMaxSteps ? steps_[k] : empty_step_; }
  // M(k): the mnemonic step k is written with.
  const Mnemonic& MnemonicAt(int k) const {
    return k < static_cast<int>(written_.size()) ? written_[k] : StepAt(k).mnemonic;
  }
  std::uint32_t TraitsOf(int k) const {
    const Step& step = StepAt(k);
    const MnemonicKey key = KeyOf(MnemonicAt(k).View());
    return kTraitTable.Find(key) | (kBranch & (0u - ((key == eq_) | (key == ge_)))) |
           ((kEquals | kCloser) & (0u - (key == equals_))) | (kCloser & (0u - (key == close_))) |
           (kDigit & (0u - IsDigitStored(step.code)));
  }
  // The window on step 0.
  Window FirstWindow() const {
    Window w;
    w.cur = count_ > 0 ? TraitsOf(0) : 0;
    w.next = count_ > 0 ? TraitsOf(1) : 0;
    return w;
  }
  static std::string_view CommentOf(const Step& step) {
    return step.comment.empty() ? std::string_view() : TrimBlanks(step.comment);
  }
  // A comment after the last step (on the closing line's step) ends the
  // text, so that reading it back puts it where it was.
  void WriteTrailingComment(bool empty_line_before) {
    if (count_ >= kMaxSteps) return;
    const std::string_view comment = CommentOf(steps_[count_]);
    if (comment.empty()) return;
    Flush();
    if (empty_line_before && count_ != 0) Write("");
    WriteComment(comment);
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
  // Writes L followed by the text, then empties L.
  void Close(std::string_view text) {
    out_ += pending_.View();
    Write(text);
    pending_.Clear();
  }
  // Writes L and empties it, when it holds more than blanks.
  void Flush() {
    if (!pending_.Blank()) {
      Write(pending_.View());
      pending_.Clear();
    }
  }
  // Adds m(i) and a blank to L, first writing L when it is already long.
  void AppendGrouped(const TrimmedMnemonic& m) {
    if (pending_.LongerThan(kGroupWidth)) {
      Write(pending_.View());
      pending_.AssignWithBlank(m);
    } else {
      pending_.AppendWithBlank(m);
    }
  }
  // Writes L, then begins an output line with M(i) and a blank that the next
  // written line completes.
  void OpenLine(std::string_view full) {
    Write(pending_.View());
    Put(full);
    Put(" ");
    pending_.Clear();
  }

  bool StandardCloses(int i, const Window& w) const;
  bool StructuredBegins(int i, const Window& w, const TrimmedMnemonic& m);
  bool StructuredEnds(int i, const Window& w, const Step& step, const TrimmedMnemonic& m);

  const std::span<const Step, kMaxSteps> steps_;
  const int line_count_;  // N
  const int count_;       // steps walked
  const int last_;
  // The current entries 67, 77, 54 and 95.
  const MnemonicKey eq_, ge_, close_, equals_;
  const Step empty_step_ = Step::Empty();
  std::vector<Mnemonic> written_;
  std::string out_;
  PendingLine pending_;  // L
};

std::string Formatter::Listing() {
  for (int i = 0; i < count_; ++i) {
    const Step& step = steps_[i];
    // "NNN CC " and the mnemonic, put together before one append.
    char line[12] = {static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                     static_cast<char>('0' + i % 10), ' '};
    NormalizedCodeChars(step.code, line + 4);
    line[6] = ' ';
    const TrimmedMnemonic m = Trim(KeyOf(step.mnemonic.View()));
    std::memcpy(line + 7, &m.chars, 3);
    const std::string_view comment = CommentOf(step);
    if (comment.empty()) {
      // The usual line goes out in one piece, its line end included.
      std::memcpy(line + 7 + m.size, kLineEnd.data(), 2);
      out_.append(line, 9 + m.size);
      continue;
    }
    out_.append(line, 7 + m.size);
    out_ += " // ";
    out_ += comment;
    out_ += kLineEnd;
  }
  return std::move(out_);
}

std::string Formatter::Plain() {
  for (int i = 0; i < count_; ++i) {
    const TrimmedMnemonic m = Trim(KeyOf(MnemonicAt(i).View()));
    if (pending_.LongerThan(kPlainWidth)) {
      Write(pending_.View());
      pending_.Assign(m);
    } else {
      pending_.AppendAfterBlank(m);
    }
  }
  Flush();
  return std::move(out_);
}

// Standard layout: a run of pauses ends after its last pause; returns, stops,
// mode switches and INP end their line, and so does a branch's label or
// address and a test's target.
bool Formatter::StandardCloses(int i, const Window& w) const {
  if (w.Cur(kPau) && i < line_count_ - 1 && !w.Next(kPau)) return true;
  if (w.Cur(kStandardCloser)) return true;
  const bool digit = w.Cur(kDigit);
  return (w.P1(kBranch) && !digit) || (w.P2(kBranch) && w.P1(kDigit)) ||
         (w.P2(kOperandBranch) && !digit) || (w.P3(kOperandBranch) && w.P1(kDigit));
}

std::string Formatter::Standard() {
  Window w = FirstWindow();
  for (int i = 0; i < count_; ++i, w.Advance(TraitsOf(i + 1))) {
    const Step& step = steps_[i];
    const TrimmedMnemonic m = Trim(KeyOf(MnemonicAt(i).View()));
    const std::string_view comment = CommentOf(step);
    if (!comment.empty()) {
      Flush();
      WriteComment(comment);
    }
    // A label name is the step after a LBL that is not itself a label name.
    const bool label_name = w.P1(kLbl) && !w.P2(kLbl);
    if (w.Cur(kLbl) && !label_name) {
      if (!pending_.Blank()) {
        // After "LBL LBL" the second LBL is a label: keep the three together.
        if (w.P1(kLbl)) {
          Put(pending_.View());
        } else {
          Write(pending_.View());
        }
      }
      pending_.AssignLbl();
      continue;
    }
    if (StandardCloses(i, w)) {
      Close(m.View());
      continue;
    }
    AppendGrouped(m);
  }
  Flush();
  WriteTrailingComment(false);
  return std::move(out_);
}

// Structured layout, the rules that begin lines: a label begins a paragraph;
// returns, stops, clearing keys and mode switches stand alone; jumps,
// program calls, branches and tests begin a line, INV before a branch or a
// test with them. True when one applied.
bool Formatter::StructuredBegins(int i, const Window& w, const TrimmedMnemonic& m) {
  // The step after LBL or a branch is its label or target.
  if (w.P1(kLbl | kBranch)) return false;
  if (w.Cur(kLbl)) {
    if (!pending_.Blank()) {
      Write(pending_.View());
      Write("");
    } else if (!out_.empty()) {
      Write("");
    }
    pending_.AssignLbl();
    return true;
  }
  if (pending_.Blank()) return false;
  if (w.Cur(kOwnLine)) {
    Write(pending_.View());
    Write(m.View());
    pending_.Clear();
    return true;
  }
  if (w.Cur(kInv) && i < last_ && w.Next(kBranch | kOperandBranch)) {
    OpenLine(MnemonicAt(i).View());
    return true;
  }
  if (w.Cur(kJump) || (w.Cur(kBranch | kOperandBranch) && !w.P1(kInv))) {
    OpenLine(MnemonicAt(i).View());
    return true;
  }
  return false;
}

// Structured layout, the rules that end lines: pauses, printing, returns and
// the like, "="; a branch after its label or address, a test after its
// target and an empty line; OP and LBL with their operand; a program's
// label or subroutine. True when one applied.
bool Formatter::StructuredEnds(int i, const Window& w, const Step& step, const TrimmedMnemonic& m) {
  if (w.Cur(kPau) && i < line_count_ - 1 && !w.Next(kPau)) {
    Close(m.View());
    return true;
  }
  if (w.Cur(kEndsLine | kEquals)) {
    Close(m.View());
    return true;
  }
  const bool text = !pending_.Blank();
  const bool digit = w.Cur(kDigit);
  if (text) {
    if (w.P1(kBranch) && !digit) {
      Close(m.View());
      return true;
    }
    if (w.P1(kOp)) {
      Close(MnemonicAt(i).View());
      return true;
    }
    if (w.P2(kBranch) && w.P1(kDigit)) {
      Close(m.View());
      return true;
    }
    if (w.P2(kOperandBranch) && !digit) {
      Close(m.View());
      Write("");
      return true;
    }
    if (w.P2(kProgram) && ValueOf(step.code) < 17) {
      Close(m.View());
      return true;
    }
  }
  if (i >= 5 && w.P4(kProgram) && w.P2(kCall) && IsAllDigits(m.View())) {
    Close(m.View());
    return true;
  }
  if (w.P3(kOperandBranch) && w.P1(kDigit)) {
    Close(m.View());
    Write("");
    return true;
  }
  if (text && w.P1(kLbl)) {
    Close(MnemonicAt(i).View());
    return true;
  }
  return false;
}

std::string Formatter::Structured() {
  bool after_comment = false;  // F
  Window w = FirstWindow();
  for (int i = 0; i < count_; ++i, w.Advance(TraitsOf(i + 1))) {
    const Step& step = steps_[i];
    const TrimmedMnemonic m = Trim(KeyOf(MnemonicAt(i).View()));
    const std::string_view comment = CommentOf(step);
    if (!comment.empty()) {
      Flush();
      if (i != 0) Write("");
      WriteComment(comment);
      after_comment = true;
    }
    if (after_comment) {
      after_comment = false;  // straight to the line-ending rules
    } else if (StructuredBegins(i, w, m)) {
      continue;
    }
    // An instruction right before ")" or "=" stays on that key's line.
    const bool before_closer = i < last_ && w.Next(kCloser);
    if (!before_closer && StructuredEnds(i, w, step, m)) continue;
    AppendGrouped(m);
  }
  Flush();
  WriteTrailingComment(true);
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

int FormattedStepCount(const ProgList& prog) { return prog.StepCount(); }

std::string FormatSteps(const ProgramModel& model, ListingLayout layout) {
  Formatter formatter(model);
  if (layout != ListingLayout::kListing) formatter.WriteReadably(model);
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
