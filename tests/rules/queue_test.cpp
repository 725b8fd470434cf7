/*
 * Checks the balls waiting to be shot and the board balls that change from one shot to the next.
 * The queue tests fill or load the launcher, call the controller's step directly, and compare the
 * colours, holders and scales of the waiting balls. The board tests write a board as text, run one
 * update step as if a shot had ended, and read the text or the sprites back. The colour pool, the
 * open level and the template catalogue are shared state, so each test sets what it needs before
 * making the balls that depend on it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "board/level_editor_base.h"
#include "board/shot_fixture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"

namespace hexpop {
namespace {

using testing::ShotTest;

class Queue : public ShotTest {
 protected:
  // With the switch booster the two waiting balls have holders of their own.
  void UseSwitchBooster() {
    // Comes before FillQueue in a test, so that the queue is filled with three balls instead of
    // two.
    States::boostSwitch = true;
    game_->boxSecond2 = engine::GameObject::Create("BoxSecond2", game_->gameObject());
  }
  // The view markers of the game scene: the top at y 7, the bottom at −4.6.
  void ViewFromTopMarker() {
    engine::GameObject::Create("BubblesTop")->transform().SetPosition({0, 7, 0});
    engine::GameObject::Create("BubblesBottom")->transform().SetPosition({0, -4.6f, 0});
    game_->UpdateBubblesTopBottom();
  }
  // Gathers the distinct colours of many random balls. With two equally likely colours, 40 draws
  // miss one of them about once in 2^39 runs, so comparing the whole set is stable.
  std::set<BallColor> ColoursOf(int balls) {
    std::set<BallColor> seen;
    for (int i = 0; i < balls; ++i) seen.insert(game_->createFirstBall(launcher_, BallColor::RANDOM)->baseColor());
    return seen;
  }
};

// ---- Colours of new balls --------------------------------------------------------------

TEST_F(Queue, LevelsOneAndThreeOpenWithAFixedColourTheRestFromThePool) {
  // Yellow and blue. Violet is not in this pool, so level 1 passes only if its opening colour
  // bypasses the pool.
  game_->levelData()._colorsDict = {2, 4};
  const std::pair<int, BallColor> cases[] = {{1, BallColor::VIOLET}, {3, BallColor::YELLOW}};
  for (const auto& [level, colour] : cases) {
    States::openLevel = level;
    game_->FillQueue();
    EXPECT_EQ(game_->ballCatapult->baseColor(), colour) << "level " << level;
    Settle(1);  // the balls pop in
    EXPECT_FLOAT_EQ(game_->ballSecond->gameObject()->transform().localScale().x, UIGame::secondBallScale);
    EXPECT_FLOAT_EQ(game_->ballCatapult->gameObject()->transform().localScale().x, 1);
  }
  // Level 3 is still open here, yet both pool colours turn up: its fixed colour does not extend to
  // balls created later.
  EXPECT_EQ(ColoursOf(40), (std::set<BallColor>{BallColor::YELLOW, BallColor::BLUE}));
}

TEST_F(Queue, FromTheFirstDropStepOnNewBallsTakeOnlyColoursOnTheBoard) {
  Board("R R G/B Sl");
  // Has to run after the board is made and before new balls are drawn, as it collects the colours
  // they choose from.
  game_->GetColorsInGame();
  // Half colours and other kinds do not count.
  EXPECT_EQ(game_->colorsDict, (std::vector<BallColor>{BallColor::RED, BallColor::GREEN}));
  EXPECT_EQ(ColoursOf(40), (std::set<BallColor>{BallColor::RED, BallColor::GREEN}));
}

TEST_F(Queue, AWaitingBallWhoseColourLeftTheBoardTakesOneStillOnIt) {
  Board("R R G");
  Load(BallColor::RED);
  game_->ballSecond->SetBaseColor(BallColor::BLUE);
  game_->SetColorsForNewBall();
  EXPECT_EQ(game_->ballCatapult->baseColor(), BallColor::RED);
  // Blue is not on the board, so the ball must change, but either colour still there is a valid
  // pick. The red launcher ball has to stay as it is.
  const BallColor next = game_->ballSecond->baseColor();
  EXPECT_TRUE(next == BallColor::RED || next == BallColor::GREEN) << int(next);
  // An empty board recolours nothing.
  for (const auto& [key, ball] : game_->balls()) ball->destroy();
  // Blue again, a colour the old board did not have: if the destroyed balls still counted, this
  // one would turn red or green.
  game_->ballSecond->SetBaseColor(BallColor::BLUE);
  game_->SetColorsForNewBall();
  EXPECT_EQ(game_->ballSecond->baseColor(), BallColor::BLUE);
}

// ---- Advancing and swapping --------------------------------------------------------------

TEST_F(Queue, TheSwapExchangesTheTwoBallsAndIsIgnoredDuringAShot) {
  Load(BallColor::RED);
  game_->ballSecond->SetBaseColor(BallColor::BLUE);
  game_->OnBtnChangeBoost();
  Settle(0.5);
  EXPECT_EQ(game_->ballCatapult->baseColor(), BallColor::BLUE);
  EXPECT_EQ(game_->ballSecond->baseColor(), BallColor::RED);
  EXPECT_EQ(game_->ballCatapult->gameObject()->parent(), launcher_);
  // The world scale includes that of the holder, so this checks the size seen on screen whatever
  // the ball hangs from.
  EXPECT_NEAR(game_->ballSecond->gameObject()->transform().lossyScale().x, UIGame::secondBallScale, 1e-4f);
  EXPECT_TRUE(game_->isLinesDirty);

  game_->ballCatapult = nullptr;  // taken by a shot
  game_->OnBtnChangeBoost();
  // Still red from the first swap. With no ball in the launcher there is nothing to exchange, and
  // the waiting ball must not move up.
  EXPECT_EQ(game_->ballSecond->baseColor(), BallColor::RED);
}

TEST_F(Queue, WithTheSwitchBoosterThreeSwapsBringTheFirstBallBack) {
  UseSwitchBooster();
  game_->FillQueue();
  Ball* first = game_->ballCatapult.get();
  Ball* second = game_->ballSecond.get();
  Ball* third = game_->ballSecond2.get();
  // Each swap rotates the queue by one place: (1, 2, 3) becomes (2, 3, 1), then (3, 1, 2), then
  // (1, 2, 3) again. The three calls come without a frame between them, so a swap has to work
  // while the balls of the previous one are still moving.
  game_->OnBtnChangeBoost();
  EXPECT_EQ(game_->ballCatapult.get(), second);
  EXPECT_EQ(game_->ballSecond.get(), third);
  EXPECT_EQ(game_->ballSecond2.get(), first);
  game_->OnBtnChangeBoost();
  game_->OnBtnChangeBoost();
  Settle(0.5);
  EXPECT_EQ(game_->ballCatapult.get(), first);
  EXPECT_EQ(first->gameObject()->parent(), launcher_);
  EXPECT_NEAR(first->gameObject()->transform().position().y, -6.2f, 1e-4f);
}

// A dye ball shows the launcher's colour, and follows the swap.
TEST_F(Queue, ADyeBallShowsTheLauncherColour) {
  auto* catalogue = LevelEditorBase::instance();
  engine::ObjectData look;
  look.name = "look";
  look.components.push_back({"SpriteRenderer", true, {}});
  catalogue->baseItems.assign(17, std::make_shared<engine::Template>(look));
  // The sprites have no texture, but each is a separate object, so comparing pointers tells which
  // index was chosen. The index is the colour number less one: blue is 4 and takes dyeSprites[3].
  for (int i = 0; i < 6; ++i) game_->dyeSprites.push_back(std::make_shared<engine::Sprite>(nullptr));
  Board("E R");
  Load(BallColor::GREEN);
  game_->ballSecond->SetBaseColor(BallColor::BLUE);
  auto shown = [&] { return At(0, 0)->baseLayer()->GetComponent<engine::SpriteRenderer>()->sprite; };
  game_->OnUpdateByeBalls();
  EXPECT_EQ(shown(), game_->dyeSprites[2]);
  // No OnUpdateByeBalls follows, so the swap itself has to refresh the dye balls, and at once.
  game_->OnBtnChangeBoost();
  EXPECT_EQ(shown(), game_->dyeSprites[3]);
}

// ---- Mouths, counters and next colours --------------------------------------------------

TEST_F(Queue, AMouthOpenAfterOneShotIsClosedAfterTheNextAndOpenAgainAfter) {
  Board("Ro Ro2 R");
  // Ro is an open mouth and Ro2 a closed one. Each call stands for one shot and flips both,
  // leaving the plain red ball alone; two calls restore the board.
  game_->OnUpdateMouthBalls();
  EXPECT_EQ(BoardText(), "Ro2 Ro R\n");
  game_->OnUpdateMouthBalls();
  EXPECT_EQ(BoardText(), "Ro Ro2 R\n");
}

TEST_F(Queue, NumberBallsCountDownToStoneOnlyInsideTheView) {
  ViewFromTopMarker();
  container_->transform().SetPosition({0, 9, 0});  // row 0 above the top marker
  Board(R"(
    Rn1
     .
    .
     Rn1 Gn3 B/Rn1
  )");
  // The Rn1 in row 0 is out of view and keeps its 1. In row 3 the 3 drops to 2, while both 1s
  // reach zero and become stones, the two-coloured ball losing its second colour as well.
  game_->OnUpdateNumBalls();
  EXPECT_EQ(BoardText(), "Rn1\n .\n.\n S+1 Gn2 S+1\n");  // stones of radius 1
}

TEST_F(Queue, ANextBallTurnsIntoTheColourItShowedAndNeverRepeatsIt) {
  ViewFromTopMarker();
  Board("Rx Gx");
  Ball* ball = At(0, 0);
  ball->InitNext();
  for (int shot = 0; shot < 5; ++shot) {
    // Read before the update, which turns the ball into this colour and then picks a new preview.
    const BallColor previewed = ball->stateNext;
    EXPECT_NE(previewed, ball->baseColor());
    game_->OnUpdateNextBalls();
    Settle(1);
    EXPECT_EQ(ball->baseColor(), previewed);
    EXPECT_TRUE(ball->HasState(BallState::NEXT));
  }
  // With a single colour in the pool it can only stay.
  game_->levelData()._colorsDict = {4};
  At(0, 1)->InitNext();
  EXPECT_EQ(At(0, 1)->stateNext, BallColor::BLUE);
}

// With the shipped looks the NEXT window shows the coming colour's ball.
TEST_F(Queue, TheNextWindowShowsTheSpriteOfTheComingColour) {
  LevelEditorBase* catalogue = LevelEditorBase::instance();
  // Slot 0 stays empty so that the index equals the colour number, 1 to 6. The catalogue is filled
  // before Board, so the looks are in place when the ball is made.
  catalogue->baseItems.assign(7, nullptr);
  for (int k = 1; k <= 6; ++k)
    catalogue->baseItems[k] = engine::Resources::Load<engine::Template>("Prefabs/Balls/ball_0" + std::to_string(k));
  catalogue->stateItems.assign(Ball::kStateCount, nullptr);
  catalogue->stateItems[static_cast<int>(BallState::NEXT)] = engine::Resources::Load<engine::Template>("Prefabs/Balls/state_next");
  Board("Rx");
  At(0, 0)->InitNext();
  engine::GameObject* preview = At(0, 0)->statesLayer()[static_cast<int>(BallState::NEXT)]->Find("Preview");
  ASSERT_NE(preview, nullptr);
  const auto sprite = preview->GetComponent<engine::SpriteRenderer>()->sprite;
  ASSERT_NE(sprite, nullptr);
  char path[32];
  std::snprintf(path, sizeof path, "Sprites/Board/ball_%02d", static_cast<int>(At(0, 0)->stateNext));
  // Compares pointers, so it relies on Resources handing out the same sprite object each time a
  // path is loaded.
  EXPECT_EQ(sprite, engine::Resources::Load<engine::Sprite>(path));
}

}  // namespace
}  // namespace hexpop
