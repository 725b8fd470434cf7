#include "rules/booster_purchase.h"

#include "engine/core/log.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

// Until the purchase panel carries its own offer logic, the panel is opened
// by name and the purchase is not completed here.
void BuyBooster(const std::string& productId, std::function<void()> onBought) {
  (void)onBought;
  engine::Log::Info("Boosters: the purchase panel opens for \"" + productId + "\"");
  UIManager::OpenUI("PanelBuy", "Panels");
}

}  // namespace hexpop
