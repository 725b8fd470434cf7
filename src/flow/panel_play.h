#pragma once
// PanelPlay: opened on the map for States::openLevel. It shows the level's
// number and best stars and the pre-level boosters; confirm starts the level.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "state/item_info.h"

namespace hexpop {

class PanelPlay : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelPlay)

  std::shared_ptr<ItemInfo> itemSwitch;
  // Three star images, lit up to the level's best.
  engine::Ref<engine::GameObject> stars;

  void OnBtnAim();
  void OnBtnSwitch();
  void OnBtnConfirm();

 protected:
  void OnEnable() override;
};

// Lights the first `count` star images under `row` and dims the rest.
void ShowStarRow(engine::GameObject* row, int count);

void ReflectPanelPlay(engine::Registry& r);

}  // namespace hexpop
