/*
 * Builds the name tables through which the registry reaches the board's enums and component
 * members. RegisterBoardTypes drives it: the Template kind first, then the enums, then one Reflect
 * function per component, the last two defined beside their own classes. Members given as Field
 * are bound by member pointer, while those given as Property go through a getter and, where one is
 * listed, a setter.
 */
#include "board/board_types.h"

#include <string>
#include <utility>
#include <vector>

#include "board/ball.h"
#include "levelformat/ball_color.h"
#include "levelformat/ball_state.h"
#include "board/camera_size.h"
#include "board/game_screen_layout.h"
#include "board/level_editor_base.h"
#include "board/ui_game.h"
#include "engine/core/reflection.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"

namespace hexpop {

namespace {

// Fills the lists by counting from 0 to MAX, so the name functions must answer for each number in
// that range, MAX included.
void ReflectBallEnums(engine::Registry& r) {
  std::vector<std::pair<std::string, int32_t>> colors;
  for (int32_t c = 0; c <= static_cast<int32_t>(BallColor::MAX); ++c)
    colors.emplace_back(BallColorName(static_cast<BallColor>(c)), c);
  r.Enum<BallColor>("BallColor", engine::Assembly::Game, std::move(colors));

  std::vector<std::pair<std::string, int32_t>> states;
  // None is added by hand because no state maps to it: state 0 already owns bit 0, mask value 1.
  std::vector<std::pair<std::string, int32_t>> masks = {{"None", 0}};
  for (int32_t s = 0; s <= static_cast<int32_t>(BallState::MAX); ++s) {
    const char* name = BallStateName(static_cast<BallState>(s));
    states.emplace_back(name, s);
    // State s becomes the bit 1 << s, so state 3 has mask 8. MAX keeps its name among the states
    // but gets no bit.
    if (s < static_cast<int32_t>(BallState::MAX)) masks.emplace_back(name, 1 << s);
  }
  // In two's complement −1 has all bits set, so ALL also covers bits that no state uses.
  masks.emplace_back("ALL", -1);
  r.Enum<BallState>("BallState", engine::Assembly::Game, std::move(states));
  r.Enum<BallStateMask>("BallStateMask", engine::Assembly::Game, std::move(masks));
}

}  // namespace

void RegisterBoardTypes(engine::Registry& r) {
  // Template lists and the ball template need the Template kind first.
  engine::RegisterTemplateKind();
  ReflectBallEnums(r);
  ReflectBall(r);
  ReflectLevelEditorBase(r);
  ReflectUIGame(r);
  ReflectCameraSize(r);
  ReflectGameScreenLayout(r);
}

// Row, column, base layer, colours and state mask have setters, so a value written by name runs
// Ball's own code instead of replacing a stored member directly.
void ReflectBall(engine::Registry& r) {
  r.Class<Ball>("Ball", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("destroyed", &Ball::destroyed)
      .Field("falling", &Ball::falling)
      .Field("animStarted", &Ball::animStarted)
      .Property("row", &Ball::row, &Ball::SetRow)
      .Property("col", &Ball::col, &Ball::SetCol)
      .Field("boxCollider", &Ball::boxCollider)
      .Property("baseLayer", &Ball::baseLayer, &Ball::SetBaseLayer)
      .Field("halfColorLayer", &Ball::halfColorLayer)
      .Field("boostLayer", &Ball::boostLayer)
      .Property("baseColor", &Ball::baseColor, &Ball::SetBaseColor)
      .Property("halfColor", &Ball::halfColor, &Ball::SetHalfColor)
      .Property("stateMask", &Ball::stateMask, &Ball::SetStateMask)
      .Field("effectiveRadius", &Ball::effectiveRadius)
      .Field("stateNum", &Ball::stateNum)
      .Field("stateNext", &Ball::stateNext);
}

void ReflectLevelEditorBase(engine::Registry& r) {
  r.Class<LevelEditorBase>("LevelEditorBase", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("baseItems", &LevelEditorBase::baseItems)
      .Field("halfItems", &LevelEditorBase::halfItems)
      .Field("stateItems", &LevelEditorBase::stateItems)
      .Field("radiusItems", &LevelEditorBase::radiusItems);
}

// The strings are the lookup names, so a C++ member can be renamed while its string stays. The two
// view limits have a getter only. RegisterShotTypes extends this same class with the aiming and
// shooting members.
void ReflectUIGame(engine::Registry& r) {
  r.Class<UIGame>("UIGame", engine::Assembly::Game)
      .Base<engine::Component>()
      .StaticField("rewardedBomb", &UIGame::rewardedBomb)
      .Field("ball_hd", &UIGame::ball_hd)
      .Property("bubbles", &UIGame::bubbles, &UIGame::SetBubbles)
      .Property("boxFirst", &UIGame::boxFirst, &UIGame::SetBoxFirst)
      .Field("boxSecond", &UIGame::boxSecond)
      .Field("boxSecond2", &UIGame::boxSecond2)
      .Field("leftBorder", &UIGame::leftBorder)
      .Field("rightBorder", &UIGame::rightBorder)
      .Field("pop", &UIGame::pop)
      .Field("perfect", &UIGame::perfect)
      .Field("amazing", &UIGame::amazing)
      .Field("combo", &UIGame::combo)
      .Field("moves10", &UIGame::moves10)
      .Field("moves3", &UIGame::moves3)
      .Field("hand", &UIGame::hand)
      .Property("starFill", &UIGame::starFill, &UIGame::SetStarFill)
      .Field("flyStar", &UIGame::flyStar)
      .Field("createBallCount", &UIGame::createBallCount)
      .Property("bubblesViewTop", &UIGame::bubblesViewTop)
      .Property("bubblesViewBottom", &UIGame::bubblesViewBottom);
}

}  // namespace hexpop
