#pragma once
// Clips the UI below it to its rectangle (a scroll view's viewport): outside
// the rectangle nothing is drawn and no pointer hits anything.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {

class RectMask2D final : public Component {
 public:
  ENGINE_REFLECTED(RectMask2D)
};

void ReflectRectMask2D(Registry& r);

}  // namespace engine
