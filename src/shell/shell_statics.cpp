/*
 * Hands the shell's mutable statics to a SessionStatics, each under a string key made of its class
 * and member name. Most go through Keep as plain variables; FirebaseManager also goes through
 * KeepByReset, because its state is put back by running a function.
 */
#include "shell/shell_statics.h"

#include "session/session_statics.h"
#include "shell/firebase_manager.h"
#include "shell/sound_base.h"
#include "shell/ui_loading.h"
#include "shell/utils.h"

namespace hexpop {

namespace {
// FirebaseManager::Reset is a static function, so this object supplies an instance with a Reset
// member to pass on. It has static storage and outlives any session.
struct FirebaseRun {
  void Reset() { FirebaseManager::Reset(); }
} firebaseRun;
}  // namespace

// instance_ and pendingError_ are private; SoundBase and UILoading name this exact signature as a
// friend.
void RegisterShellStatics(SessionStatics& s) {
  s.Keep("Utils.gamePauseTime", Utils::gamePauseTime);
  s.Keep("SoundBase.Instance", SoundBase::instance_);
  s.Keep("Utils.playNextLevel", Utils::playNextLevel);
  s.Keep("Utils.vibrate", Utils::vibrate);
  s.Keep("Utils.isFading", Utils::isFading);
  s.Keep("Utils.isSplashing", Utils::isSplashing);
  s.Keep("Utils.privacyPolicyUrl", Utils::privacyPolicyUrl);
  s.Keep("Utils.termsOfServiceUrl", Utils::termsOfServiceUrl);
  s.Keep("UILoading.pendingError", UILoading::pendingError_);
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
