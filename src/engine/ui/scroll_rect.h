#pragma once
// A vertical scroll view: dragging inside the viewport (this object's
// rectangle, or `viewport`) moves `content` up and down; on release the
// content glides on and slows by decelerationRate per second. The content
// stays within its range (clamped). normalizedPosition is 0 with the
// content's bottom at the viewport's bottom, 1 with its top at the top.
// onValueChanged is raised with the new normalized position (a float)
// whenever it changes, by a drag, the glide or code.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IDragHandler, public IPointerDownHandler {
 public:
  ENGINE_REFLECTED(ScrollRect)

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  UIEvent onValueChanged{this};

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // Content's bottom and height, and the view's, in the view's local units.
  struct Extents {
    float contentMin, contentHeight, viewMin, viewHeight;
  };
  bool Measure(Extents& e) const;
  // Moves the content by dy canvas units, clamped; returns the move made.
  float MoveContent(float dy);
  void NotifyIfChanged();

  bool dragging_ = false;
  float velocity_ = 0;  // canvas units per second
  float dragMoved_ = 0;
  float lastNotified_ = -1;
};

void ReflectScrollRect(Registry& r);

}  // namespace engine
