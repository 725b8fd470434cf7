/*
 * Turns a row of States::products into a store entry, or nullopt for an unknown id.
 */
#include "app/store_catalogue.h"

#include "state/states.h"

namespace hexpop {

std::optional<services::StoreProduct> ShippedStoreProduct(const std::string& id) {
  std::shared_ptr<ProductInfo> product = States::products.Find(id);
  if (!product) return std::nullopt;
  engine::Value title = product->title();
  // title() may give something other than a string; the id then serves as the name.
  return services::StoreProduct{id, title.Is(engine::ValueKind::String) ? title.AsString() : id, product->cash,
                                product->sprite};
}

}  // namespace hexpop
