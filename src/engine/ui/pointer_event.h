#pragma once
// Pointer events the event system delivers, and the handler interfaces a
// component implements to receive them. Positions are screen pixels from the
// bottom-left; `delta` is the movement since the previous event.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = -1;  // -1 the mouse, else the touch's finger id
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  bool dragging = false;
  Ref<GameObject> pressed;  // the object that received the press
};

struct IPointerDownHandler {
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
