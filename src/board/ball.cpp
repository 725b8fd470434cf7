#include "board/ball.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "board/level_editor_base.h"
#include "board/ui_game.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "shell/utils.h"
#include "state/states.h"

namespace hexpop {

namespace {

using TemplateList = std::vector<std::shared_ptr<engine::Template>>;

const LevelEditorBase* Catalogue() {
  const LevelEditorBase* catalogue = LevelEditorBase::instance();
  if (!catalogue) engine::Log::Error("Ball: the scene has no appearance catalogue (LevelEditorBase); the ball shows no looks");
  return catalogue;
}

// The catalogue's template at `index`, or null when the list has none there.
const engine::Template* LookAt(const TemplateList& items, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return items[index].get();
}

// Nearer layers have a smaller z.
void MoveAlongZ(engine::GameObject& layer, float dz) {
  engine::Vec3 p = layer.transform().localPosition();
  p.z += dz;
  layer.transform().SetLocalPosition(p);
}

void DestroyLayer(engine::Ref<engine::GameObject>& layer) {
  if (layer) engine::World::Destroy(layer.get());
  layer = nullptr;
}

// A chosen ball theme replaces the template's sprite when the theme has one:
// "Balls2/ball_05" for theme 2 and kind 5, "Balls2/ball_05_half" for its half.
void ApplySkin(engine::GameObject& layer, BallColor color, const char* suffix) {
  int group = Utils::ballGroupId();
  if (group <= 0) return;
  auto* renderer = layer.GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  char name[48];
  std::snprintf(name, sizeof name, "Balls%d/ball_%02d%s", group, static_cast<int>(color), suffix);
  if (auto sprite = Utils::LoadSprite(name)) renderer->sprite = sprite;
}

// The colour-blind mark: a child of the colour's layer, so it goes with the
// colour, drawn just in front of it and behind every state layer. Null when
// the sprite is missing (logged by the loader).
engine::GameObject* AddColourMark(engine::GameObject& layer, BallColor color) {
  char name[32];
  std::snprintf(name, sizeof name, "Board/mark_%02d", static_cast<int>(color));
  std::shared_ptr<engine::Sprite> sprite = Utils::LoadSprite(name);
  if (!sprite) return nullptr;
  engine::GameObject* mark = engine::GameObject::Create("mark", &layer);
  mark->transform().SetLocalPosition({0, 0, -0.005f});
  auto* renderer = mark->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  return mark;
}

// A layer of an ordinary colour shows its mark while the switch is on; the
// mark is made the first time and only hidden when the switch goes off.
void ShowColourMark(engine::GameObject* layer, BallColor color, bool on) {
  if (!layer || !IsOrdinaryColor(color)) return;
  engine::GameObject* mark = layer->Find("mark");
  if (!mark && on) mark = AddColourMark(*layer, color);
  if (mark) mark->SetActive(on);
}

// A ball of two colours shows both marks, each smaller and in its own half
// (the half layer covers the lower half, where the base mark would hide);
// a ball of one colour has its mark in the middle. Offsets are in the
// layers' own units, where the ball spans about ±0.64.
void PlaceColourMarks(engine::GameObject* base, engine::GameObject* half, BallColor halfColor) {
  constexpr float kHalfOffset = 0.3f, kHalfScale = 0.7f;
  const bool split = half && IsOrdinaryColor(halfColor);
  auto place = [](engine::GameObject* layer, float y, float scale) {
    if (engine::GameObject* mark = layer ? layer->Find("mark") : nullptr) {
      mark->transform().SetLocalPosition({0, y, -0.005f});
      mark->transform().SetLocalScale({scale, scale, 1});
    }
  };
  place(base, split ? kHalfOffset : 0, split ? kHalfScale : 1);
  if (split) place(half, -kHalfOffset, kHalfScale);
}

}  // namespace

void Ball::Awake() {
  boxCollider = GetComponent<engine::BoxCollider2D>();
  if (boxCollider) boxCollider->SetEnabled(false);
}

bool Ball::HasState(BallState state) const { return hexpop::HasState(_stateMask, state); }

void Ball::SetBaseColor(BallColor color) {
  if (color == _baseColor) return;
  _baseColor = color;
  DestroyLayer(baseLayer_);
  int kind = static_cast<int>(color);
  const LevelEditorBase* catalogue = Catalogue();
  const engine::Template* look = kind > 0 && catalogue ? LookAt(catalogue->baseItems, kind) : nullptr;
  if (!look) return;
  baseLayer_ = engine::Instantiate(look, gameObject());
  if (!baseLayer_) return;  // a broken template, already logged
  // Special kinds are drawn a little nearer, each a step more than the last.
  if (kind > 9) MoveAlongZ(*baseLayer_, -(kind - 9) * 0.01f);
  ApplySkin(*baseLayer_, color, "");
  UpdateColourMarks();
}

void Ball::SetHalfColor(BallColor color) {
  if (color == _halfColor) return;
  _halfColor = color;
  DestroyLayer(halfColorLayer);
  int kind = static_cast<int>(color);
  const LevelEditorBase* catalogue = Catalogue();
  const engine::Template* look = kind > 0 && catalogue ? LookAt(catalogue->halfItems, kind) : nullptr;
  if (look) halfColorLayer = engine::Instantiate(look, gameObject());  // null for a broken template, logged
  if (halfColorLayer) {
    MoveAlongZ(*halfColorLayer, -0.01f);
    ApplySkin(*halfColorLayer, color, "_half");
  }
  UpdateColourMarks();
}

void Ball::UpdateColourMarks() {
  const bool on = States::colourBlind;
  ShowColourMark(baseLayer_.get(), _baseColor, on);
  ShowColourMark(halfColorLayer.get(), _halfColor, on);
  if (on) PlaceColourMarks(baseLayer_.get(), halfColorLayer.get(), _halfColor);
}

void Ball::SetStateMask(BallStateMask mask) {
  if (mask == _stateMask) return;
  const auto before = static_cast<uint32_t>(_stateMask);
  const auto after = static_cast<uint32_t>(mask);
  _stateMask = mask;
  const LevelEditorBase* catalogue = Catalogue();
  if (!catalogue) return;
  // A catalogue longer than the state list has no layer slot for the extra entries.
  const int states = std::min<int>(static_cast<int>(catalogue->stateItems.size()), kStateCount);
  for (int i = 0; i < states; ++i) {
    const uint32_t bit = 1u << i;
    if ((before & bit) == (after & bit)) continue;
    DestroyLayer(statesLayer_[i]);
    if ((after & bit) == 0) continue;
    if (const engine::Template* look = LookAt(catalogue->stateItems, i)) {
      statesLayer_[i] = engine::Instantiate(look, gameObject());
      // Overlays sit in front of every kind and half layer, later states nearer.
      if (statesLayer_[i]) MoveAlongZ(*statesLayer_[i], -(i * 0.01f) - 1);
    }
  }
}

UIGame* Ball::game() const { return game_.get(); }
void Ball::SetGame(UIGame* game) { game_ = game; }

void Ball::Fixed(int row, int col) {
  UIGame* game = this->game();
  if (game && game->bubbles())
    gameObject()->SetParent(game->bubbles());
  else
    engine::Log::Error("Ball: no board container (UIGame.bubbles) to put the ball into; it stays where it is");
  gameObject()->transform().SetLocalPosition(engine::Vec3(UIGame::CoordToLocalPosition(row, col)));
  row_ = row;
  col_ = col;
  SetEnabled(false);
  if (!boxCollider) return;
  boxCollider->SetEnabled(true);
  // The cells at the ends of the rows that leave a half-cell gap to the side
  // of the field get a collider widened over that gap.
  const bool lastOfEvenRow = row % 2 == 0 && col == UIGame::maxCols - 1;
  const bool firstOfOddRow = row % 2 != 0 && col == 0;
  if (lastOfEvenRow || firstOfOddRow) {
    boxCollider->SetOffset({(lastOfEvenRow ? 0.25f : -0.25f) * cellWidth, 0});
    boxCollider->SetSize({1.5f * cellWidth, cellWidth});
  } else {
    boxCollider->SetOffset({0, 0});
    boxCollider->SetSize({cellWidth, cellWidth});
  }
}

void Ball::Unfixed() {
  row_ = -1;
  col_ = -1;
  gameObject()->SetParent(nullptr, true);
  if (boxCollider) boxCollider->SetEnabled(false);
}

std::vector<Ball*> Ball::GetNearest(int radius) const {
  UIGame* game = this->game();
  return game ? game->GetNearest(row_, col_, radius) : std::vector<Ball*>{};
}

}  // namespace hexpop
