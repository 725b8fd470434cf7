/*
 * Supplies what the "sim" row of Subcommands() is made of: the summary line, the usage text and
 * the entry function.
 */
#pragma once
// `hexpop sim`: the bot plays levels headless on the simulated clock and the
// designer reads how hard each one is.
#include <span>
#include <string_view>

namespace hexpop {

inline constexpr std::string_view kSimSummary = "let the bot play levels headless and print how hard each is";
// One literal joined from adjacent pieces, so each printed line needs its own \n. The defaults it
// names are only text here: a change to how RunSim reads an option has to be repeated in this
// string.
inline constexpr std::string_view kSimUsage =
    "usage: hexpop sim [--levels FILE] [--from N --to M] [--runs R] [--bot greedy|casual]\n"
    "                  [--seed S] [--jobs J] [--csv OUT] [--runs-csv OUT] [--record FILE]\n"
    "  Plays levels N … M (default: every level of the file) R times each (default 1)\n"
    "  with the bot (default greedy) and prints per level: the win rate, the mean moves\n"
    "  used, the mean score, the share of runs reaching 1, 2 and 3 stars, and the shots\n"
    "  per second of game time.\n"
    "  --levels FILE  a level file instead of the shipped one\n"
    "  --bot          greedy: the best shot one ahead; casual: greedy with a player's noise\n"
    "  --seed S       every run's game and bot seeds come from S, the level and the run (default 1)\n"
    "  --jobs J       J processes play the levels side by side (default 1)\n"
    "  --csv OUT      also write the figures to OUT as CSV\n"
    "  --runs-csv OUT write every run to OUT as CSV: level, run, outcome, score, moves, stars,\n"
    "                 shots, seconds\n"
    "  --record FILE  write every run as a replay to FILE (see `hexpop replay`)\n"
    "A progress bar is drawn on a terminal. Exit 1 when a level file cannot be read or\n"
    "the game logged an error during the runs; 2 on bad usage.\n";

// args begins after the subcommand's name, so `hexpop sim --runs 5` arrives as two elements. The
// result is the exit code; 1 also covers an error the game logged, so a run that played its levels
// can still fail.
int RunSim(std::span<char* const> args);

}  // namespace hexpop
