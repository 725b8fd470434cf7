/*
 * Places an object's active children in centred rows by writing their anchors, sizes and anchored
 * positions. Each row takes two passes: the first fixes the cell sizes and gathers the row's width
 * and height, the second places the cells from those totals. The running top edge then moves down,
 * and its final value yields the optional height of the object itself.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

void SetIfChanged(Vec2& field, Vec2 value) {
  if (field.x != value.x || field.y != value.y) field = value;
}

}  // namespace

void GridLayout::Arrange() {
  auto* self = gameObject()->GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> cells;
  for (const auto& child : gameObject()->children())
    if (child->activeSelf())
      if (auto* rect = child->GetComponent<RectTransform>()) cells.push_back(rect);

  // With columns at 0 one row takes every cell; the floor of 1 keeps the loop's step above zero
  // when there are no cells.
  const size_t perRow = columns > 0 ? size_t(columns) : std::max<size_t>(cells.size(), 1);
  float top = -padding;
  for (size_t first = 0; first < cells.size(); first += perRow) {
    const size_t last = std::min(first + perRow, cells.size());
    float rowWidth = 0, rowHeight = 0;
    for (size_t i = first; i < last; ++i) {
      RectTransform* cell = cells[i];
      // These anchors and pivot make a cell's anchored position run from the parent's top centre
      // to the cell's centre, which the placing pass relies on.
      SetIfChanged(cell->anchorMin, {0.5f, 1});
      SetIfChanged(cell->anchorMax, {0.5f, 1});
      SetIfChanged(cell->pivot, {0.5f, 0.5f});
      Vec2 size = cell->sizeDelta;
      if (cellSize.x > 0) size.x = cellSize.x;
      if (cellSize.y > 0) size.y = cellSize.y;
      SetIfChanged(cell->sizeDelta, size);
      rowWidth += size.x + (i > first ? spacing.x : 0);
      rowHeight = std::max(rowHeight, size.y);
    }
    // Two cells 100 wide with spacing 20 make a row of 220, so x starts at -110 and the centres
    // land at -60 and 60.
    float x = -rowWidth / 2;
    for (size_t i = first; i < last; ++i) {
      RectTransform* cell = cells[i];
      Vec2 at{x + cell->sizeDelta.x / 2, top - rowHeight / 2};
      Vec2 now = cell->anchoredPosition();
      if (now.x != at.x || now.y != at.y) cell->SetAnchoredPosition(at);
      x += cell->sizeDelta.x + spacing.x;
    }
    top -= rowHeight + (last < cells.size() ? spacing.y : 0);
  }
  if (fitHeight) {
    // One row 100 high with padding 10 leaves top at -110, so the height is 120.
    const float height = -top + padding;
    if (self->size().y != height) self->SetSizeWithCurrentAnchors(1, height);
  }
}

void ReflectGridLayout(Registry& r) {
  r.Class<GridLayout>("GridLayout", Assembly::Engine)
      .Base<Component>()
      .Field("cellSize", &GridLayout::cellSize)
      .Field("spacing", &GridLayout::spacing)
      .Field("columns", &GridLayout::columns)
      .Field("padding", &GridLayout::padding)
      .Field("fitHeight", &GridLayout::fitHeight);
}

}  // namespace engine
