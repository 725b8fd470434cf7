#pragma once
// PanelFailed: the level is lost. Replay it (with the pre-level boosters,
// or after a video with a full bomb charge) or go back to the map.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "state/item_info.h"

namespace hexpop {

class PanelFailed : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelFailed)

  std::shared_ptr<ItemInfo> itemSwitch;

  void OnBtnClose();
  void OnBtnAim();
  void OnBtnSwitch();
  void OnBtnReplay();
  // Fire and forget: the video, then the replay with a full bomb charge.
  void OnBtnReplayAd() { ReplayAfterVideo(); }

 protected:
  void OnEnable() override;

 private:
  engine::Task<> ReplayAfterVideo();
};

void ReflectPanelFailed(engine::Registry& r);

}  // namespace hexpop
