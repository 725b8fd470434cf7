#pragma once
// UIBoost: one booster button of the game screen. The screen repeats one
// button per entry of States.boostItems (markup <for={boostItems}>); each
// copy's view model holds its ItemInfo as the variable "item", and the
// button registers itself in UIGame.uiBoosts under the booster's id, so the
// charge's fly-in knows where to go.
//
// It shows the count owned (a "+" when none: a tap buys one), the charge as
// a bar that rises behind the booster's ball, a glow when the charge is full
// (a free use), and, while its booster is loaded on the launcher ball, a
// pulsing ring. A booster the game has no rules for is greyed out.
//
//   Button              UIBoost, ViewModel, Animator ("fill")
//     Well              RectMask2D: the bar rises inside it
//       Fill            rcFill, anchored at the bottom: y = fill × 165 − 183
//     Ball              image3D: shows "Prefabs/ball_" + id
//     Full, Selected, Unavailable, Count/Text, Count/Plus (buy)
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Kestrav {
class ViewModel;
}

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Template;
class Text;
}  // namespace engine

namespace hexpop {

class ItemInfo;
class UIGame;

class UIBoost : public engine::Component {
 public:
  ENGINE_REFLECTED(UIBoost)

  // The bar's anchored y for a charge: empty below the well, full at its top.
  static constexpr float FillBarY(float fill) { return fill * 165 - 183; }
  static constexpr float kFillBarSeconds = 0.3f;

  engine::Ref<Kestrav::ViewModel> vm;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::RectTransform> rcFill;
  float fill = 0;  // the charge last shown
  engine::Ref<engine::GameObject> image3D;
  // Flies from the button to the launcher when the booster is selected.
  std::shared_ptr<engine::Template> effectBoostMove;
  // The button's own looks for the count, the full charge, the selection
  // and a booster the game does not know.
  engine::Ref<engine::Text> count;
  engine::Ref<engine::GameObject> full;
  engine::Ref<engine::GameObject> selected;
  engine::Ref<engine::GameObject> unavailable;
  engine::Ref<engine::GameObject> buy;  // the plus on the count badge

  // The button's item (the view model's "item"); null when it holds none.
  std::shared_ptr<ItemInfo> item() const;
  // Whether the game knows the item as a booster fired from the launcher.
  bool available() const;
  // Selects the booster (a full charge is a free use), or opens the
  // purchase when none is owned; nothing while a shot is under way.
  void OnBtnBoost();
  // The world point under the button's centre (where the fly-in aims).
  std::optional<engine::Vec2> WorldPosition() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ShowBall(const std::string& boosterId);
  void TintBar(const std::string& boosterId);
  void ShowFill(float value);
  void ShowState();
  void FlyToLauncher(UIGame& game);

  engine::Tween fillTween_;
  bool warnedUnavailable_ = false;
};

// The world point of the booster's button; none when it has no button.
std::optional<engine::Vec2> BoosterButtonWorldPosition(const UIGame& game, const std::string& boosterId);

void ReflectUIBoost(engine::Registry& r);

}  // namespace hexpop
