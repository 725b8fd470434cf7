/*
 * Compares the screen's pixel size with the last one each frame and, on a change, refits the
 * camera from the position that Awake recorded.
 */
#include "board/camera_size.h"

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace hexpop {

// At aspect 2 against 1.78 the size is 2 and the lift 0.22 times fixedWidth; lift minus size is
// −uiAspect × fixedWidth in both branches, which holds the bottom edge still.
CameraSize::Fit CameraSize::FitFor(float aspect, float uiAspect) {
  if (aspect > uiAspect) return {aspect * fixedWidth, (aspect - uiAspect) * fixedWidth};
  return {uiAspect * fixedWidth, 0};
}

void CameraSize::Awake() {
  uiAspect = kReferenceAspect;
  camera = GetComponent<engine::Camera>();
  originPosition = transform().position();
}

// The stored size starts at 0 × 0, so the first frame always adapts (the
// screen always has a size).
void CameraSize::LateUpdate() {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  if (width == lastScreenWidth && height == lastScreenHeight) return;
  lastScreenWidth = width;
  lastScreenHeight = height;
  const Fit fit = FitFor(static_cast<float>(height) / static_cast<float>(width), uiAspect);
  if (camera) camera->orthographicSize = fit.orthographicSize;
  // Added to the recorded origin, not the current position, so lifts from earlier screen sizes
  // don't add up.
  transform().SetPosition(originPosition + engine::Vec3{0, fit.lift, 0});
  OnScreen.Invoke();
}

void ReflectCameraSize(engine::Registry& r) {
  r.Class<CameraSize>("CameraSize", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("uiAspect", &CameraSize::uiAspect)
      .Field("camera", &CameraSize::camera)
      .Field("lastScreenWidth", &CameraSize::lastScreenWidth)
      .Field("lastScreenHeight", &CameraSize::lastScreenHeight);
}

}  // namespace hexpop
