#pragma once
// PanelBuy: one product offered for coins, or for watching a rewarded
// video, with its icon, name, description and price. Confirm pays (or
// plays the video), closes the panel, grants the product once with the
// fly-in reward display, then runs the caller's callback.
//
//   PanelBuy::BuyItem("bomb", [] { /* the booster is in stock now */ });
//   PanelBuy::BuyItemAd("coins5", nullptr);     // the map's free-coins button
//
// Not enough coins: the tip "tips.not_enough_coins" for 1.5 s, nothing
// spent, the panel stays. A video not watched to the end: nothing granted,
// the panel stays. An unknown product id: the panel opens with what it
// showed before (and the confirm grants that, if anything).
#include <functional>
#include <string>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace hexpop {

class ProductInfo;

class PanelBuy : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelBuy)

  static constexpr float kTipSeconds = 1.5f;

  std::shared_ptr<ProductInfo> item;  // the product on offer
  std::function<void()> buySuccess;   // after the grant; may be empty
  bool isAd = false;                  // earned by a rewarded video instead of coins

  // Fire and forget: open the panel for a coin purchase, or a video reward.
  static void BuyItem(std::string productId, std::function<void()> buyCallback);
  static void BuyItemAd(std::string productId, std::function<void()> buyCallback);
  void SetItem(const std::string& productId, std::function<void()> buyCallback);
  void OnBtnConfirm() { Confirm(); }

 private:
  static engine::Task<> Open(std::string productId, std::function<void()> buyCallback, bool ad);
  engine::Task<> Confirm();
  bool confirming_ = false;
};

void ReflectPanelBuy(engine::Registry& r);

}  // namespace hexpop
