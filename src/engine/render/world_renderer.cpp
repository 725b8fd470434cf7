#include "engine/render/world_renderer.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<WorldRenderer*>& enabledRenderers() {
  static std::vector<WorldRenderer*> list;
  return list;
}
}  // namespace

const std::vector<WorldRenderer*>& WorldRenderer::Enabled() { return enabledRenderers(); }
void WorldRenderer::OnEnable() { enabledRenderers().push_back(this); }
void WorldRenderer::OnDisable() { std::erase(enabledRenderers(), this); }

void ReflectWorldRenderer(Registry& r) {
  r.Class<WorldRenderer>("Renderer", Assembly::Engine).Base<Component>()
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("sortingOrder", &WorldRenderer::sortingOrder);
}

}  // namespace engine
