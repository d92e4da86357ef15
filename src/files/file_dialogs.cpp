#include "files/file_dialogs.h"

#include "core/text_util.h"
#include "core/translator.h"
#include "files/ti_image.h"

namespace korvane {

namespace {
bool French(std::string_view language_code) { return language_code == "FR"; }
}  // namespace

std::string OpenFilterList(std::string_view language_code) {
  const bool fr = French(language_code);
  std::string list =
      fr ? "Programmes (*.t58;*.lst;*.t59;*.ti;*.ti5p;*.soa;*.rpn)|*.t58;*.lst;*.t59;*.ti;*.ti5p;"
           "*.soa;*.rpn"
         : "Programs (*.t58;*.lst;*.t59;*.ti;*.ti5p;*.soa;*.rpn)|*.t58;*.lst;*.t59;*.ti;*.ti5p;"
           "*.soa;*.rpn";
  list += fr ? "|Programmes Dalvex (*.t58) |*.t58" : "|Dalvex Programs (*.t58) |*.t58";
  list += fr ? "|Listes (*.lst) |*.lst" : "|Lists (*.lst) |*.lst";
  list +=
      "|Instructions (*.t59) |*.t59"
      "|TI59 Emulator (*.ti) |*.ti"
      "|TI59 Pocket PC (*.ti) |*.ti"
      "|Android TI5x (*.ti5p) |*.ti5p"
      "|Programmi italiani (*.soa) |*.soa"
      "|TI58 RPN (*.rpn) |*.rpn"
      // After the nine of the program files: ti5x's library modules, whose
      // programs are opened one by one.
      "|Android TI5x library (*.ti5l) |*.ti5l";
  return list;
}

std::string SaveFilterList(std::string_view language_code, bool all_file_types) {
  const bool fr = French(language_code);
  std::string list = fr ? "Programmes Dalvex (*.t58) |*.t58" : "Dalvex Programs (*.t58) |*.t58";
  list += fr ? "|Listes (*.lst) |*.lst" : "|Lists (*.lst) |*.lst";
  list +=
      "|Instructions (*.t59) |*.t59"
      "|Android TI5x (*.ti5p) |*.ti5p"
      "|TI59 Emulator (*.ti) |*.ti"
      "|TI59 Pocket PC (*.ti) |*.ti";
  if (all_file_types) list += "|TI58 RPN (*.rpn) |*.rpn";
  return list;
}

FilterChoice OpenFilterChoice(std::string_view file_pattern, int ti_variant) {
  const std::string p = ToUpper1252(file_pattern);
  if (p == "*.T58") return {2, ".t58"};
  if (p == "*.LST") return {3, ".lst"};
  if (p == "*.T59") return {4, ".t59"};
  // The filter that names the variant: "TI59 Pocket PC" for the 800-byte header.
  if (p == "*.TI") return {ti_variant == kTiVariantPocketPc ? 6 : 5, ".TI"};
  if (p == "*.TI5P") return {7, ".TI5P"};
  if (p == "*.SOA") return {8, ".SOA"};
  if (p == "*.RPN") return {9, ".rpn"};
  if (p == "*.TI5L") return {10, ".ti5l"};
  return {1, ".t58"};
}

FilterChoice SaveFilterChoice(std::string_view file_pattern, int ti_variant, bool all_file_types) {
  const std::string p = ToUpper1252(file_pattern);
  if (p == "*.T58") return {1, ".t58"};
  if (p == "*.LST") return {2, ".lst"};
  if (p == "*.T59") return {3, ".t59"};
  if (p == "*.TI") return {ti_variant == kTiVariantPocketPc ? 6 : 5, ".ti"};
  if (p == "*.TI5P") return {4, ".ti5p"};
  if (p == "*.RPN" && all_file_types) return {7, ".rpn"};
  return {0, "t59"};
}

FileDialogSetup OpenDialogSetup(const DocumentState& state, std::string_view language_code) {
  FileDialogSetup setup;
  setup.filters = OpenFilterList(language_code);
  const FilterChoice choice = OpenFilterChoice(state.FilePattern(), state.TiVariant());
  setup.filter_index = choice.index;
  setup.default_extension = choice.extension;
  setup.initial_directory = state.LastDirectory();
  return setup;
}

std::optional<FileDialogSetup> SaveDialogSetup(const DocumentState& state,
                                               std::string_view language_code,
                                               bool all_file_types) {
  if (!IsWritableDocumentType(state.DocumentType())) return std::nullopt;
  FileDialogSetup setup;
  setup.filters = SaveFilterList(language_code, all_file_types);
  const FilterChoice choice =
      SaveFilterChoice(state.FilePattern(), state.TiVariant(), all_file_types);
  setup.filter_index = choice.index;
  setup.default_extension = choice.extension;
  setup.initial_directory = state.LastDirectory();
  setup.file_name = state.DocumentName();
  return setup;
}

int OpenFilterForPath(std::string_view path) {
  const std::string type = DocumentTypeOf(path);
  if (type == "T58") return 2;
  if (type == "LST") return 3;
  if (type == "T59") return 4;
  if (type == ".TI") return 5;
  if (type == "I5P") return 7;
  if (type == "SOA") return 8;
  if (type == "RPN") return 9;
  if (type == "I5L") return 10;
  return 1;
}

int SaveFilterForPath(std::string_view path, int ti_variant) {
  const std::string type = DocumentTypeOf(path);
  if (type == "T58") return 1;
  if (type == "LST") return 2;
  if (type == "T59") return 3;
  if (type == "I5P") return 4;
  if (type == ".TI") return ti_variant == kTiVariantPocketPc ? 6 : 5;
  if (type == "RPN") return 7;
  return 0;
}

}  // namespace korvane
