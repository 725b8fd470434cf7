#pragma once
// A button: clicks raise onClick; a colour-tint transition shows its state
// on the target graphic (the Image on the same object unless one is named).
//
//   state        pointer enters   pointer exits   press      release inside   release outside
//   Normal       Highlighted      -               Pressed    -                -
//   Highlighted  -                Normal          Pressed    -                -
//   Pressed      (stays)          (stays)         -          Highlighted      Normal
//                                                            + onClick
// Not interactable (its own flag, or a canvas group above): Disabled, and
// presses do nothing. A press that became a drag (in a scroll view) does not
// click. The tint moves to the state's colour over fadeDuration seconds of
// unscaled time.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  ENGINE_REFLECTED(Button)

  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  Ref<Graphic> targetGraphic;
  UIEvent onClick{this};

  State state() const;
  // Own flag and every canvas group above.
  bool IsInteractable() const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Color TargetTint() const;

  bool hovered_ = false;
  bool pressed_ = false;
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeTime_ = 0;
};

void ReflectButton(Registry& r);

}  // namespace engine
