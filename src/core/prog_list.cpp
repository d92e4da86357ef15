#include "core/prog_list.h"

#include "core/text_util.h"

namespace korvane {

const std::string& ProgList::Line(int index) const {
  static const std::string kNone;
  return index >= 0 && index < LineCount() ? lines_[index] : kNone;
}

void ProgList::Clear() {
  lines_.clear();
  selected_ = -1;
}

void ProgList::Append(std::string line) { lines_.push_back(std::move(line)); }

void ProgList::Replace(int index, std::string line) {
  if (index >= 0 && index < LineCount()) lines_[index] = std::move(line);
}

void ProgList::Truncate(int index) {
  if (index < 0) index = 0;
  if (index < LineCount()) lines_.resize(static_cast<std::size_t>(index));
  if (selected_ >= LineCount()) selected_ = -1;
}

void ProgList::AppendClosingLineIfRoom() {
  if (LineCount() < kMaxSteps) Append(ClosingLine(LineCount()));
}

int ProgList::StepCount() const {
  const int n = LineCount();
  if (n >= kMaxSteps) return kMaxSteps;
  return n > 0 ? n - 1 : 0;
}

void ProgList::Select(int index) { selected_ = index >= 0 && index < LineCount() ? index : -1; }

std::string StepLine(int address, const StepTable& steps) {
  std::string line = ThreeDigits(address);
  line += ' ';
  line += steps.Code(address);
  line += ' ';
  line += steps.Mnemonic(address);
  return line;
}

std::string ClosingLine(int address) { return ThreeDigits(address) + " 00 00"; }

bool LooksLikeClosingLine(std::string_view line) {
  return line.size() >= 9 && line.substr(4, 5) == "00 00";
}

}  // namespace korvane
