#pragma once
// Where a piece of the desktop stand-in views (the store dialog, the ads)
// sits in its parent: anchors, pivot, anchored position and size, written to
// the object's RectTransform in one call.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace services {

struct Anchors {
  engine::Vec2 min, max, pivot, position, size;
};

// Gives `o` a RectTransform if it has none and places it by `a`.
inline engine::RectTransform* Place(engine::GameObject* o, const Anchors& a) {
  auto* rect = o->GetComponent<engine::RectTransform>();
  if (!rect) rect = o->AddComponent<engine::RectTransform>();
  rect->anchorMin = a.min;
  rect->anchorMax = a.max;
  rect->pivot = a.pivot;
  rect->sizeDelta = a.size;
  rect->SetAnchoredPosition(a.position);
  return rect;
}

}  // namespace services
