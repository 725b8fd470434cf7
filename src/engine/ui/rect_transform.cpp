/*
 * Derives a rectangle from its parent's size, the anchors and sizeDelta, and keeps the transform's
 * local position in step with the anchored position. Place records the reference point and the
 * position it last set, and anchoredPosition compares the transform with that record to tell a
 * direct move from a placement. Changed anchors or a changed pivot reach the transform only at the
 * next layout call or SetAnchoredPosition.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/vector_property.h"
#include "engine/scene/game_object.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

// The parent's size comes from its own rect(), so this climbs to the root, where the parent size
// is zero and sizeDelta alone is the size.
Rect RectTransform::rect() const {
  const RectTransform* parent = parentRect();
  return RectIn(parent ? parent->size() : Vec2{});
}

Rect RectTransform::RectIn(Vec2 parentSize) const {
  // With a parent 1000 wide, anchors 0.1 to 0.9 and sizeDelta 20, the width is 820; a pivot of 0.5
  // then puts the left edge at -410.
  Vec2 size{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorIn(const Rect& pr) const {
  Vec2 a{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  return parent ? AnchorIn(parent->rect()) : Vec2{};
}

Vec2 RectTransform::anchoredPosition() const {
  // A direct move is measured from the reference of the last placement, not the current one: local
  // x 530 over a reference of 500 reads as 30, even if the parent has since been resized.
  Vec3 local = transform().localPosition();
  // Moved directly since the last placement: that move is the new position.
  if (!(local == lastLocal_)) return local.xy() - lastReference_;
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchored_ = p;
  Place(AnchorReference());
}

void RectTransform::Place(Vec2 reference) {
  Vec3 local = transform().localPosition();
  // Layout owns only x and y; the transform's z is carried over.
  Vec3 placed{reference.x + anchored_.x, reference.y + anchored_.y, local.z};
  lastReference_ = reference;
  lastLocal_ = placed;
  if (!(placed == local)) transform().SetLocalPosition(placed);
}

void RectTransform::ApplyLayout() {
  // Must come before Place, which overwrites the record that reveals a direct move and would put
  // the object back.
  anchored_ = anchoredPosition();
  Place(AnchorReference());
}

Rect RectTransform::ApplyLayoutIn(const Rect& parent) {
  anchored_ = anchoredPosition();
  Place(AnchorIn(parent));
  return RectIn(parent.size());
}

// Solves the size formula for sizeDelta: a width of 800 in a parent 1000 wide with anchors 0 to 1
// gives -200.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vec2 parentSize = parentRect() ? parentRect()->size() : Vec2{};
  if (axis == 0)
    sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::GetWorldCorners(Vec3 (&c)[4]) const {
  Rect r = rect();
  const Transform& t = transform();
  c[0] = t.TransformPoint({r.x, r.y, 0});
  c[1] = t.TransformPoint({r.x, r.yMax(), 0});
  c[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
  c[3] = t.TransformPoint({r.xMax(), r.y, 0});
}

bool RectTransform::Contains(Vec2 canvasPoint) const {
  Vec3 local = transform().InverseTransformPoint(Vec3(canvasPoint));
  return rect().Contains(local.xy());
}

void ReflectRectTransform(Registry& r) {
  auto b = r.Class<RectTransform>("RectTransform", Assembly::Engine).Base<Component>();
  Vec2Field(b, "RectTransform", "anchorMin", &RectTransform::anchorMin);
  Vec2Field(b, "RectTransform", "anchorMax", &RectTransform::anchorMax);
  Vec2Field(b, "RectTransform", "pivot", &RectTransform::pivot);
  Vec2Field(b, "RectTransform", "sizeDelta", &RectTransform::sizeDelta);
  Vec2Property(
      b, "RectTransform", "anchoredPosition", [](RectTransform& t) { return t.anchoredPosition(); },
      [](RectTransform& t, Vec2 p) { t.SetAnchoredPosition(p); });
}

}  // namespace engine
