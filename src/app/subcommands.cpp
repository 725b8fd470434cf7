#include "app/subcommand.h"

#include <vector>

namespace hexpop {

// Each subcommand's header declares its entry; add a row here to list a new one.
std::span<const Subcommand> Subcommands() {
  static const std::vector<Subcommand> table = {
  };
  return table;
}

}  // namespace hexpop
