#pragma once
// Base of the UI components that draw (images, texts). `color` is the
// graphic's own colour; `tint` is what a button's colour transition
// multiplies it by. Only graphics with raycastTarget set are found by the
// event system's pointer tests.
#include "engine/core/reflection.h"
#include "engine/render/render_device.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class DrawBatch;
class RectTransform;

// What a graphic is drawn with: the canvas, the alpha of the canvas groups
// above it, and whether a grey-out effect covers it.
struct UiDrawContext {
  DrawBatch& batch;
  const Canvas& canvas;
  float alpha = 1;
  bool grey = false;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  Color tint = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  virtual void Render(UiDrawContext& context) = 0;

 protected:
  // The colour a vertex gets: color × tint × the groups' alpha, in grey
  // under a grey-out effect.
  Rgba8 VertexColor(const UiDrawContext& context) const;
  // Maps a point of the object's local space to output pixels.
  Vec2 ToOutput(const UiDrawContext& context, Vec2 local) const;
};

void ReflectGraphic(Registry& r);

}  // namespace engine
