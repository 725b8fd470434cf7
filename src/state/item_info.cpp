/*
 * Keeps an item's owned count in the key/value store and its charge in the object itself, and
 * registers both as writable properties. The count is not cached, so each read goes back to the
 * store. Both setters flag "boostItems" as dirty last, once the new value is in place.
 */
#include "state/item_info.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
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

// A count the store holds as something else than a whole number, or below
// zero, was not written by the game: it reads as none (logged once an item).
int32_t ItemInfo::boost() const {
  const std::string key = CountKey(id);
  const engine::KeyValueStore& store = engine::Store();
  if (!store.Has(key)) return 0;
  constexpr int32_t kNotAnInt = std::numeric_limits<int32_t>::min();
  const int32_t count = store.GetInt(key, kNotAnInt);
  // An entry that is not an integer comes back as the int32 minimum, itself negative, so this one
  // test passes 0 and above and sends both kinds of bad entry on to the log.
  if (count >= 0) return count;
  if (!badCountLogged_) {
    badCountLogged_ = true;
    engine::Log::Error("ItemInfo: the stored count \"" + key + "\" is " +
                       (count == kNotAnInt ? std::string("not a whole number") : std::to_string(count)) +
                       "; it reads as 0");
  }
  return 0;
}

void ItemInfo::SetBoost(int32_t count) {
  engine::Store().SetInt(CountKey(id), count);
  // A write re-arms the log, so a bad count found after it is reported once more.
  badCountLogged_ = false;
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
