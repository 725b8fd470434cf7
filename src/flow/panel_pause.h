#pragma once
// PanelPause: opened from the game screen's pause button (or Escape during
// play). Sound, music and colour-blind switches, replay, quit to the map;
// closing it resumes play.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace hexpop {

class PanelPause : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelPause)

  void OnBtnSound();
  void OnBtnMusic();
  void OnBtnColourBlind();
  void OnBtnQuit();
  void OnBtnReplay();
};

void ReflectPanelPause(engine::Registry& r);

}  // namespace hexpop
