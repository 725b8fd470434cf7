/*
 * Looks the item's record up by id in the items table on every call, keeping no pointer to it, and
 * registers the type for reflection.
 */
#include "state/item.h"

#include "engine/core/log.h"
#include "state/item_info.h"
#include "state/states.h"

namespace hexpop {

std::shared_ptr<ItemInfo> Item::info() const {
  auto record = States::items.Find(id);
  if (!record) engine::Log::Error("Item '" + id + "' is not in the items table");
  return record;
}

void ReflectItem(engine::Registry& r) {
  r.Class<Item>("Item", engine::Assembly::Game)
      .Field("id", &Item::id)
      .Field("count", &Item::count)
      .Property("info", &Item::info);
}

}  // namespace hexpop
