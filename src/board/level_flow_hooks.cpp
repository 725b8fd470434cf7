#include "board/level_flow_hooks.h"

#include <algorithm>

#include "board/ui_game.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "engine/ui/rect_transform.h"
#include "shell/utils.h"

namespace hexpop {

namespace {

// How long the ready panel shows before play starts.
constexpr double kReadyPhaseSeconds = 1.7;

std::unique_ptr<LevelFlowHooks>& Installed() {
  static std::unique_ptr<LevelFlowHooks> hooks = std::make_unique<LevelFlowHooks>();
  return hooks;
}

engine::RectTransform* RectOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

void MoveMarkerX(engine::GameObject* marker, float x) {
  if (engine::RectTransform* rect = RectOf(marker)) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

}  // namespace

LevelFlowHooks& LevelFlowHooks::Current() { return *Installed(); }

void LevelFlowHooks::Install(std::unique_ptr<LevelFlowHooks> hooks) {
  Installed() = hooks ? std::move(hooks) : std::make_unique<LevelFlowHooks>();
}

engine::Task<void> LevelFlowHooks::ShowLetsGo(UIGame& game) {
  co_await engine::BindTo(&game);
  co_await engine::Delay(kReadyPhaseSeconds);
  Utils::gameStatus = GameState::Playing;
}

// Markers 0 and 1 sit along the bar where stars 1 and 2 are earned (marker 0
// never past the bar's start); marker 2 stays at the end. A level without a
// three-star score leaves the markers where the scene put them.
void LevelFlowHooks::InitStarBar(UIGame& game) {
  if (game.flyStar) game.flyStar->SetActive(false);
  engine::Image* bar = game.starFill();
  if (!bar) return;
  bar->SetFillAmount(0);
  engine::GameObject* barObject = bar->gameObject();
  for (size_t i = 0; i < std::min<size_t>(barObject->childCount(), 3); ++i) {
    engine::GameObject* marker = barObject->child(i);
    if (marker->childCount() > 0) marker->child(0)->SetActive(false);
  }
  const LevelData& level = game.levelData();
  engine::RectTransform* barRect = RectOf(barObject);
  if (!barRect || barObject->childCount() < 2 || level.star3 <= 0) return;
  engine::RectTransform* first = RectOf(barObject->child(0));
  const float W = barRect->size().x;
  const float w = first ? first->size().x : 0.f;
  const float star3 = static_cast<float>(level.star3);
  MoveMarkerX(barObject->child(0), std::max(W * (level.star1 / star3 - 0.5f) - w / 2, w / 2 - W / 2));
  MoveMarkerX(barObject->child(1), W * (level.star2 / star3 - 0.5f) - w / 2);
}

void LevelFlowHooks::InitNext(Ball&) {}

void LevelFlowHooks::OnBoardReady(UIGame&) {}

}  // namespace hexpop
