#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/paths.h"

namespace korvane {

// The phrases the editor uses: lines 0 to 51 of a pack. Those past 49 are
// the editor's own additions, at the end so that older packs keep their
// numbers.
inline constexpr int kPhraseCount = 52;
inline constexpr int kPhraseUndo = 50;  // "Annuler" of the "Edition" menu
inline constexpr int kPhraseRedo = 51;  // "Rétablir"

// The phrases of the user interface, numbered from 0 in file order.
class LanguagePack {
 public:
  // The phrase, or an empty text for an index outside the list.
  std::string_view Phrase(int index) const;

  const std::vector<std::string>& phrases() const { return phrases_; }
  std::size_t size() const { return phrases_.size(); }
  bool empty() const { return phrases_.empty(); }

  void Clear() { phrases_.clear(); }
  void Append(std::string phrase) { phrases_.push_back(std::move(phrase)); }

 private:
  std::vector<std::string> phrases_;
};

// The lines of a pack file: each line whole, blanks included, without its
// line end (CR LF; a lone LF or CR is taken as one too). Empty lines are
// phrases; a final line end does not start another one.
std::vector<std::string> PackLines(std::string_view bytes);

// "korvane", the code and ".lan" in the program's directory: the first of its
// pack folders that holds it. Nothing for a code that would name a file
// elsewhere (a path separator, a drive colon, a control character) or for an
// empty code. When the exact name is not in a folder, a file whose name
// differs only in case is taken, as a case-blind file system would. When no
// folder holds the pack, the path it would have in the first folder.
std::optional<std::filesystem::path> LanguagePackPath(const ProgramFolders& program_directory,
                                                      std::string_view language);

struct PackLoadResult {
  bool ok = false;
  std::string message;
};

// Fills the pack with the phrases of the language's file. When the file
// cannot be read the pack is left empty: messages then show empty texts and
// the windows keep their designed captions.
PackLoadResult LoadLanguagePack(LanguagePack& pack, const ProgramFolders& program_directory,
                                std::string_view language);

// One line of the language's pack file read afresh (the conventions dialog
// reads its title this way); nothing when the file or the line is missing.
std::optional<std::string> ReadPackLine(const ProgramFolders& program_directory,
                                        std::string_view language, int line);

// The codes of the packs in the program's directory (all its pack folders):
// the two characters that follow "korvane" in each "korvane*.lan" file name,
// sorted, each once.
std::vector<std::string> AvailableLanguageCodes(const ProgramFolders& program_directory);

// The code counts as French, in either case: the designed button pictures stay.
bool IsFrenchLanguage(std::string_view language);

// The caption of the language dialog from its phrase (17, the menu item's):
// without the blanks around it and without a final "...".
std::string LanguageDialogCaption(std::string_view phrase);

}  // namespace korvane
