#pragma once
// PanelSettings: sound, music and colour-blind switches (their icons follow
// States.sound, States.music and States.colourBlind), the language drop-down
// over the languages the table ships, and the privacy and terms links.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {
class Dropdown;
}

namespace hexpop {

class PanelSettings : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelSettings)

  engine::Ref<engine::Dropdown> language;

  void OnBtnSound();
  void OnBtnMusic();
  void OnBtnColourBlind();
  void OnBtnPrivacyPolicy();
  void OnBtnTermsOfService();
  void OnBtnConfirm();
  // The drop-down's choice becomes the game's language.
  void OnLanguageChanged();

 protected:
  void Start() override;
};

void ReflectPanelSettings(engine::Registry& r);

}  // namespace hexpop
