#include "cli/cli.h"

namespace korvane::cli {

void AddEditorCommands(std::vector<Command>& /*commands*/) {}

}  // namespace korvane::cli
