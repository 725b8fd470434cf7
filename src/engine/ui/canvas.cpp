#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/vector_property.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace engine {
namespace {

std::vector<Canvas*>& enabledCanvases() {
  static std::vector<Canvas*> list;
  return list;
}

// Inactive objects are laid out too: code reads their positions (a marker
// moved to a hidden object) and they must be in place when they show.
// `rect` is o's rectangle (empty where o has none, as for an object without
// a parent rectangle).
void LayoutChildren(GameObject& o, const Rect& rect) {
  for (const auto& child : o.children()) {
    if (auto* area = child->GetComponent<SafeArea>()) area->Apply();
    auto* rt = child->GetComponent<RectTransform>();
    LayoutChildren(*child, rt ? rt->ApplyLayoutIn(rect) : Rect{});
  }
}

}  // namespace

std::vector<Canvas*> Canvas::Enabled() {
  std::vector<Canvas*> out = enabledCanvases();
  // A canvas inside another is part of the outer one's tree.
  std::erase_if(out, [](Canvas* c) {
    GameObject* p = c->gameObject()->parent();
    return p && p->GetComponentInParent<Canvas>();
  });
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void Canvas::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { enabledCanvases().push_back(this); }
void Canvas::OnDisable() { std::erase(enabledCanvases(), this); }

float Canvas::ScaleFactorFor(int w, int h, Vec2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || w <= 0 || h <= 0) return 1;
  // Blending in log space makes 0.5 the geometric middle of the two scales.
  float lw = std::log2(float(w) / reference.x), lh = std::log2(float(h) / reference.y);
  return std::exp2(Lerp(lw, lh, Clamp01(match)));
}

float Canvas::scaleFactor() const {
  float match = matchWidthOrHeight;
  if (expand && referenceResolution.x > 0 && referenceResolution.y > 0)
    match = float(Screen::width()) / referenceResolution.x > float(Screen::height()) / referenceResolution.y ? 1.f : 0.f;
  return ScaleFactorFor(Screen::width(), Screen::height(), referenceResolution, match);
}

Vec2 Canvas::ScreenToCanvas(Vec2 s) const {
  float k = scaleFactor();
  return {(s.x - Screen::width() / 2.f) / k, (s.y - Screen::height() / 2.f) / k};
}

Vec2 Canvas::CanvasToScreen(Vec2 c) const {
  float k = scaleFactor();
  return {Screen::width() / 2.f + c.x * k, Screen::height() / 2.f + c.y * k};
}

Vec2 Canvas::CanvasToOutput(Vec3 c) const {
  float k = scaleFactor();
  return {Screen::width() / 2.f + c.x * k, Screen::height() / 2.f - c.y * k};
}

RectTransform& Canvas::rectTransform() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  return rt ? *rt : *gameObject()->AddComponent<RectTransform>();
}

void Canvas::Layout() {
  RectTransform& rt = rectTransform();
  float k = scaleFactor();
  rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = {float(Screen::width()) / k, float(Screen::height()) / k};
  // A root canvas is the canvas space itself. Written only when different:
  // every transform write makes cached world placements (colliders) stale.
  Transform& t = transform();
  if (!gameObject()->parent() && !(t.localPosition() == Vec3{} && t.localScale() == Vec3::One() &&
                                   t.localEulerAngles() == Vec3{})) {
    t.SetLocalPosition({});
    t.SetLocalScale(Vec3::One());
    t.SetLocalEulerAngles({});
  }
  LayoutChildren(*gameObject(), rt.rect());
}

void ReflectCanvas(Registry& r) {
  auto b = r.Class<Canvas>("Canvas", Assembly::Engine).Base<Component>();
  Vec2Field(b, "Canvas", "referenceResolution", &Canvas::referenceResolution);
  b.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("expand", &Canvas::expand)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Property("scaleFactor", &Canvas::scaleFactor);
}

}  // namespace engine
