#pragma once
// PanelPurchased: what a store purchase granted, one cell per item (icon,
// name, count), with a confirm button that closes it.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "state/product_info.h"

namespace hexpop {

class PanelPurchased : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelPurchased)

  engine::Value items;  // the list of Item shown

  void ShowItems(ItemList list);
  void ShowItem(std::shared_ptr<Item> item) { ShowItems({std::move(item)}); }
  void OnBtnConfirm();

 private:
  ItemList shown_;  // keeps the items the list refers to alive
};

void ReflectPanelPurchased(engine::Registry& r);

}  // namespace hexpop
