/*
 * Adds the shooting side's members to the registry: new tables for the aim dots and the sound
 * player, and an extension of UIGame's table, which ReflectUIGame in board_types.cpp makes.
 */
#include "board/shot_types.h"

#include "board/ball.h"
#include "board/line_point.h"
#include "board/ui_game.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"
#include "shell/sound_base.h"

namespace hexpop {

namespace {

// Extend adds to a class already described, so RegisterBoardTypes is expected to have run on the
// same registry.
void ReflectUIGameShot(engine::Registry& r) {
  r.Extend<UIGame>()
      .Field("pointer", &UIGame::pointer)
      .Field("lines", &UIGame::lines)
      .Field("dirArrow", &UIGame::dirArrow)
      .Field("isTouching", &UIGame::isTouching)
      .Field("isLinesDirty", &UIGame::isLinesDirty)
      .Field("isOut", &UIGame::isOut)
      .Field("ballCatapult", &UIGame::ballCatapult)
      .Field("shootingBall", &UIGame::shootingBall)
      .Field("ballSecond", &UIGame::ballSecond)
      .Field("ballSecond2", &UIGame::ballSecond2)
      .Field("dyeSprites", &UIGame::dyeSprites)
      .Field("popupScore", &UIGame::popupScore)
      .Field("isStarFlying", &UIGame::isStarFlying)
      .Property("ComboCount", &UIGame::ComboCount, &UIGame::SetComboCount)
      .Method("OnBtnChangeBoost", &UIGame::OnBtnChangeBoost);
}

}  // namespace

// Once per registry: the controller's members are added to it, not replaced.
void RegisterShotTypes(engine::Registry& r) {
  // LinePoint stands for the whole set: were it registered elsewhere first, the sound player and
  // UIGame's extra members would be skipped.
  if (r.Find("LinePoint")) return;
  ReflectLinePoint(r);
  ReflectSoundBase(r);
  ReflectUIGameShot(r);
}

}  // namespace hexpop
