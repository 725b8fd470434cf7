#pragma once
// An item of the items table: a booster or another thing the player owns in
// counts. The owned count lives in the key/value store; the charge (fill)
// lives for one level.
#include <string>

#include "engine/core/reflection.h"

namespace hexpop {

class ItemInfo : public engine::Object {
 public:
  ENGINE_REFLECTED(ItemInfo)

  // Columns of the items table.
  std::string id;
  std::string sprite;  // sprite name
  std::string type;    // "booster" marks a booster

  bool isBooster() const { return type == "booster"; }

  // Charge; a write is capped at 1 (no lower bound) and refreshes the booster views.
  float fill() const { return _fill; }
  void SetFill(float value);

  // Owned count, stored under "item_" + id + "_count" (0 when absent; a
  // negative or non-numeric entry reads as 0, logged). A write is saved at
  // once, since counts are bought, and refreshes the views.
  int32_t boost() const;
  void SetBoost(int32_t count);

  // The localized "product." + id + ".title", or null when there is none.
  engine::Value title() const;

 private:
  float _fill = 0;
  mutable bool badCountLogged_ = false;
};

void ReflectItemInfo(engine::Registry& r);

}  // namespace hexpop
