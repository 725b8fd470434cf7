#include "shell/shell_statics.h"

#include "session/session_statics.h"
#include "shell/sound_base.h"
#include "shell/utils.h"

namespace hexpop {

void RegisterShellStatics(SessionStatics& s) {
  s.Keep("Utils.gamePauseTime", Utils::gamePauseTime);
  s.Keep("SoundBase.Instance", SoundBase::instance_);
}

}  // namespace hexpop
