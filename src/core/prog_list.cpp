#include "core/prog_list.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

#include "core/text_util.h"

namespace korvane {

const std::string& ProgList::Line(int index) const {
  static const std::string kNone;
  return index >= 0 && index < LineCount() ? lines_[index] : kNone;
}

void ProgList::Clear() {
  lines_.clear();
  selected_ = -1;
  ends_with_closing_line_ = false;
}

void ProgList::Append(std::string line) {
  lines_.push_back(std::move(line));
  ends_with_closing_line_ = false;
}

void ProgList::Replace(int index, std::string line) {
  if (index < 0 || index >= LineCount()) return;
  lines_[index] = std::move(line);
  if (index == LineCount() - 1) ends_with_closing_line_ = false;
}

void ProgList::Truncate(int index) {
  if (index < 0) index = 0;
  if (index < LineCount()) {
    lines_.resize(static_cast<std::size_t>(index));
    ends_with_closing_line_ = false;
  }
  if (selected_ >= LineCount()) selected_ = -1;
}

void ProgList::SwapLines(int first, int count, std::vector<std::string>& lines) {
  if (first < 0 || count < 0 || first + count > LineCount()) return;
  const auto begin = lines_.begin() + first;
  const auto common = std::min<std::size_t>(static_cast<std::size_t>(count), lines.size());
  std::swap_ranges(begin, begin + static_cast<std::ptrdiff_t>(common), lines.begin());
  if (lines.size() > common) {
    // More lines come in than go: the rest are inserted.
    lines_.insert(begin + static_cast<std::ptrdiff_t>(common),
                  std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(common)),
                  std::make_move_iterator(lines.end()));
    lines.resize(common);
  } else if (static_cast<std::size_t>(count) > common) {
    // More go than come: the rest move out.
    const auto rest = begin + static_cast<std::ptrdiff_t>(common);
    const auto end = begin + count;
    lines.insert(lines.end(), std::make_move_iterator(rest), std::make_move_iterator(end));
    lines_.erase(rest, end);
  }
  if (selected_ >= LineCount()) selected_ = -1;
}

void ProgList::AppendClosingLineIfRoom() {
  if (ends_with_closing_line_ || LineCount() >= kMaxSteps) return;
  lines_.push_back(ClosingLine(LineCount()));
  ends_with_closing_line_ = true;
}

int ProgList::StepCount() const {
  const int steps = LineCount() - (ends_with_closing_line_ ? 1 : 0);
  return steps < kMaxSteps ? steps : kMaxSteps;
}

void ProgList::Select(int index) { selected_ = index >= 0 && index < LineCount() ? index : -1; }

namespace {

// Writes the ten characters of a step's line into `line`, reusing its
// storage: an insertion or a deletion rewrites up to 1000 lines.
void WriteStepLine(std::string& line, const char (&digits)[3], const Step& step) {
  const char text[10] = {digits[0],        digits[1],       digits[2], ' ',
                         step.code[0],     step.code[1],    ' ',       step.mnemonic[0],
                         step.mnemonic[1], step.mnemonic[2]};
  if (line.size() != sizeof text) line.resize(sizeof text);
  std::memcpy(line.data(), text, sizeof text);
}

}  // namespace

void ProgList::SetStepLines(int first, int end, const StepTable& steps) {
  first = std::max(first, 0);
  end = std::min(end, kMaxSteps);
  if (first >= end || first > LineCount()) return;
  // Writing over the last line, or past it, leaves a step there.
  if (end >= LineCount()) ends_with_closing_line_ = false;
  if (end > LineCount()) lines_.resize(static_cast<std::size_t>(end));
  char digits[3] = {static_cast<char>('0' + first / 100), static_cast<char>('0' + first / 10 % 10),
                    static_cast<char>('0' + first % 10)};
  const std::span<const Step, kMaxSteps> all = steps.Steps();
  for (int i = first; i < end; ++i) {
    WriteStepLine(lines_[i], digits, all[i]);
    // The next address, counted in its digits.
    if (++digits[2] > '9') {
      digits[2] = '0';
      if (++digits[1] > '9') {
        digits[1] = '0';
        ++digits[0];
      }
    }
  }
}

std::string StepLine(int address, const StepTable& steps) {
  const Step& step = steps.At(address);
  if (address < 0 || address >= kMaxSteps) {
    return ThreeDigits(address) + ' ' + step.code.Str() + ' ' + step.mnemonic.Str();
  }
  const char digits[3] = {static_cast<char>('0' + address / 100),
                          static_cast<char>('0' + address / 10 % 10),
                          static_cast<char>('0' + address % 10)};
  std::string line;
  WriteStepLine(line, digits, step);
  return line;
}

std::string ClosingLine(int address) { return ThreeDigits(address) + " 00 00"; }

bool LooksLikeClosingLine(std::string_view line) {
  return line.size() >= 9 && line.substr(4, 5) == "00 00";
}

}  // namespace korvane
