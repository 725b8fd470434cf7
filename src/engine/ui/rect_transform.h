#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle.
//
//   size              = parent size × (anchorMax − anchorMin) + sizeDelta
//   anchor reference  = parent rect min + parent size × lerp(anchorMin, anchorMax, pivot)
//   pivot position    = anchor reference + anchoredPosition   (the transform's local position)
//
// Units are canvas units (the 1080-wide reference), y up. The pivot is the
// object's transform origin, so the transform's scale and rotation turn the
// rectangle about it, and moving the transform moves the rectangle.
//
// anchoredPosition is what stays fixed when the parent changes size (a new
// screen size): every layout pass re-derives the transform's local position
// from it. A position written to the transform directly (a move tween) is
// taken over as the new anchored position at the next pass.
#include "engine/core/reflection.h"
#include "engine/render/rect.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform final : public Component {
 public:
  ENGINE_REFLECTED(RectTransform)

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // The rectangle in local units around the pivot: x = −pivot.x × width.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Sets sizeDelta so that the size along one axis (0 x, 1 y) becomes `size`.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Corners in canvas space (through every parent's transform): bottom-left,
  // top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 (&corners)[4]) const;
  // Whether a canvas-space point lies inside the (possibly scaled) rectangle.
  bool Contains(Vec2 canvasPoint) const;

  // The parent's rectangle, or nullptr at a root (a canvas lays out itself).
  RectTransform* parentRect() const;
  // Places the transform for the parent's current rectangle (see above).
  void ApplyLayout();
  // The same for a parent rectangle already known (an empty one at a root):
  // a layout pass walks down the tree with each rectangle it has placed, so
  // no object looks its ancestors up again. Returns this rectangle.
  Rect ApplyLayoutIn(const Rect& parent);

 private:
  Rect RectIn(Vec2 parentSize) const;
  Vec2 AnchorIn(const Rect& parent) const;
  Vec2 AnchorReference() const;
  void Place(Vec2 reference);

  Vec2 anchored_;
  Vec2 lastReference_;
  Vec3 lastLocal_;
};

void ReflectRectTransform(Registry& r);

}  // namespace engine
