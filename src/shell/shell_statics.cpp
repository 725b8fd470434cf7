#include "shell/shell_statics.h"

#include "session/session_statics.h"
#include "shell/firebase_manager.h"
#include "shell/sound_base.h"
#include "shell/utils.h"

namespace hexpop {

namespace {
struct FirebaseRun {
  void Reset() { FirebaseManager::Reset(); }
} firebaseRun;
}  // namespace

void RegisterShellStatics(SessionStatics& s) {
  s.Keep("Utils.gamePauseTime", Utils::gamePauseTime);
  s.Keep("SoundBase.Instance", SoundBase::instance_);
  s.Keep("Utils.isFading", Utils::isFading);
  s.Keep("Utils.AdjustToken", Utils::AdjustToken);
  s.Keep("Utils.AdjustEvents", Utils::AdjustEvents);
  s.Keep("Utils.ApplovinAppKey", Utils::ApplovinAppKey);
  s.Keep("Utils.IronsourceToken", Utils::IronsourceToken);
  s.Keep("Utils.BanerPlacementID", Utils::BanerPlacementID);
  s.Keep("Utils.AdmobID", Utils::AdmobID);
  // The subscriptions and the attribution provider go back through Reset.
  s.KeepByReset("FirebaseManager", firebaseRun);
  s.Keep("FirebaseManager.IsFirebaseReady", FirebaseManager::IsFirebaseReady);
  s.Keep("FirebaseManager.cfg", FirebaseManager::cfg);
}

}  // namespace hexpop
