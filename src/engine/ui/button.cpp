/*
 * Turns pointer events into a button state, and that state into a fading tint. The pointer
 * handlers only set pressed_ and hovered_; state() works out the result on demand, so a change to
 * a canvas group above needs no notification. Update compares the wanted tint with the fade's goal
 * and starts a new fade when they differ.
 */
#include "engine/ui/button.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Button::IsInteractable() const {
  if (!interactable) return false;
  for (const GameObject* o = gameObject(); o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

Button::State Button::state() const {
  // The order of the tests is the priority: disabled hides a press, and a press hides hovering.
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  return hovered_ ? State::Highlighted : State::Normal;
}

Color Button::TargetTint() const {
  Color c = normalColor;
  switch (state()) {
    case State::Normal: c = normalColor; break;
    case State::Highlighted: c = highlightedColor; break;
    case State::Pressed: c = pressedColor; break;
    case State::Disabled: c = disabledColor; break;
  }
  return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Button::OnEnable() {
  pressed_ = hovered_ = false;
  fadeFrom_ = fadeTo_ = TargetTint();
  // The clock starts at its end, so an enabled button shows its colour at once instead of fading
  // in.
  fadeTime_ = fadeDuration;
  if (targetGraphic) targetGraphic->tint = fadeTo_;
}

void Button::Update() {
  Color wanted = TargetTint();
  if (!(wanted == fadeTo_)) {
    // Starting from the tint now shown keeps an interrupted fade from jumping.
    fadeFrom_ = targetGraphic ? targetGraphic->tint : fadeTo_;
    fadeTo_ = wanted;
    fadeTime_ = 0;
  }
  fadeTime_ += CurrentTime().unscaledDeltaTime;
  // With a duration of 0.1, 0.025 seconds give t = 0.25; a duration of 0 finishes at once and
  // avoids the division.
  float t = fadeDuration > 0 ? Clamp01(fadeTime_ / fadeDuration) : 1;
  if (targetGraphic) targetGraphic->tint = Color::Lerp(fadeFrom_, fadeTo_, t);
}

void Button::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

// Cleared without asking IsInteractable, so a button disabled during a press does not stay
// pressed.
void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  // Asked again because the button may have been disabled since the press.
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::OnPointerEnter(const PointerEventData&) { hovered_ = true; }
void Button::OnPointerExit(const PointerEventData&) { hovered_ = false; }

void ReflectButton(Registry& r) {
  auto b = r.Class<Button>("Button", Assembly::Engine).Base<Component>();
  b.Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("interactable", &Button::interactable)
      .Field("normalColor", &Button::normalColor)
      .Field("highlightedColor", &Button::highlightedColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("colorMultiplier", &Button::colorMultiplier)
      .Field("fadeDuration", &Button::fadeDuration)
      .Field("targetGraphic", &Button::targetGraphic);
  EventProperty(b, "onClick", &Button::onClick);
}

}  // namespace engine
