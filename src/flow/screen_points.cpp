/*
 * Converts between world points and UI positions by way of screen coordinates. One function goes
 * from canvas to screen to world; the other goes back and then on into the parent's space and the
 * anchored position.
 */
#include "flow/screen_points.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace hexpop {

std::optional<engine::Vec2> WorldPointOfUI(const engine::GameObject& ui) {
  const engine::Camera* camera = engine::Camera::main();
  const auto* canvas = ui.GetComponentInParent<engine::Canvas>();
  if (!camera || !canvas) return std::nullopt;
  const engine::Vec2 screen = canvas->CanvasToScreen(ui.transform().position().xy());
  return camera->ScreenToWorldPoint(engine::Vec3(screen)).xy();
}

std::optional<engine::Vec2> AnchoredAtWorldPoint(engine::GameObject& ui, engine::Vec2 world) {
  const engine::Camera* camera = engine::Camera::main();
  const auto* canvas = ui.GetComponentInParent<engine::Canvas>();
  auto* rect = ui.GetComponent<engine::RectTransform>();
  if (!camera || !canvas || !rect) return std::nullopt;
  const engine::Vec2 onCanvas = canvas->ScreenToCanvas(camera->WorldToScreenPoint(engine::Vec3(world)).xy());
  engine::Transform& transform = ui.transform();
  // An object without a parent has no space to convert into, so the canvas point is already its
  // local position.
  const engine::Vec2 local = transform.parent() ? transform.parent()->InverseTransformPoint(onCanvas).xy() : onCanvas;
  // The anchor reference is what separates the anchored and the local position.
  const engine::Vec2 anchorReference = transform.localPosition().xy() - rect->anchoredPosition();
  // For example, a local x of 50 with an anchored x of 20 gives a reference of 30, so a target at
  // local x 80 needs an anchored x of 50.
  return local - anchorReference;
}

}  // namespace hexpop
