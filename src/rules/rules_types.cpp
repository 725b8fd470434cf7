/*
 * Gathers the reflection of the rules' components into one call on the engine's registry, and adds
 * the effect templates, the canvas and the cancel button's method to UIGame.
 */
#include "rules/rules_types.h"

#include "board/ui_game.h"
#include "engine/core/reflection.h"
#include "engine/scene/template.h"
#include "rules/booster_rocket.h"
#include "rules/number_roll.h"
#include "shell/panel_buy.h"
#include "rules/radar_ball.h"
#include "rules/ui_boost.h"
#include "rules/ui_boost_selection.h"
#include "shell/ui_get_items.h"

namespace hexpop {

namespace {

// The effect templates of hits, blasts and charge fly-ins, filled in the scene.
void ReflectUIGameEffects(engine::Registry& r) {
  // Extends UIGame's entry instead of declaring the class. The quoted names are what the scene's
  // data refers to, so they must stay the same even if a member is renamed.
  r.Extend<UIGame>()
      .Field("effectHit", &UIGame::effectHit)
      .Field("effectHitBomb", &UIGame::effectHitBomb)
      .Field("effectHitRainbow", &UIGame::effectHitRainbow)
      .Field("effectBomb", &UIGame::effectBomb)
      .Field("effectLightning", &UIGame::effectLightning)
      .Field("effectRocketFill", &UIGame::effectRocketFill)
      .Field("effectBombFill", &UIGame::effectBombFill)
      .Field("canvas", &UIGame::canvas)
      .Method("OnBtnCancel", &UIGame::OnBtnCancel);
}

}  // namespace

void RegisterRulesTypes(engine::Registry& r) {
  ReflectUIGameEffects(r);
  ReflectRadarBall(r);
  ReflectNumberRoll(r);
  ReflectBoosterRocket(r);
  ReflectUIBoost(r);
  ReflectUIBoostSelection(r);
  // PanelBuy and UIGetItems come from the shell's headers but are registered here too.
  ReflectPanelBuy(r);
  ReflectUIGetItems(r);
}

}  // namespace hexpop
