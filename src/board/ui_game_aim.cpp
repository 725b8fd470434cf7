// UIGame: the per-frame input, the bounced aim ray and the dotted aim line.
//
// Press and release (mouse on the desktop, touch 0 on phones):
//   press off the UI .............. isTouching = true; aiming starts
//   press on the UI ............... ignored (no aim, no shot)
//   release while isTouching ...... isTouching = false; off the UI it fires
//   release on the UI ............. the line is hidden; never fires
//   touch canceled by the system .. no release
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "board/aim.h"
#include "board/ball.h"
#include "board/line_point.h"
#include "board/ui_game.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "services/debug_console.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/template.h"
#include "engine/ui/event_system.h"
#include "shell/utils.h"
#include "state/states.h"

namespace hexpop {

namespace {

constexpr float kRayLength = 100;
constexpr int kMaxRaySegments = 5;
constexpr float kWallBackOff = 0.1f;
// Below this squared change of direction the line is not redrawn.
constexpr float kRedrawThreshold = 9.9999994e-11f;
constexpr engine::Color kNoBallDotColor{0.6f, 0.6f, 0.6f, 0.3f};

engine::Vec2 PointerScreenPosition() {
  if (engine::Application::isMobilePlatform() && engine::Input::touchCount() > 0)
    return engine::Input::GetTouch(0).position;
  return engine::Input::mousePosition().xy();
}

// What this frame's press and release mean for the aim.
enum class PointerStep { None, OverUI, Release };

PointerStep TouchStep(bool& isTouching) {
  if (engine::Input::touchCount() == 0) return PointerStep::None;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began) {
    if (engine::EventSystem::IsPointerOverGameObject(touch.fingerId)) return PointerStep::OverUI;
    isTouching = true;
  } else if (touch.phase == engine::TouchPhase::Ended && isTouching) {
    isTouching = false;
    return engine::EventSystem::IsPointerOverGameObject(touch.fingerId) ? PointerStep::OverUI : PointerStep::Release;
  }
  return PointerStep::None;
}

PointerStep MouseStep(bool& isTouching) {
  if (engine::Input::GetMouseButtonDown(0)) {
    if (engine::EventSystem::IsPointerOverGameObject()) return PointerStep::OverUI;
    isTouching = true;
  } else if (engine::Input::GetMouseButtonUp(0) && isTouching) {
    isTouching = false;
    return engine::EventSystem::IsPointerOverGameObject() ? PointerStep::OverUI : PointerStep::Release;
  }
  return PointerStep::None;
}

}  // namespace

void UIGame::Update() {
  FollowColourBlind();
  // Developer keys, only in the editor or with the debug console on.
  if (engine::Application::isEditor() || services::DebugConsole::enabled()) {
    if (engine::Input::GetKey(engine::KeyCode::W)) OnWin();
    if (engine::Input::GetKey(engine::KeyCode::L)) States::limitAmount = 0;
    if (engine::Input::GetKey(engine::KeyCode::M)) States::limitAmount = 1;
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) {
      States::stars = 3;
      FlyStar();
    }
  }

  const bool wasTouching = isTouching;
  const PointerStep step = engine::Application::isMobilePlatform() ? TouchStep(isTouching) : MouseStep(isTouching);
  if (step == PointerStep::OverUI) {
    // An aim that ends on a button leaves no line behind.
    if (wasTouching) HidePoints(0);
    return;
  }

  const bool aimingPhase = Utils::gameStatus() == GameState::Playing || Utils::gameStatus() == GameState::Shooting;
  if (isTouching && aimingPhase) {
    const engine::Vec2 d = AimDirection();
    if (!IsAimAllowed(d)) {
      HidePoints(0);
      return;
    }
    if (isLinesDirty || (lastDir - d).SqrLength() >= kRedrawThreshold) {
      isLinesDirty = false;
      lastDir = d;
      Draw(d);
      if (dirArrow) {
        const float degrees = std::acos(std::clamp(d.x, -1.f, 1.f)) * 180 / std::numbers::pi_v<float>;
        dirArrow->transform().SetLocalEulerAngles({0, 0, degrees});
      }
    }
  }

  if (step == PointerStep::Release) {
    HidePoints(0);
    if (const engine::Vec2 d = AimDirection(); CanShoot(d)) Shoot(d);
  }
}

bool UIGame::CanShoot(engine::Vec2 dir) const {
  return ballCatapult && Utils::gameStatus() == GameState::Playing && States::limitAmount > 0 && IsAimAllowed(dir);
}

engine::Vec2 UIGame::LauncherPosition() const {
  return boxFirst() ? boxFirst()->transform().position().xy() : engine::Vec2{};
}

engine::Vec2 UIGame::AimDirection() const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return {};
  const engine::Vec2 pointer = camera->ScreenToWorldPoint(engine::Vec3(PointerScreenPosition())).xy();
  return UnitOrZero(pointer - LauncherPosition());
}

std::vector<engine::RaycastHit2D> UIGame::Raycast(engine::Vec2 dir) const {
  engine::Vec2 u = UnitOrZero(dir);
  engine::Vec2 origin = LauncherPosition();
  const uint32_t ballMask = engine::Layers::GetMask({"Ball"});
  if (IsStraightAimSelected()) return engine::Physics2D::LinecastAll(origin, origin + u * ROCKET_RANGE, ballMask);

  const uint32_t wallMask = engine::Layers::GetMask({"Border"});
  std::vector<engine::RaycastHit2D> hits;
  for (int segment = 0; segment < kMaxRaySegments; ++segment) {
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, u, kRayLength, ballMask | wallMask);
    if (!hit) break;
    hits.push_back(hit);
    const engine::GameObject* object = hit.gameObject.get();
    const bool wall = object && (wallMask & (1u << object->layer())) != 0;
    if (!wall || object->name() == "TopBorder") break;
    // Every wall but the top one stands upright: only x is mirrored.
    origin = {hit.point.x - kWallBackOff * u.x, hit.point.y + kWallBackOff * u.y};
    u.x = -u.x;
  }
  return hits;
}

std::vector<engine::Vec2> UIGame::AimPath(engine::Vec2 dir) const {
  const engine::Vec2 origin = LauncherPosition();
  std::vector<engine::Vec2> points;
  if (IsStraightAimSelected()) {
    points.push_back(origin + dir * ROCKET_RANGE);
  } else {
    for (const engine::RaycastHit2D& hit : Raycast(dir)) points.push_back(hit.point);
    if (!States::boostAim) points = ShortAimPath(std::move(points));
  }
  points.insert(points.begin(), origin);
  return points;
}

void UIGame::Draw(engine::Vec2 dir) {
  LinePoint::col = ballCatapult ? ballCatapult->GetColor() : kNoBallDotColor;
  std::vector<DotStretch> stretches;
  LayDots(AimPath(dir), stretches);
  size_t index = 0;
  for (const DotStretch& stretch : stretches) {
    LinePoint* dot = DotAt(index);
    if (!dot) break;
    dot->Init(stretch.from, stretch.to);
    ++index;
  }
  HidePoints(index);
}

// The pool grows by one dot whenever the line needs more than it has.
LinePoint* UIGame::DotAt(size_t index) {
  if (index < pointersList.size()) {
    engine::GameObject* dot = pointersList[index].get();
    return dot ? dot->GetComponent<LinePoint>() : nullptr;
  }
  if (!pointer || !lines) {
    engine::Log::Error("UIGame: no aim dot template (pointer) or dot parent (lines); the aim line is not drawn");
    return nullptr;
  }
  engine::GameObject* dot = engine::Instantiate(pointer, lines.get());
  // Numbered in drawing order, so a scripted check can name the n-th dot.
  dot->SetName("dot_" + std::to_string(index));
  auto* point = dot->GetComponent<LinePoint>();
  if (!point) point = dot->AddComponent<LinePoint>();
  pointersList.push_back(dot);
  return point;
}

void UIGame::HidePoints(size_t start) {
  for (size_t i = start; i < pointersList.size(); ++i)
    if (engine::GameObject* dot = pointersList[i].get(); dot && dot->activeSelf()) dot->SetActive(false);
}

}  // namespace hexpop
