/*
 * Watches the text on its own object and turns a number written by others into a count-up. The
 * text last seen or set here is remembered, so a difference means an outside write. That write
 * fixes start and target, and the following frames move the shown number along. A smaller number
 * appears at once, with a punch but no count.
 */
#include "rules/number_roll.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"

namespace hexpop {

namespace {

// True only if the whole text is an integer that fits: "12" passes, while "", "+5" and "12 pts"
// fail.
bool ParseNumber(const std::string& text, int64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

void NumberRoll::LateUpdate() {
  auto* text = GetComponent<engine::Text>();
  if (!text) return;
  if (text->text != written_) {
    int64_t target = 0;
    written_ = text->text;
    if (!ParseNumber(written_, target)) {
      rolling_ = false;
      return;
    }
    // The first number is shown as it is; later ones punch, and a gain counts up.
    from_ = seen_ ? shown_ : target;
    to_ = target;
    elapsed_ = 0;
    rolling_ = target > from_;
    if (seen_ && target != from_) Punch();
    if (!rolling_) shown_ = target;
    seen_ = true;
  }
  if (!rolling_) return;
  elapsed_ += engine::CurrentTime().unscaledDeltaTime;
  const float t = std::clamp(elapsed_ / std::max(seconds, 1e-3f), 0.f, 1.f);
  // Fast at first, slow at the end: halfway in time this is 0.75, so a roll from 100 to 200 shows
  // 175.
  const float eased = 1 - (1 - t) * (1 - t);
  shown_ = t >= 1 ? to_ : from_ + static_cast<int64_t>(std::floor(static_cast<double>(to_ - from_) * eased));
  rolling_ = t < 1;
  text->SetText(std::to_string(shown_));
  // Without this the next frame would take our own text for a new number and restart the roll.
  written_ = text->text;
}

void NumberRoll::Punch() {
  engine::GameObject* object = gameObject();
  // A punch still running would fight the new one over the scale.
  engine::KillTweens(object);
  engine::Sequence punch = engine::Sequence::Create();
  punch.Append(engine::DoScale(object, this->punch, 0.08f).SetEase(engine::Ease::OutQuad))
      .Append(engine::DoScale(object, 1.f, 0.25f).SetEase(engine::Ease::OutBack));
  punch.SetTarget(object);
}

void ReflectNumberRoll(engine::Registry& r) {
  r.Class<NumberRoll>("NumberRoll", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("seconds", &NumberRoll::seconds)
      .Field("punch", &NumberRoll::punch);
}

}  // namespace hexpop
