#pragma once
// A subcommand of the hexpop program: `hexpop NAME args...`.
#include <span>
#include <string_view>

namespace hexpop {

struct Subcommand {
  std::string_view name;
  std::string_view summary;  // one line for `hexpop --help`
  std::string_view usage;    // printed by `hexpop NAME --help` and on bad arguments
  // args excludes the program and the subcommand name. Returns the exit code:
  // 0 success, 1 bad input data, 2 bad usage.
  int (*run)(std::span<char* const> args);
};

// Every subcommand, in the order `--help` lists them (subcommands.cpp).
std::span<const Subcommand> Subcommands();

}  // namespace hexpop
