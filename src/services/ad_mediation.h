#pragma once
// The ad-mediation service: initialise with an app key, then load, query and
// show interstitials and rewarded videos, and load, display and hide a
// banner. Everything it reports arrives as events on the main thread.
#include <optional>
#include <string>

#include "engine/core/event.h"

namespace services {

// The ad that an event is about.
struct AdInfo {
  std::string adNetwork;  // the network that filled it
  std::string adUnit;     // "interstitial", "rewarded_video" or "banner"
  std::string placement;
};

struct AdError {
  int code = 0;
  std::string message;
};

// One impression, with its revenue in US dollars when the network reports it.
struct ImpressionData {
  std::string adNetwork;
  std::string adUnit;
  std::string placement;
  std::optional<double> revenue;
};

enum class BannerPosition { Bottom, Top };

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void Init(const std::string& appKey) = 0;
  // A diagnostic: logs what it finds of the integration.
  virtual void ValidateIntegration() = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;

  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;

  virtual void LoadBanner(BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  // The height the shown banner takes from the bottom of the screen, as a
  // fraction of the screen height (0 while none is shown): layouts keep
  // their content above it.
  virtual float bannerScreenFraction() const = 0;

  // Events, in the order a session meets them.
  engine::Event<> initializationCompleted;
  engine::Event<const AdInfo&> interstitialReady;
  engine::Event<const AdError&> interstitialLoadFailed;
  engine::Event<const AdInfo&> interstitialShown;
  engine::Event<const AdError&, const AdInfo&> interstitialShowFailed;
  engine::Event<const AdInfo&> interstitialClicked;
  engine::Event<const AdInfo&> interstitialClosed;
  engine::Event<const AdInfo&> rewardedVideoReady;
  engine::Event<const AdError&> rewardedVideoLoadFailed;
  engine::Event<const AdInfo&> rewardedVideoOpened;
  engine::Event<const AdError&, const AdInfo&> rewardedVideoShowFailed;
  engine::Event<const AdInfo&> rewardedVideoClicked;
  engine::Event<const AdInfo&> rewardGranted;
  engine::Event<const AdInfo&> rewardedVideoClosed;
  engine::Event<const AdInfo&> bannerLoaded;
  engine::Event<const AdError&> bannerLoadFailed;
  engine::Event<const AdInfo&> bannerClicked;
  engine::Event<const ImpressionData&> impressionDataReady;
};

}  // namespace services
