#pragma once
// AutoFitTop: on screens whose safe area stops more than 30 pixels below
// the top (a notch), the rectangle grows by that gap when it starts, so a
// top bar's background reaches the screen's edge.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace hexpop {

class AutoFitTop : public engine::Component {
 public:
  ENGINE_REFLECTED(AutoFitTop)

  // The growth for a screen `height` pixels high whose safe area's top edge is at `safeTop`.
  static float Gap(int height, float safeTop) { return float(height) - (float(int(safeTop)) + 30); }

 protected:
  void Start() override;
};

void ReflectAutoFitTop(engine::Registry& r);

}  // namespace hexpop
