/*
 * Registers the level flow's components and adds the move offer and button members to UIGame's
 * reflection, so that they can be reached by name.
 */
#include "flow/flow_types.h"

#include "board/ui_game.h"
#include "flow/back_key.h"
#include "flow/level_point.h"
#include "flow/panel_failed.h"
#include "flow/panel_out.h"
#include "flow/panel_pause.h"
#include "flow/panel_play.h"
#include "flow/panel_win.h"
#include "flow/ui_map.h"

namespace hexpop {

namespace {

void ReflectUIGameFlow(engine::Registry& r) {
  r.Extend<UIGame>()
      .Field("canUseMoves10", &UIGame::canUseMoves10)
      .Field("canUseMoves3", &UIGame::canUseMoves3)
      .Method("OnBtnMoves10", &UIGame::OnBtnMoves10)
      .Method("OnBtnMoves3", &UIGame::OnBtnMoves3)
      .Method("OnBtnSettings", &UIGame::OnBtnSettings)
      .Method("OnBtnCoin", &UIGame::OnBtnCoin);
}

}  // namespace

void RegisterFlowTypes(engine::Registry& r) {
  // PanelPlay stands for the whole set: once it is registered, a repeated call returns before
  // anything is registered twice.
  if (r.Find("PanelPlay")) return;
  ReflectUIGameFlow(r);
  ReflectPanelPlay(r);
  ReflectPanelPause(r);
  ReflectPanelWin(r);
  ReflectPanelFailed(r);
  ReflectPanelOut(r);
  ReflectBackKey(r);
  ReflectUIMap(r);
  ReflectLevelPoint(r);
}

}  // namespace hexpop
