#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <string>

#include "core/mnemonic_table.h"
#include "support/temp_dir.h"
#include "support/user_store.h"

namespace korvane {
namespace {

class WorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override { test::RedirectUserStore(root_ / "user"); }

  // A workspace on a program directory of its own under the test's folder.
  WorkspacePaths PathsFor(std::string_view name) const {
    WorkspacePaths paths;
    paths.program_directory = root_ / name;
    paths.user_config_directory = root_ / name / "config";
    paths.windows_directory = root_ / name / "windows";
    paths.temp_base = (root_ / name / "temp").string();
    std::filesystem::create_directories(paths.program_directory);
    std::filesystem::create_directories(paths.temp_base);
    return paths;
  }

  test::TempDir root_;
};

TEST_F(WorkspaceTest, StartUpWithoutFilesTakesTheDefaults) {
  Workspace ws(PathsFor("home"));
  ws.StartUp();
  EXPECT_EQ(ws.Settings(), DefaultEditorSettings(ws.Paths().program_directory.string()));
  EXPECT_TRUE(ws.Pack().empty());
  EXPECT_EQ(ws.Document().Title(), "Korvane");
  EXPECT_EQ(ws.Document().FilePattern(), "*.t59");
  EXPECT_EQ(ws.Model().steps.Code(0), "  ");  // every step blank
  EXPECT_EQ(ws.Model().steps.Mnemonic(999), "   ");
  EXPECT_FALSE(ws.Tools().text_generator);
}

// Two workspaces in one process read their own directories and keep their
// own program, settings, pack and conventions.
TEST_F(WorkspaceTest, TwoWorkspacesShareNothing) {
  const WorkspacePaths a_paths = PathsFor("a");
  const WorkspacePaths b_paths = PathsFor("b");
  test::WriteBytes(a_paths.program_directory / "Korvane.ini",
                   "[CHOIX]\r\nLangue=EN\r\nFormat=Str\r\nPattern=*.lst\r\n");
  test::WriteBytes(a_paths.program_directory / "korvaneEN.lan", "&File\r\n&New\r\n");
  test::WriteBytes(b_paths.program_directory / "korvaneFR.lan", "&Fichier\r\n");
  // With dalvex.ini beside them, each reads the conventions of its own Lexmap.ini.
  for (const auto& paths : {a_paths, b_paths}) {
    test::WriteBytes(paths.program_directory / "dalvex.ini", "[Parametres]\r\n");
  }
  test::WriteBytes(a_paths.program_directory / "Lexmap.ini", "[Verbs]\r\n32V=X:T\r\n");
  test::WriteBytes(b_paths.program_directory / "Lexmap.ini", "[Verbs]\r\n32V=X%T\r\n");

  Workspace a(a_paths);
  Workspace b(b_paths);
  a.StartUp();
  b.StartUp();

  EXPECT_EQ(a.Settings().language, "EN");
  EXPECT_EQ(b.Settings().language, "FR");
  EXPECT_EQ(a.Format(), FormatMark::kStructured);
  EXPECT_EQ(b.Format(), FormatMark::kStandard);
  EXPECT_EQ(a.Document().FilePattern(), "*.lst");
  EXPECT_EQ(b.Document().FilePattern(), "*.t59");
  EXPECT_EQ(a.Phrase(1), "&New");
  EXPECT_EQ(b.Phrase(0), "&Fichier");
  EXPECT_EQ(b.Phrase(1), "");
  EXPECT_EQ(a.Model().mnemonics.Entry(32), "X:T");
  EXPECT_EQ(b.Model().mnemonics.Entry(32), "X%T");

  a.Document().NoteViewChanged("LBL A");
  a.EnterProgramMode("LBL A RTN", false);
  EXPECT_EQ(a.Model().prog.LineCount(), 4);
  EXPECT_EQ(b.Model().prog.LineCount(), 0);
  EXPECT_TRUE(a.Document().ModifiedFlag());
  EXPECT_FALSE(b.Document().ModifiedFlag());
}

TEST_F(WorkspaceTest, ModeSwitchCarriesTheProgramBothWays) {
  Workspace ws(PathsFor("home"));
  ws.StartUp();
  ws.Document().NoteViewChanged("LBL A");

  const EditResult shown = ws.EnterProgramMode("LBL A RTN", /*program_view_shown=*/false);
  ASSERT_TRUE(shown.panel.has_value());
  EXPECT_EQ(shown.panel->address, "000");
  EXPECT_EQ(ws.Model().prog.Lines(),
            (std::vector<std::string>{"000 76 LBL", "001 11 A", "002 92 RTN", "003 00 00"}));

  // Pressing the program option again keeps the table as it is.
  ws.Model().steps.SetComment(1, "START");
  ws.EnterProgramMode("anything else", /*program_view_shown=*/true);
  EXPECT_EQ(ws.Model().steps.Comment(1), "START");

  // An unnamed "nouveau.t59" shows the popup marked on "t59".
  EXPECT_EQ(ws.TypePopupItem(), std::optional<int>(0));
  const std::string text = ws.EnterTextMode("ignored: the table is the program", false);
  EXPECT_EQ(text, FormatSteps(ws.Model(), ListingLayout::kPlain));
  EXPECT_NE(text.find("LBL A"), std::string::npos);
}

TEST_F(WorkspaceTest, TextModeInTextModeReadsTheTextThroughTheSteps) {
  Workspace ws(PathsFor("home"));
  ws.StartUp();
  ws.Document().NoteViewChanged("x");
  EXPECT_EQ(ws.EnterTextMode("// A COMMENT\r\nlbl a  rtn\r\n", /*text_view_shown=*/true),
            " LBL A RTN\r\n");  // the plain layout, comments gone from the view
}

TEST_F(WorkspaceTest, FormatChoiceRegeneratesOnlyT58InTheTextView) {
  Workspace ws(PathsFor("home"));
  ws.StartUp();
  ws.Document().SetDocumentPath("/tmp/prog.t59");
  EXPECT_EQ(ws.ChooseFormat(FormatMark::kStructured, "LBL A", true), std::nullopt);
  EXPECT_EQ(ws.Format(), FormatMark::kStructured);

  ws.Document().SetDocumentPath("/tmp/prog.t58");
  EXPECT_EQ(ws.ChooseFormat(FormatMark::kStandard, "LBL A", /*text_view_shown=*/false),
            std::nullopt);
  const auto text = ws.ChooseFormat(FormatMark::kStructured, "LBL A", true);
  ASSERT_TRUE(text.has_value());
  ws.EnterProgramMode(*text, false);
  EXPECT_EQ(ws.Model().prog.Line(0), "000 76 LBL");
}

TEST_F(WorkspaceTest, RpnKeyboardShowsNoTypePopupAndClearsTheMark) {
  Workspace ws(PathsFor("home"));
  ws.StartUp();
  ws.New(KeyboardMode::kRpn);
  ws.Document().SetDocumentPath("x.rpn");
  ws.Document().SetMarkedTypeItem(2);
  EXPECT_EQ(ws.TypePopupItem(), std::nullopt);
  EXPECT_EQ(ws.Document().MarkedTypeItem(), -1);
  EXPECT_EQ(ws.Model().mnemonics.Entry(32), "X/Y");
}

// The find position has one owner: the RPN substitution of an opened .rpn
// leaves it at 0, any other Open keeps it.
TEST_F(WorkspaceTest, OpeningAnRpnTextResetsTheFindPosition) {
  const WorkspacePaths paths = PathsFor("home");
  const std::string t59 = (paths.program_directory / "prog.t59").string();
  const std::string rpn = (paths.program_directory / "prog.rpn").string();
  test::WriteBytes(t59, "LBL A STO 01 STO 02\r\n");
  test::WriteBytes(rpn, "LBL A STO 01 STO 02\r\n");
  Workspace ws(paths);
  ws.StartUp();
  const std::string text = "LBL A STO 01 STO 02\r\n";
  ws.Search().Find(text, "sto");
  ws.Search().FindNext(text);
  ASSERT_EQ(ws.Search().SearchPosition(), 14);

  ASSERT_EQ(ws.Open(DialogAnswer{false, t59, 4}).outcome, Outcome::kDone);
  EXPECT_EQ(ws.Search().SearchPosition(), 14);
  ASSERT_EQ(ws.Open(DialogAnswer{false, rpn, 1}).outcome, Outcome::kDone);
  EXPECT_TRUE(ws.Document().IsRpn());
  EXPECT_EQ(ws.Search().SearchPosition(), 0);
}

// The language dialog's answer: a code is stored even without a pack, the
// close box keeps the setting; the pack is read again either way.
TEST_F(WorkspaceTest, LanguageChoiceStoresTheCodeAndReloadsThePack) {
  const WorkspacePaths paths = PathsFor("home");
  test::WriteBytes(paths.program_directory / "korvaneEN.lan", "&File\r\n");
  test::WriteBytes(paths.program_directory / "korvaneFR.lan", "&Fichier\r\n");
  Workspace ws(paths);
  ws.StartUp();
  EXPECT_EQ(ws.Phrase(0), "&Fichier");

  EXPECT_TRUE(ws.ChooseLanguage("EN"));
  EXPECT_EQ(ws.Settings().language, "EN");
  EXPECT_EQ(ws.Phrase(0), "&File");
  EXPECT_TRUE(ws.ChooseLanguage(std::nullopt));
  EXPECT_EQ(ws.Settings().language, "EN");
  EXPECT_EQ(ws.Phrase(0), "&File");

  EXPECT_FALSE(ws.ChooseLanguage("XX"));
  EXPECT_EQ(ws.Settings().language, "XX");
  EXPECT_FALSE(ws.PackLoaded());
  EXPECT_EQ(ws.Phrase(0), "");
}

TEST_F(WorkspaceTest, SettingsWrittenAtShutdownFollowTheDocument) {
  const WorkspacePaths paths = PathsFor("home");
  test::WriteBytes(paths.program_directory / "prog.lst", "000 76 LBL\r\n001 11 A\r\n");
  Workspace ws(paths);
  ws.StartUp();
  const std::string path = (paths.program_directory / "prog.lst").string();
  const CommandResult opened = ws.Open(DialogAnswer{false, path, 3});
  ASSERT_EQ(opened.outcome, Outcome::kDone);
  ASSERT_TRUE(ws.SaveSettings().ok);
  const std::string ini = test::ReadBytes(paths.program_directory / "Korvane.ini");
  EXPECT_NE(ini.find("Pattern=*.lst\r\n"), std::string::npos);
  EXPECT_NE(ini.find("Repertoire=" + paths.program_directory.string() + "/\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace korvane
