#pragma once
// The grey-out effect: while enabled (its on/off switch), the images and
// texts of its object and of everything below are drawn in grey.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {

class UIEffect final : public Component {
 public:
  ENGINE_REFLECTED(UIEffect)
};

void ReflectUIEffect(Registry& r);

}  // namespace engine
