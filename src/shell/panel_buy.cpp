/*
 * Offers one product for coins or for a watched video. Open waits for the panel, puts the offer in
 * it and marks the bound fields dirty; the confirm button then runs Confirm, which takes the
 * payment, closes the panel, grants, shows the reward and calls back. Both are coroutines, so the
 * state of the panel can change while they wait.
 */
#include "shell/panel_buy.h"

#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/tasks.h"
#include "shell/utils.h"
#include "state/localization.h"
#include "state/product_info.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

void PanelBuy::BuyItem(std::string productId, std::function<void()> buyCallback) {
  Open(std::move(productId), std::move(buyCallback), false);
}

void PanelBuy::BuyItemAd(std::string productId, std::function<void()> buyCallback) {
  Open(std::move(productId), std::move(buyCallback), true);
}

engine::Task<> PanelBuy::Open(std::string productId, std::function<void()> buyCallback, bool ad) {
  engine::Ref<PanelBuy> panel = co_await UIManager::OpenUI<PanelBuy>(std::string(UIManager::kPanels));
  if (!panel) co_return;
  panel->SetItem(productId, std::move(buyCallback));
  // Set after SetItem, which puts isAd back to false when it accepts a product.
  if (ad) panel->isAd = true;
  // The panel shows the offer from its next frame, not at its scope's next poll.
  if (auto* scope = panel->GetComponent<Kestrav::ViewModel>()) {
    scope->SetDirty("item");
    scope->SetDirty("isAd");
  }
}

void PanelBuy::SetItem(const std::string& productId, std::function<void()> buyCallback) {
  std::shared_ptr<ProductInfo> product = States::products.Find(productId);
  if (!product) {
    engine::Log::Error("PanelBuy: no product '" + productId + "'; the panel keeps what it showed");
    return;
  }
  item = std::move(product);
  buySuccess = std::move(buyCallback);
  isAd = false;
}

engine::Task<> PanelBuy::Confirm() {
  if (confirming_ || !item) co_return;  // one confirm at a time; nothing on offer
  // A price of zero passes and goes on as a normal purchase. The check comes before the split, so
  // it holds for video offers too.
  if (item->price < 0) {
    engine::Log::Error("PanelBuy: the price of '" + item->id + "' is negative; it is not sold");
    co_return;
  }
  // Stays set while the video plays, so a second press ends at the first test instead of starting
  // another payment.
  confirming_ = true;
  co_await engine::BindTo(this);
  engine::Ref<PanelBuy> self(this);
  // Product and callback are copied before the video, so a SetItem during the wait does not change
  // what this confirm grants.
  std::shared_ptr<ProductInfo> product = item;
  std::function<void()> done = buySuccess;
  if (isAd) {
    bool earned = co_await Utils::ShowRewardedVideo("PanelBuyItem" + product->id);
    // The panel may be gone after the video; this test has to come before confirming_ is touched.
    if (!self) co_return;
    confirming_ = false;
    if (!earned) co_return;
  } else if (!Utils::TrySpendCoins(product->price)) {
    UIManager::ShowTips(Localization::Find("tips.not_enough_coins"), kTipSeconds);
    confirming_ = false;
    co_return;
  }
  confirming_ = false;
  UIManager::CloseUI(this);
  std::optional<ItemList> items;
  {
    // The coins paid and the product granted are saved together.
    engine::KeyValueStore::SaveBatch oneSave(engine::Store());
    // With a price of 50, the 50 coins were taken above; when Grant returns nothing they are added
    // back before the save. A video offer has no coins to return.
    items = product->Grant(1);
    if (!items && !isAd) Utils::AddCoins(product->price);  // nothing granted: nothing paid
    engine::Store().Save();
  }
  if (!items) co_return;
  co_await product->ShowGranted(std::move(*items), false);
  // The callback may be empty, and calling an empty std::function throws.
  if (done) done();
}

void ReflectPanelBuy(engine::Registry& r) {
  r.Class<PanelBuy>("PanelBuy", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("item", &PanelBuy::item)
      .Field("isAd", &PanelBuy::isAd)
      .Method("OnBtnConfirm", &PanelBuy::OnBtnConfirm);
}

}  // namespace hexpop
