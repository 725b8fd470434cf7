/*
 * Paints a frame back to front through one DrawBatch, world first and canvases last, and returns
 * the counts gathered on the way.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/draw_batch.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_painter.h"

namespace engine {
namespace {

struct Sorted {
  WorldRenderer* renderer;
  float z;
};

void DrawWorld(DrawBatch& batch, const Camera& camera, FrameStats& stats) {
  std::vector<Sorted> list;
  list.reserve(WorldRenderer::Enabled().size());
  for (WorldRenderer* r : WorldRenderer::Enabled()) list.push_back({r, r->transform().position().z});
  // Stable, so equal order and z keep the order of Enabled(). Orders 0, 0, 1 with z 2, 5, 9 draw
  // as z 5, z 2, then z 9: the sorting order outranks depth.
  std::stable_sort(list.begin(), list.end(), [](const Sorted& a, const Sorted& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.z > b.z;
  });
  for (const Sorted& s : list) s.renderer->Draw(batch, camera);
  stats.worldRenderers = int(list.size());
}

}  // namespace

FrameStats Renderer::RenderFrame(RenderDevice& device) {
  FrameStats stats;
  Camera* camera = Camera::main();
  // Clear fills only the clip rectangle, so a clip left from earlier drawing has to be lifted
  // first.
  device.SetClip(std::nullopt);
  device.Clear(camera ? camera->backgroundColor : Color::Black());
  DrawBatch batch(device);
  if (camera) DrawWorld(batch, *camera, stats);
  for (Canvas* canvas : Canvas::Enabled()) PaintCanvas(*canvas, batch);
  batch.Flush();
  stats.drawCalls = batch.drawCalls();
  return stats;
}

}  // namespace engine
