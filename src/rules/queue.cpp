#include "rules/queue.h"

#include "board/level_editor_base.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/object_data.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/tween/transform_tweens.h"

namespace hexpop {

namespace {

// The sprite field of the first sprite renderer in a template's tree. A
// template keeps its fields as read, so the sprite is still its {"$res"}
// path (loaded here), unless code has put a loaded sprite in.
std::shared_ptr<engine::Sprite> SpriteOf(const engine::ObjectData& node) {
  for (const engine::ComponentData& component : node.components) {
    if (component.type != "SpriteRenderer") continue;
    for (const auto& [name, value] : component.fields) {
      if (name != "sprite") continue;
      if (std::optional<std::string> path = engine::ReferencePath(value, "$res"))
        return engine::Resources::Load<engine::Sprite>(*path);
      if (value.kind() == engine::ValueKind::Object)
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(value.AsObjectRef().keep)) return sprite;
    }
  }
  for (const engine::ObjectData& child : node.children)
    if (auto sprite = SpriteOf(child)) return sprite;
  return nullptr;
}

}  // namespace

void MoveToHolder(engine::GameObject& ball, engine::GameObject& holder, float scale) {
  ball.SetParent(&holder, true);
  const engine::Vec3 to = holder.transform().position();
  engine::DoScale(&ball, scale, kQueueMoveSeconds);
  engine::DoMoveY(&ball, to.y, kQueueMoveSeconds).SetEase(engine::Ease::InBack);
  engine::DoMoveX(&ball, to.x, kQueueMoveSeconds);
}

std::shared_ptr<engine::Sprite> KindSprite(BallColor kind) {
  const LevelEditorBase* catalogue = LevelEditorBase::instance();
  const int index = static_cast<int>(kind);
  if (!catalogue || index < 0 || index >= static_cast<int>(catalogue->baseItems.size())) return nullptr;
  const engine::Template* look = catalogue->baseItems[index].get();
  return look ? SpriteOf(look->root()) : nullptr;
}

}  // namespace hexpop
