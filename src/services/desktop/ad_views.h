#pragma once
// What the simulated ads look like, drawn with the engine's UI on canvases
// above everything else:
//   AdOverlay  the full-screen ad of an interstitial or a rewarded video: a
//              shade over the game, a card with the advertiser, a countdown
//              and a close button. It ends only through the close button.
//              Its top bar stays inside the screen's safe area (a notch).
//   BannerStrip the banner: a strip along the bottom edge, kHeight canvas
//              units on every screen (the game keeps its controls above
//              that height).
// Both live on persistent objects (an ad outlasts a scene change) and are
// taken down by their owner; only a showing overlay does work each frame.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"


namespace services {

struct AdOverlayCallbacks {
  std::function<void()> countdownEnded;  // once, when the countdown reaches 0
  std::function<void()> closed;          // the close button
  std::function<void()> clicked;         // the ad's card
};

class AdOverlay : public engine::Component {
 public:
  // Builds the overlay and starts its countdown of `seconds` (unscaled time).
  static engine::Ref<AdOverlay> Show(bool rewarded, const std::string& network, const std::string& placement,
                                     double seconds, AdOverlayCallbacks callbacks);
  void Close();  // takes it down without the close callback

  double remaining() const { return remaining_; }
  bool rewarded() const { return rewarded_; }
  // The text the countdown shows now ("Reward in 12 s", "Reward earned").
  std::string CountdownText() const;

 protected:
  void Update() override;

 private:
  void Refresh();
  void FitBar();  // the top bar under the safe area's top edge
  bool rewarded_ = false;
  double remaining_ = 0;
  int shownSeconds_ = -1;
  AdOverlayCallbacks callbacks_;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::RectTransform> bar_;
  int fittedScreen_ = -1;
};

class BannerStrip {
 public:
  // Canvas units of the 1080-wide reference (a 50-point banner on a 360-point phone).
  static constexpr float kHeight = 150;
  static engine::Ref<engine::GameObject> Show(const std::string& network, std::function<void()> clicked);
  // Its height in pixels on the current screen.
  static float HeightPixels();
};

// Takes a persistent ad object down at the end of the frame.
void TakeDown(engine::Ref<engine::GameObject>& object);

}  // namespace services
