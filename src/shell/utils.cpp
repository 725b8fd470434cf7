/*
 * Holds static helpers shared by scenes and panels: app set-up, the coin balance, rewarded videos,
 * effects, sprites and web pages. Initialize settles the first scene, frame rate and package
 * channel. AddCoins and TrySpendCoins work on the same States::coin, and neither takes it below
 * zero when it starts at zero or more. Expected failures are handled here and not passed on: a
 * failed video becomes a tip and false, and a missing page opener becomes a tip.
 */
#include "shell/utils.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "monetization/ad_manager.h"
#include "services/mask.h"
#include "services/page_opener.h"
#include "session/game_session.h"
#include "shell/auto_destroy.h"
#include "shell/sound_base.h"
#include "state/localization.h"
#include "state/resources_mgr.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

// A start in a scene other than loading, map or game is sent to the loading scene, unless
// keepFirstScene is set. Otherwise the current scene stays and fades in only if it holds a
// "LoadingFade" object. The settings below apply in both cases.
void Utils::Initialize(bool keepFirstScene) {
  std::string scene = engine::SceneManager::activeSceneName();
  if (!keepFirstScene && scene != kLoadingScene && scene != kMapScene && scene != kGameScene) {
    engine::Log::Info("Utils: the app starts in '" + scene + "', so the loading scene comes first");
    engine::SceneManager::LoadScene(kLoadingScene);
  } else if (engine::GameObject::FindInScenes("LoadingFade")) {
    // Opened straight into the map or a level: the scene comes out of black.
    FadeIn(0.5f, 0);
  }
  engine::Application::SetTargetFrameRate(kFrameRate);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  InitializePackageChannel();
  FirstVersion();
}

GameState Utils::gameStatus() { return GameSession::Current().phase().current(); }

// The callback holds only the completion source: a tween holding itself would never be freed.
engine::Task<engine::Tween> Utils::IsComplete(engine::Tween tween) {
  // The lambda's copy and this one must share one completion, so that the tween's callback can
  // wake the wait below. Only completion does so; nothing here listens for a tween that is stopped
  // early.
  engine::TaskCompletionSource<> done;
  tween.OnComplete([done]() mutable { done.TrySetResult(); });
  co_await done.task();
  co_return tween;
}

void Utils::AddCoins(int count) {
  // Summed in 64 bits, because 2147483600 + 100 would overflow an int32. That total is kept as
  // 2147483647, and 30 coins with a count of -50 become 0; both cases are logged.
  const int64_t total = int64_t(States::coin) + count;
  const int64_t kept = std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max());
  if (kept != total)
    engine::Log::Error("Utils.AddCoins(" + std::to_string(count) + "): " + std::to_string(States::coin) +
                       " coins cannot become " + std::to_string(total) + "; they become " + std::to_string(kept));
  States::coin = int32_t(kept);
}

bool Utils::TrySpendCoins(int count) {
  // A negative count is refused because subtracting it would add coins. Zero passes, and on a
  // refusal neither the balance nor the sound is touched.
  if (count < 0 || States::coin < count) return false;
  // A missing player only costs the sound; the coins are still spent.
  if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->coins);
  States::coin -= count;
  return true;
}

engine::Task<bool> Utils::ShowRewardedVideo(std::string scene) {
  std::string failure;
  try {
    co_return co_await AdManager::ShowRewardedVideo(scene);
  } catch (const std::exception& e) {
    // Copied into a string, since the text belongs to an exception that ends with this block.
    failure = e.what();
  }
  engine::Log::Error("Utils.ShowRewardedVideo(" + scene + "): " + failure);
  UIManager::ShowTips(failure, 1.5f);
  co_return false;
}

// The position is set in world space and the rotation is cleared, whatever the template holds.
// Returns null when there is no template or no instance; ChangeEffectColor accepts that null, so
// the two can be chained.
engine::GameObject* Utils::PlayEffect(const engine::Template* effect, engine::Vec3 position) {
  if (!effect) return nullptr;
  engine::GameObject* instance = engine::Instantiate(effect);
  if (!instance) return nullptr;
  instance->transform().SetPosition(position);
  instance->transform().SetLocalEulerAngles({0, 0, 0});
  // A template with its own AutoDestroy keeps it; others get a default one, so that the instance
  // does not depend on the caller for its removal.
  if (!instance->GetComponent<AutoDestroy>()) instance->AddComponent<AutoDestroy>();
  return instance;
}

void Utils::ChangeEffectColor(engine::GameObject* effect, engine::Color color) {
  if (!effect) return;
  for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
    system->startColor = color;
}

// Width and height run side by side in opposite directions, which gives a squash and stretch. With
// d = 0.4 the steps last 0.1, 0.2 and 0.1 s. Both end at a scale of 1, so an object resting at
// another scale does not return to it.
void Utils::BounceScale(engine::GameObject* object, float d) {
  if (!object) return;
  using engine::Ease;
  auto width = engine::Sequence::Create();
  width.Append(engine::DoScaleX(object, 1.1f, d / 4).SetEase(Ease::InOutSine));
  width.Append(engine::DoScaleX(object, 0.9f, d / 2).SetEase(Ease::InOutSine));
  width.Append(engine::DoScaleX(object, 1.0f, d / 4).SetEase(Ease::InOutSine));
  auto height = engine::Sequence::Create();
  height.Append(engine::DoScaleY(object, 0.9f, d / 4).SetEase(Ease::InOutSine));
  height.Append(engine::DoScaleY(object, 1.1f, d / 2).SetEase(Ease::InOutSine));
  height.Append(engine::DoScaleY(object, 1.0f, d / 4).SetEase(Ease::InOutSine));
}

// Names are relative to "Sprites/" and carry no leading slash: "UI/icon_star" loads
// "Sprites/UI/icon_star".
std::shared_ptr<engine::Sprite> Utils::LoadSprite(std::string_view name) {
  return ResourcesMgr::Load<engine::Sprite>("Sprites/" + std::string(name));
}

void Utils::OpenPrivacy() { OpenPage(privacyPolicyUrl); }
void Utils::OpenServices() { OpenPage(termsOfServiceUrl); }

// Without a desktop opener a request would go nowhere: say so instead.
void Utils::OpenPage(const std::string& url) {
  if (!services::PageOpener::Available()) {
    engine::Log::Warning("Utils: no page opener (" + std::string(services::PageOpener::kProgram) +
                         ") on this system for " + services::Masked(url));
    // The player gets a tip and the request is dropped; the log above holds only the masked
    // address.
    UIManager::ShowTips(Localization::Find("tips.no_browser"), 1.5f);
    return;
  }
  engine::Application::OpenURL(url);
}

}  // namespace hexpop

namespace hexpop {

void ReflectUtils(engine::Registry& r) {
  // The numbers are written by hand, so they have to follow any change to GameState.
  r.Enum<GameState>("GameState", engine::Assembly::Game,
                    {{"Map", 0}, {"Ready", 1}, {"Playing", 2}, {"Shooting", 3}, {"Failed", 4}, {"Win", 5}});
  // gameStatus has a getter only and cannot be set through reflection; the other properties name a
  // setter as well.
  r.Class<Utils>("Utils", engine::Assembly::Game)
      .StaticProperty("gameStatus", &Utils::gameStatus)
      .StaticField("playNextLevel", &Utils::playNextLevel)
      .StaticField("vibrate", &Utils::vibrate)
      .StaticField("isFading", &Utils::isFading)
      .StaticField("isSplashing", &Utils::isSplashing)
      .StaticProperty("agreeGDPR", &Utils::agreeGDPR, &Utils::SetAgreeGDPR)
      .StaticProperty("noAds", &Utils::noAds, &Utils::SetNoAds)
      .StaticProperty("wonLevel", &Utils::wonLevel, &Utils::SetWonLevel)
      .StaticProperty("showRating", &Utils::showRating, &Utils::SetShowRating)
      .StaticProperty("ballGroupId", &Utils::ballGroupId, &Utils::SetBallGroupId)
      .StaticProperty("PackageChannel", &Utils::PackageChannel, &Utils::SetPackageChannel)
      .StaticMethod("FirstVersion", &Utils::FirstVersion)
      .StaticMethod("AddCoins", &Utils::AddCoins, {"count"})
      .StaticMethod("TrySpendCoins", &Utils::TrySpendCoins, {"count"})
      .StaticMethod("SwitchSound", &Utils::SwitchSound)
      .StaticMethod("SwitchMusic", &Utils::SwitchMusic)
      .StaticMethod("SwitchColourBlind", &Utils::SwitchColourBlind)
      .StaticMethod("InitSoundAndMusic", &Utils::InitSoundAndMusic)
      .StaticMethod("OpenPrivacy", &Utils::OpenPrivacy)
      .StaticMethod("OpenServices", &Utils::OpenServices);
}

}  // namespace hexpop
