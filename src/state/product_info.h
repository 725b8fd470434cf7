#pragma once
// A product of the products table: what it costs (coins, or the store's
// price text) and the pack of coins and items one unit grants.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/tasks/task.h"
#include "state/ordered_dict.h"

namespace hexpop {

class Item;
using ItemList = std::vector<std::shared_ptr<Item>>;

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
  // What one unit grants as a list of Item, for the shop's cards; made once
  // (the same list every read, so a view bound to it is not rebuilt).
  engine::Value contents() const;

  // Granting (monetization/product_getting.cpp).
  // Grants `quantity` units and shows them: the purchased panel when
  // `showPurchased`, else the fly-in reward display; then "OnAdd" + id.
  engine::Task<> Getting(int32_t quantity, bool showPurchased);
  // The grant alone: coins and item counts for `quantity` units, and `total`.
  // Whole or nothing: the pack is checked first (known items, a quantity of
  // at least 1, no count beyond the int range), and a grant that cannot be
  // made whole changes nothing and gives nullopt (logged). The changes are
  // saved in one transaction (with the caller's, inside a SaveBatch).
  std::optional<ItemList> Grant(int32_t quantity);
  // Shows granted items as Getting does, then sends "OnAdd" + id.
  engine::Task<> ShowGranted(ItemList items, bool showPurchased);

 private:
  mutable ItemList contentItems_;
  mutable engine::Value contents_;
};

void ReflectProductInfo(engine::Registry& r);

}  // namespace hexpop
