/*
 * Hands the session the mutable statics of States, Localization, ResourcesMgr, PanelCommon and
 * UIManager, each under a text key made of class and member. The keys are written by hand, so
 * renaming a member in C++ does not change its key.
 */
#include "state/state_statics.h"

#include "session/session_statics.h"
#include "state/localization.h"
#include "state/resources_mgr.h"
#include "state/states.h"
#include "state/ui/panel_common.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

void RegisterStateStatics(SessionStatics& s) {
  s.Keep("States.lastLevel", States::lastLevel);
  s.Keep("States.coin", States::coin);
  s.Keep("States.sound", States::sound);
  s.Keep("States.music", States::music);
  s.Keep("States.colourBlind", States::colourBlind);
  s.Keep("States.version", States::version);
  s.Keep("States.stars", States::stars);
  s.Keep("States.score", States::score);
  s.Keep("States.openLevel", States::openLevel);
  s.Keep("States.limitAmount", States::limitAmount);
  s.Keep("States.boostAim", States::boostAim);
  s.Keep("States.boostSwitch", States::boostSwitch);
  s.Keep("States.curBoostName", States::curBoostName);
  s.Keep("States.curBoost", States::curBoost);
  s.Keep("States.boostItems", States::boostItems);
  // The two catalogues go through KeepEmpty rather than Keep, as do the resource maps, the panel
  // list and onCreate_ below.
  s.KeepEmpty("States.items", States::items);
  s.KeepEmpty("States.products", States::products);
  s.Keep("States.lastClickTime", States::lastClickTime);
  s.Keep("States.clickSound", States::clickSound);
  s.Keep("Localization.translates", Localization::translates);
  s.Keep("Localization._language", Localization::_language);
  s.KeepEmpty("ResourcesMgr.caches", ResourcesMgr::caches);
  s.KeepEmpty("ResourcesMgr.loadingQueue", ResourcesMgr::loadingQueue);
  s.KeepEmpty("PanelCommon.panelList", PanelCommon::panelList);
  s.Keep("PanelCommon.curPanel", PanelCommon::curPanel);
  // This key drops the member's trailing underscore, as the onCreate key does, while "_language"
  // above keeps its leading one.
  s.Keep("UIManager.instance", UIManager::instance_);
  s.KeepEmpty("UIManager.onCreate", UIManager::onCreate_);
}

}  // namespace hexpop
