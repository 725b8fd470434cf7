/*
 * Runs a popup from enabling to deactivation and keeps the shared stack in `curPanel` and
 * `panelList`. Enabling waits a frame, then Show animates the panel in, makes it current and sends
 * OnHide to the one it covers. Covering and closing both go through OnHide, which tells them apart
 * by whether the panel is still `curPanel`, so the order in which these statics change matters.
 */
#include "state/ui/panel_common.h"

#include <algorithm>

#include "engine/tasks/tasks.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "shell/sound_base.h"
#include "state/states.h"

namespace hexpop {

namespace {

engine::Tween Fade(engine::CanvasGroup* group, float to, float seconds) {
  return engine::To<float>(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to,
                           seconds);
}

// The pending click sound becomes the panel's open or close sound.
void UsePanelSound(std::shared_ptr<engine::AudioClip> SoundBase::*clip) {
  if (SoundBase* sound = SoundBase::Instance()) States::SetClickSound(sound->*clip);
}

}  // namespace

void PanelCommon::Awake() {
  // Only a direct child counts as the named part; otherwise the first child is animated and
  // `playSound` keeps its value.
  if (engine::GameObject* named = gameObject()->Find("Panel"); named && named->parent() == gameObject()) {
    panel = named;
    playSound = true;
  } else if (gameObject()->childCount() > 0) {
    panel = gameObject()->child(0);
  }
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
  // Starts transparent, so the panel does not flash at full size in the frame before Show.
  canvasGroup->alpha = 0;
}

void PanelCommon::OnEnable() { ShowAfterAFrame(); }

engine::Task<> PanelCommon::ShowAfterAFrame() {
  co_await engine::BindTo(this);
  co_await engine::NextFrame();
  Show();
}

void PanelCommon::Show() {
  // The panel may have been deactivated during the awaited frame; it must not enter the stack
  // then.
  if (!gameObject()->activeInHierarchy()) return;
  if (playSound) UsePanelSound(&SoundBase::open);
  if (panel) {
    panel->transform().SetLocalScale({0, 0, 1});
    engine::DoScale(panel.get(), 1, kShowSeconds).SetEase(engine::Ease::OutBack, 1.1f);
  }
  if (canvasGroup) Fade(canvasGroup.get(), 1, kShowSeconds);
  // The covered panel must see that it is no longer on top before it hides.
  engine::Ref<PanelCommon> covered = curPanel;
  curPanel = this;
  if (covered && covered.get() != this) {
    covered->gameObject()->SendMessage("OnHide");
    // Pushed only after OnHide, which erases the panel from the list; pushed earlier, it would be
    // lost and never come back.
    panelList.push_back(covered);
  }
  gameObject()->SetAsLastSibling();
}

void PanelCommon::Close() {
  engine::GameObject* o = gameObject();
  o->SendMessage("OnHide");
  o->SendMessage("OnClose");
}

void PanelCommon::OnHide() {
  if (playSound) UsePanelSound(&SoundBase::close);
  HideAnimated();
  std::erase(panelList, engine::Ref<PanelCommon>(this));
  // A covered panel stops here, because Show has already made the newer one current. Only the top
  // panel goes on to reveal the one below.
  if (curPanel.get() != this) return;
  // Panels destroyed while covered leave null references; dropping them makes the last entry a
  // live panel.
  std::erase_if(panelList, [](const engine::Ref<PanelCommon>& p) { return !p; });
  curPanel = nullptr;
  if (panelList.empty()) return;
  curPanel = panelList.back();
  panelList.pop_back();
  engine::GameObject* below = curPanel->gameObject();
  if (!below->activeSelf()) {
    // Activation runs OnEnable, which schedules Show, so nothing more is started here.
    below->SetActive(true);
    return;
  }
  // Still shrinking from being covered: stop that and show it again.
  if (curPanel->panel) engine::KillTweens(curPanel->panel.get());
  curPanel->ShowAfterAFrame();
}

void PanelCommon::HideAnimated() {
  // Held as a Ref because the object may be destroyed before the shrink completes.
  engine::Ref<engine::GameObject> self = gameObject();
  if (canvasGroup) {
    engine::KillTweens(canvasGroup.get());
    Fade(canvasGroup.get(), 0, kHideSeconds);
  }
  if (!panel) {
    gameObject()->SetActive(false);
    return;
  }
  // Ends a show animation still running, so that two tweens do not pull the scale in opposite
  // directions.
  engine::KillTweens(panel.get());
  engine::DoScale(panel.get(), 0, kHideSeconds).SetEase(engine::Ease::InQuad).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}

void ReflectPanelCommon(engine::Registry& r) {
  r.Class<PanelCommon>("PanelCommon", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("panel", &PanelCommon::panel)
      .Field("canvasGroup", &PanelCommon::canvasGroup)
      .Field("playSound", &PanelCommon::playSound)
      .Method("Close", &PanelCommon::Close)
      .Method("OnBtnClose", &PanelCommon::OnBtnClose)
      .Method("OnHide", &PanelCommon::OnHide)
      .Method("OnClose", &PanelCommon::OnClose);
}

}  // namespace hexpop
