#pragma once
// RowLayout: lays the active children of a UI object out in one line,
// centred on it, `spacing` canvas units apart, each taking its rectangle's
// size times its scale: left to right, or with `vertical` top to bottom.
// For lists whose length comes from data (a bound repetition makes its
// copies as siblings at the template's place).
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace hexpop {

class RowLayout : public engine::Component {
 public:
  ENGINE_REFLECTED(RowLayout)

  float spacing = 0;
  bool vertical = false;

  void Arrange();

 protected:
  void LateUpdate() override { Arrange(); }
};

void ReflectRowLayout(engine::Registry& r);

}  // namespace hexpop
