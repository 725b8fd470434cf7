#include "monetization/panel_purchased.h"

#include "binding/view_model.h"
#include "state/item.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

void PanelPurchased::ShowItems(ItemList list) {
  shown_ = std::move(list);
  engine::List values;
  for (const auto& item : shown_) values.push_back(engine::ToValue(item));
  items = engine::Value::NewList(std::move(values));
  // The cells follow in the next frame, not at the scope's next poll of this field.
  if (auto* scope = GetComponent<Kestrav::ViewModel>()) scope->SetDirty("items");
}

void PanelPurchased::OnBtnConfirm() { UIManager::CloseUI(this); }

void ReflectPanelPurchased(engine::Registry& r) {
  r.Class<PanelPurchased>("PanelPurchased", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("items", &PanelPurchased::items)
      .Method("OnBtnConfirm", &PanelPurchased::OnBtnConfirm);
}

}  // namespace hexpop
