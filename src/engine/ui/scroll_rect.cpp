/*
 * Moves a content rectangle vertically inside a view by drags, by a glide after release and by
 * code. Measure brings both rectangles into the view's local units, and MoveContent clamps drag
 * and glide steps against them. Drags add up the distance moved; LateUpdate turns that into a
 * speed while the drag lasts and spends it afterwards. The paths that move the content end in
 * NotifyIfChanged, which drops repeats.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Screen pixels to canvas units of the canvas above `o`.
float PixelsToCanvas(const GameObject* o) {
  // The nearest canvas going up wins. At a scale factor of 2, a drag of 10 pixels is 5 units.
  for (; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return 1 / c->scaleFactor();
  return 1;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (viewport) return viewport.get();
  return gameObject()->GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Extents& e) const {
  RectTransform* view = View();
  if (!content || !view) return false;
  Rect vr = view->rect();
  // The content's rectangle in the view's local units (scale and offset of the content's transform).
  Rect cr = content->rect();
  Vec3 bottom = view->transform().InverseTransformPoint(content->transform().TransformPoint({0, cr.y, 0}));
  Vec3 top = view->transform().InverseTransformPoint(content->transform().TransformPoint({0, cr.yMax(), 0}));
  e = {bottom.y, top.y - bottom.y, vr.y, vr.height};
  return true;
}

float ScrollRect::verticalNormalizedPosition() const {
  Extents e;
  if (!Measure(e)) return 0;
  float range = e.contentHeight - e.viewHeight;
  // Content no taller than the view leaves no range to divide by, so the result is just 1 or 0, by
  // whether its bottom lies below the view's.
  if (range <= 0) return e.viewMin > e.contentMin ? 1.f : 0.f;
  // With a view from 0 to 400 and content 1000 high whose bottom is at -300, this is 300 / 600 =
  // 0.5.
  return (e.viewMin - e.contentMin) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  Extents e;
  if (!Measure(e)) return;
  float range = e.contentHeight - e.viewHeight;
  if (range <= 0) return;
  // A value of 1 puts the content's bottom a full range below the view's, which lines up the tops.
  float wantedMin = e.viewMin - Clamp01(value) * range;
  Vec2 p = content->anchoredPosition();
  content->SetAnchoredPosition({p.x, p.y + (wantedMin - e.contentMin)});
  NotifyIfChanged();
}

float ScrollRect::MoveContent(float dy) {
  Extents e;
  if (!Measure(e)) return 0;
  // The floor of zero keeps the clamp's lower bound from passing its upper one; shorter content is
  // then held with its bottom at the view's bottom.
  float range = std::max(0.f, e.contentHeight - e.viewHeight);
  // Clamped: the content's bottom stays between view bottom − range and view bottom.
  float newMin = std::clamp(e.contentMin + dy, e.viewMin - range, e.viewMin);
  float moved = newMin - e.contentMin;
  if (moved != 0) {
    Vec2 p = content->anchoredPosition();
    content->SetAnchoredPosition({p.x, p.y + moved});
  }
  return moved;
}

void ScrollRect::NotifyIfChanged() {
  float n = verticalNormalizedPosition();
  if (n == lastNotified_) return;
  // Stored before the event is raised, so a listener that sets the same position again does not
  // raise it a second time.
  lastNotified_ = n;
  onValueChanged.Invoke(Value(n));
}

// A press stops a running glide at once, even if no drag follows.
void ScrollRect::OnPointerDown(const PointerEventData&) { velocity_ = 0; }

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = 0;
  dragMoved_ = 0;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  float dy = e.delta.y * PixelsToCanvas(gameObject()) * scrollSensitivity;
  // Counts the move made, not the one asked for, so pulling against an end builds up no glide
  // speed.
  dragMoved_ += MoveContent(dy);
  NotifyIfChanged();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  float dt = CurrentTime().unscaledDeltaTime;
  // At 0.02 s a frame the blend is 0.2, so content held still loses a fifth of its speed each
  // frame and hardly glides after a pause.
  if (dragging_) {
    // The glide speed is the drag's recent speed, smoothed over a few frames.
    if (dt > 0) velocity_ = Lerp(velocity_, dragMoved_ / dt, Clamp01(dt * 10));
    dragMoved_ = 0;
    return;
  }
  if (!inertia || velocity_ == 0 || dt <= 0) return;
  // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is 135 after
  // one second, however many frames that took.
  velocity_ *= std::pow(decelerationRate, dt);
  // The decay alone would only approach zero, so a speed below one unit per second ends the glide.
  if (std::abs(velocity_) < 1) velocity_ = 0;
  float wanted = velocity_ * dt;
  if (std::abs(MoveContent(wanted) - wanted) > 1e-3f) velocity_ = 0;  // reached an end
  NotifyIfChanged();
}

void ReflectScrollRect(Registry& r) {
  auto b = r.Class<ScrollRect>("ScrollRect", Assembly::Engine).Base<Component>();
  b.Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                &ScrollRect::SetVerticalNormalizedPosition)
      .Property("velocity", &ScrollRect::velocity)
      .Method("StopMovement", &ScrollRect::StopMovement);
  EventProperty(b, "onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace engine
