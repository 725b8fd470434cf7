#pragma once
// PanelGdpr: the privacy-consent panel of the loading scene. Its links open
// the privacy policy and the terms of service; confirming closes it, and
// closing it in any way counts as consent (UILoading::ShowGDPR records it).
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace hexpop {

class PanelGdpr : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelGdpr)

  void OnBtnPrivacyPolicy();
  void OnBtnTermsOfService();
  void OnBtnConfirm();
};

void ReflectPanelGdpr(engine::Registry& r);

}  // namespace hexpop
