#pragma once
// GameScreenLayout: fits the game screen around the portrait play column.
//
// The column is the reference screen's shape (the 11.5-cell field wide).
// On a screen taller than the reference it is the screen's width and the
// extra height is at the top (CameraSize lifts the view); on a wider screen
// it is the screen's height, centred, with the backdrop's decorated
// margins beside it. The UI canvas is scaled to the column either way
// (matched to the width when taller, to the height when wider), so the HUD
// and the buttons keep their size against the board on every screen.
//
// The HUD bar hangs from the top of the safe area. The board's top marker
// ("BubblesTop", with the ceiling's collider) is placed `boardTopMargin`
// world units below the bar's lower edge, so the ceiling beam and the top
// row are always in view under the HUD, whatever the screen's height. A
// change of the safe area alone also raises CameraSize::OnScreen, so the
// board is placed again.
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/render/rect.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace hexpop {

class GameScreenLayout : public engine::Component {
 public:
  ENGINE_REFLECTED(GameScreenLayout)

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> hud;    // hangs from the safe area's top
  engine::Ref<engine::GameObject> boardTop;  // the "BubblesTop" marker
  float hudShadow = 21;                      // canvas units of the bar's shadow, which may cover the board
  float boardTopMargin = 0.55f;              // world units from the bar down to the marker (the ceiling beam fits between)

  // The layout of one screen; pixels from the screen's top edge.
  struct Fit {
    float canvasMatch = 0;      // Canvas::matchWidthOrHeight
    float canvasScale = 1;      // screen pixels per canvas unit
    float columnWidth = 0;      // pixels
    float hudBottom = 0;        // pixels from the top, the shadow excluded
    float hudBottomWorld = 0;   // world y of that edge
    float boardTopWorld = 0;    // world y for the top marker
  };
  // `hudHeight` and `hudShadow` in canvas units; `cameraOriginY` is the game
  // camera's world y at the reference aspect.
  static Fit FitFor(int width, int height, engine::Rect safeArea, float hudHeight, float hudShadow,
                    float cameraOriginY, float boardTopMargin);

  // Lays the screen out now for the current screen and safe area.
  void Apply();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  int appliedChange_ = -1;
  int appliedWidth_ = 0, appliedHeight_ = 0;
};

void ReflectGameScreenLayout(engine::Registry& r);

}  // namespace hexpop
