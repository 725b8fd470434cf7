#pragma once
// Buying a booster the player has none of, from its button: the purchase
// panel for the product of the booster's id (the products table names one
// per in-game booster); `onBought` runs once the product has been granted,
// never when the purchase is given up.
//
// This is the one place the boosters reach the purchase panel (PanelBuy,
// on the "Panels" layer).
#include <functional>
#include <string>

namespace hexpop {

void BuyBooster(const std::string& productId, std::function<void()> onBought);

}  // namespace hexpop
