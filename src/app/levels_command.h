#pragma once
// `hexpop levels`: the level designers' tools for the level file — unpack it
// to the text form, pack the text form back, show one level with its board.
#include <span>
#include <string_view>

namespace hexpop {

inline constexpr std::string_view kLevelsSummary = "unpack, pack or show the level file (Data/levels)";
inline constexpr std::string_view kLevelsUsage =
    "usage: hexpop levels unpack FILE\n"
    "       hexpop levels pack TEXTFILE OUTFILE\n"
    "       hexpop levels show FILE N\n"
    "  unpack  prints the text form of every level of the level file FILE:\n"
    "          \"[\", one {\"moves\", \"stars\", \"pool\", \"data\"} entry per level, \"]\"\n"
    "  pack    reads that text form from TEXTFILE and writes the level file OUTFILE\n"
    "  show    prints level N of FILE: moves, star thresholds, colours and the board,\n"
    "          one line per row (odd rows indented by one space), one token per cell:\n"
    "    kinds   . empty  R red  Y yellow  G green  B blue  V violet  T turquoise\n"
    "            X random  P random from the pool  A gray  S stone  H black hole\n"
    "            D dandelion  M slime bomb  O bomb ball  I paint ball  E dye ball\n"
    "    marks   /C half colour C   +N radius N   r radar   nN number ball, counter N\n"
    "            k rocket  x next  l lock  l2 double lock  w water  i ice  c cobweb\n"
    "            s shield  s2 double shield  f fly  o open mouth  o2 closed mouth\n"
    "    $HEX    any other cell value, as stored\n"
    "The shipped level file is <build>/generated/assets/Data/levels.bytes.\n"
    "Bad data prints one error line on stderr (exit 1); bad usage exits 2.\n";

// Exit codes as for every subcommand: 0 success, 1 bad input, 2 bad usage.
int RunLevels(std::span<char* const> args);

}  // namespace hexpop
