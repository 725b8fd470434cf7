// Utils: scene changes behind the black fade, the loading spinner and the
// resume break.
#include "shell/utils.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "monetization/ad_manager.h"
#include "services/wall_clock.h"
#include "shell/firebase_manager.h"
#include "shell/ui_loading.h"
#include "state/localization.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

constexpr const char* kFadeObject = "LoadingFade";
constexpr const char* kSpinnerObject = "Loading";
constexpr double kSceneSettleSeconds = 0.3;
constexpr double kAdRestSeconds = 30;

// A scene file that is missing or broken loads as an empty scene.
bool SceneIsEmpty() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return !scene || scene->roots().empty();
}

// The scene's fade image; a scene without one is an error of the fade.
engine::Image* FadeImage() {
  engine::GameObject* object = engine::GameObject::FindInScenes(kFadeObject);
  engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
  if (!image) throw std::runtime_error("Utils: the scene has no \"LoadingFade\" image");
  return image;
}

// Colours the fade image black at `from`, shows it, and eases its alpha to `to`.
engine::Task<> Fade(float from, float to, float duration, float delay) {
  // The lookup comes before the flag is raised, so a scene without the image fails with isFading
  // unchanged.
  engine::Ref<engine::Image> image = FadeImage();
  Utils::isFading = true;
  image->color = {0, 0, 0, from};
  image->SetEnabled(true);
  co_await engine::NextFrame();
  // The image can go away with its scene during the wait; the Ref then tests false, the tween is
  // skipped and the flag is still cleared.
  if (image) {
    engine::Image* raw = image.get();
    co_await engine::To<float>(raw, [raw] { return raw->color.a; }, [raw](float a) { raw->color.a = a; }, to, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::Linear);
  }
  // A finished fade-in switches the clear image off; after a fade-out it stays enabled and keeps
  // the screen black.
  if (image && to <= 0) image->SetEnabled(false);
  Utils::isFading = false;
}

}  // namespace

engine::Task<> Utils::LoadSceneAndFadeOut(std::string sceneName, std::string adScene) {
  AdManager::HideBanner();
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName);
  // Holds the new scene back while it loads, so the old one stays until the fade to black has
  // ended and the interstitial attempt has been made.
  load->allowSceneActivation = false;
  try {
    co_await FadeOut(0.6f, 0);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(e.what()) + "; the scene changes without a fade");
  }
  AdManager::ShowInterstitial(adScene);
  co_await engine::Delay(kSceneSettleSeconds);
  load->allowSceneActivation = true;
  co_await *load;
  // An empty scene has no fade image or content to reveal, so the error is shown instead and both
  // the fade-in and the banner are skipped.
  if (SceneIsEmpty()) {
    UILoading::ShowSceneError(Localization::Find("error.scene"));
    co_return;
  }
  try {
    // The scene has changed by now, so this looks up the fade image afresh rather than reusing the
    // one that FadeOut darkened.
    co_await FadeIn(1, 0);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(e.what()) + "; the scene shows without a fade");
  }
  if (sceneName != kMapScene || FirebaseManager::cfg.config_enable_map_banner) AdManager::DisplayBanner();
}

engine::Task<> Utils::FadeIn(float duration, float delay) { return Fade(1, 0, duration, delay); }

engine::Task<> Utils::FadeOut(float duration, float delay) { return Fade(0, 1, duration, delay); }

namespace {

struct Spinner {
  engine::Image* blocker;
  engine::GameObject* image;
};

// Both parts must be present, otherwise it throws, and ShowLoading and CloseLoading pass that on
// to their callers.
Spinner FindSpinner() {
  engine::GameObject* loading = engine::GameObject::FindInScenes(kSpinnerObject);
  engine::Image* blocker = loading ? loading->GetComponent<engine::Image>() : nullptr;
  engine::GameObject* image = loading ? loading->Find("Image") : nullptr;
  if (!blocker || !image) throw std::runtime_error("Utils: the scene has no \"Loading\" spinner");
  return {blocker, image};
}

}  // namespace

void Utils::ShowLoading(float delay, float duration) {
  Spinner spinner = FindSpinner();
  spinner.blocker->SetEnabled(true);
  // Tweens left from an earlier show or close would compete for the same scale and rotation, so
  // they end before new ones start.
  engine::KillTweens(spinner.image);
  engine::DoScale(spinner.image, 1, 0.3f).SetEase(engine::Ease::OutBack, 1.1f).SetDelay(delay);
  // Each turn takes one second and the count drops fractions: a duration of 3.7 gives 3 turns,
  // then the spinner closes itself. The delay applies only to the scaling, not to the turns.
  engine::DoLocalRotate(spinner.image, {0, 0, -360}, 1)
      .From(engine::Vec3{0, 0, 0})
      .SetEase(engine::Ease::Linear)
      .SetLoops(int(duration))
      .OnComplete([] { CloseLoading(); });
}

// Input is released at once, while the image still takes 0.2 s to shrink. The kill must come
// before the shrink is started, or it would end that tween too.
void Utils::CloseLoading() {
  Spinner spinner = FindSpinner();
  spinner.blocker->SetEnabled(false);
  engine::KillTweens(spinner.image);
  // Held as a Ref because the image may be gone by the time the shrink completes.
  engine::Ref<engine::GameObject> image = spinner.image;
  engine::DoScale(spinner.image, 0, 0.2f).SetEase(engine::Ease::InQuad).OnComplete([image] {
    if (image) engine::KillTweens(image.get());
  });
}

// Passes a series of checks, then uncovers the "UISplash" overlay from black, darkens again, hides
// the overlay, attempts an interstitial and fades the scene back in.
engine::Task<> Utils::Splash() {
  engine::Log::Info("Splash");
  const FirebaseManager::Config& cfg = FirebaseManager::cfg;
  if (!cfg.config_enable_splash_ad) co_return;
  double now = engine::CurrentTime().realtimeSinceStartup;
  if (now - gamePauseTime < cfg.config_splash_ad_cd || UIManager::IsOpen("PanelShop", UIManager::kPanels)) co_return;
  // Counts from the later of the two ad times: if one was 50 s ago and the other 20 s ago, the
  // result is 20 and the break is skipped.
  double sinceLastAd = services::UnixTimeNow() - std::max(AdManager::lastADTime, AdManager::lastInterstitialTime);
  if (sinceLastAd < kAdRestSeconds) co_return;
  // Two fades would fight over the same image's alpha. The flag is raised before the first wait,
  // so a second resume meanwhile stops here.
  if (isFading || isSplashing) co_return;
  isSplashing = true;
  try {
    UIManager::UIRef splash = co_await UIManager::GetOrCreateUI("UISplash", std::string(UIManager::kTop));
    if (!splash) throw std::runtime_error("Utils: there is no \"UISplash\" overlay");
    splash->SetActive(true);
    co_await FadeIn(1, 0.2f);
    co_await engine::Delay(0.2);
    co_await FadeOut(0.6f, 0);
    if (splash) splash->SetActive(false);
    AdManager::IncInterstitialWeight(1);
    AdManager::ShowInterstitial("Splash");
    co_await FadeIn(1, 0);
  } catch (...) {
    // Cleared on failure as well; left set, it would block every later break.
    isSplashing = false;
    throw;
  }
  isSplashing = false;
}

}  // namespace hexpop
