#pragma once
// The app shell's registration tables, in declaration order.
#include "engine/core/reflection.h"

namespace hexpop {

void RegisterShellTypes(engine::Registry& r);

}  // namespace hexpop
