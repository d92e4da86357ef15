#include "core/text_util.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace korvane {
namespace {

TEST(ToUpper1252, CapitalsOfWindows1252) {
  EXPECT_EQ(ToUpper1252("lbl a\xE9\xE0\xF7\xFF\x9C\xB5"), "LBL A\xC9\xC0\xF7\x9F\x8C\xB5");
}

TEST(Windows1252, EveryByteSurvivesUtf8AndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(all)), all);
  EXPECT_EQ(Utf8FromWindows1252("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
  // No Windows-1252 character, or no UTF-8 at all: a question mark each.
  EXPECT_EQ(Windows1252FromUtf8("\xE2\x86\x92 \xC3"), "? ?");
  EXPECT_EQ(Windows1252FromUtf8("\xF0\x9F\x98\x80x"), "?x");
}

TEST(LineEnds, EveryKindEndsALine) {
  EXPECT_EQ(ToCrLf("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(CrLfToLf("a\r\nb\rc"), "a\nb\rc");
  std::vector<std::pair<std::string, bool>> lines;
  ForEachLine("a\r\n\nb\rc", [&](std::string_view line, bool ended) {
    lines.emplace_back(std::string(line), ended);
    return true;
  });
  const std::vector<std::pair<std::string, bool>> expected = {
      {"a", true}, {"", true}, {"b", true}, {"c", false}};
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace korvane
