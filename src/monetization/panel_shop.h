#pragma once
// PanelShop: the shop. It lists the coin packs ("coins_" products) and the
// item packs ("package_" products, one-time ones only until bought) and buys
// them through the store billing. Template "Prefabs/GUI/Panels/PanelShop":
// "ShopPanel/Top" is the top bar, "ShopPanel/Scroll View" the list whose
// content children are the sections.
// A shop button elsewhere calls Open() from its scene controller
// (UIMap::OnBtnShop).
#include <string>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace hexpop {

class PanelShop : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelShop)

  engine::Value packs;  // list of ProductInfo
  engine::Value coins;  // list of ProductInfo
  engine::Ref<engine::RectTransform> top;
  engine::Ref<engine::ScrollRect> scroll;

  // Opens the shop on the "Panels" layer (fire and forget).
  static void Open();

  // A shop button: buys one unit of the product from the store.
  void OnBtnBuy(std::string productId) { Buy(std::move(productId)); }
  // Grants a bought product: the coins sound, the grant (completing its
  // journal entry when `token` names one), no more ads, the purchased panel
  // (or the reward display). Nothing is granted for an unknown product.
  static void GettingProduct(const std::string& productId, int quantity, const std::string& token = "",
                             bool showPurchased = true);
  // The hide notice of PanelCommon.
  void OnHide();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Task<> Buy(std::string productId);
  void KeepAvailablePacks();
  void AnimateIn();
};

void ReflectPanelShop(engine::Registry& r);

}  // namespace hexpop
