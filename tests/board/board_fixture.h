#pragma once
// A game scene reduced to what the board needs: a controller with its board
// container and launcher holders, and balls made by hand.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "board/ball.h"
#include "board/level_editor_base.h"
#include "board/ui_game.h"
#include "engine/core/reflection.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "app/game_types.h"
#include "support/board_support.h"
#include "support/game_reset.h"

namespace hexpop {
inline void PrintTo(const Coord& c, std::ostream* os) { *os << "(" << c.row << ", " << c.col << ")"; }
}  // namespace hexpop

namespace hexpop::testing {

inline void RegisterTypesOnce() { RegisterGameTypes(); }

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() {
    RegisterTypesOnce();
    ResetGame();
    auto* root = engine::GameObject::Create("Game");
    auto* holders = engine::GameObject::Create("Switch", root);
    engine::GameObject::Create("BoxSecond", holders);
    container_ = engine::GameObject::Create("Bubbles", root);
    engine::World::ConstructionBatch batch;  // the container is set before Awake, as a scene sets it
    game_ = root->AddComponent<UIGame>();
    game_->SetBubbles(container_);
  }
  ~BoardTest() override { ResetGame(); }

  // A ball with a box collider, off the board.
  static Ball* NewBall(const char* name = "ball") {
    auto* object = engine::GameObject::Create(name);
    object->AddComponent<engine::BoxCollider2D>();
    return object->AddComponent<Ball>();
  }
  // A catalogue whose every look is an empty object named after its slot
  // ("base3", "half1", "state13"), half a unit back along z; the base and half
  // looks carry a sprite renderer for the theme override.
  static LevelEditorBase* AddCatalogue() {
    auto* catalogue = engine::GameObject::Create("LevelEditor")->AddComponent<LevelEditorBase>();
    for (int k = 0; k < static_cast<int>(BallColor::MAX); ++k) {
      catalogue->baseItems.push_back(Look("base" + std::to_string(k), true));
      catalogue->halfItems.push_back(Look("half" + std::to_string(k), true));
    }
    for (int s = 0; s < Ball::kStateCount; ++s) catalogue->stateItems.push_back(Look("state" + std::to_string(s), false));
    return catalogue;
  }
  static std::shared_ptr<engine::Template> Look(std::string name, bool withSprite) {
    engine::ObjectData data;
    data.name = std::move(name);
    data.position = engine::Vec3{0, 0, 0.5f};
    if (withSprite) data.components.push_back({"SpriteRenderer", true, {}});
    return std::make_shared<engine::Template>(std::move(data));
  }

  Ball* Place(int row, int col) {
    Ball* ball = NewBall();
    game_->SetBall(row, col, ball);
    return ball;
  }

  UIGame* game_ = nullptr;
  engine::GameObject* container_ = nullptr;
};

}  // namespace hexpop::testing
