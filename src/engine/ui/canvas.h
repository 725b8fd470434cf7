#pragma once
// The root of a UI tree, drawn over the world. It scales the 1080 × 1920
// portrait reference to the screen: with matchWidthOrHeight 0 (the default)
// one canvas unit is screen width / 1080 pixels, so the reference's width
// always fills the screen and the height follows the aspect.
//
// Canvas space: origin at the screen centre, y up, in canvas units. The
// canvas object's rectangle is the whole screen in those units.
#include <vector>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

class Canvas final : public Component {
 public:
  ENGINE_REFLECTED(Canvas)

  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0 matches width, 1 height, between blends
  // The whole reference stays on the screen: whichever of width and height
  // is the tighter fit is matched (a portrait menu on a landscape screen is
  // as tall as the screen, not as wide); matchWidthOrHeight is then unused.
  bool expand = false;
  int sortingOrder = 0;

  // Enabled root canvases in drawing order (sortingOrder, then enabling order).
  static std::vector<Canvas*> Enabled();

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  static float ScaleFactorFor(int screenWidth, int screenHeight, Vec2 reference, float match);
  Vec2 ScreenToCanvas(Vec2 screen) const;  // screen: pixels from the bottom-left
  Vec2 CanvasToScreen(Vec2 canvas) const;
  Vec2 CanvasToOutput(Vec3 canvas) const;  // output pixels, origin top-left

  // Sizes the canvas to the screen and lays out every rectangle below it,
  // parents before children (safe areas first on their object).
  void Layout();
  RectTransform& rectTransform();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

void ReflectCanvas(Registry& r);

}  // namespace engine
