/*
 * Turns the screen size, safe area and HUD height into a canvas match and a world height for the
 * board's top marker. FitFor is pure arithmetic; Apply feeds it the live values and writes the
 * results to whichever references are set. Start lays out once, and LateUpdate repeats it when the
 * screen's change counter moves.
 */
#include "board/game_screen_layout.h"

#include <algorithm>

#include "board/camera_size.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace hexpop {

namespace {

constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

// The camera's world y at the reference aspect: CameraSize's origin once it
// is awake, else where the main camera stands now.
float CameraOriginY() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return 0;
  if (const auto* size = camera->gameObject()->GetComponent<CameraSize>()) return size->originPosition.y;
  return camera->transform().position().y;
}

}  // namespace

GameScreenLayout::Fit GameScreenLayout::FitFor(int width, int height, engine::Rect safeArea, float hudHeight,
                                               float hudShadow, float cameraOriginY, float boardTopMargin) {
  Fit fit;
  // Kept at one or more, so the divisions by w and h can't hit zero.
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  const float aspect = h / w;
  const bool taller = aspect > CameraSize::kReferenceAspect;
  fit.canvasMatch = taller ? 0.f : 1.f;
  fit.canvasScale = taller ? w / kReferenceWidth : h / kReferenceHeight;
  fit.columnWidth = taller ? w : h / CameraSize::kReferenceAspect;
  // The safe area's y grows upwards, so the top inset is h minus yMax; an empty area counts as no
  // inset.
  const float safeTop = safeArea.width > 0 && safeArea.height > 0 ? std::clamp(h - safeArea.yMax(), 0.f, h) : 0.f;
  // On a 1080 × 2400 screen the scale is 1, so a 100-pixel inset, a 200-unit bar and a 21-unit
  // shadow put the edge at 279 pixels.
  fit.hudBottom = safeTop + (hudHeight - hudShadow) * fit.canvasScale;

  // Worked out afresh rather than read from the camera, so size and lift don't depend on whether
  // CameraSize has adapted yet this frame.
  const CameraSize::Fit camera = CameraSize::FitFor(aspect);
  const float viewTop = cameraOriginY + camera.lift + camera.orthographicSize;
  // The view is twice the orthographic size high, so an edge a tenth of the way down lies 0.2
  // sizes below its top.
  fit.hudBottomWorld = viewTop - fit.hudBottom / h * 2 * camera.orthographicSize;
  fit.boardTopWorld = fit.hudBottomWorld - boardTopMargin;
  return fit;
}

void GameScreenLayout::Start() { Apply(); }

void GameScreenLayout::LateUpdate() {
  if (engine::Screen::changeCount() == appliedChange_) return;
  // Compared before Apply, which overwrites the remembered size.
  const bool sizeChanged = engine::Screen::width() != appliedWidth_ || engine::Screen::height() != appliedHeight_;
  Apply();
  // CameraSize announces size changes; a new safe area alone is announced here.
  if (!sizeChanged) CameraSize::OnScreen.Invoke();
}

void GameScreenLayout::Apply() {
  appliedChange_ = engine::Screen::changeCount();
  appliedWidth_ = engine::Screen::width();
  appliedHeight_ = engine::Screen::height();
  const float hudHeight = hud ? hud->sizeDelta.y : 0.f;
  const Fit fit = FitFor(appliedWidth_, appliedHeight_, engine::Screen::safeArea(), hudHeight, hudShadow,
                         CameraOriginY(), boardTopMargin);
  if (canvas) canvas->matchWidthOrHeight = fit.canvasMatch;
  if (boardTop) {
    engine::Vec3 at = boardTop->transform().position();
    boardTop->transform().SetPosition({at.x, fit.boardTopWorld, at.z});
  }
}

void ReflectGameScreenLayout(engine::Registry& r) {
  r.Class<GameScreenLayout>("GameScreenLayout", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("canvas", &GameScreenLayout::canvas)
      .Field("hud", &GameScreenLayout::hud)
      .Field("boardTop", &GameScreenLayout::boardTop)
      .Field("hudShadow", &GameScreenLayout::hudShadow)
      .Field("boardTopMargin", &GameScreenLayout::boardTopMargin);
}

}  // namespace hexpop
