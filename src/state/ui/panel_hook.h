#pragma once
// The panel hook States::Initialize installs on UIManager::onCreate: every
// UI made on the "Panels" layer gets PanelCommon, and its title and confirm
// texts (at "Panel/PanelStyle/Title/Text" and
// "Panel/PanelStyle/Buttons/BtnConfirm/Layout/Text") are translated from
// the panel's key: PanelShop -> "panel.shop.title", "panel.shop.confirm".
// Installing it again replaces the earlier hook.
#include <string>

namespace engine {
class GameObject;
}

namespace hexpop {

void InstallPanelHook();
// What the hook does to one created UI.
void PreparePanel(const std::string& layout, engine::GameObject* object);

}  // namespace hexpop
