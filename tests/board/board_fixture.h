#pragma once
// A game scene reduced to what the board needs: a controller with its board
// container and launcher holders, and balls made by hand.
#include <gtest/gtest.h>

#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace hexpop::testing {

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() {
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
