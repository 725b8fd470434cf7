/*
 * Plays the part of an ad network by turning timers and seeded draws into the interface's events.
 * A load fills a format's slot after a delay, a show empties the interstitial or rewarded slot and
 * puts up an overlay, and the overlay's callbacks raise the later events. The banner instead
 * follows two conditions, loaded and wanted, which SyncBanner compares with what is on screen.
 * Delayed work and view callbacks hold a weak reference to alive_ and do nothing once the object
 * is gone.
 */
#include "services/desktop/simulated_mediation.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/delay.h"
#include "services/mask.h"

namespace services {

namespace {

constexpr int kNoFill = 509, kNoNetwork = 520, kNotInitialized = 508, kShowFailed = 1022, kNothingLoaded = 1023;

// Runs `then` after `seconds` of unscaled time unless the owner is gone.
engine::Task<void> After(double seconds, std::weak_ptr<int> alive, std::function<void()> then) {
  // The token is tested after the wait, because the owner may be destroyed during it and `then`
  // may use the owner's members.
  co_await engine::DelayUnscaled(seconds);
  if (alive.lock()) then();
}

}  // namespace

// The seed is read from settings_, since the parameter has been moved from; settings_ must
// therefore stay declared before random_.
SimulatedMediation::SimulatedMediation(MediationSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {
  interstitial_.fillRate = settings_.interstitialFillRate;
  rewarded_.fillRate = settings_.rewardedFillRate;
  banner_.fillRate = settings_.bannerFillRate;
  engine::Application::SetInternetReachability(settings_.network);
  if (settings_.networkUpAfter >= 0 && settings_.network == engine::NetworkReachability::NotReachable)
    After(settings_.networkUpAfter, alive_, [] {
      engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
      engine::Log::Info("[Mediation] the network is reachable now");
    });
}

SimulatedMediation::~SimulatedMediation() {
  if (overlay_) overlay_->Close();
  TakeDown(bannerStrip_);
}

bool SimulatedMediation::networkUp() const {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Chances of 1 or more and of 0 or less are decided without taking a random number, so moving a
// rate from 1 to 0.9 shifts the later draws of the same seed.
bool SimulatedMediation::Draw(double chance) { return chance >= 1 || (chance > 0 && random_.value() < chance); }

void SimulatedMediation::Init(const std::string& appKey) {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  engine::Log::Info("[Mediation] initialising with app key " + Masked(appKey));
  After(settings_.initDelay, alive_, [this] {
    initialized_ = true;
    engine::Log::Info("[Mediation] initialisation completed");
    initializationCompleted.Invoke();
  });
}

void SimulatedMediation::ValidateIntegration() {
  engine::Log::Info("[Mediation] integration: simulated adapters for " + std::to_string(settings_.networks.size()) +
                    " networks, all verified");
}

void SimulatedMediation::SetMetaData(const std::string& key, const std::string& value) {
  engine::Log::Info("[Mediation] metadata " + key + " = " + value);
}

void SimulatedMediation::StartLoad(Slot& slot, engine::Event<const AdInfo&>& ready,
                                   engine::Event<const AdError&>& failed) {
  // A request during a load, or with an ad already waiting, is dropped without an event and is not
  // counted.
  if (slot.loading || slot.ready) return;
  ++loadRequests_;
  slot.loading = true;
  // Conditions are judged when the delay ends, not at the request: with the default delays, a load
  // asked for together with Init gets past the first check, as initialisation ends at 0.5 seconds
  // and the load at 1. The captured references must be to members of this object, whose lifetime
  // the token covers.
  After(settings_.loadDelay, alive_, [this, &slot, &ready, &failed] {
    // Cleared before any event, so that a failure listener can start the next load at once.
    slot.loading = false;
    if (!initialized_) return failed.Invoke({kNotInitialized, "the mediation is not initialised"});
    if (!networkUp()) return failed.Invoke({kNoNetwork, "no network"});
    if (!Draw(slot.fillRate)) return failed.Invoke({kNoFill, "no fill"});
    // Range has to exclude its upper bound and the list must not be empty, or the index would be
    // out of range.
    const std::string& network = settings_.networks[size_t(random_.Range(0, int(settings_.networks.size())))];
    slot.ready = AdInfo{network, slot.unit, ""};
    ready.Invoke(*slot.ready);
  });
}

void SimulatedMediation::LoadInterstitial() { StartLoad(interstitial_, interstitialReady, interstitialLoadFailed); }
void SimulatedMediation::LoadRewardedVideo() { StartLoad(rewarded_, rewardedVideoReady, rewardedVideoLoadFailed); }

// Returns true when the show has ended in a failure event, so the caller must stop. With nothing
// loaded no draw is taken; a failed show of a loaded ad uses the ad up.
bool SimulatedMediation::FailedToStart(const std::string& placement, Slot& slot,
                                       engine::Event<const AdError&, const AdInfo&>& showFailed) {
  AdInfo info = slot.ready.value_or(AdInfo{"", slot.unit, placement});
  info.placement = placement;
  if (!slot.ready) {
    showFailed.Invoke({kNothingLoaded, "nothing loaded to show"}, info);
    return true;
  }
  if (overlay_ || Draw(settings_.showFailureRate)) {
    slot.ready.reset();
    showFailed.Invoke({kShowFailed, overlay_ ? "another ad is on screen" : "the ad failed to show"}, info);
    return true;
  }
  return false;
}

void SimulatedMediation::ShowInterstitial(const std::string& placement) {
  if (FailedToStart(placement, interstitial_, interstitialShowFailed)) return;
  // Emptying the slot here lets the next load start while this ad is still on screen.
  AdInfo ad = *std::exchange(interstitial_.ready, std::nullopt);
  ad.placement = placement;
  ShowOverlay(false, ad);
  interstitialShown.Invoke(ad);
  ReportImpression(ad);
}

void SimulatedMediation::ShowRewardedVideo(const std::string& placement) {
  if (FailedToStart(placement, rewarded_, rewardedVideoShowFailed)) return;
  AdInfo ad = *std::exchange(rewarded_.ready, std::nullopt);
  ad.placement = placement;
  ShowOverlay(true, ad);
  rewardedVideoOpened.Invoke(ad);
  ReportImpression(ad);
}

void SimulatedMediation::ShowOverlay(bool rewarded, AdInfo ad) {
  Alive alive = alive_;
  AdOverlayCallbacks callbacks;
  if (rewarded) callbacks.countdownEnded = [this, alive, ad] {
    if (alive.lock()) rewardGranted.Invoke(ad);
  };
  callbacks.closed = [this, alive, ad, rewarded] {
    if (!alive.lock()) return;
    // Cleared before the event; otherwise a listener that shows the next ad would be told that
    // another one is on screen.
    overlay_ = nullptr;
    (rewarded ? rewardedVideoClosed : interstitialClosed).Invoke(ad);
  };
  callbacks.clicked = [this, alive, ad, rewarded] {
    if (alive.lock()) (rewarded ? rewardedVideoClicked : interstitialClicked).Invoke(ad);
  };
  overlay_ = AdOverlay::Show(rewarded, ad.adNetwork, ad.placement,
                             rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds, std::move(callbacks));
}

void SimulatedMediation::ReportImpression(const AdInfo& ad) {
  impressionDataReady.Invoke({ad.adNetwork, ad.adUnit, ad.placement, settings_.revenue});
}

void SimulatedMediation::LoadBanner(BannerPosition) {
  // Nothing empties the banner slot, so after one successful load further calls stop here.
  if (banner_.loading || banner_.ready) return;
  bannerRequested_ = true;
  ++loadRequests_;
  banner_.loading = true;
  After(settings_.loadDelay, alive_, [this] {
    banner_.loading = false;
    AdError error;
    if (!initialized_) error = {kNotInitialized, "the mediation is not initialised"};
    else if (!networkUp()) error = {kNoNetwork, "no network"};
    else if (!Draw(banner_.fillRate)) error = {kNoFill, "no fill"};
    if (error.code) return bannerLoadFailed.Invoke(error);
    banner_.ready = AdInfo{settings_.networks[size_t(random_.Range(0, int(settings_.networks.size())))], "banner",
                           "banner"};
    // Listeners run before the strip is brought up to date, so a DisplayBanner or HideBanner call
    // from one of them is respected.
    bannerLoaded.Invoke(*banner_.ready);
    SyncBanner();
  });
}

void SimulatedMediation::DisplayBanner() {
  bannerWanted_ = true;
  SyncBanner();
}

void SimulatedMediation::HideBanner() {
  bannerWanted_ = false;
  SyncBanner();
}

// The strip shows while a banner is loaded and the app wants it shown; each
// time it appears counts as an impression.
void SimulatedMediation::SyncBanner() {
  bool show = bannerWanted_ && banner_.ready.has_value();
  // Calls that change nothing stop here, which keeps a second DisplayBanner from reporting a
  // second impression.
  if (show == bannerVisible()) return;
  if (!show) return TakeDown(bannerStrip_);
  Alive alive = alive_;
  AdInfo ad = *banner_.ready;
  bannerStrip_ = BannerStrip::Show(ad.adNetwork, [this, alive, ad] {
    if (alive.lock()) bannerClicked.Invoke(ad);
  });
  ReportImpression(ad);
}

float SimulatedMediation::bannerScreenFraction() const {
  // The height test avoids a division by zero. A strip of 100 pixels on a screen 2000 high gives
  // 0.05.
  if (!bannerVisible() || engine::Screen::height() <= 0) return 0;
  return BannerStrip::HeightPixels() / float(engine::Screen::height());
}

}  // namespace services
