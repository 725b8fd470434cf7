#pragma once
// `hexpop csv`: the designers' check of a table. Splits a CSV file exactly as
// the game does and prints each row on one line as a JSON array of its cells.
#include <span>
#include <string_view>

namespace hexpop {

inline constexpr std::string_view kCsvSummary = "print the rows of a CSV table as the game splits them";
inline constexpr std::string_view kCsvUsage =
    "usage: hexpop csv [--sep C] FILE\n"
    "  --sep C  the cell separator, one character (default ','; 'tab' or '\\t' for a tab)\n"
    "Prints one line per row: a JSON array of the row's cells as split, quotes and\n"
    "escapes left as they are in the file.\n";

// Exit codes: 0 success, 1 the file cannot be read, 2 bad usage.
int RunCsv(std::span<char* const> args);

}  // namespace hexpop
