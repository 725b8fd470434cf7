/*
 * Gathers the reflection of the shop and purchased panels into one registration call.
 */
#include "monetization/monetization_types.h"

#include "monetization/panel_purchased.h"
#include "monetization/panel_shop.h"

namespace hexpop {

void RegisterMonetizationTypes(engine::Registry& r) {
  ReflectPanelShop(r);
  ReflectPanelPurchased(r);
}

}  // namespace hexpop
