#pragma once
// Ad mediation on the desktop. Loads end after the settings' delay, filled
// or not by the settings' fill rate (a seeded draw, so a run repeats);
// with no network a load fails. A shown interstitial or rewarded video is a
// full-screen overlay (ad_views.h) that closes only through its close
// button; a rewarded video grants its reward when its countdown ends, so
// closing it earlier earns nothing. A shown banner is a strip along the
// bottom. Every notification goes out as the interface's events.
//
// Error codes: 509 no fill, 520 no network, 508 not initialised,
// 1022 show failed, 1023 nothing loaded to show.
#include <memory>
#include <optional>

#include "engine/core/object.h"
#include "engine/time/random.h"
#include "services/ad_mediation.h"
#include "services/desktop/ad_views.h"
#include "services/desktop/mediation_settings.h"

namespace services {

class SimulatedMediation : public AdMediation {
 public:
  explicit SimulatedMediation(MediationSettings settings = {});
  ~SimulatedMediation() override;

  void Init(const std::string& appKey) override;
  void ValidateIntegration() override;
  void SetMetaData(const std::string& key, const std::string& value) override;

  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitial_.ready.has_value(); }
  void ShowInterstitial(const std::string& placement) override;

  void LoadRewardedVideo() override;
  bool IsRewardedVideoAvailable() const override { return rewarded_.ready.has_value(); }
  void ShowRewardedVideo(const std::string& placement) override;

  void LoadBanner(BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  float bannerScreenFraction() const override;

  // For tests and the driver: the overlay on screen (null when none), and
  // the banner strip's object while it is shown.
  AdOverlay* overlay() const { return overlay_.get(); }
  bool bannerVisible() const { return static_cast<bool>(bannerStrip_); }
  const MediationSettings& settings() const { return settings_; }
  int loadRequests() const { return loadRequests_; }

 private:
  // One ad format's load state.
  struct Slot {
    const char* unit;
    double fillRate;
    bool loading = false;
    std::optional<AdInfo> ready{};  // the loaded ad
  };
  using Alive = std::weak_ptr<int>;

  void StartLoad(Slot& slot, engine::Event<const AdInfo&>& ready, engine::Event<const AdError&>& failed);
  bool FailedToStart(const std::string& placement, Slot& slot,
                     engine::Event<const AdError&, const AdInfo&>& showFailed);
  void ShowOverlay(bool rewarded, AdInfo ad);
  void SyncBanner();
  void ReportImpression(const AdInfo& ad);
  bool Draw(double chance);
  bool networkUp() const;

  MediationSettings settings_;
  engine::Random random_;
  std::shared_ptr<int> alive_ = std::make_shared<int>();
  bool initialized_ = false, initializing_ = false;
  int loadRequests_ = 0;
  Slot interstitial_{"interstitial", 1}, rewarded_{"rewarded_video", 1}, banner_{"banner", 1};
  bool bannerRequested_ = false, bannerWanted_ = false;
  engine::Ref<AdOverlay> overlay_;
  engine::Ref<engine::GameObject> bannerStrip_;
};

}  // namespace services
