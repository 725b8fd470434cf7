/*
 * Button handlers of the consent panel that pass straight on to Utils and UIManager; confirming
 * only closes the panel and records nothing here.
 */
#include "shell/panel_gdpr.h"

#include "shell/utils.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

void PanelGdpr::OnBtnPrivacyPolicy() { Utils::OpenPrivacy(); }
void PanelGdpr::OnBtnTermsOfService() { Utils::OpenServices(); }
void PanelGdpr::OnBtnConfirm() { UIManager::CloseUI(this); }

// Handlers are registered under string names, so a renamed method needs its string looked at too.
void ReflectPanelGdpr(engine::Registry& r) {
  r.Class<PanelGdpr>("PanelGdpr", engine::Assembly::Game)
      .Base<engine::Component>()
      .Method("OnBtnPrivacyPolicy", &PanelGdpr::OnBtnPrivacyPolicy)
      .Method("OnBtnTermsOfService", &PanelGdpr::OnBtnTermsOfService)
      .Method("OnBtnConfirm", &PanelGdpr::OnBtnConfirm);
}

}  // namespace hexpop
