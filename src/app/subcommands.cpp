#include "app/subcommand.h"

#include <vector>

#include "app/csv_command.h"
#include "app/eval_command.h"
#include "app/events_command.h"
#include "app/levels_command.h"
#include "app/replay_command.h"
#include "app/sim_command.h"

namespace hexpop {

// Each subcommand's header declares its entry; add a row here to list a new one.
std::span<const Subcommand> Subcommands() {
  static const std::vector<Subcommand> table = {
      {"eval", kEvalSummary, kEvalUsage, RunEval},
      {"csv", kCsvSummary, kCsvUsage, RunCsv},
      {"levels", kLevelsSummary, kLevelsUsage, RunLevels},
      {"sim", kSimSummary, kSimUsage, RunSim},
      {"replay", kReplaySummary, kReplayUsage, RunReplay},
      {"events", kEventsSummary, kEventsUsage, RunEvents},
  };
  return table;
}

}  // namespace hexpop
