/*
 * Finds the booster row for the item in States::curBoost, if any.
 */
#include "state/booster_table.h"

#include "state/states.h"

namespace hexpop {

const BoosterRow* SelectedBooster() { return States::curBoost ? FindBooster(States::curBoost->id) : nullptr; }

}  // namespace hexpop
