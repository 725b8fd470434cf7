#pragma once
// What the simulated store sells: the game's products table, each product
// named as the shop names it and priced with its price text.
#include <optional>
#include <string>

#include "services/desktop/simulated_store.h"

namespace hexpop {

std::optional<services::StoreProduct> ShippedStoreProduct(const std::string& id);

}  // namespace hexpop
