// What a player sees of the level flow's moving parts and of the map's top
// bar on three screen shapes: the tutorial hand swings inside the play area
// above the launcher, the extra-moves offers fly in from the launcher and
// land in their places clear of the other controls, and the map's top bar
// keeps its parts apart with a seven-digit coin count. HEXPOP_SHOTS=DIR
// keeps the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/ui_game.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "state/states.h"
#include "support/headless_game.h"

namespace hexpop {
namespace {

using testing::Inside;
using testing::InkRect;
using testing::ScreenRect;
using testing::ScreenSize;

struct Box {
  std::string what;
  engine::Rect rect;
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const engine::Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " + std::to_string(int(r.width)) +
         "x" + std::to_string(int(r.height));
}

engine::GameObject* Find(const char* path) {
  engine::GameObject* canvas = engine::GameObject::FindInScenes("Canvas");
  engine::GameObject* object = canvas ? canvas->Find(path) : nullptr;
  EXPECT_NE(object, nullptr) << path;
  return object;
}

engine::Vec2 ScreenPointOfWorld(engine::Vec3 world) { return engine::Camera::main()->WorldToScreenPoint(world).xy(); }

// The screen point under a UI object's pivot.
engine::Vec2 ScreenPointOfPivot(const engine::GameObject& object) {
  return object.GetComponentInParent<engine::Canvas>()->CanvasToScreen(object.transform().position().xy());
}

class FlowViews : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void Shoot(const std::string& name) {
    game_.Run("screenshot " + (game_.shots() / (name + "_" + testing::SizeText(GetParam()) + ".png")).string(),
              "shots");
  }
  // The game screen's play area: the column under the HUD bar's lower edge
  // (its shadow may lie over the board), down to the screen's bottom.
  static engine::Rect PlayArea() {
    const engine::Rect bar = ScreenRect(Find("Safe/Hud"));
    const float shadow = 21 * bar.height / 192;
    return {bar.x, 0, bar.width, bar.y + shadow};
  }
  testing::HeadlessGame game_{"flowviews"};
};

// Level 1 on fresh progress: the hand shows from the ready banner on while
// the board scrolls into place, swings from side to side above the
// launcher, the aim following it, and goes at the first touch.
TEST_P(FlowViews, TheTutorialHandSwingsInsideThePlayAreaAboveTheLauncherUntilTheFirstTouch) {
  game_.Open(GetParam(), {});
  engine::FrameLoop& loop = game_.loop();
  loop.AdvanceSeconds(0.1);
  UIGame* game = UIGame::instance();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(States::openLevel, 1);
  engine::GameObject* hand = game->hand.get();
  ASSERT_NE(hand, nullptr);
  const engine::Vec2 launcher = ScreenPointOfWorld(game->boxFirst()->transform().position());

  float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
  int shownFrames = 0;
  for (int frame = 0; frame < 60 * 7; ++frame) {
    loop.RunFrame();
    if (!hand->activeInHierarchy()) continue;
    ++shownFrames;
    const engine::Rect area = PlayArea();
    const engine::Rect box = ScreenRect(hand);
    ASSERT_TRUE(Inside(box, area)) << "frame " << frame << ": the hand at " << Describe(box)
                                   << " leaves the play area " << Describe(area);
    const engine::Vec2 tip = ScreenPointOfPivot(*hand);
    left = std::min(left, tip.x), right = std::max(right, tip.x);
    low = std::min(low, tip.y), high = std::max(high, tip.y);
    if (frame == 60 * 3) Shoot("flow_tutorial");
  }
  ASSERT_GT(shownFrames, 60 * 5) << "the hand shows from 0.3 seconds after the board is ready";
  // The swing ends at 300 canvas units either side of the launcher, at one
  // height (860 units above the screen's bottom), well above the launcher.
  const float unit = Find("Safe/Hud")->GetComponentInParent<engine::Canvas>()->scaleFactor();
  EXPECT_NEAR(left, launcher.x - 300 * unit, 2);
  EXPECT_NEAR(right, launcher.x + 300 * unit, 2);
  EXPECT_NEAR(low, 860 * unit, 1);
  EXPECT_NEAR(high, 860 * unit, 1);
  EXPECT_GT(low - launcher.y, 400 * unit) << "the hand shows an aim up at the balls";
  // The aim line follows the hand: the arrow turns towards it.
  const engine::Vec2 tip = ScreenPointOfPivot(*hand);
  const float arrow = game->dirArrow->transform().localEulerAngles().z;
  EXPECT_NEAR(arrow, std::atan2(tip.y - launcher.y, tip.x - launcher.x) * 180 / 3.14159265f, 1);

  // A touch halfway up the screen over the launcher (the driver's points are
  // 1080 units across the screen, from its top).
  const float k = GetParam().width / 1080.f;
  const std::string at = std::to_string(int(launcher.x / k)) + " " + std::to_string(int(GetParam().height / 2 / k));
  game_.Run("press " + at + "\nframes 2\nrelease " + at + "\nframes 2", "first touch");
  EXPECT_FALSE(hand->activeSelf()) << "the first touch ends the tutorial";
}

// Each offer starts over the launcher and flies, inside the play area, to
// its place 0.3 seconds later, clear of the controls near it.
TEST_P(FlowViews, TheExtraMovesOffersFlyFromTheLauncherIntoTheirPlaces) {
  game_.Open(GetParam(), {});
  engine::FrameLoop& loop = game_.loop();
  loop.AdvanceSeconds(3.5);
  UIGame* game = UIGame::instance();
  ASSERT_NE(game, nullptr);
  const engine::Vec2 launcher = ScreenPointOfWorld(game->boxFirst()->transform().position());
  engine::GameObject* offers[] = {game->moves10.get(), game->moves3.get()};
  const char* names[] = {"Moves10", "Moves3"};

  game->ShowMoves10();
  game->ShowMoves3();
  for (engine::GameObject* offer : offers) {
    ASSERT_TRUE(offer && offer->activeInHierarchy());
    const engine::Vec2 start = ScreenPointOfPivot(*offer);
    EXPECT_NEAR(start.x, launcher.x, 1) << offer->name() << " starts off the launcher";
    EXPECT_NEAR(start.y, launcher.y, 1) << offer->name() << " starts off the launcher";
  }
  const engine::Rect area = PlayArea();
  for (int frame = 0; frame < 24; ++frame) {
    loop.RunFrame();
    for (engine::GameObject* offer : offers) {
      const engine::Rect box = ScreenRect(offer);
      ASSERT_TRUE(Inside(box, area)) << offer->name() << " flies off the play area at " << Describe(box);
    }
  }
  Shoot("flow_offers");

  std::vector<Box> others = {{"swap button", ScreenRect(Find("Swap"))},
                             {"boosters", ScreenRect(Find("Boosters"))},
                             {"pause button", ScreenRect(Find("BtnPause"))},
                             {"boost selection", ScreenRect(Find("BoostSelection"))}};
  for (size_t i = 0; i < std::size(offers); ++i) {
    const auto* rect = offers[i]->GetComponent<engine::RectTransform>();
    const engine::Rect landed = ScreenRect(offers[i]);
    EXPECT_TRUE(Inside(landed, area)) << names[i] << " at " << Describe(landed) << " is off " << Describe(area);
    EXPECT_EQ(rect->anchoredPosition(), (i == 0 ? engine::Vec2{330, 610} : engine::Vec2{330, 450})) << names[i];
    for (const Box& other : others)
      EXPECT_FALSE(Overlap(landed, other.rect)) << names[i] << " overlaps the " << other.what;
    others.push_back({names[i], landed});
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, FlowViews, testing::ThreeScreenShapes(), testing::ScreenShapeName);

// The map's top bar with 1 234 567 coins: the plate, its count and its "+",
// the title and the shop and settings buttons lie apart and on the screen.
class MapTopBar : public ::testing::TestWithParam<ScreenSize> {
 protected:
  testing::HeadlessGame game_{"maptopbar"};
};

TEST_P(MapTopBar, ThePartsOfTheTopBarNeverOverlapWithASevenDigitCoinCount) {
  const ScreenSize screen = GetParam();
  game_.Open(screen, {}, "map");
  States::coin = 1'234'567;
  game_.loop().AdvanceSeconds(1);
  game_.Run("screenshot " + (game_.shots() / ("map_topbar_" + testing::SizeText(screen) + ".png")).string(), "shots");
  engine::GameObject::FindInScenes("Canvas")->GetComponent<engine::Canvas>()->Layout();

  engine::GameObject* count = Find("SafeArea/TopBar/Coins/Text");
  engine::GameObject* title = Find("SafeArea/TopBar/Title");
  ASSERT_TRUE(count && title);
  EXPECT_EQ(count->GetComponent<engine::Text>()->text, "1.2M");
  const engine::Rect plate = ScreenRect(Find("SafeArea/TopBar/Coins"));
  const std::vector<Box> parts = {{"coin icon", ScreenRect(Find("SafeArea/TopBar/Coins/Icon"))},
                                  {"coin count", InkRect(count)},
                                  {"plus", ScreenRect(Find("SafeArea/TopBar/Coins/BtnCoin"))},
                                  {"title", InkRect(title)},
                                  {"shop", ScreenRect(Find("SafeArea/TopBar/BtnShop"))},
                                  {"settings", ScreenRect(Find("SafeArea/TopBar/BtnSettings"))}};
  const engine::Rect onScreen{0, 0, float(screen.width), float(screen.height)};
  EXPECT_TRUE(Inside(plate, onScreen)) << "the coin plate at " << Describe(plate);
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(Inside(parts[i].rect, onScreen)) << parts[i].what << " at " << Describe(parts[i].rect);
    // The coin icon stands out of the plate's left end by design.
    if (i == 1 || i == 2) {
      EXPECT_TRUE(Inside(parts[i].rect, plate)) << parts[i].what << " leaves the plate";
    } else if (i >= 3) {
      EXPECT_FALSE(Overlap(parts[i].rect, plate)) << parts[i].what << " overlaps the coin plate";
    }
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect)) << parts[i].what << " overlaps " << parts[j].what;
  }
  // The title sits midway between the coin plate and the shop button.
  const engine::Rect shop = parts[4].rect, ink = parts[3].rect;
  EXPECT_NEAR(ink.x + ink.width / 2, (plate.xMax() + shop.x) / 2, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, MapTopBar, testing::ThreeScreenShapes(), testing::ScreenShapeName);

}  // namespace
}  // namespace hexpop
