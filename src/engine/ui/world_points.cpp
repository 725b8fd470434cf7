/*
 * Converts between world points and UI positions by way of screen coordinates, using the main
 * camera for one half and the object's canvas for the other.
 */
#include "engine/ui/world_points.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::optional<Vec2> WorldPointOfUI(const GameObject& ui) {
  const Camera* camera = Camera::main();
  const auto* canvas = ui.GetComponentInParent<Canvas>();
  if (!camera || !canvas) return std::nullopt;
  const Vec2 screen = canvas->CanvasToScreen(ui.transform().position().xy());
  return camera->ScreenToWorldPoint(Vec3(screen)).xy();
}

std::optional<Vec2> AnchoredAtWorldPoint(GameObject& ui, Vec2 world) {
  const Camera* camera = Camera::main();
  const auto* canvas = ui.GetComponentInParent<Canvas>();
  auto* rect = ui.GetComponent<RectTransform>();
  if (!camera || !canvas || !rect) return std::nullopt;
  const Vec2 onCanvas = canvas->ScreenToCanvas(camera->WorldToScreenPoint(Vec3(world)).xy());
  Transform& transform = ui.transform();
  // An anchored position is relative to the parent, so the canvas point is first brought into the
  // parent's space.
  const Vec2 local = transform.parent() ? transform.parent()->InverseTransformPoint(onCanvas).xy() : onCanvas;
  // The anchor reference is what separates the anchored and the local position.
  const Vec2 anchorReference = transform.localPosition().xy() - rect->anchoredPosition();
  // With a local x of 100 and an anchored x of 30 the reference is 70, so a wanted local x of 120
  // gives 50.
  return local - anchorReference;
}

}  // namespace engine
