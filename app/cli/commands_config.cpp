#include "cli/cli.h"

namespace korvane::cli {

void AddConfigCommands(std::vector<Command>& /*commands*/) {}

}  // namespace korvane::cli
