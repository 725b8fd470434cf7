// UIGame: building the board from the level and keeping it in view.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/ball.h"
#include "levelformat/cell_value.h"
#include "board/ui_game.h"
#include "engine/core/log.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "session/game_session.h"
#include "shell/utils.h"
#include "state/booster_table.h"
#include "state/states.h"

namespace hexpop {

namespace {

// The side walls stand half a unit beyond the field's half width.
constexpr float kWallX = Ball::cellWidth * 11.5f * 0.5f + 0.5f;
// The lowest row's centre line is kept this high above the launcher.
constexpr float kLowestRowAboveLauncher = Ball::cellWidth * 7.5f;

}  // namespace

// Walls, texts and charges from the previous level are reset in place. The booster charges go to
// zero before the earned bomb is handed out, so the reset cannot wipe that charge.
void UIGame::InitUI() {
  if (leftBorder) leftBorder->transform().SetPosition({-kWallX, 0, 0});
  if (rightBorder) rightBorder->transform().SetPosition({kWallX, 0, 0});
  for (engine::Ref<engine::GameObject>* shown : {&moves10, &moves3, &hand})
    if (*shown) (*shown)->SetActive(false);
  if (States::boostItems.Is(engine::ValueKind::List))
    for (const engine::Value& item : *States::boostItems.AsList())
      if (auto* booster = item.AsObjectOf<ItemInfo>()) booster->SetFill(0);
  if (rewardedBomb) {
    // The flag is static and outlives the scene, so it is cleared here to give the charge once. It
    // is spent even when no bomb item is found.
    rewardedBomb = false;
    if (auto bomb = States::items.Find(BoosterName(BoosterId::Bomb))) bomb->SetFill(1);
  }
  GameSession::Current().flow().InitStarBar(*this);
}

void UIGame::LoadMap() {
  const std::vector<int32_t>& map = levelData_.map;
  // The map is a flat list, row after row. With 11 columns, index 25 becomes row 2, column 3.
  for (size_t i = 0; i < map.size(); ++i)
    CreateBall(static_cast<int>(i) / maxCols, static_cast<int>(i) % maxCols, map[i]);
  for (const auto& [key, ball] : balls()) {
    if (!ball || !ball->HasState(BallState::NUM)) continue;
    auto texts = ball->gameObject()->GetComponentsInChildren<engine::TextMesh>();
    if (!texts.empty()) texts.front()->text = std::to_string(ball->stateNum);
  }
  // A separate pass, so that every cell is filled and the NUM labels are written before the first
  // NEXT ball is set up.
  for (const auto& [key, ball] : balls())
    if (ball && ball->HasState(BallState::NEXT)) GameSession::Current().flow().InitNext(*ball);
}

// Null also comes back when the template is missing or carries no Ball. LoadMap ignores the
// result, so such a cell is left empty and loading goes on.
Ball* UIGame::CreateBall(int row, int col, int32_t value) {
  const CellFields cell = DecodeCell(value);
  if (!MakesBall(cell)) return nullptr;
  if (!ball_hd) {
    engine::Log::Error("UIGame: no ball template (ball_hd); the board stays empty");
    return nullptr;
  }
  engine::GameObject* object = engine::Instantiate(ball_hd);
  Ball* ball = object ? object->GetComponent<Ball>() : nullptr;
  if (!ball) {
    engine::Log::Error("UIGame: the ball template (ball_hd) has no Ball component");
    // Without this the unusable instance would stay in the scene with no cell referring to it.
    if (object) engine::World::Destroy(object);
    return nullptr;
  }
  SetBall(row, col, ball);
  BallColor kind = static_cast<BallColor>(cell.kind);
  // A random kind is drawn once, here, so the ball stores the drawn colour. The half colour below
  // has its own draw and may differ.
  if (IsRandomColor(kind)) kind = static_cast<BallColor>(levelData_.GetRandomColor());
  ball->SetBaseColor(kind);
  // The nibble has two meanings: a blast radius for some cells, a second colour for the others.
  // Only the matching field is written.
  if (NibbleIsRadius(cell)) {
    ball->effectiveRadius = cell.nibble;
  } else {
    BallColor half = static_cast<BallColor>(cell.nibble);
    if (IsRandomColor(half)) half = static_cast<BallColor>(levelData_.GetRandomColor());
    ball->SetHalfColor(half);
  }
  ball->stateNum = cell.counter;
  ball->SetStateMask(cell.states);
  object->SetName(object->name() + std::to_string(++createBallCount));
  return ball;
}

// A marker that is not found leaves its last height in place, which is 0 before the first
// successful read.
void UIGame::UpdateBubblesTopBottom() {
  if (engine::GameObject* top = engine::GameObject::FindInScenes("BubblesTop"))
    bubblesViewTop_ = top->transform().position().y;
  else
    engine::Log::Warning("BubblesTop GameObject not found.");
  if (engine::GameObject* bottom = engine::GameObject::FindInScenes("BubblesBottom"))
    bubblesViewBottom_ = bottom->transform().position().y;
  else
    engine::Log::Warning("BubblesBottom GameObject not found.");
}

// The lowest occupied row is the one of the largest key; an empty board
// counts as row 0, so it hangs from the top marker.
float UIGame::BoardTargetY() const {
  const int lowest = board_.LowestRow();
  float launcherY = boxFirst() ? boxFirst()->transform().position().y : 0.f;
  // Solves for the container height that puts the lowest row 7.5 cell widths above the launcher.
  // With the launcher at -4 and the row at local -6, the target is 7.5 widths + 2, and the row
  // lands at 7.5 widths - 4.
  float target = kLowestRowAboveLauncher - CoordToLocalPosition(lowest, 0).y + launcherY;
  // On a short board the marker wins, and the lowest row then sits higher than that fixed
  // distance.
  return std::max(target, bubblesViewTop_);
}

// A later scroll stops a running one before starting its own, so a screen
// change during a shot's scroll does not leave two tweens fighting.
engine::Task<void> UIGame::MoveLevelDown() {
  co_await engine::BindTo(this);
  engine::GameObject* container = bubbles();
  if (!container) co_return;
  float target = BoardTargetY();
  float current = container->transform().position().y;
  // Returns without any delay, so a caller awaiting the scroll is not held up when nothing has to
  // move.
  if (current == target) co_return;
  if (Utils::gameStatus() == GameState::Shooting || Utils::gameStatus() == GameState::Ready) {
    engine::KillTweens(container);
    // The time grows with the distance but has a floor: 2 units take 0.3, 8 units take 0.8. The
    // delay below uses the same value, so the task ends about when the tween does.
    float duration = std::max(std::abs(target - current) * 0.1f, 0.3f);
    engine::DoMoveY(container, target, duration).SetEase(engine::Ease::InOutQuad);
    co_await engine::Delay(duration);
  } else {
    container->transform().SetPosition({0, target, 0});
  }
}

engine::Task<void> UIGame::OnScreenChange() {
  co_await engine::BindTo(this);
  co_await engine::NextFrame();
  // Must precede the scroll, because the target height is clamped to the top marker read here.
  UpdateBubblesTopBottom();
  MoveLevelDown();
}

}  // namespace hexpop
