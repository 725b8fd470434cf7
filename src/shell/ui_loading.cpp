/*
 * Runs the app's opening as one task: fade in, show a held error, ask for consent if needed, start
 * Firebase and load the map. ShowSceneError can be called from another scene, so its message waits
 * in a static until the next UILoading starts and takes it out. The consent question comes before
 * InitFirebase, and the map load comes last because it leaves this scene.
 */
#include "shell/ui_loading.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/tasks.h"
#include "shell/country_and_language.h"
#include "shell/firebase_manager.h"
#include "shell/utils.h"
#include "state/localization.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

const std::vector<std::string_view>& UILoading::ConsentCountries() {
  static const std::vector<std::string_view> countries{"AT", "BE", "BG", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI",
                                                       "FR", "GB", "GR", "HR", "HU", "IE", "IT", "LT", "LU", "LV", "MT",
                                                       "NL", "PL", "PT", "RO", "SE", "SI", "SK", "IN", "RU"};
  return countries;
}

void UILoading::DisableAnalytics() {
  engine::Log::Info("UILoading: the engine's usage analytics and performance reporting are off");
}

bool UILoading::CheckGdprRule() {
  std::string country = CountryAndLanguage::GetCountry();
  // "de" becomes "DE" and matches the list, while an empty country matches nothing. The cast
  // matters because toupper is undefined for negative char values.
  for (char& c : country) c = char(std::toupper(static_cast<unsigned char>(c)));
  const auto& list = ConsentCountries();
  return std::find(list.begin(), list.end(), country) != list.end();
}

// Stored consent ends the question first. After that a gdpr_window_on of 1 asks on every channel
// and in every country, while the country list counts only on the "PREINSTALLED" channel.
bool UILoading::ConsentNeeded() {
  if (Utils::agreeGDPR()) return false;
  return (Utils::PackageChannel() == "PREINSTALLED" && CheckGdprRule()) || FirebaseManager::cfg.gdpr_window_on == 1;
}

// A normal return from the panel counts as consent. If ModelUI throws, the lines after it are
// skipped and nothing is stored.
engine::Task<> UILoading::ShowGDPR() {
  co_await UIManager::ModelUI("PanelGdpr");
  Utils::SetAgreeGDPR(true);
  // Consent is kept even if the app is closed before it quits properly.
  engine::Store().Save();
  engine::Log::Info("GDPR CLOSE");
}

engine::Task<> UILoading::GetPermission() {
  co_await engine::BindTo(this);
  for (const std::string& permission : permissions) {
    engine::Log::Info("UILoading: permission " + permission + " asked (granted on the desktop)");
    co_await engine::Delay(0.1);
  }
}

void UILoading::SetFirebase(bool value) {
  engine::Log::Info(std::string("UILoading: crash reports, analytics and messaging ") + (value ? "on" : "off"));
}

void UILoading::ShowSceneError(std::string message) {
  // Stored before the load, since the new scene's Start reads it. A later call replaces a message
  // not yet shown, and an empty one shows no panel.
  pendingError_ = std::move(message);
  engine::SceneManager::LoadScene(Utils::kLoadingScene);
}

void UILoading::Start() { StartSequence(); }

engine::Task<> UILoading::StartSequence() {
  co_await engine::BindTo(this);
  co_await Utils::FadeIn(1, 0);
  if (!pendingError_.empty()) {
    // The message is taken out before the first wait, so a later visit to this scene does not show
    // it again.
    std::string message = std::exchange(pendingError_, {});
    co_await UIManager::ShowMessage(message, Localization::Find("error"));
    while (UIManager::IsOpen("PanelMessage", UIManager::kPanels)) co_await engine::NextFrame();
  }
  if (ConsentNeeded()) {
    try {
      co_await ShowGDPR();
    } catch (const std::exception& e) {
      // Without the panel nobody can consent; the game goes on and asks next time.
      engine::Log::Error(std::string("UILoading: ") + e.what());
    }
  }
  FirebaseManager::InitFirebase();
  co_await Utils::LoadSceneAndFadeOut(std::string(Utils::kMapScene));
}

void ReflectUILoading(engine::Registry& r) {
  r.Class<UILoading>("UILoading", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("permissions", &UILoading::permissions)
      .StaticMethod("CheckGdprRule", &UILoading::CheckGdprRule)
      .StaticMethod("SetFirebase", &UILoading::SetFirebase, {"value"});
}

}  // namespace hexpop
