#include "state/item_info.h"

#include <algorithm>

#include "engine/store/key_value_store.h"
#include "state/localization.h"
#include "state/states.h"

namespace hexpop {

namespace {
std::string CountKey(const std::string& id) { return "item_" + id + "_count"; }
engine::Value OrNull(const std::optional<std::string>& text) { return text ? engine::Value(*text) : engine::Value(); }
}  // namespace

void ItemInfo::SetFill(float value) {
  _fill = std::min(value, 1.f);
  States::SetGlobalDirty("boostItems");
}

int32_t ItemInfo::boost() const { return engine::Store().GetInt(CountKey(id), 0); }

void ItemInfo::SetBoost(int32_t count) {
  engine::Store().SetInt(CountKey(id), count);
  engine::Store().Save();
  States::SetGlobalDirty("boostItems");
}

engine::Value ItemInfo::title() const { return OrNull(Localization::Get("product." + id + ".title")); }

void ReflectItemInfo(engine::Registry& r) {
  r.Class<ItemInfo>("ItemInfo", engine::Assembly::Game)
      .Field("id", &ItemInfo::id)
      .Field("sprite", &ItemInfo::sprite)
      .Field("type", &ItemInfo::type)
      .Property("isBooster", &ItemInfo::isBooster)
      .Property("fill", &ItemInfo::fill, &ItemInfo::SetFill)
      .Property("boost", &ItemInfo::boost, &ItemInfo::SetBoost)
      .Property("title", &ItemInfo::title);
}

}  // namespace hexpop
