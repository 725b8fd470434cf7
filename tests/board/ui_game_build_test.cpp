/*
 * Checks how the controller turns encoded cell values into balls, how high it places the board,
 * and how it sets up its walls and waiting-ball holders. The fixture builds a disabled controller
 * with a ball template, two view markers and a launcher; FillRows then loads a board of a chosen
 * height, whose position the tests compare with RaisedFor. MoveLevelDown depends on the phase set
 * by EnterPhase: it either moves the container at once or starts a tween that needs loop_ to
 * advance. The marker heights are cached, so UpdateBubblesTopBottom has to run after a marker
 * moves.
 */
#include <cmath>
#include <string>
#include <vector>

#include "levelformat/ball_color.h"
#include "levelformat/ball_state.h"
#include "levelformat/cell_value.h"
#include "board_fixture.h"
#include "engine/core/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "shell/utils.h"
#include "state/states.h"

namespace hexpop {
namespace {

constexpr float kTopMarkerY = 7;
constexpr float kLauncherY = -6.2f;

// The controller with its ball template, a catalogue, the view markers and
// the launcher holder, on a loop of 0.01-second frames. The controller is
// disabled so the frames do not start a level.
class BoardBuild : public testing::BoardTest {
 protected:
  // The markers must exist before UpdateBubblesTopBottom reads their heights, and the launcher
  // before SetBoxFirst takes it. With GREEN alone in the colour list, a random draw has one
  // possible result, so the tests can name it.
  BoardBuild() : loop_(0.01) {
    game_->SetEnabled(false);
    AddCatalogue();
    game_->ball_hd = testing::BallTemplate();
    engine::GameObject::Create("BubblesTop")->transform().SetPosition({0, kTopMarkerY, 0});
    engine::GameObject::Create("BubblesBottom")->transform().SetPosition({0, -4.6f, 0});
    auto* launcher = engine::GameObject::Create("BoxFirst");
    launcher->transform().SetPosition({0, kLauncherY, 0});
    game_->SetBoxFirst(launcher);
    game_->UpdateBubblesTopBottom();
    game_->levelData()._colorsDict = {static_cast<int32_t>(BallColor::GREEN)};
    hexpop::testing::EnterPhase(GameState::Playing);
  }

  // Empties the board, then fills rows 0 … lowest with red balls.
  void FillRows(int lowest) {
    // The balls are copied out first because SetBall changes the map that balls() walks. Each cell
    // is emptied while its ball is still alive: a destroyed ball left in its cell would be
    // reported when that cell is next written.
    std::vector<engine::Ref<Ball>> placed;
    for (const auto& [key, ball] : game_->balls()) placed.push_back(ball);
    for (const engine::Ref<Ball>& ball : placed) {
      game_->SetBall(ball->row(), ball->col(), nullptr);
      engine::World::DestroyImmediate(ball->gameObject());
    }
    std::vector<int32_t>& map = game_->levelData().map;
    // Eleven values a row: a lowest row of 14 gives 15 × 11 = 165 cells, the last of them in row
    // 14.
    map.assign((lowest + 1) * UIGame::maxCols, EncodeCell(BallColor::RED));
    game_->LoadMap();
  }
  float ContainerY() const { return container_->transform().position().y; }
  // Where the container puts the lowest row's centre line 7.5 cells above the launcher.
  static float RaisedFor(int lowest) {
    // The fixed part is 6.45 + 0.43 − 6.2 = 0.68, and each row adds 0.744782. Row 2 gives 2.17,
    // row 12 gives 9.62 and row 14 gives 11.11. The tests expect the board at the higher of this
    // and the top marker, so with the marker at 7 a board down to row 8 (6.64) hangs from the
    // marker and one down to row 9 (7.38) is raised.
    return Ball::cellWidth * 7.5f + Ball::cellHalfWidth + Ball::cellHeight * lowest + kLauncherY;
  }

  engine::FrameLoop loop_;
};

TEST_F(BoardBuild, CellValuesBecomeBallsWithTheirKindHalfRadiusCounterAndStates) {
  // The second argument, 3 in both values, is read in two ways. With NUM it is a half colour, so
  // the violet ball gets a GREEN half and keeps radius 1; with RADAR it is the radius, so the blue
  // ball gets radius 3 and no half.
  const int32_t numBall = EncodeCell(BallColor::VIOLET, 3, 0, BallStateMask::NUM);
  const int32_t radar = EncodeCell(BallColor::BLUE, 3, 2, BallStateMask::RADAR);
  struct Row {
    int32_t value;
    BallColor kind, half;
    int radius, counter;
    BallStateMask states;
  };
  const Row rows[] = {
      {1, BallColor::RED, BallColor::EMPTY, 1, 0, BallStateMask::None},
      {numBall, BallColor::VIOLET, BallColor::GREEN, 1, 0, BallStateMask::NUM},
      {radar, BallColor::BLUE, BallColor::EMPTY, 3, 2, BallStateMask::RADAR},
      {EncodeCell(BallColor::BLACK_HOLE, 2), BallColor::BLACK_HOLE, BallColor::EMPTY, 2, 0, BallStateMask::None},
      // Random kinds and random halves take a colour of the level's list (GREEN alone here).
      {EncodeCell(BallColor::RANDOM, 8), BallColor::GREEN, BallColor::GREEN, 1, 0, BallStateMask::None},
      {EncodeCell(BallColor::RANDOM_POOL, 7), BallColor::GREEN, BallColor::GREEN, 1, 0, BallStateMask::None},
      // All sixteen state bits: RADAR among them makes the nibble a radius.
      {EncodeCell(BallColor::YELLOW, 0, 0, BallStateMask::ALL), BallColor::YELLOW, BallColor::EMPTY, 0, 0,
       BallStateMask(int32_t(0xffff))},
  };
  int col = 0;
  for (const Row& r : rows) {
    Ball* ball = game_->CreateBall(0, col, r.value);
    ASSERT_NE(ball, nullptr) << r.value;
    // The column moves on here, so each value is built in a cell of its own and no ball displaces
    // an earlier one.
    EXPECT_EQ(game_->GetBall(0, col++), ball);
    EXPECT_EQ(ball->baseColor(), r.kind) << r.value;
    EXPECT_EQ(ball->halfColor(), r.half) << r.value;
    EXPECT_EQ(ball->halfColorLayer != nullptr, r.half != BallColor::EMPTY) << r.value;
    EXPECT_EQ(ball->effectiveRadius, r.radius) << r.value;
    EXPECT_EQ(ball->stateNum, r.counter) << r.value;
    EXPECT_EQ(ball->stateMask(), r.states) << r.value;
  }
  // Values that name no ball kind give null and leave the cell empty, so callers of CreateBall
  // have to expect null. It is not only zero that does this: 17 and 255 make nothing either.
  for (int32_t empty : {0, 17, 256, 255, -256})
    EXPECT_EQ(game_->CreateBall(1, 0, empty), nullptr) << empty;
  EXPECT_EQ(game_->GetBall(1, 0), nullptr);
}

TEST_F(BoardBuild, TheMapFillsRowsOfElevenAndNumbersTheBallsItMakes) {
  std::vector<int32_t>& map = game_->levelData().map;
  // Thirteen values cover row 0 and two cells of row 1: index 12 is row 12 / 11 = 1, column 12 %
  // 11 = 1. The map may thus end in the middle of a row. Empty cells use up no number, which is
  // why the ball at index 12 is the third.
  map.assign(13, 0);
  map[0] = EncodeCell(BallColor::RED);
  map[10] = EncodeCell(BallColor::BLUE, 0, 7, BallStateMask::NUM);
  map[12] = EncodeCell(BallColor::YELLOW, 0, 0, BallStateMask::NUM);
  game_->LoadMap();
  EXPECT_EQ(game_->balls().size(), 3u);
  ASSERT_NE(game_->GetBall(0, 10), nullptr);
  ASSERT_NE(game_->GetBall(1, 1), nullptr);
  EXPECT_EQ(game_->GetBall(0, 0)->gameObject()->name(), "ball1");
  EXPECT_EQ(game_->GetBall(1, 1)->gameObject()->name(), "ball3");
  EXPECT_EQ(game_->createBallCount, 3);
  // NUM balls show their counter, 0 included, in the first text of their looks.
  engine::ObjectData text;
  text.name = "Num";
  text.components.push_back({"TextMesh", true, {}});
  engine::ObjectData overlay;
  overlay.children.push_back(text);
  LevelEditorBase::instance()->stateItems[1] = std::make_shared<engine::Template>(overlay);
  // Loaded again because the looks are put on when a ball is made; the balls of the first load
  // were made before the overlay was set.
  game_->LoadMap();
  auto counterOf = [&](int row, int col) {
    return game_->GetBall(row, col)->gameObject()->GetComponentsInChildren<engine::TextMesh>().front()->text;
  };
  EXPECT_EQ(counterOf(0, 10), "7");
  EXPECT_EQ(counterOf(1, 1), "0");
}

TEST_F(BoardBuild, AShortBoardHangsFromTheTopMarkerAndATallOneIsRaisedAboveTheLauncher) {
  FillRows(2);
  EXPECT_FLOAT_EQ(game_->BoardTargetY(), kTopMarkerY);
  FillRows(14);
  EXPECT_NEAR(game_->BoardTargetY(), RaisedFor(14), 1e-4f);
  // The lowest row's centre then sits 6.45 units above the launcher.
  game_->MoveLevelDown();
  // The phase is still Playing, in which the board moves at once, so the height can be read
  // without running a frame: 11.107 − 0.43 − 14 × 0.744782 = 0.25, and 0.25 + 6.2 = 6.45.
  const float lowestRowY = game_->GetBall(14, 0)->gameObject()->transform().position().y;
  EXPECT_NEAR(lowestRowY - kLauncherY, 6.45f, 1e-4f);
}

TEST_F(BoardBuild, AnEmptyBoardIsPlacedAsIfItsLowestRowWereRowZero) {
  // The marker goes far down so that it cannot decide the result. At its usual 7 it would outweigh
  // the 0.68 of row 0, and the test would pass whatever row an empty board counted as.
  engine::GameObject::FindInScenes("BubblesTop")->transform().SetPosition({0, -20, 0});
  game_->UpdateBubblesTopBottom();
  EXPECT_NEAR(game_->BoardTargetY(), RaisedFor(0), 1e-4f);
}

TEST_F(BoardBuild, OutsideShotsAndTheReadyPhaseTheBoardMovesAtOnce) {
  FillRows(14);
  for (GameState phase : {GameState::Playing, GameState::Map, GameState::Win}) {
    // Put back in each pass, since the pass before left the container at its target and a move
    // that did nothing would go unnoticed.
    container_->transform().SetPosition({0, kTopMarkerY, 0});
    hexpop::testing::EnterPhase(phase);
    engine::Task<void> scroll = game_->MoveLevelDown();
    EXPECT_TRUE(scroll.IsCompleted()) << int(phase);
    EXPECT_NEAR(ContainerY(), RaisedFor(14), 1e-4f) << int(phase);
  }
}

TEST_F(BoardBuild, DuringAShotOrTheReadyPhaseTheBoardScrollsForATenthOfASecondAUnitAtLeastThreeTenths) {
  struct Row { GameState phase; int lowest; float duration; };
  // From 7 up to 11.107 is 4.107 units, so 0.41 seconds. With lowest row 12 the way is 2.617
  // units, which would take 0.26 seconds and is lengthened to 0.3.
  const Row rows[] = {
      {GameState::Shooting, 14, (RaisedFor(14) - kTopMarkerY) * 0.1f},
      {GameState::Ready, 14, (RaisedFor(14) - kTopMarkerY) * 0.1f},
      {GameState::Shooting, 12, 0.3f},  // a short way still takes 0.3 seconds
  };
  for (const Row& r : rows) {
    FillRows(r.lowest);
    container_->transform().SetPosition({0, kTopMarkerY, 0});
    hexpop::testing::EnterPhase(r.phase);
    const float target = RaisedFor(r.lowest);
    engine::Task<void> scroll = game_->MoveLevelDown();
    // At its midpoint an in-out-quad tween moves at twice its average speed, here 20 units a
    // second or 0.2 units a frame. The tolerance of 0.25 below therefore allows about one frame of
    // offset.
    loop_.AdvanceSeconds(r.duration / 2);
    // In-out-quad is halfway at half the time (give or take the frame it starts in).
    EXPECT_NEAR(ContainerY(), (kTopMarkerY + target) / 2, 0.25f) << int(r.phase) << " " << r.lowest;
    EXPECT_FALSE(scroll.IsCompleted());
    // The extra 0.02 seconds are two frames of slack, so that a tween that began a frame late has
    // still ended.
    loop_.AdvanceSeconds(r.duration / 2 + 0.02);
    EXPECT_TRUE(scroll.IsCompleted()) << int(r.phase) << " " << r.lowest;
    EXPECT_NEAR(ContainerY(), target, 1e-4f);
  }
}

TEST_F(BoardBuild, ALaterScrollStopsTheRunningOne) {
  FillRows(14);
  container_->transform().SetPosition({0, kTopMarkerY, 0});
  hexpop::testing::EnterPhase(GameState::Shooting);
  game_->MoveLevelDown();
  loop_.AdvanceSeconds(0.1);
  FillRows(2);  // the board got shorter: back to the top marker
  // The first scroll has about 0.31 seconds left, and the way back is short, so the new one takes
  // the minimum of 0.3. If both ran, the old one would finish last and leave the container near
  // 11.1 instead of 7.
  game_->MoveLevelDown();
  loop_.AdvanceSeconds(1);
  EXPECT_NEAR(ContainerY(), kTopMarkerY, 1e-4f);
  EXPECT_EQ(engine::TweenManager::Get().activeCount(), 0u);
}

TEST_F(BoardBuild, MissingViewMarkersAreReportedAndKeepTheLastHeights) {
  engine::World::DestroyImmediate(engine::GameObject::FindInScenes("BubblesTop"));
  engine::World::DestroyImmediate(engine::GameObject::FindInScenes("BubblesBottom"));
  engine::LogCapture log;
  // With both objects gone, each lookup fails by itself and gives one warning. The heights read in
  // the fixture's constructor, 7 and −4.6, must survive, because the board's placement goes on
  // using them.
  game_->UpdateBubblesTopBottom();
  EXPECT_TRUE(log.Contains("BubblesTop GameObject not found."));
  EXPECT_TRUE(log.Contains("BubblesBottom GameObject not found."));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_FLOAT_EQ(game_->bubblesViewTop(), kTopMarkerY);
  EXPECT_FLOAT_EQ(game_->bubblesViewBottom(), -4.6f);
}

TEST_F(BoardBuild, TheLevelResetPutsTheWallsBesideTheFieldAndHidesTheOffers) {
  game_->leftBorder = engine::GameObject::Create("LeftBorder");
  game_->rightBorder = engine::GameObject::Create("RightBorder");
  game_->moves10 = engine::GameObject::Create("Moves10");
  game_->hand = engine::GameObject::Create("Hand");
  game_->InitUI();
  // The outer edges of the end cells are at ±4.945: −4.515 − 0.43 in an even row, 4.515 + 0.43 in
  // an odd one. The other 0.5 is half the thickness of a wall one unit wide, so its inner face
  // touches the field.
  EXPECT_NEAR(game_->leftBorder->transform().position().x, -5.445f, 1e-5f);
  EXPECT_NEAR(game_->rightBorder->transform().position().x, 5.445f, 1e-5f);
  EXPECT_FALSE(game_->moves10->activeSelf());
  EXPECT_FALSE(game_->hand->activeSelf());
}

// The controller's holders are found when it is created.
TEST(UIGameHolders, WithoutTheSwitchBoosterBothWaitingBallsShareOneHolderAndTheSwitchArtIsHidden) {
  testing::RegisterTypesOnce();
  for (bool switchOn : {false, true}) {
    testing::ResetGame();
    // The switch must be set before AddComponent, because the controller chooses its holders while
    // it is being created; a later change would not show in boxSecond and boxSecond2.
    States::boostSwitch = switchOn;
    auto* root = engine::GameObject::Create("Game");
    auto* holders = engine::GameObject::Create("Switch", root);
    auto* art = holders->AddComponent<engine::SpriteRenderer>();
    auto* one = engine::GameObject::Create("BoxSecond", holders);
    auto* first = engine::GameObject::Create("BoxSecond1", holders);
    auto* second = engine::GameObject::Create("BoxSecond2", holders);
    UIGame* game = root->AddComponent<UIGame>();
    if (switchOn) {
      EXPECT_EQ(game->boxSecond, first);
      EXPECT_EQ(game->boxSecond2, second);
      EXPECT_TRUE(art->enabled());
    } else {
      EXPECT_EQ(game->boxSecond, one);
      EXPECT_EQ(game->boxSecond2, one);
      EXPECT_FALSE(art->enabled());
    }
  }
  testing::ResetGame();
}

}  // namespace
}  // namespace hexpop
