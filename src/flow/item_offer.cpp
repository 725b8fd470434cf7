/*
 * Sells one product for coins or for a watched video. Both ways look the product up, take the
 * payment, grant the pack and only then run the callback, so the callback can rely on the new
 * counts.
 */
#include "flow/item_offer.h"

#include "engine/core/log.h"
#include "engine/tasks/task.h"
#include "shell/utils.h"
#include "state/localization.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

// Coins go to the purse and items to their owned counts; moves are not kept
// (the caller adds them to the level).
void GrantPack(ProductInfo& product) {
  for (const auto& [id, amount] : product.pack) {
    if (id == "coin")
      Utils::AddCoins(amount);
    else if (std::shared_ptr<ItemInfo> item = States::items.Find(id); item && item->type != "moves")
      item->SetBoost(item->boost() + amount);
  }
  // Counts purchases of the product, one for each grant whatever the pack holds.
  product.SetTotal(product.total() + 1);
}

std::shared_ptr<ProductInfo> FindProduct(const std::string& id) {
  std::shared_ptr<ProductInfo> product = States::products.Find(id);
  if (!product) engine::Log::Error("Offer: no product \"" + id + "\" in the products table; nothing is offered");
  return product;
}

// The product and callback are taken by value, so the coroutine keeps them alive while the video
// plays.
engine::Task<> BuyWithVideo(std::shared_ptr<ProductInfo> product, std::function<void()> granted) {
  if (!co_await Utils::ShowRewardedVideo("PanelBuyItem" + product->id)) co_return;
  GrantPack(*product);
  if (granted) granted();
}

}  // namespace

void OfferForCoins(std::string productId, std::function<void()> granted) {
  std::shared_ptr<ProductInfo> product = FindProduct(productId);
  if (!product) return;
  // The spend is both check and payment, so it must come before the grant; a refusal leaves the
  // purse and items untouched.
  if (!Utils::TrySpendCoins(product->price)) {
    UIManager::ShowTips(Localization::Find("tips.not_enough_coins"), 1.5f);
    return;
  }
  GrantPack(*product);
  if (granted) granted();
}

void OfferForVideo(std::string productId, std::function<void()> granted) {
  if (std::shared_ptr<ProductInfo> product = FindProduct(productId)) BuyWithVideo(std::move(product), std::move(granted));
}

}  // namespace hexpop
