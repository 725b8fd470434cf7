#pragma once
// Fits its rectangle to the screen's safe area (Screen::safeArea): put it on
// a full-screen child of the canvas and place the notch-sensitive UI inside.
// It rewrites its anchors at every layout pass, so a new screen or safe
// area takes effect in the next frame.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {

class SafeArea final : public Component {
 public:
  ENGINE_REFLECTED(SafeArea)
  void Apply();
};

void ReflectSafeArea(Registry& r);

}  // namespace engine
