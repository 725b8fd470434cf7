#pragma once
// ButtonSkin: the theme's button pictures by state. The image shows
// `normal`, `pressed` while a pointer holds it down, and `disabled` while
// the object's Button is not interactable (docs/look.md).
#include <memory>

#include "engine/core/reflection.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"

namespace hexpop {

class ButtonSkin : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  ENGINE_REFLECTED(ButtonSkin)

  std::shared_ptr<engine::Sprite> normal;
  std::shared_ptr<engine::Sprite> pressed;
  std::shared_ptr<engine::Sprite> disabled;

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

 protected:
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  bool Interactable() const;
  void Apply();

  bool held_ = false;
};

void ReflectButtonSkin(engine::Registry& r);

}  // namespace hexpop
