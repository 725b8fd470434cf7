#pragma once
// UIGetItems: the reward display on the "Top" layer. It shows the granted
// items as a row of icons with counts, then flies copies of each icon (at
// most five an item) to where the item lives on the screen, and fades out.
//
// Template "Prefabs/GUI/Top/UIGetItems": `itemsParent` holds one row per
// item (row 0 is the list template, row i + 1 shows item i and has a child
// "Icon"); `points` holds markers named after item types ("coin", "moves")
// and booster ids ("bomb", ...): where the copies fly to. A scene may move a
// marker onto its own coin counter or booster button.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "state/product_info.h"

namespace hexpop {

class Item;

class UIGetItems : public engine::Component {
 public:
  ENGINE_REFLECTED(UIGetItems)

  static constexpr int kMaxFlyingIcons = 5;

  engine::Value items;  // the list of Item shown, one row each
  engine::Ref<engine::GameObject> itemsParent;
  engine::Ref<engine::GameObject> points;

  // Gets or makes the display on "Top" and runs ShowItems.
  static engine::Task<> Show(ItemList items);
  engine::Task<> ShowItems(ItemList items);
  engine::Task<> ItemEffect(std::shared_ptr<Item> item, int index);

 private:
  // Keeps the shown items alive while their rows show them.
  ItemList shown_;
};

void ReflectUIGetItems(engine::Registry& r);

}  // namespace hexpop
