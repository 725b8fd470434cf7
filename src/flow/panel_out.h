#pragma once
// PanelOut: the moves have run out for the first time this level. Five
// more for 10 coins, three for a video, or give up (the level fails).
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace hexpop {

class PanelOut : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelOut)

  static constexpr int kMovesPrice = 10;

  void OnBtnConfirm();
  // Fire and forget: the video, then three moves when it was watched.
  void OnBtnAd() { WatchForMoves(); }
  void OnBtnClose();

 private:
  engine::Task<> WatchForMoves();
};

void ReflectPanelOut(engine::Registry& r);

}  // namespace hexpop
