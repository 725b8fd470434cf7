#pragma once
// LevelEditorBase: the appearance catalogue of balls, one per scene. Its
// lists of templates are filled in the scene: the base layer per kind
// (indexed by BallColor), the half layer per kind, and the overlay per state
// (indexed by BallState). An entry may be empty: that look is not drawn.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {
class Template;
}

namespace hexpop {

class SessionStatics;

class LevelEditorBase : public engine::Component {
 public:
  ENGINE_REFLECTED(LevelEditorBase)

  // The catalogue of the current scene; null when the scene has none.
  static LevelEditorBase* instance() { return instance_.get(); }

  std::vector<std::shared_ptr<engine::Template>> baseItems;
  std::vector<std::shared_ptr<engine::Template>> halfItems;
  std::vector<std::shared_ptr<engine::Template>> stateItems;
  // Effect-radius looks; kept for the scene data, no ball reads them.
  std::vector<std::shared_ptr<engine::Template>> radiusItems;

 protected:
  void Awake() override { instance_ = this; }

 private:
  friend void RegisterBoardStatics(SessionStatics& statics);
  static inline engine::Ref<LevelEditorBase> instance_;
};

void ReflectLevelEditorBase(engine::Registry& r);

}  // namespace hexpop
