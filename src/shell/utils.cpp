#include "shell/utils.h"

#include "engine/store/key_value_store.h"

namespace hexpop {

namespace {
constexpr const char* kBallGroupKey = "ballGroupId";
}

int Utils::ballGroupId() { return engine::Store().GetInt(kBallGroupKey, 0); }

void Utils::SetBallGroupId(int group) { engine::Store().SetInt(kBallGroupKey, group); }

}  // namespace hexpop
