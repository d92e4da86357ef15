#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/step_table.h"

namespace korvane {

// The lines of the program view: one StepLine per step ("012 76 LBL"), then
// the closing line ("047 00 00") when the program has fewer than 1000 steps.
// The number of lines tells the program's length.
class ProgList {
 public:
  int LineCount() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int index) const;  // empty text outside the list
  const std::vector<std::string>& Lines() const { return lines_; }

  void Clear();
  void Reserve(int count) { lines_.reserve(static_cast<std::size_t>(count)); }
  void Append(std::string line);
  void Replace(int index, std::string line);
  // Writes StepLine(i, steps) into each line i from `first` to end - 1 in
  // place, adding the lines past the last one: for rewriting many lines at
  // once. `first` may be at most the number of lines; no line past 999.
  void SetStepLines(int first, int end, const StepTable& steps);
  // Removes the lines from `index` to the end.
  void Truncate(int index);

  // Adds "NNN 00 00" for the next address when the list has fewer than 1000 lines.
  void AppendClosingLineIfRoom();

  // Number of program steps: the lines without the closing line, at most
  // 1000. A list of 1000 lines ends with the closing line when its last line
  // reads as one (LooksLikeClosingLine), as the formatter and the editing
  // operations judge it.
  int StepCount() const;

  // Selected line, or -1 when none.
  int Selected() const { return selected_; }
  void Select(int index);  // outside the list means no selection

 private:
  std::vector<std::string> lines_;
  int selected_ = -1;
};

// "NNN CC MMM" for a step of the table, with its stored three-character
// mnemonic: the line that program-mode editing writes.
std::string StepLine(int address, const StepTable& steps);

// "NNN 00 00".
std::string ClosingLine(int address);

// True when a line reads as a closing line: characters 5 to 9 are "00 00".
bool LooksLikeClosingLine(std::string_view line);

}  // namespace korvane
