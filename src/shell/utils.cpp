#include "shell/utils.h"

#include <string>

#include "engine/render/sprite.h"
#include "engine/store/key_value_store.h"
#include "session/game_session.h"
#include "state/resources_mgr.h"

namespace hexpop {

namespace {
constexpr const char* kBallGroupKey = "ballGroupId";
}

GameState Utils::gameStatus() { return GameSession::Current().phase().current(); }

int Utils::ballGroupId() { return engine::Store().GetInt(kBallGroupKey, 0); }

void Utils::SetBallGroupId(int group) { engine::Store().SetInt(kBallGroupKey, group); }

std::shared_ptr<engine::Sprite> Utils::LoadSprite(std::string_view name) {
  return ResourcesMgr::Load<engine::Sprite>("Sprites/" + std::string(name));
}

}  // namespace hexpop
