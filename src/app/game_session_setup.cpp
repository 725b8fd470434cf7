#include "app/game_session_setup.h"

#include <memory>

#include "board/board_statics.h"
#include "monetization/monetization_statics.h"
#include "flow/game_level_flow.h"
#include "session/game_session.h"
#include "shell/shell_statics.h"
#include "shell/utils.h"
#include "state/state_statics.h"

namespace hexpop {

namespace {

GameSession& MakeSession() {
  static GameSession session;
  // Read before the statics are registered, so the identifiers are the start
  // values every reset puts back.
  Utils::LoadServiceIdentifiers();
  SessionStatics& statics = session.statics();
  RegisterStateStatics(statics);
  RegisterBoardStatics(statics);
  RegisterShellStatics(statics);
  RegisterMonetizationStatics(statics);
  return session;
}

}  // namespace

GameSession& OpenGameSession() {
  static GameSession& session = MakeSession();
  session.Reset();
  // The level flow the game plays with; a fresh one each time, so none of a
  // previous run's flow state is kept.
  session.SetFlow(std::make_unique<GameLevelFlow>());
  return session;
}

}  // namespace hexpop
