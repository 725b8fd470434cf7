/*
 * Plays a tip's whole life in one coroutine: enter, hold, leave, then a delayed destruction.
 * Tweens drive the opacity and the height side by side without being awaited, so the coroutine's
 * own timing rests on the hold delay and the destroy delay alone.
 */
#include "state/ui/ui_tips.h"

#include "binding/view_model.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tasks/tasks.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace hexpop {

namespace {

engine::Tween MoveAnchoredY(engine::RectTransform* rt, float to, float seconds) {
  return engine::To<float>(
      rt, [rt] { return rt->anchoredPosition().y; },
      [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, to, seconds);
}

engine::Tween Fade(engine::CanvasGroup* group, float to, float seconds) {
  return engine::To<float>(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to,
                           seconds);
}

}  // namespace

void UITips::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
}

engine::Task<> UITips::Show(std::string msg, float duration) {
  co_await engine::BindTo(this);
  gameObject()->SetActive(true);
  message = std::move(msg);
  if (auto* scope = GetComponent<Kestrav::ViewModel>()) scope->SetDirty("message");
  auto* rt = GetComponent<engine::RectTransform>();
  if (canvasGroup) Fade(canvasGroup.get(), 1, kFadeInSeconds).From(0.f);
  // Starts 100 units below its place and arrives after 0.3 s, before the 0.5 s fade is complete.
  if (rt) MoveAnchoredY(rt, 0, kRiseSeconds).From(-kRise).SetEase(engine::Ease::InQuad);
  // The hold counts from the start of the entrance, not its end: of the 1 s, the fade takes 0.5 s
  // and leaves about 0.5 s at full opacity.
  co_await engine::Delay(kHoldSeconds);
  if (canvasGroup) Fade(canvasGroup.get(), 0, duration);
  if (rt) MoveAnchoredY(rt, kRise, duration).SetEase(engine::Ease::OutQuad);
  // The extra 0.2 s lets the closing tweens finish first. With a duration of 2, the fade ends
  // about 3 s after the start and the object goes at about 3.2 s.
  engine::World::Destroy(gameObject(), duration + 0.2f);
}

void ReflectUITips(engine::Registry& r) {
  r.Class<UITips>("UITips", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("canvasGroup", &UITips::canvasGroup)
      .Field("message", &UITips::message);
}

}  // namespace hexpop
