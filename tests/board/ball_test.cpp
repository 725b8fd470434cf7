/*
 * Checks how a ball builds its appearance out of child layers: one for the base colour, one for a
 * half colour and one per state bit. The setters take looks from a catalogue, replace a layer only
 * when its value changes, and keep the logical value even if there is nothing to draw. Two global
 * settings also shape the layers: the colour-blind switch adds marks, and the chosen theme
 * replaces sprites. Both outlive a single ball, so the fixtures that change them restore them in
 * their destructors. Set a theme before making the ball; after turning the switch, call
 * `UpdateColourMarks` on balls that already exist.
 */
#include "board/ball.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "board_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/image_file.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "shell/utils.h"
#include "state/resources_mgr.h"
#include "state/states.h"

namespace hexpop {
namespace {

// The catalogue is added in the constructor, before a test makes its first ball. Tests keep the
// pointer so they can blank out, cut or extend its entries.
class BallLooks : public testing::BoardTest {
 protected:
  BallLooks() : catalogue_(AddCatalogue()) {}
  LevelEditorBase* catalogue_;
};

TEST_F(BallLooks, SettingTheSameLookAgainKeepsItsLayer) {
  Ball* ball = NewBall();
  ball->SetBaseColor(BallColor::GREEN);
  ball->SetHalfColor(BallColor::RED);
  ball->SetStateMask(BallStateMask::NUM);
  // References to the first set of layers are kept so the second round can be compared by
  // identity; a rebuilt layer would look the same but be another object.
  engine::Ref<engine::GameObject> base = ball->baseLayer(), half = ball->halfColorLayer,
                                  num = ball->statesLayer()[1];
  ball->SetBaseColor(BallColor::GREEN);
  ball->SetHalfColor(BallColor::RED);
  ball->SetStateMask(BallStateMask::NUM);
  EXPECT_EQ(ball->baseLayer(), base.get());
  EXPECT_EQ(ball->halfColorLayer, half);
  EXPECT_EQ(ball->statesLayer()[1], num);
  // An unchanged pointer is not enough: the layer must not be marked for destruction either.
  EXPECT_FALSE(base->destroyPending());
  EXPECT_EQ(base->name(), "base3");
  EXPECT_EQ(base->parent(), ball->gameObject());
}

TEST_F(BallLooks, AKindWithoutALookShowsNothingButIsStillTheKind) {
  // An empty catalogue entry makes an ordinary kind behave like `EMPTY` and `MAX`, which have no
  // look to show.
  catalogue_->baseItems[static_cast<int>(BallColor::DANDELION)] = nullptr;
  for (BallColor kind : {BallColor::EMPTY, BallColor::MAX, BallColor::DANDELION}) {
    Ball* ball = NewBall();
    // Starting from blue gives the ball a layer to lose, so the test also covers the removal of
    // the old look.
    ball->SetBaseColor(BallColor::BLUE);
    engine::Ref<engine::GameObject> previous = ball->baseLayer();
    ball->SetBaseColor(kind);
    EXPECT_EQ(ball->baseLayer(), nullptr) << BallColorName(kind);
    EXPECT_EQ(ball->baseColor(), kind);
    // The old layer is only marked at this point, which is why it can still be asked through the
    // reference.
    EXPECT_TRUE(previous->destroyPending()) << BallColorName(kind);
  }
}

// A smaller z is nearer to the viewer. Plain colours lie at 0.5, while a special kind gets its
// own, smaller depth, such as 0.43 for the dye ball.
TEST_F(BallLooks, SpecialKindsAndHalvesAreDrawnNearer) {
  struct Row { BallColor kind; float z; };
  const Row rows[] = {
      {BallColor::RED, 0.5f}, {BallColor::GRAY, 0.5f}, {BallColor::STONE, 0.49f}, {BallColor::DYE_BALL, 0.43f},
  };
  for (const Row& r : rows) {
    Ball* ball = NewBall();
    ball->SetBaseColor(r.kind);
    EXPECT_NEAR(ball->baseLayer()->transform().localPosition().z, r.z, 1e-6f) << BallColorName(r.kind);
  }
  Ball* ball = NewBall();
  ball->SetHalfColor(BallColor::YELLOW);
  // At 0.49 the half lies just in front of a plain base at 0.5, so it covers its part of it.
  EXPECT_NEAR(ball->halfColorLayer->transform().localPosition().z, 0.49f, 1e-6f);
}

// Colour-blind marks: one colour's mark in the middle; with a half colour
// each half carries its own, smaller, in its half (the half layer would hide
// the lower part of a middle mark); without the half again, back to the middle.
class ColourMarks : public BallLooks {
 protected:
  // The switch is a static flag. It is on before a test makes a ball and off again afterwards, so
  // other tests are not affected.
  ColourMarks() { States::colourBlind = true; }
  ~ColourMarks() override { States::colourBlind = false; }
  // Accepts a missing layer and returns null for it, so a test can ask for a mark without checking
  // the layer first.
  static engine::GameObject* MarkOf(engine::GameObject* layer) { return layer ? layer->Find("mark") : nullptr; }
};

TEST_F(ColourMarks, ShowEveryColourOfTheBall) {
  Ball* ball = NewBall();
  ball->SetBaseColor(BallColor::RED);
  ASSERT_NE(MarkOf(ball->baseLayer()), nullptr);
  EXPECT_EQ(MarkOf(ball->baseLayer())->transform().localPosition().y, 0.f);

  ball->SetHalfColor(BallColor::YELLOW);
  // The base mark is looked up again after each change instead of being kept, since a recolour
  // replaces the layer it hangs on.
  engine::GameObject* upper = MarkOf(ball->baseLayer());
  engine::GameObject* lower = MarkOf(ball->halfColorLayer.get());
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(lower->GetComponent<engine::SpriteRenderer>()->sprite->name(), "mark_02");
  EXPECT_GT(upper->transform().localPosition().y, 0.f);
  EXPECT_LT(lower->transform().localPosition().y, 0.f);
  EXPECT_LT(upper->transform().localScale().x, 1.f);

  ball->SetBaseColor(BallColor::GREEN);  // a recolour keeps the split
  EXPECT_GT(MarkOf(ball->baseLayer())->transform().localPosition().y, 0.f);
  // `EMPTY` takes the half away. The remaining mark must return to y 0 and to full scale, undoing
  // both parts of the split.
  ball->SetHalfColor(BallColor::EMPTY);
  EXPECT_EQ(MarkOf(ball->baseLayer())->transform().localPosition().y, 0.f);
  EXPECT_EQ(MarkOf(ball->baseLayer())->transform().localScale().x, 1.f);
}

// The switch turned while a ball exists: off hides every mark, on shows them
// again as a new ball would have them, never a second one; a special kind
// never has one.
TEST_F(ColourMarks, FollowTheSwitchOnABallAlreadyMade) {
  Ball* ball = NewBall();
  ball->SetBaseColor(BallColor::BLUE);
  ball->SetHalfColor(BallColor::RED);
  Ball* special = NewBall();
  special->SetBaseColor(BallColor::DYE_BALL);
  // Goes through the children one by one instead of finding a mark by name, so a duplicate on the
  // same layer would raise the count.
  auto shownMarks = [&] {
    size_t marks = 0;
    for (engine::GameObject* layer : {ball->baseLayer(), ball->halfColorLayer.get(), special->baseLayer()})
      for (size_t i = 0; i < layer->childCount(); ++i)
        marks += layer->child(i)->name() == "mark" && layer->child(i)->activeSelf();
    return marks;
  };
  // One mark for the blue base and one for the red half; the dye ball adds none.
  ASSERT_EQ(shownMarks(), 2u);

  States::colourBlind = false;
  // Existing balls are told one by one, as the update works on the ball it is called on. The
  // special ball is included to show that the call gives it no mark.
  for (Ball* b : {ball, special}) b->UpdateColourMarks();
  EXPECT_EQ(shownMarks(), 0u);

  States::colourBlind = true;
  for (Ball* b : {ball, special}) b->UpdateColourMarks();
  EXPECT_EQ(shownMarks(), 2u);
  // Marks that come back must still be split between the halves, not return to the middle.
  EXPECT_GT(MarkOf(ball->baseLayer())->transform().localPosition().y, 0.f);
  EXPECT_LT(MarkOf(ball->halfColorLayer.get())->transform().localPosition().y, 0.f);
  EXPECT_EQ(MarkOf(special->baseLayer()), nullptr);
}

// Made while the switch is off, a ball gets its marks when it is turned on.
TEST_F(ColourMarks, AppearOnABallMadeWhileTheSwitchWasOff) {
  States::colourBlind = false;
  Ball* ball = NewBall();
  ball->SetBaseColor(BallColor::GREEN);
  // With the switch off no mark object is made at all, so the later update has to create one
  // rather than just show it.
  EXPECT_EQ(MarkOf(ball->baseLayer()), nullptr);
  States::colourBlind = true;
  ball->UpdateColourMarks();
  ASSERT_NE(MarkOf(ball->baseLayer()), nullptr);
  EXPECT_EQ(MarkOf(ball->baseLayer())->GetComponent<engine::SpriteRenderer>()->sprite->name(), "mark_03");
}

// The slots are indexed by state: 4 for the lock, 6 for water and 13 for the closed mouth. The
// mask goes from {4, 6} to {6, 13}, so slot 6 keeps its object, slot 4 is emptied and slot 13 is
// filled.
TEST_F(BallLooks, AMaskChangeAddsAndRemovesExactlyTheStatesThatChanged) {
  Ball* ball = NewBall();
  ball->SetStateMask(BallStateMask::LOCK1 | BallStateMask::WATER);
  engine::Ref<engine::GameObject> water = ball->statesLayer()[6];
  engine::Ref<engine::GameObject> lock = ball->statesLayer()[4];
  ball->SetStateMask(BallStateMask::WATER | BallStateMask::MOUTH_CLOSED);
  EXPECT_EQ(ball->statesLayer()[6], water);
  EXPECT_FALSE(water->destroyPending());
  EXPECT_TRUE(lock->destroyPending());
  // The slot is cleared at once, although the old layer itself is still waiting to be destroyed.
  EXPECT_EQ(ball->statesLayer()[4], nullptr);
  ASSERT_TRUE(ball->statesLayer()[13]);
  EXPECT_EQ(ball->statesLayer()[13]->name(), "state13");
  // Overlays sit a unit in front, later states nearer still.
  EXPECT_NEAR(ball->statesLayer()[13]->transform().localPosition().z, 0.5f - 0.13f - 1, 1e-6f);
  // The depth is 0.5 minus a hundredth per state index, minus 1: water gives 0.5 - 0.06 - 1 =
  // -0.56, and state 13 gives -0.63, which is nearer.
  EXPECT_NEAR(water->transform().localPosition().z, 0.5f - 0.06f - 1, 1e-6f);
}

// Covers two ways of having no look: an empty entry, and a catalogue too short to reach the state.
// The bits are stored either way, so game rules that ask `HasState` do not depend on the artwork.
TEST_F(BallLooks, AStateWithoutALookIsKeptAsABitOnly) {
  catalogue_->stateItems[static_cast<int>(BallState::COBWEB)] = nullptr;
  // Leaves indices 0 to 11, so looking up a later state must check the size first.
  catalogue_->stateItems.resize(12);
  Ball* ball = NewBall();
  const BallStateMask mask = BallStateMask::COBWEB | BallStateMask::MOUTH_OPEN;
  ball->SetStateMask(mask);
  EXPECT_EQ(ball->stateMask(), mask);
  EXPECT_TRUE(ball->HasState(BallState::MOUTH_OPEN));
  for (const auto& layer : ball->statesLayer()) EXPECT_FALSE(layer);
  // Clearing has no layers to destroy here and must cope with the empty slots.
  ball->SetStateMask(BallStateMask::None);
  EXPECT_EQ(ball->stateMask(), BallStateMask::None);
}

TEST_F(BallLooks, ALongerStateCatalogueThanTheStateListIsHarmless) {
  // Adds an entry beyond the last known state. Even with all bits set it has no slot to go to, and
  // the real states must still each get their layer.
  catalogue_->stateItems.push_back(Look("extra", false));
  Ball* ball = NewBall();
  ball->SetStateMask(BallStateMask::ALL);
  EXPECT_EQ(ball->stateMask(), BallStateMask::ALL);
  for (const auto& layer : ball->statesLayer()) EXPECT_TRUE(layer);
}

// A row of -1 means the ball is not on the board. With the collider off, a ball that has not been
// placed cannot be hit by a shot's ray.
TEST_F(BallLooks, ANewBallsColliderIsOffUntilItIsPlaced) {
  Ball* ball = NewBall();
  EXPECT_FALSE(ball->boxCollider->enabled());
  EXPECT_EQ(ball->row(), -1);
  EXPECT_EQ(ball->effectiveRadius, 1);
}

// The theme override: sprites are looked up under a temporary resource root.
class BallTheme : public BallLooks {
 protected:
  BallTheme() {
    // The process id keeps test processes running at the same time from sharing, and deleting,
    // each other's directory.
    root_ = std::filesystem::temp_directory_path() / ("hexpop_theme_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "Sprites/Balls3");
    engine::SetDataDirectory(root_ / "data");
    engine::Resources::SetRoots({root_});
    ResourcesMgr::Clear();
    // One pixel is enough, because the tests compare sprite paths and not pictures.
    engine::Bitmap pixel(1, 1, {255, 0, 0, 255});
    // Only these two files exist in the theme: the base of colour 1 and the half of colour 4.
    // Every other sprite is missing from it.
    engine::SavePng(pixel, (root_ / "Sprites/Balls3/ball_01.png").string());
    engine::SavePng(pixel, (root_ / "Sprites/Balls3/ball_04_half.png").string());
  }
  ~BallTheme() override {
    // The order matters: the theme is reset while the temporary data directory is still in use,
    // then the store is closed and the paths are restored, and only then is the directory deleted.
    Utils::SetBallGroupId(0);
    engine::CloseStore();
    ResourcesMgr::Clear();
    engine::Resources::SetRoots({});
    engine::SetDataDirectory({});
    std::filesystem::remove_all(root_);
  }
  // Needs a layer with a renderer; null then means that the renderer has no sprite.
  static engine::Sprite* SpriteOf(engine::GameObject* layer) {
    return layer->GetComponent<engine::SpriteRenderer>()->sprite.get();
  }

  std::filesystem::path root_;
};

TEST_F(BallTheme, AChosenThemeReplacesTheSpritesItHasAndKeepsTheOthers) {
  Ball* plain = NewBall();
  plain->SetBaseColor(BallColor::RED);
  // The catalogue looks used here carry no sprite, so any sprite found later must come from the
  // theme.
  EXPECT_EQ(SpriteOf(plain->baseLayer()), nullptr);

  // Group 3 selects the `Balls3` folder. It is set before the next balls are made, since the
  // sprites are chosen as their layers are built.
  Utils::SetBallGroupId(3);
  Ball* red = NewBall();
  red->SetBaseColor(BallColor::RED);
  red->SetHalfColor(BallColor::BLUE);
  ASSERT_NE(SpriteOf(red->baseLayer()), nullptr);
  EXPECT_EQ(SpriteOf(red->baseLayer())->path(), "Sprites/Balls3/ball_01");
  EXPECT_EQ(SpriteOf(red->halfColorLayer.get())->path(), "Sprites/Balls3/ball_04_half");
  Ball* green = NewBall();
  green->SetBaseColor(BallColor::GREEN);
  // The theme has no file for green, so the layer keeps what the catalogue gave it, which is no
  // sprite, and is still created.
  EXPECT_EQ(SpriteOf(green->baseLayer()), nullptr);
}

}  // namespace
}  // namespace hexpop
