#pragma once
// Lays out the active children of its object in rows from its top edge:
// at most `columns` a row (0: all in one row), each row centred, `spacing`
// between cells and rows, `padding` above the first row and below the last.
// A cell is `cellSize`; an axis of cellSize that is 0 or less keeps each
// child's own size on that axis (a row is as tall as its tallest child).
// With `fitHeight` the object's height follows its rows (a scroll view's
// content). It runs after the updates, so rows a list binding made in this
// frame are in place before the frame is drawn, and writes only what changed.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {

class GridLayout : public Component {
 public:
  ENGINE_REFLECTED(GridLayout)

  Vec2 cellSize{0, 0};
  Vec2 spacing{20, 20};
  int columns = 0;
  float padding = 0;
  bool fitHeight = false;

  // Places the children now.
  void Arrange();

 protected:
  void LateUpdate() override { Arrange(); }
};

void ReflectGridLayout(Registry& r);

}  // namespace engine
