/*
 * Fills the engine's one reflection registry with the tables of the engine and the game, in a
 * fixed order.
 */
#include "app/game_types.h"

#include "board/board_types.h"
#include "board/shot_types.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_audio_types.h"
#include "engine/render/presentation_types.h"
#include "flow/flow_types.h"
#include "monetization/ad_manager.h"
#include "monetization/monetization_types.h"
#include "rules/rules_types.h"
#include "shell/shell_types.h"
#include "state/state_types.h"

namespace hexpop {

void RegisterGameTypes() {
  // The initialiser of a function static runs once, even with several threads calling, and that is
  // what makes repeated calls harmless. Put a new table after those whose types it names.
  static const bool registered = [] {
    engine::Registry& r = engine::Reflection();
    engine::RegisterPresentationTypes(r);
    engine::RegisterPhysicsAudioTypes(r);
    RegisterStateTypes(r);
    RegisterBoardTypes(r);
    RegisterRulesTypes(r);
    RegisterShotTypes(r);
    RegisterShellTypes(r);
    ReflectAdManager(r);
    RegisterMonetizationTypes(r);
    RegisterFlowTypes(r);
    return true;
  }();
  (void)registered;
}

}  // namespace hexpop
