/*
 * Drives ads from static state fed by service events. Update waits for a network and an app key,
 * then InitSdk subscribes the handlers and starts the service; its completion event sets
 * isInitialized, requests the first ads and starts RetryLoop. ShowInterstitial is a synchronous
 * yes/no decision, while ShowRewardedVideo waits on two completion sources that the close, reward
 * and failure handlers settle. Ad times go to the key-value store as well as memory, so the
 * cool-down outlives a restart. Reset undoes the subscriptions, the object and the run's state.
 */
#include "monetization/ad_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "engine/tasks/with_timeout.h"
#include "services/mask.h"
#include "services/services.h"
#include "services/wall_clock.h"
#include "shell/firebase_manager.h"
#include "shell/utils.h"
#include "state/localization.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

// Looked up on each call rather than cached, so a replaced service is picked up at once.
services::AdMediation& Ads() { return services::Services::adMediation(); }

// Every subscription to the service, dropped by Reset (unless the service
// has been replaced meanwhile, taking its subscribers with it).
struct Subscriptions {
  // Kept for the comparison in Reset, which tells whether the events behind the undo list still
  // exist.
  const services::AdMediation* service = nullptr;
  std::vector<std::function<void()>> undo;
  // Separate from the undo list because it belongs to the scene manager: Reset drops it even when
  // the ad service has been replaced.
  engine::EventHandle sceneLoaded = 0;
};
Subscriptions& Subscribed() {
  static Subscriptions s;
  return s;
}

// Subscribes and records the matching unsubscribe. The undo holds the event by reference, so it
// may run only while the service that owns the event lives.
template <class... Args, class Handler>
void On(engine::Event<Args...>& event, Handler handler) {
  engine::EventHandle h = event.Subscribe(std::move(handler));
  Subscribed().undo.push_back([&event, h] { event.Unsubscribe(h); });
}

// The arguments are a flat run of names and values, as in {"scene", scene, "result", refused}.
void Send(std::string_view name, std::initializer_list<EventArg> args = {}) {
  FirebaseManager::OnCustomEvent(name, args);
}

// Reads a time kept as text. A missing key gives 0, and so does text that std::stod rejects, which
// is also logged; 0 lies so far back that it holds no ad up.
double StoredTime(const char* key) {
  std::string text = engine::Store().GetString(key, "");
  try {
    return text.empty() ? 0 : std::stod(text);
  } catch (const std::exception&) {
    engine::Log::Error(std::string("[AdManager] stored \"") + key + "\" is not a time: " + text);
    return 0;
  }
}

void StoreTime(const char* key, double unix) { engine::Store().SetString(key, std::to_string(unix)); }

// Runs on both the reward and the close of a video, so the cool-down counts from whichever comes
// later.
void MarkRewardedAdTime() {
  AdManager::lastADTime = services::UnixTimeNow();
  StoreTime(AdManager::kLastAdTimeKey, AdManager::lastADTime);
}

// What a player sees when a rewarded video cannot be had.
void ShowTip(const std::string& text) {
  engine::Log::Info("[AdManager] tip: " + text);
  UIManager::ShowTips(text, 1.5f);
}

// Carries the localized text as the exception message, so ShowRewardedVideo can pass what()
// straight to the tip.
std::runtime_error Failure(std::string_view key) { return std::runtime_error(Localization::Find(key)); }

// The object of that name in any loaded scene, active or not (the strip is
// switched off and on by this class).
engine::GameObject* FindAnywhere(const engine::GameObject& object, std::string_view name) {
  // The object is tested before its children, so on one branch the outermost match wins.
  if (object.name() == name) return const_cast<engine::GameObject*>(&object);
  for (const auto& child : object.children())
    if (engine::GameObject* found = FindAnywhere(*child, name)) return found;
  return nullptr;
}
engine::GameObject* FindInLoadedScenes(std::string_view name) {
  for (engine::Scene* scene : engine::World::Get().scenes())
    for (const auto& root : scene->roots())
      if (engine::GameObject* found = FindAnywhere(*root, name)) return found;
  return nullptr;
}

}  // namespace

// Needs the stored times to be readable already. The object survives scene loads because Update
// and RetryLoop depend on it for the whole run.
void AdManager::__Initialize() {
  engine::GameObject* object = engine::GameObject::Create("[AdManager]");
  object->DontDestroyOnLoad();
  instance = engine::Ref<AdManager>(object->AddComponent<AdManager>());
  // The cool-down runs from the app's start, or from a later ad of an
  // earlier run (a clock set back must not shorten it).
  lastADTime = std::max(services::UnixTimeNow(), StoredTime(kLastAdTimeKey));
  // Not raised to the present time: ShowInterstitial takes the later of the two times, and
  // lastADTime already covers the app's start.
  lastInterstitialTime = StoredTime(kLastInterstitialTimeKey);
  Subscribed().sceneLoaded =
      engine::SceneManager::sceneLoaded().Subscribe([](engine::Scene*, engine::LoadSceneMode) { OnSceneLoaded(); });
  if (appKey.empty()) engine::Log::Error("[AdManager] the service settings give no app key; ads stay off");
}

// Each scene may bring its own strip, so the reference is replaced on every load, with null when
// there is none. A strip disabled by the configuration is switched off and forgotten, so
// UpdateBannerBg cannot turn it on again.
void AdManager::OnSceneLoaded() {
  engine::GameObject* strip = FindInLoadedScenes("BannerAdBg");
  if (strip && !FirebaseManager::cfg.config_enable_banner_bg) {
    strip->SetActive(false);
    strip = nullptr;
  }
  bannerAdBg = engine::Ref<engine::GameObject>(strip);
  UpdateBannerBg();
}

// Polls each frame until the start conditions hold; once InitSdk sets initializing, the first test
// ends the work.
void AdManager::Update() {
  if (!initializing && !isInitialized && !appKey.empty() &&
      engine::Application::internetReachability() != engine::NetworkReachability::NotReachable)
    InitSdk();
}

void AdManager::InitSdk() {
  if (initializing || isInitialized || appKey.empty()) return;
  // Stays set after a successful start too; only Reset clears it, so the handlers are subscribed
  // once per run.
  initializing = true;
  engine::Log::Info("[AdManager] InitSdk app key " + services::Masked(appKey));
  Send("AdSdkInitStart");
  // Must come before Init, or a completion reported during that call would find no handler and no
  // ad would be requested.
  SubscribeHandlers();
  engine::Log::Info("[AdManager] init app key " + services::Masked(appKey));
  Ads().ValidateIntegration();
  Ads().Init(appKey);
  Ads().SetMetaData("IS_DeviceID_OptOut", "true");
}

void AdManager::SubscribeHandlers() {
  using services::AdError;
  using services::AdInfo;
  services::AdMediation& ads = Ads();
  Subscribed().service = &ads;
  On(ads.initializationCompleted, [] {
    // Set first, because the three load calls below return early without it.
    isInitialized = true;
    Send("AdSdkInitSuccess");
    LoadBanner();
    LoadInterstitial();
    LoadRewardedAd();
    RetryLoop();
  });
  On(ads.interstitialReady, [](const AdInfo& ad) {
    engine::Log::Info("[AdManager] interstitial ready from " + ad.adNetwork);
    // The count is shared by both ad kinds, so a ready interstitial also restarts the retries for
    // a missing rewarded video, and the other way round.
    _loadFailCount = 0;
  });
  On(ads.interstitialShown, [](const AdInfo& ad) {
    // The next one is requested on show and again on close; LoadInterstitial does nothing if one
    // is ready by then.
    LoadInterstitial();
    Send("InterstitialAdShowed", {"scene", ad.adNetwork});
    Send("interstitial_show", {"scene", ad.adNetwork});
  });
  On(ads.interstitialShowFailed,
     [](const AdError& e, const AdInfo&) { Send("InterstitialAdShowFailed", {"error", e.code}); });
  On(ads.interstitialClosed, [](const AdInfo& ad) {
    LoadInterstitial();
    Send("InterstitialAdClosed", {"scene", ad.adNetwork});
    Send("interstitial_closed", {"scene", ad.adNetwork});
  });
  On(ads.interstitialClicked, [](const AdInfo& ad) {
    Send("InterstitialAdClicked", {"scene", ad.adNetwork});
    Send("interstitial_tap", {"scene", ad.adNetwork});
  });
  On(ads.rewardedVideoReady, [](const AdInfo&) { _loadFailCount = 0; });
  On(ads.rewardedVideoOpened, [](const AdInfo& ad) {
    LoadRewardedAd();
    Send("RewardedVideoShowed", {"scene", ad.adNetwork});
    Send("video_show", {"scene", ad.adNetwork});
  });
  On(ads.rewardedVideoClosed, [](const AdInfo& ad) {
    Send("InterstitialAdClosed", {"scene", ad.adNetwork});
    Send("RewardedVideoEnded", {"scene", ad.adNetwork});
    Send("RewardedVideoClosed", {"scene", ad.adNetwork});
    MarkRewardedAdTime();
    // Releases the first wait in ShowRewardedVideo. The Try form tolerates a request that has
    // already been settled or expired.
    if (_tscAdShow) _tscAdShow->TrySetResult();
    LoadRewardedAd();
  });
  On(ads.rewardedVideoShowFailed, [](const AdError&, const AdInfo& ad) {
    Send("RewardedVideoShowFailed", {"error", ad.adNetwork});
    if (_tscAdShow) _tscAdShow->TrySetException(std::make_exception_ptr(std::runtime_error(ad.adNetwork)));
  });
  On(ads.rewardGranted, [](const AdInfo& ad) {
    Send("RewardedVideoRewardedEvent", {"scene", ad.adNetwork});
    MarkRewardedAdTime();
    // May come before or after the close: an early reward is remembered by its source until
    // ShowRewardedVideo gets to it.
    if (_tscAdRewarded) _tscAdRewarded->TrySetResult();
  });
  On(ads.rewardedVideoClicked, [](const AdInfo& ad) {
    Send("RewardedVideoClicked", {"scene", ad.adNetwork});
    Send("video_tap", {"scene", ad.adNetwork});
  });
  On(ads.bannerLoaded, [](const AdInfo&) {
    isBannerLoaded = true;
    UpdateBannerBg();
    Send("BannerLoadSuccess");
    Send("banner_show");
  });
  On(ads.bannerLoadFailed, [](const AdError& e) {
    isBannerLoaded = false;
    UpdateBannerBg();
    // Also clears isBannerDisplayed, without which LoadBanner and DisplayBanner would keep
    // returning early.
    HideBanner();
    Send("BannerLoadFailed", {"error", e.code});
  });
  On(ads.bannerClicked, [](const AdInfo&) {
    Send("BannerClicked");
    Send("banner_tap");
  });
  On(ads.impressionDataReady, [](const services::ImpressionData& data) {
    engine::Log::Info("[AdManager] impression " + data.adUnit + " from " + data.adNetwork + " at " + data.placement);
    FirebaseManager::EventImpression(data);
  });
}

// Re-requests ads that are missing, backing off 10, 20, 40 s; with the count
// at 3 it only polls until a ready report resets it. It pauses while a
// rewarded video is on screen (the one request in flight it must not disturb).
engine::Task<void> AdManager::RetryLoop() {
  // Ties the loop to the component, so destroying the object in Reset ends it.
  co_await engine::BindTo(instance.get());
  for (;;) {
    double delay = 10;
    bool missing = !Ads().IsInterstitialReady() || !Ads().IsRewardedVideoAvailable();
    bool rewardedOnScreen = _tscAdShow && !_tscAdShow->IsCompleted();
    if (missing && _loadFailCount <= 2 && isInitialized && !rewardedOnScreen) {
      LoadRewardedAd();
      LoadInterstitial();
      // Computed before the count goes up: counts 0, 1 and 2 give 10, 20 and 40 s. The count rises
      // per request, not per reported failure, and at 3 the loop falls back to polling every 10 s.
      delay = 10.0 * (1 << _loadFailCount);
      _loadFailCount = std::min(_loadFailCount + 1, 3);
    }
    co_await engine::DelayUnscaled(delay);
  }
}

bool AdManager::IsRewardReady() { return isInitialized && !IdReward.empty() && Ads().IsRewardedVideoAvailable(); }

void AdManager::LoadInterstitial() {
  if (!isInitialized || Ads().IsInterstitialReady()) return;
  Ads().LoadInterstitial();
  Send("LoadInterstitial");
}

void AdManager::LoadRewardedAd() {
  if (!isInitialized || Ads().IsRewardedVideoAvailable()) return;
  Ads().LoadRewardedVideo();
  Send("LoadRewardedAd");
}

void AdManager::LoadBanner() {
  // The service must be up, ads not bought off and the banner enabled; a banner already on display
  // is not requested again.
  if (!isInitialized || Utils::noAds() || !FirebaseManager::cfg.config_enable_banner || isBannerDisplayed) return;
  Ads().LoadBanner(services::BannerPosition::Bottom);
}

void AdManager::DisplayBanner() {
  if (!isInitialized || Utils::noAds() || !FirebaseManager::cfg.config_enable_banner) return;
  if (isBannerDisplayed) return;
  // Makes repeated calls harmless: the service is told once until HideBanner clears the flag.
  isBannerDisplayed = true;
  engine::Log::Info("DisplayBanner");
  Ads().DisplayBanner();
}

void AdManager::HideBanner() {
  if (!isInitialized || !isBannerDisplayed) return;
  isBannerDisplayed = false;
  engine::Log::Info("HideBanner");
  Ads().HideBanner();
}

// The strip shows only behind a banner that is both displayed and loaded; without a strip in the
// scene nothing happens.
void AdManager::UpdateBannerBg() {
  if (bannerAdBg) bannerAdBg->SetActive(isBannerDisplayed && isBannerLoaded);
}

bool AdManager::InterstitialBusy() {
  return Utils::gameStatus() == GameState::Shooting || Utils::isFading || interstitialHolds > 0;
}

bool AdManager::ShowInterstitial(std::string_view scene) {
  if (scene.empty()) return false;
  // Grows even when the attempt is refused. From 0, the first call reaches 0.5 and fails as
  // low_weight, the second reaches 1.0 and passes that test; if it is then refused for another
  // reason the weight stays, and the next call starts from 1.0.
  interstitialWeight += 0.5f;
  // Measured from the later ad: with times 1000 and 1100 and the clock at 1130, the gap is 30 s.
  const double sinceLastAd = services::UnixTimeNow() - std::max(lastADTime, lastInterstitialTime);
  const char* refused = nullptr;
  // The order decides which single reason analytics receives when several apply.
  if (interstitialWeight < 1) refused = "low_weight";
  else if (Utils::noAds()) refused = "no_ads";
  else if (FirebaseManager::cfg.config_ad_protect > float(States::lastLevel)) refused = "protect";
  else if (sinceLastAd < FirebaseManager::cfg.config_ad_cdtime) refused = "cdtime";
  else if (!isInitialized) refused = "sdk_not_ready";
  else if (!Ads().IsInterstitialReady()) refused = "ad_not_ready";
  else if (InterstitialBusy()) refused = "busy";
  if (refused) {
    Send("ReqShowInterstitialFailed", {"scene", scene, "result", refused});
    return false;
  }
  Send("ReqShowInterstitial", {"scene", scene});
  // Recorded before the ad is shown, so the cool-down holds whatever the service reports
  // afterwards.
  lastInterstitialTime = services::UnixTimeNow();
  StoreTime(kLastInterstitialTimeKey, lastInterstitialTime);
  engine::Store().Save();  // a crash during the ad must not forget it
  Ads().ShowInterstitial(std::string(scene));
  interstitialWeight = 0;
  return true;
}

// Succeeds only if the video closes and its reward arrives at the latest one second after that.
// Starting a request expires the previous one, even when the new one is then refused as not ready.
engine::Task<bool> AdManager::ShowRewardedVideo(std::string scene) {
  auto expire = [](std::optional<engine::TaskCompletionSource<>>& pending) {
    if (pending) pending->TrySetException(std::make_exception_ptr(std::runtime_error("request_expired")));
  };
  expire(_tscAdShow);
  expire(_tscAdRewarded);
  std::string failure;
  bool timedOut = false;
  try {
    if (!isInitialized) throw Failure("tips.ad.sdk_not_ready");
    if (!IsRewardReady()) throw Failure("tips.ad.not_ready");
    Send("ReqShowRewardedVideo", {"scene", scene});
    engine::TaskCompletionSource<> shown, rewarded;
    // Both sources are published before the service is called, so a handler that fires during the
    // call finds them.
    _tscAdShow = shown;
    _tscAdRewarded = rewarded;
    Ads().ShowRewardedVideo(scene);
    co_await shown.task();
    // A reward that came before the close completes this at once. Unscaled time keeps the limit at
    // a real second even when the game is paused.
    co_await engine::WithTimeout(rewarded.task(), 1.0, /*unscaled=*/true);
    co_return true;
  } catch (const engine::TaskTimeout& e) {
    failure = e.what();
    // Marks a video closed without a reward: the failure is reported to analytics, but the player
    // sees no tip.
    timedOut = true;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  Send("ReqShowRewardedVideoFailed", {"scene", scene, "result", failure});
  if (!timedOut) ShowTip(failure);
  co_return false;
}

void AdManager::Reset() {
  // The undo functions refer to the old service's events, so with another service installed the
  // list is cleared without being run.
  if (services::Services::IsInstalled(Subscribed().service))
    for (auto& undo : Subscribed().undo) undo();
  Subscribed().undo.clear();
  Subscribed().service = nullptr;
  engine::SceneManager::sceneLoaded().Unsubscribe(Subscribed().sceneLoaded);
  // Destroying the object also ends the RetryLoop bound to it.
  if (instance) engine::World::DestroyImmediate(instance->gameObject());
  instance = nullptr;
  // appKey and IdReward are left alone, so Update can start the service again after a Reset.
  initializing = isInitialized = isBannerDisplayed = isBannerLoaded = false;
  bannerAdBg = nullptr;
  lastADTime = lastInterstitialTime = 0;
  interstitialWeight = 0;
  _loadFailCount = 0;
  _tscAdShow.reset();
  _tscAdRewarded.reset();
  interstitialHolds = 0;
}

// The strings are the names reflection knows these statics by; renaming a member does not change
// them.
void ReflectAdManager(engine::Registry& r) {
  r.Class<AdManager>("AdManager", engine::Assembly::Game)
      .StaticField("initializing", &AdManager::initializing)
      .StaticField("isInitialized", &AdManager::isInitialized)
      .StaticField("isBannerDisplayed", &AdManager::isBannerDisplayed)
      .StaticField("isBannerLoaded", &AdManager::isBannerLoaded)
      .StaticField("interstitialWeight", &AdManager::interstitialWeight)
      .StaticField("_loadFailCount", &AdManager::_loadFailCount);
}

}  // namespace hexpop
