#pragma once
// Draws one frame: the background colour of the main camera, the world's
// renderers through it (by sorting order, then far z first, then enabling
// order), then every enabled UI canvas over it in hierarchy order.
#include "engine/render/render_device.h"

namespace engine {

struct FrameStats {
  int worldRenderers = 0;
  int drawCalls = 0;
};

class Renderer {
 public:
  static FrameStats RenderFrame(RenderDevice& device);
};

}  // namespace engine
