#include "editor/labels_panel.h"

#include <algorithm>

#include "core/text_util.h"

namespace korvane {

namespace {

bool ShowsLbl(std::string_view line) { return Columns(line, 8, 3) == "LBL"; }

// "012 LBL A": the line's address, " LBL " and the label name as the next line shows it.
std::string Definition(const ProgList& prog, int line) {
  std::string text(Columns(prog.Line(line), 1, 3));
  text += " LBL ";
  text += Columns(prog.Line(line + 1), 8, 3);
  return text;
}

void AddDefinitions(const ProgList& prog, std::vector<std::string>& labels) {
  for (int i = 0; i < prog.LineCount(); ++i) {
    if (ShowsLbl(prog.Line(i))) labels.push_back(Definition(prog, i));
  }
}

void SortByBytes(std::vector<std::string>& list) {
  // std::string compares as unsigned bytes, the order of a sorted list box.
  std::sort(list.begin(), list.end());
}

}  // namespace

LabelsLists BuildLabelsLists(const ProgList& prog, const CrossReference& xref) {
  LabelsLists lists;
  AddDefinitions(prog, lists.labels);
  for (const CrossReferenceEntry& e : xref) {
    // Address, a blank and the mnemonic, a blank, the target.
    std::string reference = ThreeDigits(e.address);
    reference += ' ';
    reference += e.mnemonic.View();
    reference += ' ';
    reference += e.target.View();
    if (e.HasNumericTarget()) {
      lists.addresses.push_back(std::string(e.target.View()) + " adr");
      lists.addresses.push_back(reference);
    }
    lists.labels.push_back(std::move(reference));
  }
  SortByBytes(lists.labels);
  // A heading or reference already listed is not added again.
  SortByBytes(lists.addresses);
  lists.addresses.erase(std::unique(lists.addresses.begin(), lists.addresses.end()),
                        lists.addresses.end());
  return lists;
}

std::vector<std::string> LabelDefinitions(const ProgList& prog) {
  std::vector<std::string> labels;
  AddDefinitions(prog, labels);
  SortByBytes(labels);
  return labels;
}

std::vector<LabelCandidate> LabelCandidates(const MnemonicTable& table) {
  std::vector<LabelCandidate> list;
  auto add = [&](std::string_view name) { list.push_back({Mnemonic(name), Mnemonic(name)}); };
  auto add_entry = [&](int index) { add(table.Entry(index)); };
  for (std::string_view n : {"A", "B", "C", "D", "E", "A'", "B'", "C'", "D'", "E'"}) add(n);
  for (std::string_view n : {"COS", "SIN", "TAN", "DEG", "GRD", "RAD"}) add(n);
  add_entry(33);
  add_entry(35);
  add_entry(37);
  list.push_back({table.EntryText(45), Mnemonic("YX")});
  add("SQR");
  add_entry(50);
  add("LNX");
  add("LOG");
  add_entry(78);
  add_entry(79);
  for (std::string_view n : {"EE", "ENG", "ADV", "PRT", "LST", "WRT", "NOP", "OP", "CE", "CLR",
                             "CMS", "CP", "DMS", "FIX", "INT", "PAU", "PGM", "PI", "STF"}) {
    add(n);
  }
  add_entry(32);
  add_entry(67);
  add_entry(77);
  for (std::string_view n : {"LE", "NEQ", "LT", "GR", "EZR", "NZR"}) add(n);
  for (std::string_view n : {"GTO", "SBR", "DSZ", "IFF", "STO", "RCL", "SUM", "PRD", "EXC"}) {
    add(n);
  }
  for (std::string_view n : {"-", "(", ")", "*", ".", "/", "+"}) add(n);
  add_entry(94);
  add("=");
  return list;
}

std::string ValLBL(const std::vector<std::string>& labels, std::string_view etiq) {
  const Mnemonic name(etiq);
  for (const std::string& entry : labels) {
    if (Mnemonic(Columns(entry, 9, 3)) == name) return {};
  }
  return std::string(etiq);
}

std::vector<std::string> FillFreeLabels(const std::vector<std::string>& labels,
                                        const MnemonicTable& table) {
  std::vector<std::string> free;
  for (const LabelCandidate& c : LabelCandidates(table)) {
    if (!ValLBL(labels, c.tested.View()).empty()) free.push_back(c.offered.Str());
  }
  return free;
}

std::string LabelInsertionText(std::string_view label) {
  std::string text = "LBL ";
  text += TrimBlanks(label);
  text += ' ';
  return text;
}

BoxPosition DeplLBL(int x, int y, int grab_x, int grab_y) {
  return {std::clamp(x - grab_x, 0, 2725), std::clamp(y - grab_y, 495, 4770)};
}

std::optional<std::pair<int, int>> PanelDropPoint(LabelBoxDropTarget target, int x, int y,
                                                  const BoxPosition& box) {
  switch (target) {
    case LabelBoxDropTarget::kPanel:
      return std::pair{x, y};
    case LabelBoxDropTarget::kAddressList:  // List2 at 140, 600
      return std::pair{x + 140, y + 600};
    case LabelBoxDropTarget::kLabelList:  // List3 at 2360, 600
      return std::pair{x + 2360, y + 600};
    case LabelBoxDropTarget::kLabelBox:
      return std::pair{x + box.left, y + box.top};
    case LabelBoxDropTarget::kElsewhere:
      break;
  }
  return std::nullopt;
}

}  // namespace korvane
