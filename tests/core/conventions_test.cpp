#include "core/conventions.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/recognition.h"
#include "core/text_util.h"
#include "core/translator.h"

namespace korvane {
namespace {

using namespace std::string_literals;

constexpr std::string_view kDir = "/prog/";

// A program directory and a per-user store held in memory. Ini files get a
// deliberately small reader and writer: enough for the conventions, with the
// case-insensitive names the real one has.
class FakeStore : public ConfigStore {
 public:
  std::map<std::string, std::string> files;  // name in the program's directory -> bytes
  std::set<std::string> unreadable;          // names whose reads fail
  bool read_only = false;                    // renames, removals and rewrites fail
  bool registry_refuses = false;
  bool dalvex_in_system_folder = false;
  std::map<std::pair<std::string, std::string>, std::string> registry;  // (group, key)
  int registry_writes = 0;

  std::string LocateEmulatorConfig() const override {
    if (files.contains("dalvex.ini")) return ProgramFilePath("dalvex.ini");
    if (dalvex_in_system_folder) return "dalvex.ini";
    return std::string(kRegisterTarget);
  }
  bool FileExists(const std::string& path) const override {
    const auto name = NameOf(path);
    return name && files.contains(*name) && !unreadable.contains(*name);
  }
  std::string ProgramFilePath(std::string_view name) const override {
    return std::string(kDir) + std::string(name);
  }
  std::string ReadConfigValue(std::string_view target, std::string_view section,
                              std::string_view key) const override {
    if (target == kRegisterTarget) {
      const auto it = registry.find({GroupOf(section), std::string(key)});
      return it == registry.end() ? "" : it->second;
    }
    const auto name = NameOf(target);
    if (!name || !FileExists(std::string(target))) return "";
    return IniGet(files.at(*name), section, key);
  }
  bool WriteConfigValue(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view target) override {
    if (target == kRegisterTarget) return WriteRegistryValue(section, key, value);
    const auto name = NameOf(target);
    if (!name || read_only) return false;
    files[*name] = IniSet(files[*name], section, key, value);
    return true;
  }
  bool WriteRegistryValue(std::string_view section, std::string_view key,
                          std::string_view value) override {
    if (registry_refuses) return false;
    ++registry_writes;
    registry[{GroupOf(section), std::string(key)}] = std::string(value);
    return true;
  }
  FileRead ReadProgramFile(std::string_view name) const override {
    const std::string n(name);
    if (!files.contains(n) || unreadable.contains(n)) return {};
    return {files.at(n), true};
  }
  bool ReplaceProgramFile(std::string_view name, std::string_view bytes) override {
    if (read_only) return false;
    files[std::string(name)] = std::string(bytes);
    return true;
  }
  bool RenameProgramFile(std::string_view from, std::string_view to) override {
    if (read_only || !files.contains(std::string(from))) return false;
    files[std::string(to)] = files[std::string(from)];
    files.erase(std::string(from));
    return true;
  }
  bool RemoveProgramFile(std::string_view name) override {
    return !read_only && files.erase(std::string(name)) > 0;
  }

  static std::string GroupOf(std::string_view section) {
    const bool language = section == "Verbs" || section == "Synonyms";
    return (language ? "Language/" : "Config/") + std::string(section);
  }

 private:
  static std::optional<std::string> NameOf(std::string_view path) {
    if (!path.starts_with(kDir)) return std::nullopt;
    return std::string(path.substr(kDir.size()));
  }
  static bool SameName(std::string_view a, std::string_view b) {
    return ToUpper1252(TrimBlanks(a)) == ToUpper1252(TrimBlanks(b));
  }
  static std::vector<std::string> Lines(std::string_view bytes) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < bytes.size();) {
      std::size_t lf = bytes.find('\n', pos);
      if (lf == std::string_view::npos) lf = bytes.size();
      std::string line(bytes.substr(pos, lf - pos));
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      pos = lf + 1;
    }
    return lines;
  }
  static std::string IniGet(std::string_view bytes, std::string_view section,
                            std::string_view key) {
    bool in_section = false;
    for (const std::string& line : Lines(bytes)) {
      if (line.starts_with('[')) {
        in_section = SameName(line.substr(1, line.find(']') - 1), section);
      } else if (const auto eq = line.find('='); in_section && eq != std::string::npos) {
        if (SameName(line.substr(0, eq), key)) return line.substr(eq + 1);
      }
    }
    return "";
  }
  static std::string IniSet(std::string_view bytes, std::string_view section, std::string_view key,
                            std::string_view value) {
    std::vector<std::string> lines = Lines(bytes);
    const std::string entry = std::string(key) + "=" + std::string(value);
    std::optional<std::size_t> section_end;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line.starts_with('[')) {
        if (section_end) break;
        if (SameName(line.substr(1, line.find(']') - 1), section)) section_end = i + 1;
      } else if (section_end) {
        const auto eq = line.find('=');
        if (eq != std::string::npos && SameName(line.substr(0, eq), key)) {
          lines[i] = entry;
          section_end.reset();
          return Join(lines);
        }
        section_end = i + 1;
      }
    }
    if (section_end) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*section_end), entry);
    } else {
      lines.push_back("[" + std::string(section) + "]");
      lines.push_back(entry);
    }
    return Join(lines);
  }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
  }
};

// The program's directory holds dalvex.ini: the conventions live in Lexmap.ini.
class ConventionsInFile : public ::testing::Test {
 protected:
  void SetUp() override { store.files["dalvex.ini"] = "[Parametres]\r\n"; }
  std::string Verb(int code) const {
    return store.ReadConfigValue(store.ProgramFilePath(kLexmapIni), "Verbs", VerbKeyName(code));
  }
  std::string Synonyms(int code) const {
    return store.ReadConfigValue(store.ProgramFilePath(kLexmapIni), "Synonyms", VerbKeyName(code));
  }
  FakeStore store;
  MnemonicTable table;
};

// No dalvex.ini anywhere: the conventions live in the per-user store.
class ConventionsInRegistry : public ::testing::Test {
 protected:
  std::string Stored(std::string_view section, int code) const {
    const auto it = store.registry.find({FakeStore::GroupOf(section), VerbKeyName(code)});
    return it == store.registry.end() ? "<missing>" : it->second;
  }
  FakeStore store;
  MnemonicTable table;
};

ConventionChoices NoChoices() { return {}; }

// The program's key codes, blank-separated.
std::string CodesOf(const ProgramModel& model) {
  std::string out;
  for (int i = 0; i < model.prog.StepCount(); ++i) {
    if (!out.empty()) out += ' ';
    out += model.steps.Code(i);
  }
  return out;
}

ConventionChoice& ChoiceFor(ConventionChoices& choices, int code) {
  for (std::size_t j = 0; j < kConventionCodes.size(); ++j) {
    if (kConventionCodes[j] == code) return choices[j];
  }
  ADD_FAILURE() << "not a convention code: " << code;
  return choices[0];
}

TEST(VerbKeyName, AtLeastTwoDigitsThenV) {
  const std::pair<int, const char*> cases[] = {{0, "00V"},  {5, "05V"},    {20, "20V"},
                                               {99, "99V"}, {100, "100V"}, {125, "125V"}};
  for (const auto& [index, name] : cases) EXPECT_EQ(VerbKeyName(index), name) << index;
}

TEST(ConventionsTargetTest, FollowsTheEmulatorsIniFile) {
  FakeStore store;
  EXPECT_EQ(ConventionsTarget(store), "Register");
  store.dalvex_in_system_folder = true;
  EXPECT_EQ(ConventionsTarget(store), "/prog/Lexmap.ini");
  store.dalvex_in_system_folder = false;
  store.files["dalvex.ini"] = "";
  EXPECT_EQ(ConventionsTarget(store), "/prog/Lexmap.ini");
}

TEST_F(ConventionsInFile, StoredVerbsReplaceTheDefaults) {
  store.files["Lexmap.ini"] =
      "[Verbs]\r\n32V=XYT\r\n20V=%\r\n67V=X=TXYZ\r\n45V=\r\n126V=ZZZ\r\n"
      "[Synonyms]\r\n32V=XYT,X/T,X%T\r\n";
  table.SetEntry(33, "???");  // undone by the load
  LoadConventions(store, table, "AOS");

  EXPECT_EQ(table.Entry(32), "XYT");
  EXPECT_EQ(table.Entry(20), "%  ");
  EXPECT_EQ(table.Entry(67), "X=T");  // first three characters
  EXPECT_EQ(table.Entry(45), "YX ");  // stored empty: default
  EXPECT_EQ(table.Entry(33), "X2 ");
  EXPECT_EQ(table.Entry(126), "RPN");  // no verb beyond 125
  // The verb in use is what the recogniser accepts.
  EXPECT_EQ(RecogniseToken("XYT", table), "32");
  EXPECT_EQ(RecogniseToken("X:T", table), "32");
}

TEST_F(ConventionsInFile, MissingFileLeavesTheDefaultsThenTheKeyboardForms) {
  table.SetEntry(32, "ABC");
  LoadConventions(store, table, "AOS");
  EXPECT_EQ(table.Entry(32), "X/T");
  EXPECT_EQ(table.Entry(24), "CE ");

  LoadConventions(store, table, "RPN");
  const std::pair<int, const char*> rpn[] = {{24, "CLX"}, {32, "X/Y"}, {53, "DWN"}, {54, "LTX"},
                                             {67, "X=Y"}, {77, "X>Y"}, {95, "[E]"}};
  for (const auto& [index, form] : rpn) EXPECT_EQ(table.Entry(index), form) << index;
  EXPECT_FALSE(store.files.contains("Lexmap.ini"));  // loading creates nothing
}

// A text written with the user's verbs reads back with them: a translation
// starts with the AOS forms, and those are the verbs, not the defaults.
TEST_F(ConventionsInFile, VerbsOfTheKeyboardFormsAreTheirAosForms) {
  store.files["Lexmap.ini"] = "[Verbs]\r\n77V=X>=\r\n32V=X:T\r\n";
  LoadConventions(store, table, "AOS");
  EXPECT_EQ(table.AosForm(77), "X>=");
  EXPECT_EQ(table.AosForm(24), "CE ");
  EXPECT_EQ(table.AosForm(33), "   ");  // no keyboard form

  ProgramModel model;
  model.mnemonics = table;
  TranslateText(model, "X>= X:T RPN X>Y ALG X>=", "T59");
  EXPECT_EQ(CodesOf(model), "77 32 2A 77 2B 77");
  EXPECT_EQ(model.steps.Mnemonic(0), "X>=");
  EXPECT_EQ(model.steps.Mnemonic(1), "X:T");
  EXPECT_EQ(model.steps.Mnemonic(3), "X>Y");
  EXPECT_EQ(model.steps.Mnemonic(5), "X>=");  // back after ALG

  // The RPN keyboard keeps its fixed forms, over the same AOS forms.
  LoadConventions(store, table, "RPN");
  EXPECT_EQ(table.Entry(77), "X>Y");
  EXPECT_EQ(table.AosForm(77), "X>=");
  // A verb chosen in the dialog becomes the AOS form too.
  LoadConventions(store, table, "AOS");
  ConventionChoices choices = NoChoices();
  ChoiceFor(choices, 67) = {"X=T", {}};
  ConvIni_Save(store, table, "AOS", choices);
  EXPECT_EQ(table.AosForm(67), "X=T");
}

TEST_F(ConventionsInFile, RpnFormsWinOverStoredVerbs) {
  store.files["Lexmap.ini"] = "[Verbs]\r\n32V=X:T\r\n67V=X=T\r\n33V=X^2\r\n";
  LoadConventions(store, table, "RPN");
  EXPECT_EQ(table.Entry(32), "X/Y");
  EXPECT_EQ(table.Entry(67), "X=Y");
  EXPECT_EQ(table.Entry(33), "X^2");
}

TEST_F(ConventionsInFile, OldSectionNameIsRewrittenAndLoadedInTheSameRun) {
  store.files["Lexmap.ini"] = "[Language]\r\n32V=X:T\r\n[Synonyms]\r\n32V=X:T,X/T\r\n";
  store.files["Lexmap.sav"] = "earlier import\r\n";
  LoadConventions(store, table, "AOS");
  EXPECT_EQ(store.files["Lexmap.ini"], "[Verbs]\r\n32V=X:T\r\n[Synonyms]\r\n32V=X:T,X/T\r\n");
  EXPECT_EQ(table.Entry(32), "X:T");
  EXPECT_EQ(store.files["Lexmap.sav"], "earlier import\r\n");
}

TEST_F(ConventionsInFile, OnlyLinesExactlyLanguageAreRenamed) {
  const std::string cases[] = {
      "[Verbs]\r\n32V=X:T\r\n",
      " [Language]\r\n32V=X:T\r\n",
      "[Language] \r\n32V=X:T\r\n",
      "[LANGUAGE]\n32V=X:T\n",
  };
  for (const std::string& content : cases) {
    store.files["Lexmap.ini"] = content;
    LoadConventions(store, table, "AOS");
    EXPECT_EQ(store.files["Lexmap.ini"], content);
  }
  // Line ends other than CR LF are kept as they were.
  store.files["Lexmap.ini"] = "; mine\n[Language]\n32V=X:T";
  LoadConventions(store, table, "AOS");
  EXPECT_EQ(store.files["Lexmap.ini"], "; mine\n[Verbs]\n32V=X:T");
}

TEST_F(ConventionsInFile, UnwritableFolderStillLoadsTheVerbsWhereTheyAre) {
  store.files["Lexmap.ini"] = "[Language]\r\n32V=X:T\r\n";
  store.read_only = true;
  LoadConventions(store, table, "AOS");
  EXPECT_EQ(store.files["Lexmap.ini"], "[Language]\r\n32V=X:T\r\n");
  EXPECT_EQ(table.Entry(32), "X/T");  // no "Verbs" section to read yet
}

TEST_F(ConventionsInFile, SaveStoresVerbsAndSynonyms) {
  ConventionChoices choices = NoChoices();
  ChoiceFor(choices, 32) = {"X:T", {"X/T", "X:T", "X%T"}};
  ChoiceFor(choices, 20) = {"%", {"PCT"}};
  ConvIni_Save(store, table, "AOS", choices);

  EXPECT_EQ(table.Entry(32), "X:T");
  EXPECT_EQ(table.Entry(20), "%  ");
  EXPECT_EQ(Verb(32), "X:T");
  EXPECT_EQ(Synonyms(32), "X:T,X:T,X%T");  // the chosen text stands for the first entry
  EXPECT_EQ(Verb(20), "%");                // trimmed
  EXPECT_EQ(Synonyms(20), "%");
  EXPECT_TRUE(store.registry.empty());

  // What was saved is what the next load brings back.
  MnemonicTable reloaded;
  LoadConventions(store, reloaded, "AOS");
  EXPECT_EQ(reloaded.Entry(32), "X:T");
  EXPECT_EQ(reloaded.Entry(20), "%  ");
}

TEST_F(ConventionsInFile, BlankChoiceKeepsTheStoredVerbAndSynonyms) {
  store.files["Lexmap.ini"] = "[Verbs]\r\n33V=X^2\r\n[Synonyms]\r\n33V=X^2,X2\r\n";
  LoadConventions(store, table, "AOS");
  ConventionChoices choices = NoChoices();
  ChoiceFor(choices, 33) = {"   ", {"X2"}};
  ChoiceFor(choices, 35) = {"X1", {}};
  ConvIni_Save(store, table, "AOS", choices);
  EXPECT_EQ(Verb(33), "X^2");
  EXPECT_EQ(Synonyms(33), "X^2,X2");
  EXPECT_EQ(table.Entry(33), "X^2");
  EXPECT_EQ(Verb(35), "X1");
  // Codes without a choice write nothing.
  EXPECT_EQ(Verb(45), "");
}

TEST_F(ConventionsInFile, RpnSaveSkipsTheFixedForms) {
  LoadConventions(store, table, "RPN");
  ConventionChoices choices = NoChoices();
  for (std::size_t j = 0; j < choices.size(); ++j) choices[j] = {"ZZ", {}};
  ChoiceFor(choices, 32).text = "X:T";
  ConvIni_Save(store, table, "RPN", choices);

  for (int code : {32, 67, 77}) {
    EXPECT_EQ(Verb(code), "") << code;
    EXPECT_EQ(Synonyms(code), "") << code;
  }
  EXPECT_EQ(table.Entry(32), "X/Y");
  EXPECT_EQ(table.Entry(67), "X=Y");
  EXPECT_EQ(table.Entry(77), "X>Y");
  EXPECT_EQ(Verb(33), "ZZ");
  EXPECT_EQ(table.Entry(20), "ZZ ");
}

TEST_F(ConventionsInRegistry, OldFileIsImportedOnceThenReadFromTheStore) {
  store.files["Lexmap.ini"] =
      "[Verbs]\r\n32V=X:T\r\n95V=[E]\r\n20V=%\r\n[Synonyms]\r\n32V=X:T,X/T,X%T\r\n"
      "[Parametres]\r\nStartLst=Append\r\n";
  store.files["Lexmap.sav"] = "older copy\r\n";
  const std::string original = store.files["Lexmap.ini"];
  LoadConventions(store, table, "AOS");

  EXPECT_EQ(Stored("Verbs", 32), "X:T");
  EXPECT_EQ(Stored("Verbs", 95), "[E]");
  EXPECT_EQ(Stored("Verbs", 20), "%");  // "[E]" above did not start a section
  EXPECT_EQ(Stored("Synonyms", 32), "X:T,X/T,X%T");
  EXPECT_EQ((store.registry[{"Config/Parametres", "StartLst"}]), "Append");
  EXPECT_FALSE(store.files.contains("Lexmap.ini"));
  EXPECT_EQ(store.files["Lexmap.sav"], original);
  EXPECT_EQ(table.Entry(32), "X:T");
  EXPECT_EQ(table.Entry(20), "%  ");

  // Later changes in the store are not undone by the old file.
  store.registry[{"Language/Verbs", "32V"}] = "XT";
  const int writes = store.registry_writes;
  LoadConventions(store, table, "AOS");
  EXPECT_EQ(table.Entry(32), "XT ");
  EXPECT_EQ(store.registry_writes, writes);
}

TEST_F(ConventionsInRegistry, OldSectionNameIsImportedAsVerbs) {
  store.files["Lexmap.ini"] = "[Language]\r\n32V=X:T\r\n";
  LoadConventions(store, table, "AOS");
  EXPECT_EQ(Stored("Verbs", 32), "X:T");
  EXPECT_EQ(store.files["Lexmap.sav"], "[Verbs]\r\n32V=X:T\r\n");
  EXPECT_EQ(table.Entry(32), "X:T");
}

TEST_F(ConventionsInRegistry, ImportReadsNamesAndValuesAsTheIniReaderDoes) {
  store.files["Lexmap.ini"] =
      "; comment=yes\r\norphan=1\r\n [Verbs] \r\n 33V = X^2 \r\n=nameless\r\n"
      "34V=SQ\0junk\r\n[]\r\n35V=lost\r\n[Synonyms\r\n33V=X^2,X2\r\n"s;
  EXPECT_TRUE(ImportConventionsToRegistry(store));
  EXPECT_EQ(Stored("Verbs", 33), "X^2");
  EXPECT_EQ(Stored("Verbs", 34), "SQ");
  EXPECT_EQ(Stored("Synonyms", 33), "X^2,X2");
  EXPECT_EQ(store.registry.size(), 3u);
}

TEST_F(ConventionsInRegistry, UnreadableFileStaysForTheNextLoad) {
  store.files["Lexmap.ini"] = "[Verbs]\r\n32V=X:T\r\n";
  store.unreadable.insert("Lexmap.ini");
  EXPECT_FALSE(ImportConventionsToRegistry(store));
  EXPECT_TRUE(store.files.contains("Lexmap.ini"));
  EXPECT_TRUE(store.registry.empty());

  store.unreadable.clear();
  LoadConventions(store, table, "AOS");
  EXPECT_EQ(Stored("Verbs", 32), "X:T");
  EXPECT_FALSE(store.files.contains("Lexmap.ini"));
}

TEST_F(ConventionsInRegistry, FileThatCannotBeRenamedIsNotImportedOverAndOver) {
  store.files["Lexmap.ini"] = "[Verbs]\r\n32V=X:T\r\n";
  store.registry[{"Language/Verbs", "32V"}] = "XT";
  store.read_only = true;
  LoadConventions(store, table, "AOS");
  EXPECT_EQ(Stored("Verbs", 32), "XT");
  EXPECT_EQ(table.Entry(32), "XT ");
  EXPECT_TRUE(store.files.contains("Lexmap.ini"));
}

TEST_F(ConventionsInRegistry, RefusedStoreWritesPutTheFileBack) {
  store.files["Lexmap.ini"] = "[Verbs]\r\n32V=X:T\r\n";
  store.registry_refuses = true;
  EXPECT_FALSE(ImportConventionsToRegistry(store));
  EXPECT_EQ(store.files["Lexmap.ini"], "[Verbs]\r\n32V=X:T\r\n");
  EXPECT_FALSE(store.files.contains("Lexmap.sav"));
}

TEST_F(ConventionsInRegistry, SaveGoesToTheLanguageBranch) {
  ConventionChoices choices = NoChoices();
  ChoiceFor(choices, 78) = {"S+", {"STA", "S+", "SIG"}};
  ConvIni_Save(store, table, "AOS", choices);
  EXPECT_EQ(Stored("Verbs", 78), "S+");
  EXPECT_EQ(Stored("Synonyms", 78), "S+,S+,SIG");
  EXPECT_FALSE(store.files.contains("Lexmap.ini"));
  MnemonicTable reloaded;
  LoadConventions(store, reloaded, "AOS");
  EXPECT_EQ(reloaded.Entry(78), "S+ ");
}

TEST_F(ConventionsInRegistry, StoredValuesAreCutAtNulAndToThreeCharacters) {
  store.registry[{"Language/Verbs", "32V"}] = std::string("X\0T", 3);
  store.registry[{"Language/Verbs", "33V"}] = "SQUARE";
  store.registry[{"Language/Verbs", "35V"}] = std::string("\0X", 2);
  LoadConventions(store, table, "AOS");
  EXPECT_EQ(table.Entry(32), "X  ");
  EXPECT_EQ(table.Entry(33), "SQU");
  EXPECT_EQ(table.Entry(35), "1/X");
}

}  // namespace
}  // namespace korvane
