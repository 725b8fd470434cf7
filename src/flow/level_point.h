#pragma once
// LevelPoint: one numbered point of the level map. It shows its level's
// number, a look that changes every 40 levels, the stars earned there, and
// greys out while the level is locked. A tap on an opened level opens the
// play panel for it (only on the map itself, not behind a panel).
#include <memory>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
class Text;
class UIEffect;
}  // namespace engine

namespace hexpop {

class LevelPoint : public engine::Component {
 public:
  ENGINE_REFLECTED(LevelPoint)

  static constexpr int kLevelsPerLook = 40;

  int level = 0;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> point;
  engine::Ref<engine::Image> star;
  engine::Ref<engine::UIEffect> uiEffect;
  std::vector<std::shared_ptr<engine::Sprite>> points;  // the looks, cycled by level
  std::vector<std::shared_ptr<engine::Sprite>> stars;   // 1, 2 and 3 stars
  int lastSpriteIndex = 0;
  int lastStar = 1;

  // Shows level `lv`; nothing changes when it already does.
  void SetLevel(int lv);
  void OnClick();

 protected:
  void Awake() override;
};

void ReflectLevelPoint(engine::Registry& r);

}  // namespace hexpop
