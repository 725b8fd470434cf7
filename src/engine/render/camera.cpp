/*
 * Picks the main camera from a list of the enabled ones and converts between screen pixels and
 * world units. Both directions measure from the screen centre, where the camera's position lies,
 * and share one scale.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {
std::vector<Camera*>& enabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera* Camera::main() {
  Camera* best = nullptr;
  // The strict comparison lets the camera enabled first win when depths are equal.
  for (Camera* c : enabledCameras())
    if (!best || c->depth < best->depth) best = c;
  return best;
}

void Camera::OnEnable() { enabledCameras().push_back(this); }
void Camera::OnDisable() { std::erase(enabledCameras(), this); }

float Camera::aspect() const { return float(Screen::width()) / float(std::max(Screen::height(), 1)); }

float Camera::pixelsPerUnit() const {
  // The floor keeps the division finite for a zero or negative size; height 600 with size 5 gives
  // 600 / 10 = 60.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return float(Screen::height()) / (2 * size);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 c = transform().position();
  float ppu = pixelsPerUnit();
  return {c.x + (screen.x - Screen::width() / 2.f) / ppu, c.y + (screen.y - Screen::height() / 2.f) / ppu, c.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = transform().position();
  float ppu = pixelsPerUnit();
  return {Screen::width() / 2.f + (world.x - c.x) * ppu, Screen::height() / 2.f + (world.y - c.y) * ppu,
          world.z - c.z};
}

Vec2 Camera::WorldToOutput(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  // Screen y counts up from the bottom, output y down from the top: at height 600, 150 becomes
  // 450.
  return {s.x, float(Screen::height()) - s.y};
}

void ReflectCamera(Registry& r) {
  r.Class<Camera>("Camera", Assembly::Engine)
      .Base<Component>()
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
}

}  // namespace engine
