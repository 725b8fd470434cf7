#pragma once
// The rules' test board (rules/rules_fixture.h) with what aiming and the
// shot add: the launcher holder at (0, −6.2), the side walls at ±5.445 and
// the "TopBorder" wall, the board container at the height where a short board
// hangs in the game scene (y 7), and board balls on the "Ball" layer.
//
// World x of column c of an even row: −4.515 + 0.86 c; odd rows are 0.43
// further right. Row r's centres are at y 7 − 0.43 − 0.744782 r.
#include <memory>
#include <string_view>

#include "board/line_point.h"
#include "board/shot_types.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/layers.h"
#include "rules/rules_fixture.h"

namespace hexpop::testing {

class ShotTest : public RulesTest {
 protected:
  ShotTest() {
    RegisterShotTypes(engine::Reflection());
    container_->transform().SetPosition({0, 7, 0});
    launcher_ = engine::GameObject::Create("BoxFirst", game_->gameObject());
    launcher_->transform().SetPosition({0, -6.2f, 0});
    game_->SetBoxFirst(launcher_);
    Wall("LeftBorder", {-5.445f, 0}, {1, 40});
    Wall("RightBorder", {5.445f, 0}, {1, 40});
    Wall("TopBorder", {0, 7.5f}, {12, 1});
    game_->lines = engine::GameObject::Create("Lines", game_->gameObject());
    game_->pointer = DotTemplate();
    EnterPhase(GameState::Playing);
  }

  static void Wall(const char* name, engine::Vec2 at, engine::Vec2 size) {
    auto* wall = engine::GameObject::Create(name);
    wall->SetLayer(engine::Layers::NameToLayer("Border"));
    wall->transform().SetPosition(engine::Vec3(at));
    wall->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  }
  static std::shared_ptr<engine::Template> DotTemplate() {
    engine::ObjectData data;
    data.name = "dot";
    data.components.push_back({"LinePoint", true, {}});
    return std::make_shared<engine::Template>(std::move(data));
  }

  // The board text's balls, on the layer the aim ray looks for.
  void Board(std::string_view text) {
    RulesTest::Board(text);
    const int layer = engine::Layers::NameToLayer("Ball");
    for (const auto& [key, ball] : game_->balls())
      if (ball) ball->gameObject()->SetLayer(layer);
  }
  // A launcher ball of that colour and a waiting ball of the level's pool.
  Ball* Load(BallColor color) {
    game_->ballCatapult = game_->createFirstBall(launcher_, color);
    game_->ballSecond = game_->createFirstBall(game_->boxSecond.get(), BallColor::RANDOM);
    return game_->ballCatapult.get();
  }

  static engine::Vec2 CellCentre(int row, int col) {
    return UIGame::CoordToLocalPosition(row, col) + engine::Vec2{0, 7};
  }
  // The direction from the launcher towards a world point.
  static engine::Vec2 Towards(engine::Vec2 point) { return (point - engine::Vec2{0, -6.2f}).Normalized(); }

  engine::GameObject* launcher_ = nullptr;
};

}  // namespace hexpop::testing
