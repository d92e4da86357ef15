#include "editor/labels_panel.h"

#include <gtest/gtest.h>

#include "editor/program_editor.h"
#include "editor/step_edit.h"
#include "test_program.h"

namespace korvane {
namespace {

using test::Codes;
using test::LoadTokens;
using test::Mnemonics;
using test::Padded;
using test::Snapshot;
using Lines = std::vector<std::string>;

TEST(BuildLabelsLists, DefinitionsReferencesAndAddressHeadings) {
  ProgramModel model;
  LoadTokens(model, {"LBL", "A", "GTO", "00", "45", "SBR", "A", "NOP", "NOP", "E'", "SBR", "00",
                     "45", "GTO", "00", "07", "LBL", "B'"});
  const LabelsLists lists = BuildLabelsLists(model.prog, Ref_Croisee(model));
  EXPECT_EQ(lists.labels, (Lines{"000 LBL A  ", "002 GTO 045", "005 SBR A  ", "009 E'  E' ",
                                 "010 SBR 045", "013 GTO 007", "016 LBL B' "}));
  EXPECT_EQ(lists.addresses,
            (Lines{"002 GTO 045", "007 adr", "010 SBR 045", "013 GTO 007", "045 adr"}));
}

TEST(BuildLabelsLists, TranslatorLinesShowTheirOwnText) {
  ProgramModel model;
  LoadTokens(model, {"LBL", "A", "RTN"});
  model.prog.Replace(1, "001 11 A");  // a line as the translator writes it
  const LabelsLists lists = BuildLabelsLists(model.prog, Ref_Croisee(model));
  EXPECT_EQ(lists.labels, (Lines{"000 LBL A"}));
  EXPECT_EQ(ValLBL(lists.labels, "A  "), "");
}

TEST(LabelCandidatesTest, SeventyTwoNamesSomeFromTheTable) {
  MnemonicTable table;
  std::vector<LabelCandidate> list = LabelCandidates(table);
  ASSERT_EQ(list.size(), 72u);
  EXPECT_EQ(list.front().offered, "A  ");
  EXPECT_EQ(list[9].offered, "E' ");
  EXPECT_EQ(list[16].offered, "X2 ");
  EXPECT_EQ(list.back().offered, "=  ");
  table.SetEntry(45, "Y^X");
  table.SetEntry(94, "CHS");
  list = LabelCandidates(table);
  EXPECT_EQ(list[19].tested, "Y^X");
  EXPECT_EQ(list[19].offered, "YX ");
  EXPECT_EQ(list[70].offered, "CHS");
}

TEST(ValLBLTest, ANameIsFreeWhenNoEntryHasIt) {
  const Lines labels{"000 LBL A", "020 GTO B' ", "030 SBR 123"};
  EXPECT_EQ(ValLBL(labels, "A  "), "");
  EXPECT_EQ(ValLBL(labels, "B' "), "");
  EXPECT_EQ(ValLBL(labels, "C  "), "C  ");
  EXPECT_EQ(ValLBL(labels, "123"), "");
  EXPECT_EQ(ValLBL({}, "E' "), "E' ");
}

TEST(FillFreeLabelsTest, DefinedOrReferencedNamesAreLeftOut) {
  ProgramModel model;
  // A defined, B only referenced.
  LoadTokens(model, {"LBL", "A", "NOP", "GTO", "B", "RTN"});
  ProgramEditor editor(model);
  editor.RefreshLabelsPanel();
  const Lines combo = FillFreeLabels(editor.Lists().labels, model.mnemonics);
  EXPECT_EQ(combo.size(), 70u);
  EXPECT_EQ(combo[0], "C  ");
  // The text-mode inserter tests definitions only: B counts as free there.
  const Lines inserter =
      editor.OpenLabelInserter("LBL A NOP GTO B RTN", "T59", ListingStartMode::kOverlay);
  EXPECT_EQ(inserter.size(), 71u);
  EXPECT_EQ(inserter[0], "B  ");
  EXPECT_EQ(LabelInsertionText("B' "), "LBL B' ");
}

struct DropCase {
  LabelBoxDropTarget target;
  int x, y;
  BoxPosition expected;
};

TEST(LabelBoxDrag, DropsAreClampedIntoThePanel) {
  const DropCase cases[] = {
      {LabelBoxDropTarget::kPanel, 1000, 1500, {900, 1450}},
      {LabelBoxDropTarget::kPanel, 9000, 100, {2725, 495}},  // beyond the right, above the top
      {LabelBoxDropTarget::kPanel, 0, 9000, {0, 4770}},
      {LabelBoxDropTarget::kAddressList, 100, 100, {140, 650}},
      {LabelBoxDropTarget::kLabelList, 100, 100, {2360, 650}},
      {LabelBoxDropTarget::kLabelBox, 300, 200, {1600, 2150}},  // from the box at 1400, 2000
  };
  for (const DropCase& c : cases) {
    ProgramModel model;
    ProgramEditor editor(model);
    editor.LabelBoxGrabbed(100, 50);
    editor.LabelBoxDropped(c.target, c.x, c.y);
    EXPECT_EQ(editor.LabelBoxPosition(), c.expected) << c.x << "," << c.y;
  }
  ProgramModel model;
  ProgramEditor editor(model);
  editor.LabelBoxDropped(LabelBoxDropTarget::kElsewhere, 0, 0);
  EXPECT_EQ(editor.LabelBoxPosition(), BoxPosition{});
  EXPECT_EQ(DeplLBL(100, 400, 0, 0), (BoxPosition{100, 495}));
}

struct ConversionCase {
  const char* name;
  std::vector<std::string> tokens;
  const char* address;
  int first;              // first step to check
  const char* mnemonics;  // of the steps from `first`
  int step_count;         // after the conversion
};

class ConvertAddressToLabelTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertAddressToLabelTest, PutsTheLabelAndRewritesTheBranches) {
  const ConversionCase& c = GetParam();
  ProgramModel model;
  LoadTokens(model, c.tokens);
  model.prog.Replace(45, "045 91 R/S");  // marks the old step 045
  model.steps.SetCode(45, "91");
  model.steps.SetMnemonic(45, "R/S");
  ProgramEditor editor(model);
  const EditResult r = editor.ConvertAddressToLabel(c.address, "a");
  ASSERT_TRUE(r.done) << r.message;
  EXPECT_TRUE(r.modified);
  const std::string expected = c.mnemonics;
  const int count = static_cast<int>(std::count(expected.begin(), expected.end(), ' ')) + 1;
  EXPECT_EQ(Mnemonics(model, c.first, count), expected);
  EXPECT_EQ(model.prog.StepCount(), c.step_count);
  // The lines show the table, and the lists were refreshed afterwards.
  for (int i = 0; i < model.prog.StepCount(); ++i) {
    ASSERT_EQ(model.prog.Line(i), StepLine(i, model.steps)) << i;
  }
  EXPECT_EQ(model.prog.Line(model.prog.StepCount()), ClosingLine(model.prog.StepCount()));
  EXPECT_TRUE(r.labels_refreshed);
  EXPECT_EQ(r.label_box_visible, false);
  EXPECT_FALSE(editor.LabelsBusy());
  EXPECT_TRUE(std::none_of(editor.Lists().addresses.begin(), editor.Lists().addresses.end(),
                           [&](const std::string& e) { return e.ends_with(c.address); }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertAddressToLabelTest,
    ::testing::Values(
        // LBL A ends at 044 and 045 and the old 045 at 046: the branch lost a step.
        ConversionCase{"GotoBefore", Padded(60, 10, {"GTO", "00", "45"}), "045", 10, "GTO A NOP",
                       61},
        ConversionCase{"GotoBeforeLabelSteps", Padded(60, 10, {"GTO", "00", "45"}), "045", 44,
                       "LBL A R/S NOP", 61},
        ConversionCase{"SubroutineAfter", Padded(80, 60, {"SBR", "00", "45"}), "045", 45,
                       "LBL A R/S", 81},
        ConversionCase{"SubroutineAfterMoved", Padded(80, 60, {"SBR", "00", "45"}), "045", 62,
                       "SBR A NOP", 81},
        ConversionCase{"OperandBranch", Padded(90, 70, {"DSZ", "01", "00", "45"}), "045", 72,
                       "DSZ 01 A NOP", 91},
        ConversionCase{"BranchToItself", Padded(60, 30, {"GTO", "00", "30"}), "030", 30,
                       "LBL A GTO A NOP", 61}),
    [](const ::testing::TestParamInfo<ConversionCase>& param) {
      return std::string(param.param.name);
    });

TEST(ConvertAddressToLabel, OtherTargetsFollowTheMovedSteps) {
  ProgramModel model;
  // GTO 045 at 010, GTO 050 at 020, GTO 005 at 030, SBR 045 at 060.
  LoadTokens(model, Padded(70, 10, {"GTO", "00", "45"}));
  auto put = [&](int at, std::initializer_list<std::string_view> tokens) {
    int p = at;
    for (std::string_view t : tokens) {
      model.steps.SetCode(p, t == "GTO" ? "61" : t == "SBR" ? "71" : t);
      model.steps.SetMnemonic(p, t);
      model.prog.Replace(p, StepLine(p, model.steps));
      ++p;
    }
  };
  put(20, {"GTO", "00", "50"});
  put(30, {"GTO", "00", "05"});
  put(60, {"SBR", "00", "45"});
  ProgramEditor editor(model);
  ASSERT_TRUE(editor.ConvertAddressToLabel("045", "B").done);
  // Two steps in at 045 and one out at 012: 050 ends at 051; 005 stays.
  EXPECT_EQ(Mnemonics(model, 19, 3), "GTO 00 51");
  EXPECT_EQ(Mnemonics(model, 29, 3), "GTO 00 05");
  EXPECT_EQ(Mnemonics(model, 10, 2), "GTO B");
  EXPECT_EQ(Mnemonics(model, 44, 2), "LBL B");
  EXPECT_EQ(Mnemonics(model, 61, 2), "SBR B");
  EXPECT_EQ(Codes(model, 44, 2), "76 12");
  EXPECT_EQ(model.prog.StepCount(), 70);
}

TEST(ConvertAddressToLabel, ANearlyFullProgramUsesItsLastTwoSteps) {
  ProgramModel model;
  std::vector<std::string> tokens = Padded(998, 0, {"GTO", "05", "00"});
  tokens[997] = "RTN";
  LoadTokens(model, tokens);
  ProgramEditor editor(model);
  ASSERT_EQ(model.prog.LineCount(), 999);
  const EditResult r = editor.ConvertAddressToLabel("500", "C");
  ASSERT_TRUE(r.done) << r.message;
  EXPECT_EQ(model.prog.LineCount(), 1000);
  EXPECT_EQ(model.prog.Line(999), "999 00 00");
  EXPECT_EQ(model.prog.StepCount(), 999);
  EXPECT_EQ(Mnemonics(model, 0, 2), "GTO C");
  EXPECT_EQ(Mnemonics(model, 499, 2), "LBL C");
  EXPECT_EQ(Mnemonics(model, 998, 1), "RTN");
}

struct RefusalCase {
  const char* name;
  int steps;
  const char* address;
  const char* label;
  const char* message_part;
};

class ConversionRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ConversionRefusal, ChangesNothing) {
  const RefusalCase& c = GetParam();
  ProgramModel model;
  std::vector<std::string> tokens =
      Padded(c.steps, 10, {"GTO", "00", "45", "LBL", "A", "GTO", "09", "00"});
  LoadTokens(model, tokens);
  model.prog.Select(3);
  const Snapshot before(model);
  ProgramEditor editor(model);
  const EditResult r = editor.ConvertAddressToLabel(c.address, c.label);
  EXPECT_FALSE(r.done);
  EXPECT_FALSE(r.modified);
  EXPECT_NE(r.message.find(c.message_part), std::string::npos) << r.message;
  EXPECT_EQ(Snapshot(model), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionRefusal,
    ::testing::Values(RefusalCase{"EmptyName", 60, "045", "  ", "empty"},
                      RefusalCase{"ShortAddress", 60, "45", "B", "three digits"},
                      RefusalCase{"NoBranchThere", 60, "046", "B", "No absolute branch"},
                      RefusalCase{"PastTheEnd", 60, "900", "B", "past the end"},
                      RefusalCase{"NameInUse", 60, "045", "a", "already used"},
                      RefusalCase{"DigitName", 60, "045", "5", "not by a number"},
                      RefusalCase{"NumberName", 60, "045", "12", "not by a number"},
                      RefusalCase{"UnknownName", 60, "045", "XYZ", "names no key"},
                      RefusalCase{"NoRoom", 999, "045", "B", "two free steps"}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) {
      return std::string(param.param.name);
    });

// A target inside the branch that names it: the label steps would land in
// the branch's own steps, and the label would be deleted again.
TEST(ConvertAddressToLabel, RefusesATargetInsideItsOwnBranch) {
  struct Case {
    std::vector<std::string> tokens;
    const char* address;
  };
  const Case cases[] = {
      {Padded(60, 10, {"GTO", "00", "11"}), "011"},
      {Padded(60, 10, {"GTO", "00", "12"}), "012"},
      {Padded(60, 20, {"DSZ", "01", "00", "21"}), "021"},
      {Padded(60, 20, {"DSZ", "01", "00", "23"}), "023"},
  };
  for (const Case& c : cases) {
    ProgramModel model;
    LoadTokens(model, c.tokens);
    const Snapshot before(model);
    ProgramEditor editor(model);
    const EditResult r = editor.ConvertAddressToLabel(c.address, "B");
    EXPECT_FALSE(r.done) << c.address;
    EXPECT_NE(r.message.find("inside the branch"), std::string::npos) << r.message;
    EXPECT_EQ(Snapshot(model), before) << c.address;
  }
  // Just past the branch's steps, the conversion runs.
  ProgramModel model;
  LoadTokens(model, Padded(60, 10, {"GTO", "00", "13"}));
  ProgramEditor editor(model);
  ASSERT_TRUE(editor.ConvertAddressToLabel("013", "B").done);
  EXPECT_EQ(Mnemonics(model, 10, 5), "GTO B LBL B NOP");
}

TEST(ConvertAddressToLabel, SeesStepsTypedSinceTheLastRefresh) {
  ProgramModel model;
  LoadTokens(model, Padded(60, 10, {"GTO", "00", "45"}));
  ProgramEditor editor(model);
  editor.RefreshLabelsPanel();
  // A second branch to 045, stored after the lists were made.
  for (auto [p, code, mnemonic] :
       {std::tuple{30, "71", "SBR"}, {31, "00", "00"}, {32, "45", "45"}}) {
    model.steps.SetCode(p, code);
    model.steps.SetMnemonic(p, mnemonic);
    model.prog.Replace(p, StepLine(p, model.steps));
  }
  ASSERT_TRUE(editor.ConvertAddressToLabel("045", "D").done);
  EXPECT_EQ(Mnemonics(model, 29, 2), "SBR D");
  EXPECT_EQ(model.prog.StepCount(), 60);
}

TEST(StepTableEditorDeleteSteps, MatchesARunOfDeletionsFromTheTop) {
  ProgramModel original;
  LoadTokens(original,
             Padded(120, 0, {"GTO", "00",  "50", "NOP", "SBR", "01", "10", "DSZ", "02", "00",
                             "40",  "GTO", "00", "12",  "GTO", "00", "99", "GTO", "01", "00"}));
  const std::vector<int> positions{12, 40, 50, 99, 100, 117};
  ProgramModel one_by_one = original;
  {
    StepTableEditor editor(one_by_one);
    std::vector<int> rewritten;
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
      ASSERT_TRUE(editor.Delete(*it, rewritten));
    }
    RewriteLines(one_by_one, editor, 0, rewritten, true, *std::make_unique<LineChange>());
  }
  ProgramModel at_once = original;
  StepTableEditor editor(at_once);
  std::vector<int> rewritten;
  ASSERT_EQ(editor.DeleteSteps(positions, rewritten), 6);
  LineChange change;
  RewriteLines(at_once, editor, 0, rewritten, true, change);
  EXPECT_EQ(Snapshot(at_once), Snapshot(one_by_one));
  EXPECT_EQ(at_once.prog.Lines(), one_by_one.prog.Lines());
  EXPECT_EQ(editor.DeleteSteps({113, 114}, rewritten), 1);  // 114 is the closing line now
  EXPECT_EQ(at_once.steps.Mnemonic(113), "00 ");
}

TEST(LabelsPanelEvents, ButtonRefreshesOrHidesAndClicksSelect) {
  ProgramModel model;
  LoadTokens(model, Padded(60, 10, {"GTO", "00", "45"}));
  ProgramEditor editor(model);
  EditResult r = editor.LabelsButton();
  EXPECT_TRUE(r.labels_refreshed);
  EXPECT_EQ(r.labels_panel_visible, true);
  ASSERT_EQ(editor.Lists().addresses, (Lines{"010 GTO 045", "045 adr"}));

  r = editor.ClickAddressEntry(1);
  EXPECT_EQ(r.selection, 45);
  EXPECT_EQ(r.scroll, ScrollTo::kTop);
  EXPECT_EQ(r.label_box_visible, false);

  r = editor.DoubleClickAddressEntry(0);  // a reference names its target
  EXPECT_EQ(r.label_box_visible, true);
  EXPECT_EQ(editor.LabelBoxCaption(), "# 045");
  EXPECT_EQ(editor.LabelBoxChoices().front(), "A  ");
  editor.LabelComboChanged("b' x");
  EXPECT_EQ(editor.LabelBoxText(), "b' ");
  r = editor.LabelBoxOk();
  ASSERT_TRUE(r.done) << r.message;
  EXPECT_EQ(Mnemonics(model, 10, 2), "GTO B'");
  EXPECT_FALSE(editor.LabelBoxVisible());
  EXPECT_EQ(editor.LabelBoxText(), "");

  // Insertions refresh a visible panel; hidden, it stays as it was.
  model.prog.Select(0);
  r = editor.InsertStep();
  EXPECT_TRUE(r.labels_refreshed);
  EXPECT_EQ(editor.Lists().labels.front(), "011 GTO B' ");
  r = editor.LabelsButton();
  EXPECT_EQ(r.labels_panel_visible, false);
  r = editor.DeleteStep();
  EXPECT_FALSE(r.labels_refreshed);
  editor.ProgramModeLeft();
  EXPECT_FALSE(editor.LabelsPanelVisible());
}

}  // namespace
}  // namespace korvane
