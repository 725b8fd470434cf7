#include "engine/render/world_renderer.h"

#include <algorithm>

namespace engine {
namespace {
// In enabling order, with a null where a renderer was disabled since the last
// Enabled(): a disable is O(1), so tearing down a board of a million balls
// stays linear, and the holes are closed in one pass when the list is read.
struct EnabledList {
  std::vector<WorldRenderer*> renderers;
  size_t holes = 0;
};

EnabledList& enabledRenderers() {
  static EnabledList list;
  return list;
}
}  // namespace

const std::vector<WorldRenderer*>& WorldRenderer::Enabled() {
  EnabledList& list = enabledRenderers();
  if (list.holes) {
    std::erase(list.renderers, nullptr);
    for (size_t i = 0; i < list.renderers.size(); ++i) list.renderers[i]->enabledIndex_ = i;
    list.holes = 0;
  }
  return list.renderers;
}

void WorldRenderer::OnEnable() {
  EnabledList& list = enabledRenderers();
  enabledIndex_ = list.renderers.size();
  list.renderers.push_back(this);
}

void WorldRenderer::OnDisable() {
  EnabledList& list = enabledRenderers();
  if (enabledIndex_ >= list.renderers.size() || list.renderers[enabledIndex_] != this) return;
  list.renderers[enabledIndex_] = nullptr;
  ++list.holes;
}

void ReflectWorldRenderer(Registry& r) {
  r.Class<WorldRenderer>("Renderer", Assembly::Engine).Base<Component>()
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("sortingOrder", &WorldRenderer::sortingOrder);
}

}  // namespace engine
