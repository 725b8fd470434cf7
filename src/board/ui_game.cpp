// UIGame: instance, life cycle and the level start.
#include "board/ui_game.h"

#include <algorithm>
#include <string>

#include "board/ball.h"
#include "board/camera_size.h"
#include "board/level/level_number.h"
#include "board/pop_in.h"
#include "board/stand_in_level.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "engine/time/time.h"
#include "session/game_session.h"
#include "shell/utils.h"
#include "state/states.h"

namespace hexpop {

void UIGame::Awake() {
  instance_ = this;
  Utils::InitSoundAndMusic();
  if (!bubbles_) engine::Log::Error("UIGame: the scene gives no board container (bubbles); balls cannot be placed");
  FindHolders();
  HideTexts();
  colourMarksShown_ = States::colourBlind;  // each ball reads it when it is made
}

void UIGame::FollowColourBlind() {
  if (colourMarksShown_ == States::colourBlind) return;
  colourMarksShown_ = States::colourBlind;
  engine::Scene* scene = gameObject()->scene();
  if (!scene) return;
  for (const auto& root : scene->roots())
    for (Ball* ball : root->GetComponentsInChildren<Ball>(/*includeInactive=*/true)) ball->UpdateColourMarks();
}

// With the switch booster on the two waiting balls have holders of their
// own; with it off both are the one holder and the switch art is hidden.
void UIGame::FindHolders() {
  engine::GameObject* self = gameObject();
  if (States::boostSwitch) {
    boxSecond = self->Find("Switch/BoxSecond1");
    boxSecond2 = self->Find("Switch/BoxSecond2");
  } else {
    if (engine::GameObject* art = self->Find("Switch"))
      if (auto* sprite = art->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    boxSecond = self->Find("Switch/BoxSecond");
    boxSecond2 = boxSecond;
  }
  if (!boxSecond || !boxSecond2) engine::Log::Error("UIGame: the launcher holders under \"Switch\" are missing");
}

void UIGame::HideTexts() {
  for (engine::Ref<engine::GameObject>* text : {&pop, &perfect, &amazing, &combo})
    if (*text) (*text)->SetActive(false);
}

void UIGame::OnEnable() {
  screenSubscription_ = CameraSize::OnScreen.Subscribe([this] { OnScreenChange(); });
}

void UIGame::OnDisable() {
  CameraSize::OnScreen.Unsubscribe(screenSubscription_);
  screenSubscription_ = 0;
}

void UIGame::OnApplicationPause(bool paused) {
  if (paused)
    Utils::gamePauseTime = engine::CurrentTime().realtimeSinceStartup;
  else
    Utils::Splash();
}

void UIGame::Start() { StartLevel(); }

void UIGame::StartLevel() {
  UpdateBubblesTopBottom();
  if (States::openLevel <= 0) States::openLevel = States::lastLevel;
  LoadLevelOrStandIn(LevelFileNumber(States::openLevel));
  States::limitAmount = levelData_.moves;
  InitUI();
  States::InitLevel();
  GameSession::Current().flow().ShowLetsGo(*this);
  GameStart();
}

// A level that cannot be read must not leave the player on an empty board
// with nothing to shoot at: the stand-in level is played instead.
void UIGame::LoadLevelOrStandIn(int level) {
  if (levelData_.LoadLevel(level)) return;
  engine::Log::Error("UIGame: level " + std::to_string(level) +
                     " could not be loaded; playing a stand-in board of random colours");
  levelData_ = StandInLevel();
}

// The level flow's steps, as the rest of the game names them.
void UIGame::OnWin() { GameSession::Current().flow().OnWin(*this); }
void UIGame::OnFailed() { GameSession::Current().flow().OnFailed(*this); }
void UIGame::ShowMoves10() { GameSession::Current().flow().ShowMoves10(*this); }
void UIGame::ShowMoves3() { GameSession::Current().flow().ShowMoves3(*this); }

// Row by row from the top, each row a little after the one above, within the
// board sequence's wait of a second.
void UIGame::PopInBoard() {
  constexpr float kRowDelay = 0.035f, kLastStart = 0.6f;
  for (const auto& [key, ball] : balls())
    if (ball) PopIn(ball->gameObject(), 1, std::min(kLastStart, ball->row() * kRowDelay + ball->col() * 0.005f));
}

engine::Task<void> UIGame::GameStart() {
  co_await engine::BindTo(this);
  co_await engine::Delay(0.1);
  if (engine::GameObject* container = bubbles()) container->transform().SetPosition({0, bubblesViewTop_, 0});
  GameSession::Current().phase().Change(GameState::Ready, "the level start");
  LoadMap();
  PopInBoard();
  co_await engine::Delay(1);
  co_await MoveLevelDown();
  GameSession::Current().flow().OnBoardReady(*this);
}

}  // namespace hexpop
