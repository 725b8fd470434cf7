/*
 * Hands the board folder's mutable static state to the game session, each item under its own
 * string name; LevelEditorBase befriends the function below so that its private instance handle
 * can be passed.
 */
#include "board/board_statics.h"

#include "board/ball.h"
#include "board/camera_size.h"
#include "board/level_editor_base.h"
#include "board/line_point.h"
#include "board/ui_game.h"
#include "levelformat/level_source.h"
#include "session/session_statics.h"

namespace hexpop {

void RegisterBoardStatics(SessionStatics& s) {
  s.Keep("UIGame.rewardedBomb", UIGame::rewardedBomb);
  s.Keep("UIGame.instance", UIGame::instance_);
  s.Keep("LevelEditorBase.instance", LevelEditorBase::instance_);
  s.Keep("LinePoint.col", LinePoint::col);
  s.KeepEmpty("CameraSize.OnScreen", CameraSize::OnScreen);
  s.KeepByReset("GameLevelSource", GameLevelSource());
}

}  // namespace hexpop
