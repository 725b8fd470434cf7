#pragma once
// BackKey: Escape (the back button of a phone) on the map and in a level.
// During play, with no panel up, it pauses (the pause panel); with a panel
// up it presses that panel's close (so the failed panel goes to the map and
// the out-of-moves panel gives up, as their close buttons do). The ready
// and victory banners are not panels one can leave; it waits them out.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace hexpop {

class BackKey : public engine::Component {
 public:
  ENGINE_REFLECTED(BackKey)

  // What the key does now; Update calls it on a press.
  static void Press();

 protected:
  void Update() override;
};

void ReflectBackKey(engine::Registry& r);

}  // namespace hexpop
