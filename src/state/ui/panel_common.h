#pragma once
// PanelCommon: what every popup of the "Panels" layer does. It animates the
// panel in when it is enabled and out when it hides, and keeps the stack of
// panels that a newer one covered, so closing the top panel brings the one
// below back.
//
//   event            curPanel before   effect
//   A shows          none              curPanel = A
//   B shows          A                 curPanel = B; A hides, panelList += A
//   B hides          B                 curPanel = last of panelList (A), popped; A shows again
//   A hides          A                 panelList empty: curPanel = none
//   X hides          not X             X leaves panelList; curPanel stays
//
// Showing: one frame later, the animated part ("Panel", else the first
// child) grows from 0 to 1 in 0.3 s (out-back 1.1) while the panel fades in,
// and the panel moves on top of its siblings. Hiding: both stop, the part
// shrinks to 0 in 0.2 s (in-quad) while fading out, then the object is
// deactivated. A panel with a "Panel" child plays the open and close sounds.
#include <vector>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"

namespace engine {
class CanvasGroup;
}

namespace hexpop {

class PanelCommon : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelCommon)

  static constexpr float kShowSeconds = 0.3f;
  static constexpr float kHideSeconds = 0.2f;

  // Panels hidden by a newer one, oldest first, and the panel on top.
  static inline std::vector<engine::Ref<PanelCommon>> panelList;
  static inline engine::Ref<PanelCommon> curPanel;

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  bool playSound = false;

  // Sends "OnHide", then "OnClose", to every component of the panel.
  void Close();
  void OnBtnClose() { Close(); }
  void OnHide();
  void OnClose() {}

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Task<> ShowAfterAFrame();
  void Show();
  void HideAnimated();
};

void ReflectPanelCommon(engine::Registry& r);

}  // namespace hexpop
