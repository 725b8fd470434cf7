#pragma once
// The boosters chosen before a level, on the play panel and the failed
// panel: the aim line (free, on by default) and the switch booster (a third
// launcher ball, one owned "switch" item per level it is on for).
#include "binding/view_model.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "state/item_info.h"

namespace hexpop {

class PreLevelBoosters {
 public:
  // What both panels show when they open: aim on, switch off.
  static void Reset(std::shared_ptr<ItemInfo>& itemSwitch);
  static void ToggleAim();
  // With none owned the switch is offered for coins and comes on once bought
  // (the panel's "itemSwitch" view refreshes); otherwise it toggles.
  static void ToggleSwitch(engine::Component& panel);
  // Starting the level: a switch that is on spends one owned item.
  static void SpendSwitchIfOn();
};

}  // namespace hexpop
