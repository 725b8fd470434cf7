// ProductInfo's granting step: what one bought, earned or recovered product
// adds to the player's coins and items, and how it is shown.
#include <limits>

#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "monetization/panel_purchased.h"
#include "shell/ui_get_items.h"
#include "shell/firebase_manager.h"
#include "shell/utils.h"
#include "state/item.h"
#include "state/product_info.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

std::nullopt_t Refuse(const std::string& id, const std::string& why) {
  engine::Log::Error("ProductInfo.Getting(" + id + "): " + why + "; nothing is granted");
  return std::nullopt;
}

// The stored coin count follows at once instead of at the view model's next
// poll, so it is saved in the same transaction as the rest of the grant.
void StoreCoinsNow() {
  if (Kestrav::ViewModel* global = Kestrav::ViewModel::global()) global->Set("coin", engine::Value(States::coin));
}

}  // namespace

std::optional<ItemList> ProductInfo::Grant(int32_t quantity) {
  if (quantity < 1) return Refuse(id, "the quantity " + std::to_string(quantity) + " is not a positive number");
  ItemList items;
  int64_t coins = States::coin;
  for (const auto& [itemId, amount] : pack) {
    const int64_t count = int64_t(quantity) * amount;
    if (amount < 0 || count > kMaxCount) return Refuse(id, "the count of '" + itemId + "' is out of range");
    if (itemId == "coin") {
      coins += count;
      if (coins > kMaxCount) return Refuse(id, "the coins would exceed " + std::to_string(kMaxCount));
    } else {
      std::shared_ptr<ItemInfo> info = States::items.Find(itemId);
      if (!info) return Refuse(id, "the items table has no '" + itemId + "'");
      if (info->boost() + count > kMaxCount) return Refuse(id, "the count of '" + itemId + "' would overflow");
    }
    items.push_back(std::make_shared<Item>(itemId, int32_t(count)));
  }
  if (int64_t(total()) + quantity > kMaxCount) return Refuse(id, "the units bought would overflow");

  engine::KeyValueStore::SaveBatch batch(engine::Store());
  for (const auto& item : items) {
    if (item->id == "coin") {
      Utils::AddCoins(item->count);
    } else {
      std::shared_ptr<ItemInfo> info = States::items.Find(item->id);
      info->SetBoost(info->boost() + item->count);
    }
  }
  StoreCoinsNow();
  SetTotal(total() + quantity);
  return items;
}

engine::Task<> ProductInfo::ShowGranted(ItemList items, bool showPurchased) {
  std::string productId = id;  // the record may be replaced while the panels run
  if (showPurchased) {
    engine::Ref<PanelPurchased> panel = co_await UIManager::OpenUI<PanelPurchased>(std::string(UIManager::kPanels));
    if (panel) panel->ShowItems(items);
  } else {
    co_await UIGetItems::Show(items);
  }
  FirebaseManager::OnCustomEvent("OnAdd" + productId);
}

engine::Task<> ProductInfo::Getting(int32_t quantity, bool showPurchased) {
  std::optional<ItemList> items = Grant(quantity);
  if (!items) co_return;
  co_await ShowGranted(std::move(*items), showPurchased);
}

}  // namespace hexpop
