// UIGame: the star rule and star bar, the flying star, the combo and praise
// texts; Ball: the floating score number.
#include <algorithm>
#include <optional>
#include <string>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/world_points.h"
#include "rules/rule_sounds.h"
#include "rules/score.h"
#include "state/states.h"

namespace hexpop {

namespace {

constexpr float kCanvasWidth = 1080;
constexpr float kPopupScoreSeconds = 1;

void SetAlpha(engine::Graphic* graphic, float alpha) { graphic->color.a = alpha; }

}  // namespace

// ---- Stars ------------------------------------------------------------------

void UIGame::OnScoreChanged() {
  // Stars only go up here: a recount that gives fewer leaves States::stars alone. A jump from 0 to
  // 2 stores 2 and asks for one flight, not two.
  const int earned = StarsForScore(States::score, levelData_);
  if (earned > States::stars) {
    States::stars = earned;
    FlyStar();
  }
  engine::Image* bar = starFill();
  if (!bar) return;
  // The tween still running from the last score change is stopped first, or both would write the
  // fill amount. The new one starts from the fill shown at that moment, so the bar doesn't jump.
  engine::KillTweens(bar);
  engine::To<float>(bar, [bar] { return bar->fillAmount(); }, [bar](float fill) { bar->SetFillAmount(fill); },
                    StarBarFill(States::score, levelData_), 0.3f);
}

// One flight at a time; the flight that is under way shows, when it lands,
// every star earned until then.
void UIGame::FlyStar() {
  // A request dropped here loses no star, because OnScoreChanged has already stored the new count
  // and LandStar reads it on landing.
  if (isStarFlying || !flyStar) return;
  isStarFlying = true;
  engine::GameObject* star = flyStar.get();
  PlayCue(&SoundBase::showStar);
  star->SetActive(true);
  engine::DoScale(star, 1.f, 0.3f).From(engine::Vec3{0, 0, 0});
  if (star->childCount() > 0)
    if (auto* glow = star->child(0)->GetComponent<engine::Graphic>())
      engine::To<float>(glow, [glow] { return glow->color.a; }, [glow](float a) { SetAlpha(glow, a); }, 0.f, 0.6f)
          .From(1.f)
          .SetDelay(0.8f);
  // The shrink overlaps the flight below: it runs from 1 s to 1.6 s, while the star leaves for the
  // bar at 0.3 + 0.7 + 0.2 = 1.2 s and lands at 1.8 s.
  engine::DoScale(star, 0.2f, 0.6f).SetEase(engine::Ease::InQuad).SetDelay(1);

  // The star's own position is the target when the bar or the marker is absent, so the flight
  // still ends in LandStar and clears isStarFlying.
  engine::Vec3 markerPosition = star->transform().position();
  engine::Image* bar = starFill();
  // Markers count from 0: the second star flies to child 1. The clamp keeps the index within 0 to
  // 2 whatever the star count.
  const int markerIndex = std::clamp(States::stars - 1, 0, 2);
  if (bar && static_cast<int>(bar->gameObject()->childCount()) > markerIndex)
    markerPosition = bar->gameObject()->child(markerIndex)->transform().position();

  // The landing comes 1.8 s later, so the callback holds a Ref and checks it instead of trusting a
  // raw `this`.
  engine::Ref<UIGame> self(this);
  engine::Sequence flight = engine::Sequence::Create();
  flight.Append(engine::DoLocalMove(star, {0, 300, 0}, 0.3f).From(engine::Vec3{0, 150, 0}).SetEase(engine::Ease::OutQuad))
      .Append(engine::DoLocalMove(star, {0, 0, 0}, 0.7f).SetEase(engine::Ease::OutBounce))
      .AppendInterval(0.2f)
      .Append(engine::DoMove(star, markerPosition, 0.6f).SetEase(engine::Ease::InQuad))
      .AppendCallback([self] {
        if (UIGame* game = self.get()) game->LandStar();
      });
  flight.SetTarget(star);
}

// Ends a flight: allows the next one, lights the markers and hides the flying star.
void UIGame::LandStar() {
  isStarFlying = false;
  if (engine::Image* bar = starFill()) {
    engine::GameObject* markers = bar->gameObject();
    // A negative count is raised to 0 before it becomes a size_t, where it would turn into a huge
    // number. With 2 stars and 3 markers, children 0 and 1 are lit.
    const size_t earned = std::min<size_t>(std::max(States::stars, 0), markers->childCount());
    // Lighting starts again from the first marker, which picks up stars whose own flight was
    // dropped.
    for (size_t i = 0; i < earned; ++i)
      if (markers->child(i)->childCount() > 0) markers->child(i)->child(0)->SetActive(true);
  }
  if (flyStar) flyStar->SetActive(false);
}

// ---- Texts ------------------------------------------------------------------

void UIGame::SetComboCount(int count) {
  // Stored before FlyCombo, which reads it for the text. The first combo shown is "x3".
  comboCount_ = count;
  if (count > 2) FlyCombo();
}

void UIGame::FlyCombo() {
  if (!combo) return;
  if (auto* text = combo->GetComponent<engine::Text>()) text->SetText("x" + std::to_string(comboCount_));
  ShowText(combo.get(), 0);
}

// Pops in after `delay`, holds, pops out and hides; a new showing of the
// same text replaces one under way.
void UIGame::ShowText(engine::GameObject* t, float delay) {
  if (!t) return;
  // Without this, the earlier sequence would go on scaling the text and its last step would hide
  // it in the middle of the new showing.
  engine::KillTweens(t);
  t->SetActive(true);
  engine::Ref<engine::GameObject> text(t);
  engine::Sequence show = engine::Sequence::Create();
  show.AppendInterval(delay)
      .Append(engine::DoScale(t, 1.f, 0.3f).From(engine::Vec3{0, 0, 0}).SetEase(engine::Ease::OutBack))
      .AppendInterval(0.7f)
      .Append(engine::DoScale(t, 0.f, 0.15f).SetEase(engine::Ease::InQuart))
      .AppendCallback([text] {
        if (engine::GameObject* shown = text.get()) shown->SetActive(false);
      });
  // The target is what lets KillTweens find this sequence when the same text is shown again.
  show.SetTarget(t);
}

// Kept inside the 1080-unit-wide canvas so the whole text shows.
void UIGame::FlyText(engine::GameObject* t) {
  if (!t) return;
  if (auto* rect = t->GetComponent<engine::RectTransform>()) {
    if (std::optional<engine::Vec2> at = engine::AnchoredAtWorldPoint(*t, hitWorldPosition)) {
      // The limit is half the width left over: a text 600 wide gives (1080 - 600) / 2 = 240, so an
      // x of 400 becomes 240. A text wider than the canvas gets limit 0 and x 0; a negative limit
      // would also hand std::clamp its bounds in the wrong order.
      const float limit = std::max(0.f, (kCanvasWidth - rect->size().x) / 2);
      rect->SetAnchoredPosition({std::clamp(at->x, -limit, limit), at->y});
    }
  }
  ShowText(t, 0.7f);
}

// ---- Score popup --------------------------------------------------------------

void Ball::PopupScore(int value, engine::Vec3 pos) {
  UIGame* game = this->game();
  engine::GameObject* canvas = engine::GameObject::FindInScenes("Canvas");
  engine::GameObject* parent = canvas ? canvas->Find("PopupScores") : nullptr;
  // Checked before anything is created, so a missing template or parent costs only the popup.
  if (!game || !game->popupScore || !parent) {
    engine::Log::Warning("Ball.PopupScore: no score popup template or \"Canvas/PopupScores\"; the score is not shown");
    return;
  }
  engine::GameObject* popup = engine::Instantiate(game->popupScore, parent);
  if (auto* rect = popup->GetComponent<engine::RectTransform>())
    if (std::optional<engine::Vec2> at = engine::AnchoredAtWorldPoint(*popup, pos.xy())) rect->SetAnchoredPosition(*at);
  for (engine::Text* text : popup->GetComponentsInChildren<engine::Text>(true)) {
    text->SetText(std::to_string(value));
    text->color = GetColor();
  }
  // The delayed destroy is the popup's only cleanup here; no pointer to it is kept.
  engine::World::Destroy(popup, kPopupScoreSeconds);
}

}  // namespace hexpop
