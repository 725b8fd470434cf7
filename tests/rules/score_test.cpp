#include "rules/score.h"

#include <gtest/gtest.h>

#include "board/shot_fixture.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace hexpop {
namespace {

// 20 + 5 (n − 1)(n − 2) for n balls; a rocket that struck k balls counts n = k + 1.
TEST(GroupScores, TwentyPlusFiveTimesNMinusOneTimesNMinusTwo) {
  const std::pair<int, int> cases[] = {{1, 20}, {2, 20}, {3, 30}, {4, 50},  {5, 80},
                                       {6, 120}, {7, 170}, {8, 230}, {10, 380}};
  for (const auto& [n, points] : cases) EXPECT_EQ(GroupScore(n), points) << n << " balls";
}

using testing::ShotTest;

// A star bar with its three markers (each with its earned star), the flying
// star, the combo text, and thresholds 100 / 200 / 300.
class Stars : public ShotTest {
 protected:
  Stars() {
    auto* bar = engine::GameObject::Create("StarBar");
    game_->SetStarFill(bar->AddComponent<engine::Image>());
    for (int i = 0; i < 3; ++i) {
      auto* marker = engine::GameObject::Create("Star" + std::to_string(i + 1), bar);
      marker->transform().SetLocalPosition({-100.f + 100 * i, 0, 0});
      engine::GameObject::Create("Earned", marker)->SetActive(false);
    }
    game_->flyStar = engine::GameObject::Create("FlyStar");
    engine::GameObject::Create("Glow", game_->flyStar.get())->AddComponent<engine::Image>();
    game_->flyStar->SetActive(false);
    game_->combo = engine::GameObject::Create("Combo");
    game_->combo->AddComponent<engine::Text>();
    game_->combo->SetActive(false);
    LevelData& level = game_->levelData();
    level.star1 = 100;
    level.star2 = 200;
    level.star3 = 300;
    States::stars = 0;
  }
  ~Stars() override { States::stars = 0; }

  float Fill() {
    Settle(0.4);
    return game_->starFill()->fillAmount();
  }
  std::vector<bool> EarnedShown() const {
    std::vector<bool> shown;
    engine::GameObject* bar = game_->starFill()->gameObject();
    for (size_t i = 0; i < 3; ++i) shown.push_back(bar->child(i)->child(0)->activeSelf());
    return shown;
  }
};

TEST_F(Stars, ThresholdsEarnStarsThatNeverDropAndTheBarFillsToTheThird) {
  struct Step {
    int score;
    int stars;
    float fill;
  };
  const Step steps[] = {{99, 0, 0.33f}, {100, 1, 0.3333f}, {150, 1, 0.5f}, {250, 2, 0.8333f},
                        {150, 2, 0.5f}, {300, 3, 1}, {420, 3, 1}};
  for (const Step& step : steps) {
    States::SetScore(step.score);
    EXPECT_EQ(States::stars, step.stars) << "score " << step.score;
    EXPECT_NEAR(Fill(), step.fill, 1e-3f) << "score " << step.score;
  }
}

TEST_F(Stars, TwoThresholdsAtOnceMakeOneFlightThatShowsBothStars) {
  States::SetScore(250);
  EXPECT_EQ(States::stars, 2);
  EXPECT_TRUE(game_->isStarFlying);
  EXPECT_TRUE(game_->flyStar->activeSelf());
  Settle(1);
  // A third star earned in flight starts no second flight.
  States::SetScore(300);
  EXPECT_EQ(States::stars, 3);
  Settle(3);
  EXPECT_FALSE(game_->isStarFlying);
  EXPECT_FALSE(game_->flyStar->activeSelf());
  EXPECT_EQ(EarnedShown(), (std::vector<bool>{true, true, true}));
}

TEST_F(Stars, TheThirdMatchingShotInARowShowsTheComboText) {
  auto* text = game_->combo->GetComponent<engine::Text>();
  game_->SetComboCount(1);
  game_->SetComboCount(2);
  EXPECT_FALSE(game_->combo->activeSelf());
  game_->SetComboCount(3);
  EXPECT_TRUE(game_->combo->activeSelf());
  EXPECT_EQ(text->text, "x3");
  Settle(1.5);
  EXPECT_FALSE(game_->combo->activeSelf());  // popped in, held and gone
  // A miss starts the count again.
  game_->SetComboCount(0);
  game_->SetComboCount(1);
  EXPECT_FALSE(game_->combo->activeSelf());
}


// A praise text at the last hit point, on a 1080 × 1920 screen whose camera
// shows the field as the game scene does: near a side it is pulled inward.
TEST_F(Stars, APraiseTextNearTheEdgeIsPulledInwardToShowWhole) {
  engine::Screen::SetSize(1080, 1920);
  auto* camera = engine::GameObject::Create("Main Camera");
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>()->orthographicSize = 8.7955f;
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  auto* pop = engine::GameObject::Create("Pop", canvas);
  auto* rect = pop->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {300, 100};
  pop->SetActive(false);
  // World units per canvas unit: 2 × 8.7955 / 1920.
  const float canvasPerWorld = 1920 / (2 * 8.7955f);
  const std::pair<float, float> cases[] = {{-4.9f, -390}, {4.9f, 390}, {1.0f, 1.0f * canvasPerWorld}};
  for (const auto& [worldX, anchoredX] : cases) {
    game_->hitWorldPosition = {worldX, 2};
    game_->FlyText(pop);
    EXPECT_NEAR(rect->anchoredPosition().x, anchoredX, 0.5f) << "at x " << worldX;
    EXPECT_NEAR(rect->anchoredPosition().y, 2 * canvasPerWorld, 0.5f);
    EXPECT_TRUE(pop->activeSelf());
  }
  // It pops in only after 0.7 s.
  Frame();
  EXPECT_FLOAT_EQ(pop->transform().localScale().x, 0);
  Settle(0.9);
  EXPECT_GT(pop->transform().localScale().x, 0.5f);
}

}  // namespace
}  // namespace hexpop
