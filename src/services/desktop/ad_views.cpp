/*
 * Builds the simulated full-screen ad and the banner as object trees, each under its own
 * persistent canvas, from small helpers for a coloured box, a text and a click handler.
 * AdOverlay::Show puts a component on the canvas root, whose Update then counts down, refreshes
 * the text and refits the top bar when the screen changes. Taps on the close button and the card
 * reach the owner through the stored callbacks. BannerStrip keeps no state: Show hands back the
 * root, which TakeDown can destroy. The canvases and the pixel height both take their scaling rule
 * from CanvasMatch, so they stay in step.
 */
#include "services/desktop/ad_views.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/desktop/view_anchors.h"

namespace services {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Above every panel of the game.
constexpr int kOverlayOrder = 30000, kBannerOrder = 29000;

const Color kShade{0.03f, 0.04f, 0.08f, 0.94f};
const Color kCard{0.98f, 0.97f, 0.93f, 1};
const Color kCardBand{0.16f, 0.45f, 0.86f, 1};
const Color kInk{0.10f, 0.11f, 0.16f, 1};
const Color kPaper{1, 1, 1, 1};
const Color kMuted{0.34f, 0.36f, 0.42f, 1};
const Color kClose{0.22f, 0.23f, 0.28f, 0.92f};
const Color kBanner{0.11f, 0.13f, 0.20f, 1};
const Color kBadge{0.98f, 0.76f, 0.20f, 1};


// Taps pass through a box unless `blocks` is set, so decoration such as the band or the badge does
// not keep a tap from the clickable box behind it.
GameObject* Box(const char* name, GameObject* parent, const Anchors& a, Color color, bool blocks = false) {
  GameObject* o = GameObject::Create(name, parent);
  Place(o, a);
  auto* image = o->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = blocks;
  return o;
}

// Text is no raycast target, so pressing the advertiser's name still hits the card or strip that
// holds the click handler.
engine::Text* Label(const char* name, GameObject* parent, const Anchors& a, const std::string& text, int size,
                    Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  GameObject* o = GameObject::Create(name, parent);
  Place(o, a);
  auto* label = o->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

// The object must be a raycast target to receive taps; the card, the close button and the banner
// strip are therefore all built with `blocks` true.
void OnClick(GameObject* o, std::function<void()> action) {
  auto* button = o->AddComponent<engine::Button>();
  button->onClick.AddListener([action = std::move(action)](const engine::Value&) { action(); });
}

// On a landscape screen the ads scale by the height, so they keep a phone's
// proportions instead of growing with the width.
float CanvasMatch() { return engine::Screen::width() > engine::Screen::height() ? 1.0f : 0.0f; }

// A canvas above the game's.
GameObject* CanvasRoot(const char* name, int order) {
  GameObject* root = GameObject::Create(name);
  root->DontDestroyOnLoad();
  root->AddComponent<engine::RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  // The overlay's 30000 against the banner's 29000 keeps a full-screen ad on top of a banner that
  // is showing.
  canvas->sortingOrder = order;
  canvas->matchWidthOrHeight = CanvasMatch();
  return root;
}

// On the banner's root: when the screen turns, the canvas scales the other
// way, so the strip keeps its height against the game's canvas. Idle frames
// only compare the screen's change count.
class BannerFit : public engine::Component {
 protected:
  // Only the match value is redone here: the strip is stretched along the bottom edge, so its
  // width follows the canvas without further work.
  void LateUpdate() override {
    if (engine::Screen::changeCount() == fitted_) return;
    fitted_ = engine::Screen::changeCount();
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) canvas->matchWidthOrHeight = CanvasMatch();
  }

 private:
  int fitted_ = -1;
};

// The anchors span the whole parent and the zero size adds no margin, so the child covers its
// parent exactly.
constexpr Anchors Fill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
// Canvas units from the safe area's top edge to the overlay's top bar.
constexpr float kBarTop = -60;

}  // namespace

engine::Ref<AdOverlay> AdOverlay::Show(bool rewarded, const std::string& network, const std::string& placement,
                                       double seconds, AdOverlayCallbacks callbacks) {
  engine::World::ConstructionBatch batch;
  GameObject* root = CanvasRoot(rewarded ? "[AdOverlay] rewarded" : "[AdOverlay] interstitial", kOverlayOrder);
  Box("Shade", root, Fill, kShade, /*blocks=*/true);

  // Measured down from the card's top edge, the band takes 360 units, so "SPONSORED" (40 to 100)
  // and the advertiser (130 to 290) both lie inside it.
  GameObject* card = Box("Card", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {860, 1080}}, kCard, true);
  Box("Band", card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 360}}, kCardBand);
  Label("Sponsored", card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 60}}, "SPONSORED", 34, kPaper);
  Label("Advertiser", card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -130}, {-80, 160}}, network, 76, kPaper);
  Label("Pitch", card, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 20}, {-120, 260}},
        rewarded ? "Watch to the end to earn your reward." : "A short message from our sponsor.", 48, kInk);
  Label("Placement", card, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {-120, 60}}, "placement: " + placement, 32, kMuted);
  Label("Learn", card, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 70}, {-120, 80}}, "Tap the card to learn more", 38, kCardBand);

  // A transparent container that only positions its children and takes no taps. The width of -80
  // leaves 40 units on each side; the countdown gives up 160 on the right, of which the close
  // button uses 120, so 40 remain between them.
  GameObject* bar = Box("Bar", root, {{0, 1}, {1, 1}, {0.5f, 1}, {0, kBarTop}, {-80, 130}}, {0, 0, 0, 0});
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->bar_ = engine::Ref<engine::RectTransform>(bar->GetComponent<engine::RectTransform>());
  overlay->countdown_ = Label("Countdown", bar, {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-160, 0}}, "", 44, kPaper,
                              engine::TextAnchor::MiddleLeft);
  GameObject* close = Box("Close", bar, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {120, 120}}, kClose, true);
  Label("Mark", close, Fill, "\u2715", 64, kPaper);

  overlay->rewarded_ = rewarded;
  overlay->remaining_ = seconds;
  overlay->callbacks_ = std::move(callbacks);
  // The handlers hold a Ref and test it before use, because the component may be gone when a tap
  // arrives.
  engine::Ref<AdOverlay> self(overlay);
  OnClick(close, [self] {
    if (!self) return;
    // Copied first because Close() empties callbacks_. The callback runs last, when the overlay is
    // already on its way out, so the owner can react to a finished ad.
    auto closed = self->callbacks_.closed;
    self->Close();
    if (closed) closed();
  });
  OnClick(card, [self] {
    if (self && self->callbacks_.clicked) self->callbacks_.clicked();
  });
  // Both calls need the fields set above: Refresh builds the text from remaining_ and rewarded_,
  // and FitBar moves bar_. Calling them here gives the overlay its text and position before the
  // first Update.
  overlay->Refresh();
  overlay->FitBar();
  return self;
}

void AdOverlay::Close() {
  // Cleared before the destruction, so a tap or an Update that still arrives for this object finds
  // nothing to call.
  callbacks_ = {};
  engine::World::Destroy(gameObject());
}

std::string AdOverlay::CountdownText() const {
  // Rounding up keeps the final text back until no time is left: 0.2 s still reads as 1 s.
  int seconds = int(std::ceil(remaining_));
  if (rewarded_) return seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned";
  return seconds > 0 ? "Ad \u00b7 " + std::to_string(seconds) + " s" : "Ad \u00b7 you may close it";
}

void AdOverlay::FitBar() {
  // Noted before the early return, so a screen without a size is not tried again until the change
  // count moves.
  fittedScreen_ = engine::Screen::changeCount();
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (w <= 0 || h <= 0) return;
  if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) canvas->matchWidthOrHeight = CanvasMatch();
  if (!bar_) return;
  // The gap above the safe area is in pixels and is divided by the canvas scale to get units. With
  // a height of 2400, a safe top of 2310 and a scale of 1.5, the 90 pixels become 60 units and the
  // bar sits at -60 - 60 = -120.
  const float notch = std::max(0.f, float(h) - engine::Screen::safeArea().yMax());
  const float scale = engine::Canvas::ScaleFactorFor(w, h, {1080, 1920}, CanvasMatch());
  bar_->SetAnchoredPosition({bar_->anchoredPosition().x, kBarTop - notch / scale});
}

void AdOverlay::Update() {
  // Checked ahead of the countdown's early return, so the bar still follows a turned screen after
  // the time has run out.
  if (engine::Screen::changeCount() != fittedScreen_) FitBar();
  if (remaining_ <= 0) return;
  remaining_ -= engine::CurrentTime().unscaledDeltaTime;
  if (remaining_ <= 0) {
    // Set to exactly 0 and shown before the callback, so the owner sees the final text and
    // remaining() of 0. The early return above then keeps the callback from running a second time.
    remaining_ = 0;
    Refresh();
    if (callbacks_.countdownEnded) callbacks_.countdownEnded();
    return;
  }
  Refresh();
}

// Called on each counting frame, but the label is touched only when the rounded-up second changes:
// going from 4.9 to 4.1 keeps 5, and 3.9 writes 4.
void AdOverlay::Refresh() {
  int seconds = int(std::ceil(remaining_));
  if (seconds == shownSeconds_ || !countdown_) return;
  shownSeconds_ = seconds;
  countdown_->SetText(CountdownText());
}

engine::Ref<engine::GameObject> BannerStrip::Show(const std::string& network, std::function<void()> clicked) {
  engine::World::ConstructionBatch batch;
  GameObject* root = CanvasRoot("[AdBanner]", kBannerOrder);
  GameObject* strip = Box("Strip", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kHeight}}, kBanner, true);
  GameObject* badge = Box("Badge", strip, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {84, 56}}, kBadge);
  Label("Ad", badge, Fill, "Ad", 34, kInk);
  // The badge ends at 30 + 84 = 114 units, so text starting at 140 clears it by 26. The width of
  // -170 covers that 140 plus a margin of 30 on the right.
  Label("Advertiser", strip, {{0, 0}, {1, 1}, {0, 0.5f}, {140, 0}, {-170, 0}}, network + " \u00b7 tap to learn more",
        40, kPaper, engine::TextAnchor::MiddleLeft);
  OnClick(strip, std::move(clicked));
  root->AddComponent<BannerFit>();
  return engine::Ref<GameObject>(root);
}

// Uses the same match rule as the banner's canvas, so the result agrees with the drawn strip; a
// scale of 2 gives 150 * 2 = 300 pixels.
float BannerStrip::HeightPixels() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  return kHeight * engine::Canvas::ScaleFactorFor(w, h, {1080, 1920}, CanvasMatch());
}

// An empty reference is accepted, and the caller's reference is cleared at once, so a second call
// does nothing.
void TakeDown(engine::Ref<engine::GameObject>& object) {
  if (object) engine::World::Destroy(object.get());
  object = nullptr;
}

}  // namespace services
