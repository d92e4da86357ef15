#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fixed_text.h"
#include "core/program_model.h"
#include "editor/cross_reference.h"

namespace korvane {

// The two lists of the labels panel PanLBL, each sorted in byte order.
struct LabelsLists {
  // List2, "Adresses": "045 adr" for each absolute target, "012 GTO 045" for
  // each reference to one.
  std::vector<std::string> addresses;
  // List3, "Labels": "012 LBL A" for each label definition, "020 GTO A  " or
  // "030 SBR 123" for each reference.
  std::vector<std::string> labels;
};

// RefreshLabelsPanel's lists, from the lines of the view and the cross reference.
LabelsLists BuildLabelsLists(const ProgList& prog, const CrossReference& xref);

// The label definitions alone, sorted: what the label inserter of text mode
// tests names against (a name only referenced counts as free there).
std::vector<std::string> LabelDefinitions(const ProgList& prog);

// One offered label name and the name tested against the labels list: they
// differ only for the entry 45, offered as "YX " whatever its current form.
struct LabelCandidate {
  Mnemonic tested;
  Mnemonic offered;
};

// LabelCandidates: the 72 names offered, in order; some follow the table's
// current entries.
std::vector<LabelCandidate> LabelCandidates(const MnemonicTable& table);

// ValLBL: `etiq` itself when no entry of the labels list has it as its label
// or target (characters 9 to 11, as three characters), an empty text when one has.
std::string ValLBL(const std::vector<std::string>& labels, std::string_view etiq);

// FillFreeLabels: the candidates whose tested name ValLBL finds free, in order.
std::vector<std::string> FillFreeLabels(const std::vector<std::string>& labels,
                                        const MnemonicTable& table);

// The text the label inserter's OK puts in place of the text view's
// selection: "LBL ", the trimmed name and a blank.
std::string LabelInsertionText(std::string_view label);

// Where the label box PicLBL stands inside PanLBL, in twips.
struct BoxPosition {
  int left = 1400;
  int top = 2000;
  friend bool operator==(const BoxPosition&, const BoxPosition&) = default;
};

// The controls of PanLBL a dragged label box can be dropped on.
enum class LabelBoxDropTarget { kPanel, kAddressList, kLabelList, kLabelBox, kElsewhere };

// DeplLBL: the box's new place for a drop point (x, y) in the panel's
// coordinates, given where the mouse grabbed it, clamped into the panel.
BoxPosition DeplLBL(int x, int y, int grab_x, int grab_y);

// The drop point in the panel's coordinates for a drop on one of its
// controls (at x, y in that control's coordinates); empty for a drop
// anywhere else, which leaves the box where it was.
std::optional<std::pair<int, int>> PanelDropPoint(LabelBoxDropTarget target, int x, int y,
                                                  const BoxPosition& box);

}  // namespace korvane
