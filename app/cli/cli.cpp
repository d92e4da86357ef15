#include "cli/cli.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "config/emulator_config.h"
#include "config/paths.h"
#include "config/user_store.h"
#include "core/conventions.h"
#include "core/mnemonic_table.h"
#include "core/text_util.h"

namespace korvane::cli {

std::optional<std::string_view> Invocation::Option(std::string_view name) const {
  const auto it = options.find(name);
  if (it == options.end()) return std::nullopt;
  return std::string_view(it->second);
}

int UsageError(std::ostream& err, std::string_view message) {
  err << "korvane-cli: " << message << '\n';
  return kUsage;
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(st.st_mode)) {
    error = path + ": is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) {
    error = path + ": read error";
    return std::nullopt;
  }
  return std::move(bytes).str();
}

void PrintViewText(std::ostream& out, std::string_view text) {
  out << Utf8FromWindows1252(CrLfToLf(text));
}

std::string ProgramDirectory(const Invocation& inv) {
  return ResolveProgramFolders(inv.Option("--home")).own.string();
}

void LoadCommandConventions(const Invocation& inv, MnemonicTable& table,
                            std::string_view keyboard_mode) {
  UserStore user_store;
  EmulatorConfig config(ProgramDirectory(inv), DefaultWindowsDirectory(), user_store);
  LoadConventions(config, table, keyboard_mode);
}

ListingStartMode CommandStartMode(const Invocation& inv) {
  if (const auto mode = inv.Option("--start-lst")) {
    return *mode == "append" ? ListingStartMode::kAppend : ListingStartMode::kOverlay;
  }
  UserStore user_store;
  const EmulatorConfig config(ProgramDirectory(inv), DefaultWindowsDirectory(), user_store);
  return ReadListingStartMode(config);
}

namespace {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  AddProgramCommands(commands);
  AddFileCommands(commands);
  AddEditorCommands(commands);
  AddCheckCommands(commands);
  AddPrintCommands(commands);
  AddConfigCommands(commands);
  return commands;
}

void PrintHelp(std::ostream& out, const std::vector<Command>& commands) {
  out << "korvane-cli: the Korvane editor's commands without a window\n"
         "\n"
         "usage: korvane-cli COMMAND [ARGUMENTS] [OPTIONS]\n"
         "\n"
         "commands:\n";
  for (const Command& c : commands) out << "  " << c.usage << "\n      " << c.summary << '\n';
  out << "\n"
         "options of every command:\n"
         "  --home DIR                  the program's directory (conventions, emulator\n"
         "                              settings); default $KORVANE_HOME, else the\n"
         "                              executable's folder (installed: ~/.config/Korvane)\n"
         "  --start-lst overlay|append  how listings are numbered (default: the emulator's\n"
         "                              StartLst setting, else overlay)\n"
         "  --help                      this text\n"
         "\n"
         "The manual page korvane-cli(1) says more.\n";
}

bool Contains(const auto& list, std::string_view name) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

}  // namespace

int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const std::vector<Command> commands = AllCommands();
  if (args.empty()) {
    PrintHelp(err, commands);
    return kUsage;
  }
  if (std::find(args.begin(), args.end(), "--help") != args.end() || args[0] == "help") {
    PrintHelp(out, commands);
    return kOk;
  }
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command& c) { return c.name == args[0]; });
  if (command == commands.end()) return UsageError(err, "unknown command '" + args[0] + "'");

  Invocation inv{{}, {}, out, err};
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() > 2 && a.starts_with("--")) {
      if (Contains(command->value_options, a) || Contains(kCommonValueOptions, a)) {
        if (i + 1 >= args.size()) return UsageError(err, "option " + a + " needs a value");
        inv.options[a] = args[++i];
      } else if (Contains(command->flag_options, a)) {
        inv.options[a] = "";
      } else {
        return UsageError(err, "unknown option " + a + " for " + std::string(command->name));
      }
    } else {
      inv.positional.push_back(a);
    }
  }
  const int count = static_cast<int>(inv.positional.size());
  if (count < command->min_positional ||
      (command->max_positional >= 0 && count > command->max_positional)) {
    return UsageError(err, "usage: korvane-cli " + std::string(command->usage));
  }
  if (const auto mode = inv.Option("--start-lst");
      mode && *mode != "overlay" && *mode != "append") {
    return UsageError(err, "--start-lst takes overlay or append");
  }
  // A program's directory named by the user must exist: a mistyped one
  // would silently give the default conventions. An installed copy's own
  // folder appears only once something is written there.
  if (const ProgramFolders folders = ResolveProgramFolders(inv.Option("--home"));
      !folders.installed && !std::filesystem::is_directory(folders.own)) {
    return UsageError(err, "program's directory '" + folders.own.string() + "' is not a folder");
  }
  return command->run(inv);
}

}  // namespace korvane::cli
