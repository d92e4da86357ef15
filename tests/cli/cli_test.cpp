#include "cli/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_fixture.h"

namespace korvane::cli {
namespace {

namespace fs = std::filesystem;

class CliTest : public korvane::test::CliFixture {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path p = home_.path() / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
};

TEST_F(CliTest, StepsPrintsTheProgramLines) {
  const std::string file = Write("prog.t59", "LBL A\r\nSTO 01\rRTN\n");
  EXPECT_EQ(RunCli({"steps", file}), kOk);
  EXPECT_EQ(out_.str(), "000 76 LBL\n001 11 A\n002 42 STO\n003 01 01\n004 92 RTN\n005 00 00\n");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(CliTest, TextRegeneratesInTheChosenLayout) {
  const std::string file = Write("prog.t59", "// start\nLBL A RTN");
  EXPECT_EQ(RunCli({"text", file, "--layout", "listing"}), kOk);
  EXPECT_EQ(out_.str(), "000 76 LBL // START\n001 11 A\n002 92 RTN\n");
  // Without --layout a .t59 is regenerated plain, comments left out.
  EXPECT_EQ(RunCli({"text", file}), kOk);
  EXPECT_EQ(out_.str(), " LBL A RTN\n");
}

TEST_F(CliTest, ListingStartMode) {
  const std::string file = Write("prog.lst", "002 76 LBL\n003 11 A\n");
  EXPECT_EQ(RunCli({"steps", file, "--start-lst", "append"}), kOk);
  EXPECT_EQ(out_.str(), "000 00 0  \n001 00 0  \n002 76 LBL\n003 11 A  \n004 00 00\n");
  EXPECT_EQ(RunCli({"steps", file}), kOk);
  EXPECT_EQ(out_.str(), "000 76 LBL\n001 11 A  \n002 00 00\n");
}

TEST_F(CliTest, OutputIsUtf8) {
  const std::string file = Write("prog.t59", "X\xB2 \x80");
  EXPECT_EQ(RunCli({"steps", file}), kOk);
  EXPECT_EQ(out_.str(), "000 33 X\xC2\xB2\n001 00 \xE2\x82\xAC\n002 00 00\n");
}

TEST_F(CliTest, BadCommandLinesAndFilesExitWithTwo) {
  const std::string file = Write("prog.t59", "RTN");
  const std::vector<std::vector<std::string>> cases = {
      {"frobnicate"},
      {"steps"},
      {"steps", file, file},
      {"steps", (home_.path() / "missing.t59").string()},
      {"steps", home_.path().string()},
      {"text", file, "--layout", "fancy"},
      {"text", file, "--layout"},
      {"steps", file, "--bogus"},
      {"steps", file, "--start-lst", "sideways"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(RunCli(args), kUsage) << args[0];
    const std::string err = err_.str();
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_EQ(out_.str(), "");
  }
}

TEST_F(CliTest, HelpListsEveryCommand) {
  EXPECT_EQ(RunCli({"--help"}), kOk);
  for (const char* name : {"steps", "text"}) {
    EXPECT_NE(out_.str().find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace korvane::cli
