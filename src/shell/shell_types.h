#pragma once
// The reflection table of the shell: Utils, the scene controllers, the
// panels and the small components scenes and templates name.
#include "engine/core/reflection.h"

namespace hexpop {

void RegisterShellTypes(engine::Registry& r);

}  // namespace hexpop
