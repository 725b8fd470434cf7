#pragma once
// Text in the world (a ball's counter, floating scores). The em height is
// fontSize × characterSize / 100 world units; glyphs are rasterised at the
// pixel size the camera shows them at, so they stay sharp at any zoom.
#include <string>

#include "engine/render/text_layout.h"
#include "engine/render/world_renderer.h"

namespace engine {

class TextMesh : public WorldRenderer {
 public:
  ENGINE_REFLECTED(TextMesh)

  std::string text;
  int fontSize = 50;
  float characterSize = 1;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float lineSpacing = 1;
  Color color = Color::White();

  void Draw(DrawBatch& batch, const Camera& camera) override;

 private:
  TextLayoutCache layout_;
};

void ReflectTextAnchor(Registry& r);
void ReflectTextMesh(Registry& r);

}  // namespace engine
