#include "monetization/monetization_statics.h"

#include "monetization/ad_manager.h"
#include "session/session_statics.h"

namespace hexpop {

void RegisterMonetizationStatics(SessionStatics& s) {
  s.Keep("AdManager.interstitialWeight", AdManager::interstitialWeight_);
  s.Keep("AdManager.lastAdTime", AdManager::lastAdTime_);
}

}  // namespace hexpop
