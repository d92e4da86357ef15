#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace korvane::test {

// The text of a PDF file as pdftotext reads it back, columns kept, a form
// feed after every page. pdftotext (poppler-utils) is one of the build's
// packages: its absence fails the test instead of skipping it.
inline std::string PdfText(const std::string& pdf) {
  const std::string text_file = pdf + ".txt";
  const int status = RunProgram({"pdftotext", "-layout", pdf, text_file});
  EXPECT_EQ(status, 0) << "pdftotext " << pdf << " (is poppler-utils installed?)";
  return ReadBytes(text_file);
}

// The pages of pdftotext's text, each as its lines.
inline std::vector<std::vector<std::string>> PdfPages(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      pages.back().push_back(line);
      line.clear();
    } else if (c == '\f') {
      if (!line.empty()) pages.back().push_back(line);
      line.clear();
      pages.emplace_back();
    } else {
      line += c;
    }
  }
  if (!line.empty()) pages.back().push_back(line);
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

}  // namespace korvane::test
