#pragma once
// UIMap: the controller of the "map" scene. Until the level map is built
// this is a scrolling grid of level buttons around the player's current
// level: opened levels show their number and stars, later ones a lock. A
// button sets the level and opens the game scene behind the fade. After a
// win's "next" it opens the next level at once; otherwise it may make the
// rating offer. On coming back from the background it runs the resume break.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"

namespace engine {
class ScrollRect;
class Template;
}  // namespace engine

namespace hexpop {

class UIMap : public engine::Component {
 public:
  ENGINE_REFLECTED(UIMap)

  static constexpr int kColumns = 4;
  static constexpr int kShownLevels = 40;
  static constexpr float kCell = 240;

  std::shared_ptr<engine::Template> levelButton;  // Prefabs/GUI/Theme/LevelButton
  engine::Ref<engine::ScrollRect> scroll;

  // The first level the grid shows for a player whose highest level is `last`.
  static int FirstShownLevel(int last);
  // Stars stored for a level ("Level.{0:000}.StarsCount"), 0 to 3.
  static int StarsOf(int level);

  void OnBtnLevel(int level);
  void OnBtnSettings();

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void BuildGrid();
  engine::Task<> StartSequence();
  engine::Task<> OfferRating();
};

void ReflectUIMap(engine::Registry& r);

}  // namespace hexpop
