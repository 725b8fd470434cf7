/*
 * Runs the shop panel, from its product lists to the grant of what was bought. Awake builds the
 * lists from the product table, and OnEnable drops unavailable packs and plays the entrance. Buy
 * takes a product through the store, the purchase journal and the grant, and GettingProduct
 * applies a grant to the saved state before showing it. Both purchase steps look the product up
 * again by id, so neither relies on the lists on screen.
 */
#include "monetization/panel_shop.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/store/key_value_store.h"
#include "engine/core/crash_point.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "monetization/ad_manager.h"
#include "monetization/purchase_google_pay.h"
#include "monetization/purchase_journal.h"
#include "monetization/store_purchase.h"
#include "shell/sound_base.h"
#include "shell/utils.h"
#include "state/localization.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

using engine::Ease;

// The top bar's offset while hidden, 150 units above its resting place at {0, 0}.
constexpr engine::Vec2 kTopHidden{0, 150};

// Picks products by id prefix, in the table's own order.
engine::Value ProductsStartingWith(std::string_view prefix) {
  engine::List list;
  for (const auto& [id, product] : States::products)
    if (id.starts_with(prefix)) list.push_back(engine::ToValue(product));
  return engine::Value::NewList(std::move(list));
}

// The bar is passed as the tween's target, the same object AnimateIn gives to KillTweens.
engine::Tween MoveTop(engine::RectTransform* top, engine::Vec2 to, float seconds) {
  return engine::To<engine::Vec2>(top, [top] { return top->anchoredPosition(); },
                                  [top](engine::Vec2 p) { top->SetAnchoredPosition(p); }, to, seconds);
}

// Null when the scroll view or its content is absent, in which case both animations skip the
// cells.
engine::GameObject* ContentOf(engine::ScrollRect* scroll) {
  return scroll && scroll->content ? scroll->content->gameObject() : nullptr;
}

}  // namespace

void PanelShop::Open() { UIManager::OpenUI(std::string(engine::TypeOf<PanelShop>()->name), std::string(UIManager::kPanels)); }

void PanelShop::Awake() {
  packs = ProductsStartingWith("package_");
  coins = ProductsStartingWith("coins_");
  if (engine::GameObject* o = gameObject()->Find("ShopPanel/Top")) top = o->GetComponent<engine::RectTransform>();
  if (engine::GameObject* o = gameObject()->Find("ShopPanel/Scroll View")) scroll = o->GetComponent<engine::ScrollRect>();
}

void PanelShop::OnEnable() {
  KeepAvailablePacks();
  AnimateIn();
}

// Filters the current list, so a pack dropped here does not return when the panel is enabled
// again; only Awake rebuilds the list. The coin list is not filtered.
void PanelShop::KeepAvailablePacks() {
  if (!packs.Is(engine::ValueKind::List)) return;
  engine::List kept;
  for (const engine::Value& v : *packs.AsList())
    if (auto* product = v.AsObjectOf<ProductInfo>(); product && product->enable()) kept.push_back(v);
  // Items are only ever left out, so equal sizes mean nothing changed and the list value is left
  // as it is.
  if (kept.size() != packs.AsList()->size()) packs = engine::Value::NewList(std::move(kept));
}

void PanelShop::AnimateIn() {
  if (top) {
    // A hide animation still running would pull the bar back up against the new tween.
    engine::KillTweens(top.get());
    top->SetAnchoredPosition(kTopHidden);
    MoveTop(top.get(), {0, 0}, 0.5f).SetEase(Ease::OutBack);
  }
  if (engine::GameObject* content = ContentOf(scroll.get()))
    for (size_t i = 0; i < content->childCount(); ++i) {
      engine::GameObject* child = content->child(i);
      engine::KillTweens(child);
      child->transform().SetLocalScale({0, 0, 1});
      // The cells pop in one after another: cell 0 starts after 0.1 s, cell 3 after 0.4 s and is
      // done at 0.7 s.
      engine::DoScale(child, 1, 0.3f).SetEase(Ease::OutBack, 1.1f).SetDelay(0.1f + 0.1f * float(i));
    }
}

void PanelShop::OnHide() {
  if (top) MoveTop(top.get(), kTopHidden, 0.2f).SetEase(Ease::InQuad);
  if (engine::GameObject* content = ContentOf(scroll.get()))
    for (size_t i = 0; i < content->childCount(); ++i)
      engine::DoScale(content->child(i), 0, 0.2f).SetEase(Ease::InQuad);
}

// Not bound to the panel: once the store has answered, the grant goes on
// even if the panel has gone.
engine::Task<> PanelShop::Buy(std::string productId) {
  std::shared_ptr<ProductInfo> product = States::products.Find(productId);
  if (!product) {
    engine::Log::Error("PanelShop.OnBtnBuy: no product '" + productId + "'");
    co_return;
  }
  // A one-time product already bought ends quietly here, before the loading overlay opens and
  // needs closing.
  if (product->onetime && product->total() >= 1) co_return;
  // Turns false once the panel is destroyed; after a wait the panel is reached only through this.
  engine::Ref<PanelShop> self(this);
  // Lives in the coroutine until it ends, so interstitials are refused as busy through the store
  // dialog and the grant.
  InterstitialHold noInterstitial;
  Utils::ShowLoading(1, 60);
  std::string failure;
  try {
    Corvane::Pay::Purchase purchase = co_await Corvane::Pay::PurchaseGooglePay::instance().Purchase(productId, -1);
    // The payment is still outstanding: the player is told so, nothing is granted here and the
    // panel stays open.
    if (purchase.purchaseState == 2) {
      engine::Log::Info("PanelShop: the purchase of " + productId + " waits for its payment");
      UIManager::ShowMessage(Localization::Find("shop.pending"), Localization::Find("panel.shop.title"));
    } else if (std::optional<PurchaseJournal::Entry> entry = StorePurchase::Accept(purchase, productId)) {
      co_await StorePurchase::ConsumeAndGrant(*entry, true);
      if (self) UIManager::CloseUI(self.get());
    }
  } catch (const Corvane::Pay::PurchaseError& e) {
    // An empty message means failing silently: it is neither logged nor shown.
    failure = e.what();
    if (!failure.empty()) engine::Log::Error("PanelShop: the purchase of " + productId + " failed: " + failure);
  } catch (const Corvane::Pay::JsonReadError& e) {
    // Leaves failure empty, so this is logged without a message to the player.
    engine::Log::Error("PanelShop: the store's answer for " + productId + " cannot be read (" + e.what() +
                       "); nothing is granted");
  }
  Utils::CloseLoading();
  if (!failure.empty()) UIManager::ShowMessage(failure, Localization::Get("error").value_or("Error"));
}

// Applies a paid product: items, journal and no-ads flag first, then the display. An unknown
// product returns before anything changes, so its journal entry stays open.
void PanelShop::GettingProduct(const std::string& productId, int quantity, const std::string& token,
                               bool showPurchased) {
  std::shared_ptr<ProductInfo> product = States::products.Find(productId);
  if (!product) {
    engine::Log::Error("PanelShop.GettingProduct: no product '" + productId + "'; nothing is granted");
    return;
  }
  if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->coins);
  std::optional<ItemList> items;
  {
    // The grant, the journal completion and the no-ads flag share this batch, so they belong to
    // one save; splitting them could leave items granted with the entry still open.
    engine::KeyValueStore::SaveBatch oneSave(engine::Store());
    items = product->Grant(quantity);
    if (!items) return;  // a journal entry stays, to be granted once the grant can be made
    // An empty token means there is no journal entry to close.
    if (!token.empty()) PurchaseJournal::Complete(token);
    // Set for every granted product, coins included.
    Utils::SetNoAds(true);
    engine::CrashPoint("purchase.granted");
    engine::Store().Save();
  }
  // The flag stops later banners, but one already on screen has to be taken down here.
  AdManager::HideBanner();
  product->ShowGranted(std::move(*items), showPurchased);
}

// Panels and callers reach these members by their strings, so a renamed member must keep its
// string or have the users of it changed too.
void ReflectPanelShop(engine::Registry& r) {
  r.Class<PanelShop>("PanelShop", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("packs", &PanelShop::packs)
      .Field("coins", &PanelShop::coins)
      .Field("top", &PanelShop::top)
      .Field("scroll", &PanelShop::scroll)
      .StaticMethod("Open", &PanelShop::Open)
      .Method("OnBtnBuy", &PanelShop::OnBtnBuy, {"productId"})
      .Method("OnHide", &PanelShop::OnHide);
}

}  // namespace hexpop
