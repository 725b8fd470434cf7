#pragma once
// A product of the products table: what it costs (coins, or the store's
// price text) and the pack of coins and items one unit grants.
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace hexpop {

// One entry of a pack: an item id ("coin" for coins) and the amount one unit grants.
struct PackEntry {
  std::string id;
  int32_t amount = 0;
  bool operator==(const PackEntry&) const = default;
};
// In table order, which is the order the grant shows them.
using Pack = std::vector<PackEntry>;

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

namespace engine {
// A pack entry crosses the value type as the list [id, amount].
template <>
struct ValueTraits<hexpop::PackEntry> {
  static Value To(const hexpop::PackEntry& e) { return Value::NewList({Value(e.id), Value(e.amount)}); }
  static hexpop::PackEntry From(const Value& v) {
    if (!v.Is(ValueKind::List) || v.AsList()->size() != 2) return {};
    const List& pair = *v.AsList();
    return {FromValue<std::string>(pair[0]), FromValue<int32_t>(pair[1])};
  }
};
}  // namespace engine
