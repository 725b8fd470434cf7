// Boosters: the charge's fly-in, loading a booster onto the launcher ball,
// cancelling it, consuming it, and the rocket turning with the aim.
#include <cmath>

#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "state/booster_table.h"
#include "state/localization.h"
#include "rules/booster_fly_in.h"
#include "rules/booster_rocket.h"
#include "rules/ui_boost.h"
#include "rules_fixture.h"

namespace hexpop {
namespace {

using Boosters = testing::RulesTest;

// A bare template whose name is the only mark by which Sparks finds its copies.
std::shared_ptr<engine::Template> Spark() {
  engine::ObjectData data;
  data.name = "spark";
  return std::make_shared<engine::Template>(std::move(data));
}

std::vector<engine::GameObject*> Sparks() {
  std::vector<engine::GameObject*> found;
  // Looks at root objects only and skips those already marked for destruction, which may still be
  // listed until the frame ends.
  for (const auto& root : engine::World::Get().activeScene()->roots())
    if (root->name() == "spark" && !root->destroyPending()) found.push_back(root.get());
  return found;
}

TEST(BoosterFlyIn, CurvesBendToTheSideOfTheLineTheirPointLiesOn) {
  // The sideways direction is the unit vector to the button with its
  // components swapped (not a perpendicular): (3, 4) gives (0.8, 0.6).
  const engine::Vec2 side = FlyInSideways({0, 0}, {3, 4});
  EXPECT_NEAR(side.x, 0.8f, 1e-6f);
  EXPECT_NEAR(side.y, 0.6f, 1e-6f);
  EXPECT_EQ(FlyInSideways({1, 1}, {1, 1}), (engine::Vec2{0, 0})) << "no direction when already there";
  struct Case {
    engine::Vec2 p;
    float jitter;
    engine::Vec2 control;
  };
  // Button straight above the centre: sideways is (1, 0); the control point
  // is the middle of the way pushed out by the point's offset ± 0.5.
  const Case cases[] = {
      {{1, 0}, 0, {2, 5}},        // f = 1 + 0.5
      {{-1, 0}, 0, {-2, 5}},      // f = −1 − 0.5
      {{0, 0}, 0.2f, {0.7f, 5}},  // on the line counts as the positive side
      {{0, 0}, -0.2f, {0.3f, 5}},
  };
  for (const Case& c : cases) {
    // The middle is taken between the point and the button. For (1, 0) that is (0.5, 5), and
    // pushing it 1.5 sideways gives (2, 5). For (0, 0) with jitter 0.2 the push is 0 + 0.5 + 0.2,
    // which gives (0.7, 5).
    const engine::Vec2 control = FlyInControlPoint(c.p, {0, 0}, {0, 10}, {1, 0}, c.jitter);
    EXPECT_NEAR(control.x, c.control.x, 1e-5f) << c.p.x << " " << c.jitter;
    EXPECT_NEAR(control.y, c.control.y, 1e-5f) << c.p.x << " " << c.jitter;
  }
}

TEST_F(Boosters, TheChargeArrivesOnlyWhenTheLastEffectHasFlownIntoTheButton) {
  const std::vector<engine::Vec2> points = {{-2, 0}, {0, 0.5f}, {2, 0}};
  const engine::Vec2 button{3, -6};
  int arrived = 0;
  // The callback counts instead of setting a flag, so a report for each effect would show as 3.
  auto flight = game_->FillBoost(points, button, Spark(), [&] { ++arrived; });
  // Three waits of 0.05 to 0.15 s, then 0.6 s of flight: 0.75 to 1.05 s.
  Settle(0.7);
  EXPECT_EQ(arrived, 0);
  EXPECT_FALSE(Sparks().empty()) << "the effects are on their way";
  RunUntilDone(flight);
  EXPECT_EQ(arrived, 1);
  // Leaves some slack above the longest possible flight of 1.05 s.
  EXPECT_LE(engine::CurrentTime().time, 1.2);
  const std::vector<engine::GameObject*> sparks = Sparks();
  ASSERT_EQ(sparks.size(), 3u) << "one effect per point";
  for (engine::GameObject* spark : sparks) {
    // All three effects are still in the scene when the flight ends, and each must sit on the
    // button and not merely near the end of its curve.
    EXPECT_NEAR(spark->transform().position().x, button.x, 1e-4f);
    EXPECT_NEAR(spark->transform().position().y, button.y, 1e-4f);
  }
  Settle(1);
  EXPECT_TRUE(Sparks().empty()) << "the effects end their own lifetime";
}

// Consuming: a full charge is a free use; otherwise one owned is spent.
TEST_F(Boosters, FiringSpendsTheFullChargeFirstThenOneOwned) {
  struct Case {
    float fill;
    int owned;
    float fillAfter;
    // A full charge is used up and both owned boosters remain. At 0.5 the charge is kept and one
    // of two is spent. With neither a charge nor a booster the count stays at 0 and does not go
    // negative.
    int ownedAfter;
  } cases[] = {{1, 2, 0, 2}, {0.5f, 2, 0.5f, 1}, {0, 1, 0, 0}, {0, 0, 0, 0}};
  auto rocket = States::items.Find("rocket");
  for (const Case& c : cases) {
    rocket->SetFill(c.fill);
    rocket->SetBoost(c.owned);
    Select("rocket");
    // Set by hand so that the check for an empty name below has something to clear.
    States::curBoostName = "Rocket";
    Place(3, 3, BallColor::RED)->UseBoost();
    EXPECT_FLOAT_EQ(rocket->fill(), c.fillAfter) << c.fill << "/" << c.owned;
    EXPECT_EQ(rocket->boost(), c.ownedAfter) << c.fill << "/" << c.owned;
    EXPECT_EQ(engine::Store().GetInt("item_rocket_count"), c.ownedAfter) << "the count is kept in the store";
    EXPECT_EQ(States::curBoost, nullptr);
    EXPECT_EQ(States::curBoostName, "");
  }
}

// A button for the item, in a view model as the screen's repetition makes it.
class BoosterButtons : public Boosters {
 protected:
  // Sets up what a tap needs: a blue launcher ball in the first box, registered as the ball ready
  // to fire. Each booster count starts at 0, so a test owns only what it sets itself.
  BoosterButtons() {
    game_->SetBoxFirst(engine::GameObject::Create("BoxFirst"));
    launcher_ = engine::Instantiate(game_->ball_hd, game_->boxFirst())->GetComponent<Ball>();
    launcher_->SetBaseColor(BallColor::BLUE);
    // The colour's layer, as the appearance catalogue makes it in the game.
    if (!launcher_->baseLayer()) launcher_->SetBaseLayer(engine::GameObject::Create("base", launcher_->gameObject()));
    // A tap is accepted only while this is set; the tests clear it to stand for a shot under way.
    game_->ballCatapult = launcher_;
    for (const char* id : {"bomb", "lightning", "rainbow", "rocket"}) States::items.Find(id)->SetBoost(0);
  }
  UIBoost* Button(const char* id) {
    engine::GameObject* object = engine::GameObject::Create(std::string("Button_") + id);
    engine::World::ConstructionBatch batch;
    auto* scope = object->AddComponent<Kestrav::ViewModel>();
    // The item goes into the view model before UIBoost is added, because the button reads its item
    // from there.
    scope->Set("item", engine::ToValue(States::items.Find(id)));
    return object->AddComponent<UIBoost>();
  }
  engine::GameObject* BaseLayer() const { return launcher_->baseLayer(); }
  Ball* launcher_ = nullptr;
};

TEST_F(BoosterButtons, EachButtonRegistersForItsBoosterAndReadsItsItem) {
  UIBoost* bomb = Button("bomb");
  EXPECT_EQ(bomb->item(), States::items.Find("bomb"));
  EXPECT_TRUE(bomb->available());
  // The game keeps its buttons by booster id, and the entry must be this very component.
  EXPECT_EQ(game_->uiBoosts["bomb"].get(), bomb);
}

TEST_F(BoosterButtons, ATapWithOneOwnedLoadsTheBoosterAndCancelGivesTheColourBack) {
  States::items.Find("bomb")->SetBoost(2);
  Button("bomb")->OnBtnBoost();
  EXPECT_EQ(States::curBoost, States::items.Find("bomb"));
  EXPECT_EQ(States::curBoostName, "bomb") << "the title, or the id without a translation";
  // The booster's layer exists right after the tap but stays hidden. A second later it is visible,
  // the colour layer is off, and the ball is back at scale 1.
  ASSERT_TRUE(launcher_->boostLayer);
  EXPECT_FALSE(launcher_->boostLayer->activeSelf()) << "shown once the ball has shrunk away";
  Settle(1);
  EXPECT_TRUE(launcher_->boostLayer->activeSelf());
  EXPECT_FALSE(BaseLayer()->activeSelf());
  EXPECT_EQ(launcher_->GetColor(), Booster(BoosterId::Bomb).tint) << "effects take the booster's tint";
  EXPECT_NEAR(launcher_->gameObject()->transform().localScale().x, 1, 1e-4f);

  // A Ref empties when its object is destroyed, so it can tell a removed layer from one that was
  // only hidden.
  engine::Ref<engine::GameObject> former = launcher_->boostLayer;
  game_->OnBtnCancel();
  Settle(1);
  EXPECT_EQ(States::curBoost, nullptr);
  EXPECT_EQ(States::curBoostName, "");
  EXPECT_FALSE(former) << "the booster's ball is gone";
  EXPECT_TRUE(BaseLayer()->activeSelf());
  // The launcher's own blue again: with the booster layer gone, the tint comes from the ball's
  // colour.
  EXPECT_EQ(launcher_->GetColor(), (engine::Color{0.16f, 0.7f, 1, 1}));
  EXPECT_EQ(States::items.Find("bomb")->boost(), 2) << "cancelling spends nothing";
}

// The launcher ball shows one booster: a second tap replaces the first.
TEST_F(BoosterButtons, TappingAnotherBoosterWhileOneIsLoadedReplacesIt) {
  States::items.Find("bomb")->SetBoost(1);
  States::items.Find("lightning")->SetBoost(1);
  Button("bomb")->OnBtnBoost();
  Settle(1);
  // Kept before the second tap, because boostLayer will then point to the new layer.
  engine::Ref<engine::GameObject> bomb = launcher_->boostLayer;
  Button("lightning")->OnBtnBoost();
  Settle(1);
  EXPECT_EQ(States::curBoost, States::items.Find("lightning"));
  EXPECT_FALSE(bomb) << "the bomb's ball is gone";
  ASSERT_TRUE(launcher_->boostLayer);
  EXPECT_TRUE(launcher_->boostLayer->activeSelf());
  EXPECT_EQ(launcher_->GetColor(), Booster(BoosterId::Lightning).tint);
  EXPECT_EQ(States::items.Find("bomb")->boost(), 1) << "nothing is spent by choosing";
}

TEST_F(BoosterButtons, AFullChargeIsAFreeUseEvenWithNoneOwned) {
  // The title is put in place of {0}, so "Rocket" becomes "Rocket (free)".
  Localization::translates["item.free_name"] = "{0} (free)";
  Localization::translates["product.rocket.title"] = "Rocket";
  SetFill("rocket", 1);
  Button("rocket")->OnBtnBoost();
  EXPECT_EQ(States::curBoost, States::items.Find("rocket"));
  EXPECT_EQ(States::curBoostName, "Rocket (free)");
  // The translations are static and would otherwise change the names that later tests see.
  Localization::translates.clear();
}

TEST_F(BoosterButtons, ATapDoesNothingWhileAShotIsUnderWayOrForAnUnknownBooster) {
  States::items.Find("bomb")->SetBoost(1);
  UIBoost* bomb = Button("bomb");
  // Without a ball on the launcher the tap must leave the selection empty, although one bomb is
  // owned.
  game_->ballCatapult = nullptr;
  bomb->OnBtnBoost();
  EXPECT_EQ(States::curBoost, nullptr);
  game_->OnBtnCancel();  // nothing to cancel either

  game_->ballCatapult = launcher_;
  // An item of type "booster" in the item table is not enough: the id must also be one the game
  // can fire.
  auto freeze = std::make_shared<ItemInfo>();
  freeze->id = "freeze";
  freeze->type = "booster";
  States::items.Add("freeze", freeze);
  // Starts before the button is created, since the warning is written then and not at the tap.
  engine::LogCapture log;
  UIBoost* unknown = Button("freeze");
  EXPECT_FALSE(unknown->available());
  EXPECT_TRUE(log.Contains("\"freeze\" is no booster the game can fire; its button is unavailable"));
  unknown->OnBtnBoost();
  EXPECT_EQ(States::curBoost, nullptr);
  EXPECT_EQ(launcher_->boostLayer, nullptr);
}

TEST_F(BoosterButtons, ATapWithNoneOwnedAndNoFullChargeGoesToThePurchase) {
  engine::LogCapture log;
  // Half a charge is no free use, and the fixture has set the owned count to 0, so neither way to
  // load the booster is open.
  SetFill("lightning", 0.5f);
  Button("lightning")->OnBtnBoost();
  EXPECT_EQ(States::curBoost, nullptr) << "nothing is selected before the purchase";
  EXPECT_TRUE(log.Contains("PanelBuy")) << "the purchase panel is asked for (this board has no panel layer)";
}

TEST_F(BoosterButtons, TheBarRisesWithTheChargeUpToFull) {
  UIBoost* rocket = Button("rocket");
  auto* bar = engine::GameObject::Create("Fill", rocket->gameObject())->AddComponent<engine::RectTransform>();
  rocket->rcFill = bar;
  auto step = [&](float fill) {
    SetFill("rocket", fill);
    // The update lets the button notice the new charge; the half second after it lets the bar
    // finish moving.
    engine::World::Get().RunUpdates();
    Settle(0.5);
  };
  step(0.6f);
  EXPECT_NEAR(bar->anchoredPosition().y, UIBoost::FillBarY(0.6f), 1e-3f);
  EXPECT_FLOAT_EQ(rocket->fill, 0.6f);
  // 1.4 is above full, and both the bar and the stored charge must stop at the value for 1.
  step(1.4f);
  EXPECT_NEAR(bar->anchoredPosition().y, UIBoost::FillBarY(1), 1e-3f) << "the charge is capped at 1: -18";
  EXPECT_FLOAT_EQ(Fill("rocket"), 1);
}

TEST_F(Boosters, AMissingBoosterBallIsLoggedAndTheBallKeepsItsColour) {
  Ball* ball = Place(4, 4, BallColor::RED);
  engine::LogCapture log;
  // The prefab path is built from the id. When nothing is found there, no layer is attached, so
  // GetColor still gives the red of the ball.
  ball->SetBoost("freeze");
  EXPECT_TRUE(log.Contains("there is no booster ball \"Prefabs/ball_freeze\""));
  EXPECT_EQ(ball->boostLayer, nullptr);
  EXPECT_EQ(ball->GetColor(), (engine::Color{1, 0.24f, 0.5f, 1}));
}

TEST(BoosterRocketTurn, TheRocketsNoseFollowsTheAim) {
  // The angle is the aim's direction in degrees minus 64: straight up is 90 − 64 = 26, and (-2, 2)
  // is 135 − 64 = 71. The length of the aim does not matter, and a zero aim counts as direction 0,
  // which gives -64.
  const std::pair<engine::Vec2, float> cases[] = {
      {{1, 0}, -64}, {{0, 1}, 26}, {{-1, 0}, 116}, {{0, 0}, -64}, {{1, 1}, -19}, {{-2, 2}, 71}};
  for (const auto& [aim, angle] : cases) EXPECT_NEAR(BoosterRocket::AngleFor(aim), angle, 1e-3f) << aim.x << "," << aim.y;
}

}  // namespace
}  // namespace hexpop
