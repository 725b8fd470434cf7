#include "shell/row_layout.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace hexpop {

void RowLayout::Arrange() {
  std::vector<std::pair<engine::RectTransform*, float>> cells;
  float total = 0;
  for (size_t i = 0; i < gameObject()->childCount(); ++i) {
    engine::GameObject* child = gameObject()->child(i);
    auto* rect = child->activeSelf() ? child->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const float width = rect->size().x * child->transform().localScale().x;
    total += width + (cells.empty() ? 0 : spacing);
    cells.emplace_back(rect, width);
  }
  float x = -total / 2;
  for (auto& [rect, width] : cells) {
    const engine::Vec2 at{x + width / 2, rect->anchoredPosition().y};
    if (rect->anchoredPosition().x != at.x) rect->SetAnchoredPosition(at);
    x += width + spacing;
  }
}

void ReflectRowLayout(engine::Registry& r) {
  r.Class<RowLayout>("RowLayout", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("spacing", &RowLayout::spacing);
}

}  // namespace hexpop
