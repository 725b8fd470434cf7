#pragma once
// NumberRoll: a HUD number that jumps instead of snapping. When something
// (a binding) writes a new number into the object's text, the text counts
// from the number shown to the new one over `seconds` and the object gives a
// short punch in scale, so a score gain is seen. Text that is not a number
// is left as written.
#include <cstdint>
#include <string>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace hexpop {

class NumberRoll : public engine::Component {
 public:
  ENGINE_REFLECTED(NumberRoll)

  float seconds = 0.45f;
  float punch = 1.25f;  // scale at the top of the punch

 protected:
  void LateUpdate() override;

 private:
  void Punch();

  std::string written_;  // the text as this component last left it
  int64_t from_ = 0, to_ = 0, shown_ = 0;
  float elapsed_ = 0;
  bool rolling_ = false;
  bool seen_ = false;  // a number has been shown
};

void ReflectNumberRoll(engine::Registry& r);

}  // namespace hexpop
