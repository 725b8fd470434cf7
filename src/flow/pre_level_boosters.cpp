/*
 * Keeps the pre-level choices in States, where they outlast the panel that made them. Toggling the
 * switch costs no owned item; one is taken only when a level starts.
 */
#include "flow/pre_level_boosters.h"

#include "engine/scene/game_object.h"
#include "shell/panel_buy.h"
#include "state/states.h"

namespace hexpop {

namespace {

std::shared_ptr<ItemInfo> SwitchItem() { return States::items.Find("switch"); }

bool OwnsSwitch() {
  std::shared_ptr<ItemInfo> item = SwitchItem();
  return item && item->boost() > 0;
}

}  // namespace

void PreLevelBoosters::Reset(std::shared_ptr<ItemInfo>& itemSwitch) {
  itemSwitch = SwitchItem();
  States::boostAim = true;
  States::boostSwitch = false;
}

void PreLevelBoosters::ToggleAim() { States::boostAim = !States::boostAim; }

void PreLevelBoosters::ToggleSwitch(engine::Component& panel) {
  if (OwnsSwitch()) {
    States::boostSwitch = !States::boostSwitch;
    return;
  }
  // The panel may be gone when the purchase completes, so its object is checked before the
  // refresh. The switch comes on either way.
  engine::Ref<engine::GameObject> owner(panel.gameObject());
  PanelBuy::BuyItem("switch", [owner] {
    if (owner)
      if (auto* scope = owner->GetComponent<Kestrav::ViewModel>()) scope->SetDirty("itemSwitch");
    States::boostSwitch = true;
  });
}

void PreLevelBoosters::SpendSwitchIfOn() {
  if (!States::boostSwitch) return;
  // The count is checked again, so it cannot drop below zero. The flag itself stays on.
  if (std::shared_ptr<ItemInfo> item = SwitchItem(); item && item->boost() > 0) item->SetBoost(item->boost() - 1);
}

}  // namespace hexpop
