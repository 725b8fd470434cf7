#pragma once
// A game scene reduced to what the board needs: a controller with its board
// container and launcher holders, and balls made by hand.
#include <gtest/gtest.h>

#include <ostream>

#include "board/ball.h"
#include "board/board_types.h"
#include "board/ui_game.h"
#include "engine/core/reflection.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_audio_types.h"
#include "engine/render/presentation_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace hexpop {
inline void PrintTo(const Coord& c, std::ostream* os) { *os << "(" << c.row << ", " << c.col << ")"; }
}  // namespace hexpop

namespace hexpop::testing {

// The engine's and the board's types, registered once for the whole run.
inline void RegisterTypesOnce() {
  static const bool registered = [] {
    engine::Registry& r = engine::Reflection();
    engine::RegisterPresentationTypes(r);
    engine::RegisterPhysicsAudioTypes(r);
    RegisterBoardTypes(r);
    return true;
  }();
  (void)registered;
}

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() {
    RegisterTypesOnce();
    engine::World::Get().Reset();
    auto* root = engine::GameObject::Create("Game");
    auto* holders = engine::GameObject::Create("Switch", root);
    engine::GameObject::Create("BoxSecond", holders);
    container_ = engine::GameObject::Create("Bubbles", root);
    game_ = root->AddComponent<UIGame>();
    game_->SetBubbles(container_);
  }
  ~BoardTest() override { engine::World::Get().Reset(); }

  // A ball with a box collider, off the board.
  static Ball* NewBall(const char* name = "ball") {
    auto* object = engine::GameObject::Create(name);
    object->AddComponent<engine::BoxCollider2D>();
    return object->AddComponent<Ball>();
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
