/*
 * Drives one point of the level map. Awake finds the parts by child name and hooks up the click,
 * SetLevel updates the number, look, lock and stars, and OnClick opens the play panel. The last
 * look and star count are remembered so that sprites are only changed when they differ.
 */
#include "flow/level_point.h"

#include "binding/event_action.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_effect.h"
#include "flow/level_record.h"
#include "shell/utils.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

// A copy of a point made from a live one carries the click's button; the
// point registers its own click instead.
void LevelPoint::Awake() {
  engine::GameObject* self = gameObject();
  if (engine::GameObject* child = self->Find("Text")) text = child->GetComponent<engine::Text>();
  point = self->GetComponent<engine::Image>();
  if (engine::GameObject* child = self->Find("Star")) star = child->GetComponent<engine::Image>();
  uiEffect = self->GetComponent<engine::UIEffect>();
  if (auto* button = self->GetComponent<engine::Button>()) engine::World::DestroyImmediate(button);
  // The click handler holds a Ref and checks it, because it may be called after the point is gone.
  engine::Ref<LevelPoint> ref(this);
  States::AddEventClick(self, std::make_shared<Kestrav::EventAction>([ref] {
                          if (LevelPoint* p = ref.get()) p->OnClick();
                        }));
}

void LevelPoint::SetLevel(int lv) {
  if (lv == level) return;
  level = lv;
  if (text) text->SetText(std::to_string(lv));
  if (!points.empty()) {
    // Levels count from 1, hence the minus one: 40 gives look 0 and 41 gives look 1. With three
    // looks, level 121 gives 120 / 40 = 3, which wraps to 0.
    const int index = ((lv - 1) / kLevelsPerLook) % static_cast<int>(points.size());
    if (index != lastSpriteIndex && point) point->sprite = points[index];
    lastSpriteIndex = index;
  }
  const bool locked = lv > States::lastLevel;
  if (uiEffect) uiEffect->SetEnabled(locked);
  // A locked level counts as 0 stars without reading the store, which hides the star image below.
  const int count = locked ? 0 : LevelRecord::StoredStars(lv);
  if (count == lastStar || !star) return;
  const bool shown = count >= 1 && count <= 3 && count <= static_cast<int>(stars.size());
  // The sprites start at one star, so a count of 2 uses stars[1]; 0 has no sprite and the image is
  // switched off.
  if (shown) star->sprite = stars[count - 1];
  star->gameObject()->SetActive(shown);
  lastStar = count;
}

void LevelPoint::OnClick() {
  if (Utils::gameStatus() != GameState::Map || States::lastLevel < level) return;
  // The chosen level is stored before the panel opens, so the panel can read it from States.
  States::openLevel = level;
  UIManager::OpenUI("PanelPlay", std::string(UIManager::kPanels));
}

void ReflectLevelPoint(engine::Registry& r) {
  r.Class<LevelPoint>("LevelPoint", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("level", &LevelPoint::level)
      .Field("points", &LevelPoint::points)
      .Field("stars", &LevelPoint::stars)
      .Field("lastSpriteIndex", &LevelPoint::lastSpriteIndex)
      .Field("lastStar", &LevelPoint::lastStar)
      .Method("SetLevel", &LevelPoint::SetLevel, {"lv"})
      .Method("OnClick", &LevelPoint::OnClick);
}

}  // namespace hexpop
