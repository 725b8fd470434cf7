#pragma once
// Registers the state layer's reflected types, in declaration order.
#include "engine/core/reflection.h"

namespace hexpop {
void RegisterStateTypes(engine::Registry& r);
}
