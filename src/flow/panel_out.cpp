/*
 * Refills the move counter for coins or a video, or passes the loss on to the board. A refill
 * happens only after the payment or video succeeds; otherwise the panel stays open.
 */
#include "flow/panel_out.h"

#include "board/ui_game.h"
#include "engine/tasks/bind_to.h"
#include "shell/firebase_manager.h"
#include "shell/utils.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

void PanelOut::OnBtnConfirm() {
  if (!Utils::TrySpendCoins(kMovesPrice)) return;
  UIManager::CloseUI(this);
  // Sets the counter instead of adding to it, unlike the offers made during play.
  States::limitAmount = 5;
  FirebaseManager::OnCustomEvent("OnBuyMoves5");
}

engine::Task<> PanelOut::WatchForMoves() {
  co_await engine::BindTo(this);
  FirebaseManager::OnCustomEvent("OnBuyMoves3");
  if (!co_await Utils::ShowRewardedVideo("PanelOutShotAd")) co_return;
  UIManager::CloseUI(this);
  States::limitAmount = 3;
}

void PanelOut::OnBtnClose() {
  UIManager::CloseUI(this);
  // The board may be gone, so the instance is checked first.
  if (UIGame* game = UIGame::instance()) game->OnFailed();
}

void ReflectPanelOut(engine::Registry& r) {
  r.Class<PanelOut>("PanelOut", engine::Assembly::Game)
      .Base<engine::Component>()
      .Method("OnBtnConfirm", &PanelOut::OnBtnConfirm)
      .Method("OnBtnAd", &PanelOut::OnBtnAd)
      .Method("OnBtnClose", &PanelOut::OnBtnClose);
}

}  // namespace hexpop
