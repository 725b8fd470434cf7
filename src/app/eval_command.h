#pragma once
// `hexpop eval`: the designers' check of a markup expression. Parses and
// evaluates one expression with variables given as JSON, and prints the
// result's text (and, with --type, its kind).
#include <span>
#include <string_view>

namespace hexpop {

inline constexpr std::string_view kEvalSummary = "evaluate one binding expression with the given variables";
inline constexpr std::string_view kEvalUsage =
    "usage: hexpop eval [--var NAME=JSON]... [--type] SCRIPT\n"
    "  --var NAME=JSON  a variable: 5 is an int, 5.0 a float, \"x\" a string, true/false a bool,\n"
    "                   null, [..] a list, {..} a dictionary with string keys\n"
    "  --type           also print the kind of the result on a second line\n"
    "Prints the text of the result. A parse or evaluation error is printed on stderr (exit 1).\n";

// Exit codes as for every subcommand: 0 success, 1 bad input, 2 bad usage.
int RunEval(std::span<char* const> args);

}  // namespace hexpop
