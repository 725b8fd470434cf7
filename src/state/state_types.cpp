/*
 * Fills the registry with the state layer's types: the language enum is built here from its name
 * table, and each class is described by its own Reflect function.
 */
#include "state/state_types.h"

#include "state/item.h"
#include "state/item_info.h"
#include "state/product_info.h"
#include "state/states.h"
#include "state/system_language.h"
#include "state/ui/button_skin.h"
#include "state/ui/panel_common.h"
#include "state/ui/panel_message.h"
#include "state/ui/ui_manager.h"
#include "state/ui/ui_tips.h"

namespace hexpop {

void RegisterStateTypes(engine::Registry& r) {
  r.Enum<SystemLanguage>("SystemLanguage", engine::Assembly::Game, [] {
    std::vector<std::pair<std::string, int32_t>> values;
    // Unknown is the last enumerator, so the inclusive bound covers the numbers 0 to 42, Unknown
    // among them.
    for (int32_t i = 0; i <= int32_t(SystemLanguage::Unknown); ++i)
      values.emplace_back(SystemLanguageName(SystemLanguage(i)), i);
    return values;
  }());
  ReflectItemInfo(r);
  ReflectItem(r);
  ReflectProductInfo(r);
  ReflectStates(r);
  ReflectUIManager(r);
  ReflectPanelCommon(r);
  ReflectUITips(r);
  ReflectPanelMessage(r);
  ReflectButtonSkin(r);
}

}  // namespace hexpop
