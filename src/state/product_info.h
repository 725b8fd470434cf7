#pragma once
// A product of the products table: what it costs (coins, or the store's
// price text) and the pack of coins and items one unit grants.
#include <string>

#include "engine/core/reflection.h"
#include "state/ordered_dict.h"

namespace hexpop {

// What one unit grants: item id ("coin" for coins) -> amount, in table order,
// which is the order the grant shows them.
using Pack = OrderedDict<int32_t>;

// The "pack" cell: entries "id=amount" separated by "|" ("coin=100|bomb=2").
// Throws for a malformed entry, a bad amount or a repeated id.
Pack ParsePack(const std::string& cell);

class ProductInfo : public engine::Object {
 public:
  ENGINE_REFLECTED(ProductInfo)

  // Columns of the products table.
  std::string id;      // also the store's product id
  std::string sprite;  // icon sprite name
  int32_t price = 0;   // in coins
  int32_t count = 0;   // shown on the product; nothing else reads it
  std::string cash;    // price text of a store purchase
  bool onetime = false;
  Pack pack;           // read by the named converter "pack"

  // Units obtained so far, stored under "sku_count_" + id (0 when absent).
  int32_t total() const;
  void SetTotal(int32_t units);
  // False once a one-time product has been obtained.
  bool enable() const { return !onetime || total() <= 0; }
  // Localized "product." + id + ".title" / ".desc" / ".tag", null when missing.
  engine::Value title() const;
  engine::Value desc() const;
  engine::Value tag() const;
};

void ReflectProductInfo(engine::Registry& r);

}  // namespace hexpop
