#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/editor_settings.h"
#include "config/emulator_config.h"
#include "config/user_store.h"
#include "core/mnemonic_table.h"
#include "core/translator.h"

namespace korvane::cli {

// Exit statuses.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;  // the work itself failed (a refused conversion)
inline constexpr int kUsage = 2;   // bad command line, missing or unreadable input

// The worse of two statuses: a bad command line outweighs failed work.
inline int WorseStatus(int a, int b) { return a > b ? a : b; }

// What the commands of one run share, each read once: the configuration
// store of the program's directory, its conventions and Korvane.ini. A
// command over many files reads them once for all.
class CommandSession {
 public:
  explicit CommandSession(std::string program_directory);
  CommandSession(const CommandSession&) = delete;
  CommandSession& operator=(const CommandSession&) = delete;

  const std::string& ProgramDirectory() const { return program_directory_; }
  ConfigStore& Store() { return config_; }
  // The table as the editor builds it when a document is started or opened:
  // the defaults, then the conventions of the program's directory (or of the
  // per-user store), then in "RPN" keyboard mode the RPN forms. Loaded the
  // first time each keyboard mode is asked for.
  const MnemonicTable& Conventions(std::string_view keyboard_mode);
  // Korvane.ini of the program's directory (or of the user's folder).
  const EditorSettings& Settings();

 private:
  std::string program_directory_;
  UserStore user_store_;
  EmulatorConfig config_;
  std::optional<MnemonicTable> aos_, rpn_;
  std::optional<EditorSettings> settings_;
};

// The arguments of one command after option parsing.
struct Invocation {
  std::vector<std::string> positional;
  std::map<std::string, std::string, std::less<>> options;  // "--layout" -> "plain"
  std::ostream& out;
  std::ostream& err;
  // Made on first use, for the whole run.
  mutable std::shared_ptr<CommandSession> session;

  std::optional<std::string_view> Option(std::string_view name) const;
  bool Flag(std::string_view name) const { return options.contains(name); }
  CommandSession& Session() const;
};

struct Command {
  std::string_view name;
  std::string_view usage;    // "steps FILE": the arguments, shown by --help and on misuse
  std::string_view summary;  // one line of what it does, shown by --help
  int min_positional;
  int max_positional;                           // -1: no limit
  std::vector<std::string_view> value_options;  // take a value: "--layout"
  std::vector<std::string_view> flag_options;   // take none: "--rpn"
  int (*run)(const Invocation&);
};

// Options every command accepts, with a value.
inline constexpr std::string_view kCommonValueOptions[] = {"--home", "--start-lst"};

// Runs the tool: args excludes the program name. Options may stand anywhere
// on the line, before the command too. Output is UTF-8 with LF line ends;
// errors are one line each on `err`.
int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// Each group of commands adds its own to the list.
void AddProgramCommands(std::vector<Command>& commands);  // steps, text
void AddConfigCommands(std::vector<Command>& commands);   // mnemonics
void AddFileCommands(std::vector<Command>& commands);     // convert
void AddEditorCommands(std::vector<Command>& commands);   // xref, relabel, edit
void AddCheckCommands(std::vector<Command>& commands);    // check
void AddPrintCommands(std::vector<Command>& commands);    // print

// Prints "korvane-cli: " and the message as one line; returns kUsage.
int UsageError(std::ostream& err, std::string_view message);

// A text of the view (Windows-1252, CR LF) as terminal output (UTF-8, LF).
void PrintViewText(std::ostream& out, std::string_view text);

// The program's directory of a command: --home DIR, else the variable
// KORVANE_HOME, else the folder of the executable (for an installed copy,
// the user's configuration folder). Its Lexmap.ini and dalvex.ini are the
// command's conventions and emulator settings.
std::string ProgramDirectory(const Invocation& inv);

// Puts the run's conventions for the keyboard mode into the table (see
// CommandSession::Conventions). Every command that reads or writes
// mnemonics calls this first.
void LoadCommandConventions(const Invocation& inv, MnemonicTable& table,
                            std::string_view keyboard_mode = "AOS");

// How the listing reader numbers lines: --start-lst when given, else the
// emulator's "StartLst" setting where LocateEmulatorConfig finds it.
ListingStartMode CommandStartMode(const Invocation& inv);

}  // namespace korvane::cli
