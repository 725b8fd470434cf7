/*
 * Logs the product asked for, then hands its id and the callback on to the purchase panel.
 */
#include "rules/booster_purchase.h"

#include "engine/core/log.h"
#include "shell/panel_buy.h"

namespace hexpop {

void BuyBooster(const std::string& productId, std::function<void()> onBought) {
  engine::Log::Info("Boosters: the purchase panel opens for \"" + productId + "\"");
  PanelBuy::BuyItem(productId, std::move(onBought));
}

}  // namespace hexpop
