/*
 * Chooses one of three sprites from two inputs: whether the object's Button accepts input and
 * whether a pointer is held down. Pointer events update the held flag and repaint at once; the
 * repaint in LateUpdate picks up changes of `interactable`, which arrive without an event.
 */
#include "state/ui/button_skin.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace hexpop {

bool ButtonSkin::Interactable() const {
  auto* button = GetComponent<engine::Button>();
  return !button || button->interactable;
}

void ButtonSkin::OnPointerDown(const engine::PointerEventData&) {
  // A press that begins while disabled is not remembered, so enabling the button mid-press shows
  // `normal`.
  held_ = Interactable();
  Apply();
}

void ButtonSkin::OnPointerUp(const engine::PointerEventData&) {
  held_ = false;
  Apply();
}

// Writes the sprite only when it changes, so an idle button changes nothing.
void ButtonSkin::Apply() {
  auto* image = GetComponent<engine::Image>();
  if (!image) return;
  // Disabled wins over held. An unset sprite leaves the image as it is.
  const std::shared_ptr<engine::Sprite>& want = !Interactable() ? disabled : held_ ? pressed : normal;
  if (want && image->sprite != want) image->sprite = want;
}

void ReflectButtonSkin(engine::Registry& r) {
  r.Class<ButtonSkin>("ButtonSkin", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("normal", &ButtonSkin::normal)
      .Field("pressed", &ButtonSkin::pressed)
      .Field("disabled", &ButtonSkin::disabled);
}

}  // namespace hexpop
