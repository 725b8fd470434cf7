// The game scene as it ships: the level start, the board sequence and the
// scroll into place, and every shipped level built on its board.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "binding/view_model.h"
#include "levelformat/cell_value.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"
#include "board_fixture.h"
#include "engine/core/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/platform/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/utils.h"
#include "state/resources_mgr.h"
#include "state/localization.h"
#include "state/states.h"

namespace hexpop {
namespace {

// A level of `rows` full rows of one colour.
LevelData RowsOf(int rows, BallColor color, int moves) {
  LevelData level;
  level.moves = moves;
  level.star1 = 100;
  level.star2 = 200;
  level.star3 = 300;
  level.colorPool = 1 << (int(color) - 1);
  level._colorsDict = {int32_t(color)};
  level.map.assign(rows * LevelData::maxCols, EncodeCell(color));
  return level;
}

// The shipped game scene on a loop of 0.02-second frames, with a level file
// of two levels: three rows of red, then fourteen rows of blue.
class GameScene : public ::testing::Test {
 protected:
  GameScene() : loop_(0.02) {
    testing::RegisterTypesOnce();
    testing::ResetGame();
    dir_ = std::filesystem::temp_directory_path() / ("hexpop_game_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::SetDataDirectory(dir_ / "data");
    std::vector<LevelData> levels = {RowsOf(3, BallColor::RED, 25), RowsOf(14, BallColor::BLUE, 33)};
    std::vector<uint8_t> packed = LevelFile::Pack(levels);
    std::ofstream(dir_ / "levels.bytes", std::ios::binary).write(reinterpret_cast<const char*>(packed.data()),
                                                                  std::streamsize(packed.size()));
    EXPECT_TRUE(LevelData::UseLevelFile(dir_ / "levels.bytes"));
    engine::Screen::SetSize(1080, 1920);
  }
  ~GameScene() override {
    engine::Screen::SetSafeArea({});
    testing::ResetGame();
    engine::CloseStore();
    engine::SetDataDirectory({});
    std::filesystem::remove_all(dir_);
  }

  void Open(int level) {
    States::openLevel = level;
    testing::EnterPhase(GameState::Ready);
    engine::SceneManager::LoadScene("game");
    loop_.Start();
  }
  static float ContainerY() { return UIGame::instance()->bubbles()->transform().position().y; }

  std::filesystem::path dir_;
  engine::FrameLoop loop_;
};

TEST_F(GameScene, TheChosenLevelIsBuiltAtTheTopAndScrollsIntoPlaceBeforePlayStarts) {
  engine::LogCapture log;
  Open(2);
  loop_.RunFrame();
  UIGame* game = UIGame::instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(States::limitAmount, 33);
  EXPECT_TRUE(game->balls().empty());
  loop_.AdvanceSeconds(0.12);
  EXPECT_EQ(game->balls().size(), 14u * 11u);
  EXPECT_EQ(game->GetBall(13, 10)->baseColor(), BallColor::BLUE);
  EXPECT_EQ(Utils::gameStatus(), GameState::Ready);
  EXPECT_FLOAT_EQ(ContainerY(), game->bubblesViewTop());
  loop_.AdvanceSeconds(1.1);
  const float launcherY = game->boxFirst()->transform().position().y;
  EXPECT_GT(ContainerY(), game->bubblesViewTop());  // on its way up
  loop_.AdvanceSeconds(1);
  EXPECT_NEAR(game->GetBall(13, 0)->gameObject()->transform().position().y - launcherY, 6.45f, 1e-3f);
  EXPECT_EQ(Utils::gameStatus(), GameState::Playing);
  // The scene's data and its templates are complete.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // (Information lines, such as the silent sound output's notice, are fine.)
  for (const auto& line : log.lines())
    if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
}

TEST_F(GameScene, TheLevelStartEmptiesTheBoosterChargesAndSetsUpTheStarBar) {
  ASSERT_TRUE(States::Initialize());
  for (const auto& [id, item] : States::items) item->SetFill(0.5f);
  UIGame::rewardedBomb = true;
  Open(1);
  loop_.RunFrame();
  EXPECT_FALSE(UIGame::rewardedBomb);
  EXPECT_FLOAT_EQ(States::items.Find("bomb")->fill(), 1);
  for (const char* booster : {"lightning", "rainbow", "rocket"})
    EXPECT_FLOAT_EQ(States::items.Find(booster)->fill(), 0) << booster;
  // Thresholds 100, 200, 300 on a bar 400 wide with markers 60 wide.
  engine::Image* bar = UIGame::instance()->starFill();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
  auto markerX = [&](size_t i) {
    return bar->gameObject()->child(i)->GetComponent<engine::RectTransform>()->anchoredPosition().x;
  };
  EXPECT_NEAR(markerX(0), 400 * (1 / 3.f - 0.5f) - 30, 1e-3f);
  EXPECT_NEAR(markerX(1), 400 * (2 / 3.f - 0.5f) - 30, 1e-3f);
  EXPECT_NEAR(markerX(2), 170, 1e-3f);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(bar->gameObject()->child(i)->child(0)->activeSelf());
  EXPECT_FALSE(UIGame::instance()->flyStar->activeSelf());
}

TEST_F(GameScene, NoChosenLevelPlaysTheLastOpenedOne) {
  States::lastLevel = 1;
  Open(0);
  loop_.AdvanceSeconds(0.2);
  EXPECT_EQ(States::openLevel, 1);
  EXPECT_EQ(UIGame::instance()->balls().size(), 3u * 11u);
  EXPECT_FLOAT_EQ(ContainerY(), UIGame::instance()->bubblesViewTop());
}

TEST_F(GameScene, ALevelThatCannotBeReadIsPlayedAsAStandInBoard) {
  engine::LogCapture log;
  Open(3);
  loop_.AdvanceSeconds(0.2);
  EXPECT_TRUE(log.Contains("UIGame: level 3 could not be loaded; playing a stand-in board of random colours"));
  UIGame* game = UIGame::instance();
  EXPECT_EQ(game->balls().size(), 7u * 11u);
  EXPECT_EQ(States::limitAmount, 30);
  for (const auto& [key, ball] : game->balls()) EXPECT_TRUE(IsOrdinaryColor(ball->baseColor()));
}

// Every text of the game screen comes from the language table, and a change
// of language shows at once.
TEST_F(GameScene, TheScreensTextsFollowTheLanguage) {
  Kestrav::ViewModel::Initialize();  // the markup of the scene's names is bound
  Localization::SetLanguage(SystemLanguage::English);
  Open(1);
  loop_.AdvanceSeconds(0.5);
  engine::GameObject* canvas = engine::GameObject::FindInScenes("Canvas");
  auto textOf = [&](const char* path) { return canvas->Find(path)->GetComponent<engine::Text>()->text; };
  const char* paths[] = {"Safe/Hud/Score/Label", "Safe/Hud/Moves/Label", "Swap/Label", "Pop", "Perfect", "Amazing"};
  const std::vector<std::string> english = {"Score", "Moves", "Swap", "Pop!", "Perfect!", "Amazing!"};
  const std::vector<std::string> russian = {"Очки", "Ходы", "Сменить", "Бах!", "Отлично!", "Потрясающе!"};
  for (size_t i = 0; i < english.size(); ++i) EXPECT_EQ(textOf(paths[i]), english[i]) << paths[i];
  Localization::SetLanguage(SystemLanguage::Russian);
  loop_.RunFrame();
  for (size_t i = 0; i < russian.size(); ++i) EXPECT_EQ(textOf(paths[i]), russian[i]) << paths[i];
  Localization::SetLanguage(SystemLanguage::English);
  Kestrav::ViewModel::Shutdown();
}

// The game screen laid out on phones, tablets and desktop windows, with and
// without a notch, for the short level (its top row) and the tall one
// scrolled into place (its lowest row, which comes down to the launcher):
// the HUD's parts, that row, the launcher, the waiting ball, the swap button,
// the booster column and its buttons never overlap, and all of them are on
// the screen.
struct ScreenCase {
  int width, height;
  float notch;  // pixels of the screen's top outside the safe area
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height << " notch " << c.notch; }

class GameSceneOnScreen : public GameScene, public ::testing::WithParamInterface<std::tuple<ScreenCase, int>> {
 protected:
  // Screen pixels, origin at the bottom-left.
  struct Box {
    const char* what;
    engine::Rect rect;
  };

  static Box UiBox(const char* what, const char* path) {
    engine::GameObject* object = engine::GameObject::FindInScenes("Canvas")->Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return {what, {}};
    engine::Vec3 corners[4];
    object->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    const engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
    const engine::Vec2 low = canvas->CanvasToScreen(corners[0].xy()), high = canvas->CanvasToScreen(corners[2].xy());
    return {what, {low.x, low.y, high.x - low.x, high.y - low.y}};
  }
  // A square of `half` world units around a world point.
  static Box WorldBox(const char* what, engine::Vec3 centre, float half) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec3 low = camera->WorldToScreenPoint(centre - engine::Vec3{half, half, 0});
    const engine::Vec3 high = camera->WorldToScreenPoint(centre + engine::Vec3{half, half, 0});
    return {what, {low.x, low.y, high.x - low.x, high.y - low.y}};
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  }
  // Boxes of one kind (the cells of a row) and a widget with its own parts
  // ("Boosters" and "Boosters/bomb") lie together by design.
  static bool MayTouch(const Box& a, const Box& b) {
    const std::string first = a.what, second = b.what;
    return first == second || second.rfind(first + "/", 0) == 0 || first.rfind(second + "/", 0) == 0;
  }
};

TEST_P(GameSceneOnScreen, TheHudTheTopRowTheLauncherAndTheBoostersNeverOverlap) {
  const auto [screen, level] = GetParam();
  engine::Screen::SetSize(screen.width, screen.height);
  engine::Screen::SetSafeArea({0, 0, float(screen.width), screen.height - screen.notch});
  ASSERT_TRUE(States::Initialize());
  Kestrav::ViewModel::Initialize();  // the booster bar is a bound repetition
  Open(level);
  loop_.AdvanceSeconds(level == 1 ? 2.5 : 4);
  ASSERT_EQ(Utils::gameStatus(), GameState::Playing);
  engine::GameObject::FindInScenes("Canvas")->GetComponent<engine::Canvas>()->Layout();
  UIGame* game = UIGame::instance();

  const Box bar = UiBox("HUD bar", "Safe/Hud");
  std::vector<Box> boxes = {UiBox("score", "Safe/Hud/Score"), UiBox("star bar", "Safe/Hud/StarBarBack"),
                            UiBox("moves", "Safe/Hud/Moves"), UiBox("swap button", "Swap"),
                            WorldBox("launcher", game->boxFirst()->transform().position(), 0.5f)};
  // The booster column with half a ball of room above it: the count badge
  // and the pulsing ring of a chosen booster stand out of its top button.
  Box column = UiBox("Boosters", "Boosters");
  column.rect.height += WorldBox("", {}, Ball::cellHalfWidth).rect.height / 2;
  boxes.push_back(column);
  for (const char* booster : {"Boosters/bomb", "Boosters/lightning", "Boosters/rainbow", "Boosters/rocket"})
    boxes.push_back(UiBox(booster, booster));
  if (Ball* waiting = game->ballSecond.get())
    boxes.push_back(WorldBox("waiting ball", waiting->gameObject()->transform().position(), Ball::cellHalfWidth * 0.75f));
  const int row = level == 1 ? 0 : 13;
  for (int col = 0; col < LevelData::maxCols; ++col) {
    ASSERT_NE(game->GetBall(row, col), nullptr) << "row " << row;
    boxes.push_back(WorldBox(level == 1 ? "top row" : "lowest row",
                             game->GetBall(row, col)->gameObject()->transform().position(), Ball::cellHalfWidth));
  }

  EXPECT_NEAR(bar.rect.yMax(), screen.height - screen.notch, 1) << "the HUD hangs from the safe area's top";
  const float shadow = 21 * bar.rect.height / 192;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const engine::Rect& r = boxes[i].rect;
    EXPECT_TRUE(r.x >= -0.5f && r.xMax() <= screen.width + 0.5f && r.y >= -0.5f && r.yMax() <= screen.height + 0.5f)
        << boxes[i].what << " is off the screen";
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (!MayTouch(boxes[i], boxes[j])) {
        EXPECT_FALSE(Overlap(r, boxes[j].rect)) << boxes[i].what << " overlaps " << boxes[j].what;
      }
    }
    if (i >= 3) {
      EXPECT_LE(r.yMax(), bar.rect.y + shadow + 0.5f) << boxes[i].what << " is under the HUD bar";
    }
  }
  Kestrav::ViewModel::Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneOnScreen,
                         ::testing::Combine(::testing::Values(ScreenCase{540, 960, 0}, ScreenCase{720, 1280, 0},
                                                              ScreenCase{1080, 2400, 0}, ScreenCase{1080, 2400, 110},
                                                              ScreenCase{1280, 720, 0}, ScreenCase{1920, 1080, 0}),
                                            ::testing::Values(1, 2)));

// Every shipped level builds its board on the shipped scene and templates
// without a warning. The levels are split into four ranges so the runs can
// go side by side.
class ShippedBoards : public ::testing::TestWithParam<int> {
 protected:
  static constexpr int kRanges = 4;
  ShippedBoards() {
    testing::RegisterTypesOnce();
    dir_ = std::filesystem::temp_directory_path() / ("hexpop_shipped_boards_" + std::to_string(::getpid()));
    engine::SetDataDirectory(dir_);
    testing::ResetGame();
    engine::SceneManager::LoadScene("game");
    engine::SceneManager::EndOfFrame();  // builds the scene; no frame runs, so no level starts
  }
  ~ShippedBoards() override {
    testing::ResetGame();
    engine::CloseStore();
    engine::SetDataDirectory({});
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_P(ShippedBoards, EveryShippedLevelBuildsItsBoardWithoutAWarning) {
  UIGame* game = UIGame::instance();
  ASSERT_NE(game, nullptr);
  const int per = (Utils::levelMax + kRanges - 1) / kRanges;
  const int first = GetParam() * per + 1;
  const int last = std::min(first + per - 1, Utils::levelMax);
  engine::LogCapture log;
  for (int number = first; number <= last; ++number) {
    ASSERT_TRUE(game->levelData().LoadLevel(number)) << number;
    game->LoadMap();
    ASSERT_FALSE(game->balls().empty()) << "level " << number;
    for (const auto& line : log.lines()) ADD_FAILURE() << "level " << number << ": " << line.text;
    log.Clear();
    hexpop::testing::ClearBoard(*game);
  }
}

INSTANTIATE_TEST_SUITE_P(LevelRanges, ShippedBoards, ::testing::Range(0, 4));

}  // namespace
}  // namespace hexpop
