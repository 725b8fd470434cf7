#pragma once
// The reflection tables of the shop's panels.
#include "engine/core/reflection.h"

namespace hexpop {

void RegisterMonetizationTypes(engine::Registry& r);

}  // namespace hexpop
