// Ball: the shot counters of the queue rules — a NUM ball counting down to
// stone and a NEXT ball turning into the colour it previews.
#include <string>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "rules/queue.h"

namespace hexpop {

namespace {

constexpr float kPreviewScale = 0.33f;
constexpr float kPreviewAlpha = 0.7f;

engine::SpriteRenderer* PreviewOf(engine::GameObject* overlay) {
  engine::GameObject* preview = overlay ? overlay->Find("Preview") : nullptr;
  return preview ? preview->GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::Tween FadeTo(engine::SpriteRenderer* sprite, float alpha, float seconds) {
  return engine::To<float>(sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; },
                           alpha, seconds);
}

// Another colour of the pool than `kind` (any, when the pool has only it).
BallColor NextColorAfter(const Ball& ball, BallColor kind) {
  UIGame* game = ball.game();
  return game ? static_cast<BallColor>(game->levelData().GetRandomColor(static_cast<int>(kind))) : kind;
}

void ShowPreview(engine::SpriteRenderer* preview, BallColor kind) {
  if (!preview) return;
  preview->sprite = KindSprite(kind);
  preview->color = {1, 1, 1, kPreviewAlpha};
}

}  // namespace

void Ball::UpdateNum() {
  stateNum -= 1;
  if (stateNum >= 1) {
    if (engine::GameObject* overlay = statesLayer()[static_cast<int>(BallState::NUM)].get())
      if (engine::GameObject* label = overlay->Find("Num"))
        if (auto* text = label->GetComponent<engine::TextMesh>()) text->text = std::to_string(stateNum);
    return;
  }
  SetStateMask(stateMask() & ~BallStateMask::NUM);
  SetBaseColor(BallColor::STONE);
  SetHalfColor(BallColor::EMPTY);
}

void Ball::InitNext() {
  engine::GameObject* overlay = statesLayer()[static_cast<int>(BallState::NEXT)].get();
  stateNext = NextColorAfter(*this, baseColor());
  if (!overlay) return;
  overlay->transform().SetLocalScale({kPreviewScale, kPreviewScale, kPreviewScale});
  ShowPreview(PreviewOf(overlay), stateNext);
}

// The preview grows over the ball; when it covers it the ball takes that
// colour and a new, smaller preview fades in.
void Ball::UpdateNext() {
  engine::GameObject* overlay = statesLayer()[static_cast<int>(BallState::NEXT)].get();
  if (!overlay) {
    SetBaseColor(stateNext);
    stateNext = NextColorAfter(*this, baseColor());
    return;
  }
  engine::SpriteRenderer* preview = PreviewOf(overlay);
  if (preview) FadeTo(preview, 1, 0.29f);
  engine::Ref<Ball> self(this);
  engine::DoScale(overlay, 1.f, 0.3f).OnComplete([self] {
    Ball* ball = self.get();
    if (!ball) return;
    ball->SetBaseColor(ball->stateNext);
    ball->stateNext = NextColorAfter(*ball, ball->baseColor());
    engine::GameObject* layer = ball->statesLayer()[static_cast<int>(BallState::NEXT)].get();
    if (!layer) return;
    if (engine::SpriteRenderer* shown = PreviewOf(layer)) {
      ShowPreview(shown, ball->stateNext);
      FadeTo(shown, kPreviewAlpha, 0.5f).From(0.f);
    }
    engine::DoScale(layer, kPreviewScale, 0.3f).From(engine::Vec3{0, 0, 0});
  });
}

}  // namespace hexpop
