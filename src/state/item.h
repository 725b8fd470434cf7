#pragma once
// An amount of one item, as reward lists and granted packs show it.
#include <memory>
#include <string>

#include "engine/core/reflection.h"

namespace hexpop {

class ItemInfo;

class Item : public engine::Object {
 public:
  ENGINE_REFLECTED(Item)
  Item() = default;
  Item(std::string id_, int32_t count_) : id(std::move(id_)), count(count_) {}

  std::string id;
  int32_t count = 0;

  // The item record of that id in States::items; null (and logged) when the
  // items table has no such id.
  std::shared_ptr<ItemInfo> info() const;
};

void ReflectItem(engine::Registry& r);

}  // namespace hexpop
