#pragma once
// PanelWin: the level is won. The stars of this play light up one by one
// while the score counts up; then replay, back to the map, or next (the map
// opens the following level's play panel by itself).
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"

namespace engine {
class Text;
}

namespace hexpop {

class PanelWin : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelWin)

  static constexpr int kScoreStep = 500;

  // Three star children, each with a first child (its shine).
  engine::Ref<engine::GameObject> stars;
  engine::Ref<engine::Text> score;

  void OnBtnReplay();
  void OnBtnClose();
  void OnBtnNext();

 protected:
  void OnEnable() override;

 private:
  engine::Task<> Present();
  engine::Task<> ShowStars();
  engine::Task<> CountScore();
};

void ReflectPanelWin(engine::Registry& r);

}  // namespace hexpop
