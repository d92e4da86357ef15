#include "cli/cli.h"

namespace korvane::cli {

void AddFileCommands(std::vector<Command>& /*commands*/) {}

}  // namespace korvane::cli
