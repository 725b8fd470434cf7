/*
 * Fills the language drop-down and turns presses and choices into calls on Utils, Localization and
 * UIManager. The options hold only names, so an option's index is its place in
 * Localization::ShippedLanguages(): Start builds the options in that order, and OnLanguageChanged
 * reads the list again to turn the index back into a language. Both need the list to keep its
 * order while the panel is open.
 */
#include "shell/panel_settings.h"

#include <algorithm>

#include "engine/ui/dropdown.h"
#include "shell/utils.h"
#include "state/localization.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

// Each language by its own name, as a player looks for it.
std::string NativeName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::English: return "English";
    case SystemLanguage::Russian: return "Русский";
    case SystemLanguage::German: return "Deutsch";
    case SystemLanguage::French: return "Français";
    case SystemLanguage::Spanish: return "Español";
    case SystemLanguage::Portuguese: return "Português";
    case SystemLanguage::ChineseSimplified: return "简体中文";
    case SystemLanguage::ChineseTraditional: return "繁體中文";
    case SystemLanguage::Italian: return "Italiano";
    case SystemLanguage::Japanese: return "日本語";
    case SystemLanguage::Korean: return "한국어";
    // A shipped language without a case here still gets an entry, under its SystemLanguageName.
    default: return std::string(SystemLanguageName(language));
  }
}

}  // namespace

void PanelSettings::Start() {
  if (!language) return;
  std::vector<SystemLanguage> shipped = Localization::ShippedLanguages();
  // Options already present would shift the indexes against the shipped list, so they go first.
  language->options.clear();
  for (SystemLanguage l : shipped) language->options.push_back(NativeName(l));
  auto current = std::find(shipped.begin(), shipped.end(), Localization::language());
  // If English, Russian and German are shipped and German is current, the index is 2. A current
  // language that is not shipped shows entry 0, but the game's language is left alone. No
  // notification is sent, as this is not a choice by the player.
  language->SetValueWithoutNotify(current == shipped.end() ? 0 : int(current - shipped.begin()));
  language->RefreshShownValue();
}

void PanelSettings::OnLanguageChanged() {
  if (!language) return;
  std::vector<SystemLanguage> shipped = Localization::ShippedLanguages();
  // With three languages shipped, an index of 3 is ignored instead of reading past the end.
  if (language->value() < int(shipped.size())) Localization::SetLanguage(shipped[language->value()]);
}

void PanelSettings::OnBtnSound() { Utils::SwitchSound(); }
void PanelSettings::OnBtnMusic() { Utils::SwitchMusic(); }
void PanelSettings::OnBtnColourBlind() { Utils::SwitchColourBlind(); }
void PanelSettings::OnBtnPrivacyPolicy() { Utils::OpenPrivacy(); }
void PanelSettings::OnBtnTermsOfService() { Utils::OpenServices(); }
void PanelSettings::OnBtnConfirm() { UIManager::CloseUI(this); }

void ReflectPanelSettings(engine::Registry& r) {
  r.Class<PanelSettings>("PanelSettings", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("language", &PanelSettings::language)
      .Method("OnBtnSound", &PanelSettings::OnBtnSound)
      .Method("OnBtnMusic", &PanelSettings::OnBtnMusic)
      .Method("OnBtnColourBlind", &PanelSettings::OnBtnColourBlind)
      .Method("OnBtnPrivacyPolicy", &PanelSettings::OnBtnPrivacyPolicy)
      .Method("OnBtnTermsOfService", &PanelSettings::OnBtnTermsOfService)
      .Method("OnBtnConfirm", &PanelSettings::OnBtnConfirm)
      .Method("OnLanguageChanged", &PanelSettings::OnLanguageChanged);
}

}  // namespace hexpop
