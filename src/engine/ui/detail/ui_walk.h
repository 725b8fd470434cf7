#pragma once
// The one walk over a UI tree that drawing and pointer tests share: active
// objects in hierarchy order (the drawing order), with what the ancestors
// impose — canvas-group alpha, raycast blocking and interactability, the
// grey-out effect, and the clip of rect masks (canvas space).
#include <algorithm>
#include <optional>

#include "engine/render/rect.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_effect.h"

namespace engine::ui_detail {

struct UiWalkState {
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
  bool grey = false;
  std::optional<Rect> clip;
};

// The canvas-space bounding box of a rectangle's corners.
inline Rect WorldBounds(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

inline Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

inline UiWalkState Enter(const GameObject& o, UiWalkState s) {
  if (auto* g = o.GetComponent<CanvasGroup>()) {
    s.alpha *= g->alpha;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    s.interactable = s.interactable && g->interactable;
  }
  if (auto* e = o.GetComponent<UIEffect>(); e && e->enabled()) s.grey = true;
  if (auto* m = o.GetComponent<RectMask2D>(); m && m->enabled())
    if (auto* rt = o.GetComponent<RectTransform>()) {
      Rect r = WorldBounds(*rt);
      s.clip = s.clip ? Intersect(*s.clip, r) : r;
    }
  return s;
}

// visit(object, state) for the object and every active descendant, in order.
template <class F>
void WalkUi(GameObject& o, const UiWalkState& parent, F& visit) {
  if (!o.activeInHierarchy()) return;
  UiWalkState s = Enter(o, parent);
  visit(o, s);
  for (size_t i = 0; i < o.childCount(); ++i) WalkUi(*o.child(i), s, visit);
}

}  // namespace engine::ui_detail
