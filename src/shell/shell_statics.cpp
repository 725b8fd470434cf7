#include "shell/shell_statics.h"

#include "session/session_statics.h"
#include "shell/firebase_manager.h"
#include "shell/sound_base.h"
#include "shell/ui_loading.h"
#include "shell/utils.h"

namespace hexpop {

void RegisterShellStatics(SessionStatics& s) {
  s.Keep("Utils.gamePauseTime", Utils::gamePauseTime);
  s.Keep("SoundBase.Instance", SoundBase::instance_);
  s.Keep("Utils.playNextLevel", Utils::playNextLevel);
  s.Keep("Utils.vibrate", Utils::vibrate);
  s.Keep("Utils.isFading", Utils::isFading);
  s.Keep("Utils.isSplashing", Utils::isSplashing);
  s.Keep("Utils.privacyPolicyUrl", Utils::privacyPolicyUrl);
  s.Keep("Utils.termsOfServiceUrl", Utils::termsOfServiceUrl);
  s.Keep("FirebaseManager.cfg", FirebaseManager::cfg);
  s.Keep("UILoading.pendingError", UILoading::pendingError_);
}

}  // namespace hexpop
