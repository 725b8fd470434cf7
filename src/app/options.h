#pragma once
// The hexpop program's command line:
//   hexpop [OPTIONS]                     plays
//   hexpop [OPTIONS] SUBCOMMAND ARGS...  runs a subcommand (subcommands.cpp)
// Options come before the subcommand; everything after its name is its own.
// An option's value follows it ("--seed 7") or is joined by '=' ("--seed=7").
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "app/subcommand.h"

namespace hexpop {

struct Options {
  bool help = false;
  bool version = false;
  std::string dataDir;                 // empty: the XDG data directory
  bool headless = false;               // no window; offscreen rendering
  std::optional<uint64_t> seed;        // the shared random generator's seed
  int64_t frames = -1;                 // run this many frames, then quit; -1: until quit
  double fixedDt = 0;                  // > 0: a simulated clock of this step
  std::optional<std::pair<int, int>> window;  // width, height
  std::string script;                  // a driver script to run
  std::string scene;                   // the first scene instead of the default
  std::optional<int> level;            // a level to start in
  std::string levels;                  // a level file instead of the shipped one
  bool debugConsole = false;           // the developer's console and debug keys
  bool showRedraws = false;            // tint the areas each frame redraws
  std::string statsFile;               // frame counters for scripts/perf.sh
  std::string ads;                     // the simulated ad mediation's settings file
  std::string store;                   // the simulated store's settings file
  std::string remoteConfig;            // the remote configuration file (default: DIR/remote_config.json)
  bool colourBlind = false;            // a shape mark on each ordinary colour
  // The subcommand and its arguments, when one is named.
  const Subcommand* subcommand = nullptr;
  std::span<char* const> subcommandArgs;
};

struct ParsedOptions {
  Options options;
  std::string error;  // non-empty: the command line is wrong (exit code 2)
};

// `args` excludes the program name.
ParsedOptions ParseOptions(std::span<char* const> args, std::span<const Subcommand> subcommands);

// The text of `hexpop --help`: every option, then every subcommand.
std::string UsageText(std::span<const Subcommand> subcommands);

}  // namespace hexpop
