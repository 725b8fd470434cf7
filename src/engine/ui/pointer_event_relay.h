#pragma once
// Passes an object's pointer events on to data-written calls or code
// listeners: one event per entry kind (down, up, click). The argument of
// each is the pointer's screen position as a list [x, y].
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"

namespace engine {

class PointerEventRelay : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerClickHandler {
 public:
  ENGINE_REFLECTED(PointerEventRelay)

  UIEvent onPointerDown{this};
  UIEvent onPointerUp{this};
  UIEvent onPointerClick{this};

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
};

void ReflectPointerEventRelay(Registry& r);

}  // namespace engine
