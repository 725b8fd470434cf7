/*
 * Places children in one centred line, again at each LateUpdate, so a changed size, scale or
 * active state needs no call.
 */
#include "shell/row_layout.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace hexpop {

// Two passes: the first measures the children and their total length, which the second needs to
// find where the line starts.
void RowLayout::Arrange() {
  const int axis = vertical ? 1 : 0;
  std::vector<std::pair<engine::RectTransform*, float>> cells;
  float total = 0;
  for (size_t i = 0; i < gameObject()->childCount(); ++i) {
    engine::GameObject* child = gameObject()->child(i);
    // Inactive children and those without a rectangle take neither length nor a gap.
    auto* rect = child->activeSelf() ? child->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const engine::Vec3 scale = child->transform().localScale();
    const float length = (vertical ? rect->size().y * scale.y : rect->size().x * scale.x);
    total += length + (cells.empty() ? 0 : spacing);
    cells.emplace_back(rect, length);
  }
  // From the left, or from the top (y grows upwards).
  const float direction = vertical ? -1.f : 1.f;
  // Lengths 100 and 50 with spacing 10 total 160: the line starts at -80 and the centres fall at
  // -30 and 55, or at 30 and -55 when vertical.
  float along = -total / 2;
  for (auto& [rect, length] : cells) {
    engine::Vec2 at = rect->anchoredPosition();
    const float centre = direction * (along + length / 2);
    // A child already in place is not written again; the other coordinate stays as it is.
    if ((axis == 0 ? at.x : at.y) != centre) {
      (axis == 0 ? at.x : at.y) = centre;
      rect->SetAnchoredPosition(at);
    }
    along += length + spacing;
  }
}

void ReflectRowLayout(engine::Registry& r) {
  r.Class<RowLayout>("RowLayout", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("spacing", &RowLayout::spacing)
      .Field("vertical", &RowLayout::vertical);
}

}  // namespace hexpop
