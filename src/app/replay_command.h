#pragma once
// `hexpop replay FILE`: plays a recorded game again from its seed and inputs
// and checks that it ends as recorded.
#include <span>
#include <string_view>

namespace hexpop {

inline constexpr std::string_view kReplaySummary = "play a recorded game again and check that it ends the same";
inline constexpr std::string_view kReplayUsage =
    "usage: hexpop replay [--levels FILE] [--window [WxH]] REPLAY\n"
    "  Plays every game of the replay file REPLAY (written by `hexpop sim --record`)\n"
    "  from its seed and inputs, headless, and prints for each: the level, then the\n"
    "  outcome, score, moves and stars reached and whether they equal the recorded ones.\n"
    "  --levels FILE  the level file the games were recorded on (default: the shipped one);\n"
    "                 a file whose digest differs from the recorded one is refused\n"
    "  --window       plays them in a window (default 540x960) at the game's speed\n"
    "Exit 0 when every game ends as recorded, 1 when one differs or the files cannot be\n"
    "used, 2 on bad usage.\n";

int RunReplay(std::span<char* const> args);

}  // namespace hexpop
