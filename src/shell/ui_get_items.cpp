/*
 * Plays the reward animation for a list of items. Show gets the display from UIManager and awaits
 * ShowItems, which publishes the list to the view model, waits for the rows, scales them in and
 * runs one ItemEffect per item. ItemEffect launches icon copies towards a marker and gives up
 * quietly when a row, marker or manager is missing. Nothing here changes what the player owns.
 */
#include "shell/ui_get_items.h"

#include <algorithm>

#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/tasks/tasks.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "state/item.h"
#include "state/item_info.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

engine::CanvasGroup* CanvasGroupOf(engine::GameObject* object) {
  auto* group = object->GetComponent<engine::CanvasGroup>();
  return group ? group : object->AddComponent<engine::CanvasGroup>();
}

engine::Value ListOf(const ItemList& items) {
  engine::List list;
  for (const auto& item : items) list.push_back(engine::ToValue(item));
  return engine::Value::NewList(std::move(list));
}

// Where an item's copies fly: the marker of its type, or of its id for a booster.
engine::GameObject* TargetOf(engine::GameObject* points, const Item& item) {
  std::shared_ptr<ItemInfo> info = item.info();
  if (!points || !info) return nullptr;
  // A booster with id "bomb" looks for a marker "bomb", while an item of type "coin" looks for
  // "coin" whatever its id is.
  return points->Find(info->type == "booster" ? item.id : info->type);
}

}  // namespace

engine::Task<> UIGetItems::Show(ItemList items) {
  engine::Ref<UIGetItems> display = co_await UIManager::GetOrCreateUI<UIGetItems>(std::string(UIManager::kTop));
  if (!display) co_return;
  co_await display->ShowItems(std::move(items));
}

engine::Task<> UIGetItems::ShowItems(ItemList list) {
  co_await engine::BindTo(this);
  shown_ = list;
  items = ListOf(list);
  gameObject()->SetActive(true);
  if (!itemsParent) {
    engine::Log::Error("UIGetItems: the display has no itemsParent; the items are granted without it");
    gameObject()->SetActive(false);
    co_return;
  }
  // The rows start at zero size so that the scale tween below can pop them in.
  itemsParent->transform().SetLocalScale({0, 0, 1});
  engine::CanvasGroup* group = CanvasGroupOf(itemsParent.get());
  // An earlier run ends with the group faded to 0, so a reused display would stay invisible
  // without this.
  group->alpha = 1;
  if (auto* scope = GetComponent<Kestrav::ViewModel>()) {
    scope->SetDirty("items");
    // ItemEffect finds rows by child index, so the bound list has to be rebuilt before any flight
    // starts.
    co_await scope->WhenClean("items");
  }
  co_await engine::DoScale(itemsParent.get(), 1, 0.3f).SetEase(engine::Ease::OutBack, 1.1f);
  co_await engine::Delay(0.5);

  std::vector<engine::Task<>> flights;
  for (size_t i = 0; i < list.size(); ++i) flights.push_back(ItemEffect(list[i], int(i)));
  // Each task ends once its last copy is launched, not when that copy lands. Copies hang under the
  // UIManager object, so hiding this display does not cut their flight short.
  co_await engine::WhenAll(std::move(flights));

  co_await engine::DoFade(CanvasGroupOf(itemsParent.get()), 0, 0.3f);
  gameObject()->SetActive(false);
  shown_.clear();
}

engine::Task<> UIGetItems::ItemEffect(std::shared_ptr<Item> item, int index) {
  co_await engine::BindTo(this);
  // Child 0 is the list template, so item 2 uses child 3 and needs at least four children.
  engine::GameObject* row = itemsParent && index + 1 < int(itemsParent->childCount())
                                ? itemsParent->child(size_t(index) + 1)
                                : nullptr;
  engine::Ref<engine::GameObject> icon = row ? row->Find("Icon") : nullptr;
  engine::Ref<engine::GameObject> target = TargetOf(points.get(), *item);
  UIManager* manager = UIManager::instance();
  if (!icon || !target || !manager) co_return;
  // A count of 50 launches five copies, a count of 2 launches two, and zero or less launches none.
  const int copies = std::min(item->count, kMaxFlyingIcons);
  for (int i = 0; i < copies; ++i) {
    co_await engine::Delay(0.2);
    // The icon, the marker or the manager may have gone during the delay, so they are tested again
    // before each copy.
    if (!icon || !target || !UIManager::instance()) co_return;
    engine::GameObject* root = UIManager::instance()->gameObject();
    engine::GameObject* copy = engine::Instantiate(icon.get(), root);
    copy->transform().SetPosition(icon->transform().position());
    const engine::Vec3 from = icon->transform().lossyScale(), under = root->transform().lossyScale();
    // Dividing by the new parent's scale keeps the icon's size on screen: a world scale of 0.5
    // under a root of 0.25 needs a local scale of 2. The root's x and y scale must not be zero.
    copy->transform().SetLocalScale({from.x / under.x, from.y / under.y, 1});
    engine::DoMove(copy, target->transform().position(), 0.6f)
        .OnComplete([ref = engine::Ref<engine::GameObject>(copy)] {
          if (ref) engine::World::Destroy(ref.get(), 0.1f);
        });
    // The fade starts at 0.4 s and lasts 0.2 s, so it ends together with the 0.6 s move.
    engine::DoFade(CanvasGroupOf(copy), 0, 0.2f).SetDelay(0.4f);
  }
}

void ReflectUIGetItems(engine::Registry& r) {
  r.Class<UIGetItems>("UIGetItems", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("items", &UIGetItems::items)
      .Field("itemsParent", &UIGetItems::itemsParent)
      .Field("points", &UIGetItems::points);
}

}  // namespace hexpop
