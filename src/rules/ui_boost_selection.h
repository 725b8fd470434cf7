#pragma once
// UIBoostSelection: the strip over the launcher while a booster is loaded on
// the launcher ball: the booster's name (States.curBoostName, "… (free)" for
// a full charge) and the cancel button (UIGame::OnBtnCancel). Hidden while
// nothing is selected.
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace hexpop {

class UIBoostSelection : public engine::Component {
 public:
  ENGINE_REFLECTED(UIBoostSelection)

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::GameObject> cancel;

 protected:
  void Awake() override;
  void Update() override;
};

void ReflectUIBoostSelection(engine::Registry& r);

}  // namespace hexpop
