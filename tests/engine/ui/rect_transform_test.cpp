#include "engine/ui/rect_transform.h"

#include "engine/ui/safe_area.h"
#include "engine/ui/ui_fixture.h"

namespace engine::presentation_test {
namespace {

class RectTransformTest : public PresentationTest {};

struct LayoutRow {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  // Expected canvas-space rectangle at 540 × 960 (canvas 1080 × 1920) and at
  // 1080 × 2400 (canvas 1080 × 2400).
  Rect atReference, atTall;
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleAtTwoScreenSizes) {
  const LayoutRow rows[] = {
      // Centre anchor, centre pivot: the size is kept, the position is from the centre.
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {200, 100}, {-90, -30, 200, 100}, {-90, -30, 200, 100}},
      // Top-right corner anchor and pivot: stays 20 × 30 in from the corner.
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {320, 830, 200, 100}, {320, 1070, 200, 100}},
      // Bottom stretch, pivot at the bottom: full width less 40, 100 high, 10 up.
      {"bottom stretch", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {-40, 100}, {-520, -950, 1040, 100}, {-520, -1190, 1040, 100}},
      // Full stretch with a margin: follows the canvas' height.
      {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {-490, -860, 980, 1720}, {-490, -1100, 980, 2200}},
  };
  for (const LayoutRow& row : rows) {
    SCOPED_TRACE(row.what);
    World::Get().Reset();
    Canvas* canvas = MakeCanvas();
    GameObject* o = MakeRect(canvas->gameObject(), "Box", row.position, row.size, row.anchorMin, row.anchorMax, row.pivot);
    auto* rt = o->GetComponent<RectTransform>();
    for (auto [screen, expected] : {std::pair{Vec2{540, 960}, row.atReference}, std::pair{Vec2{1080, 2400}, row.atTall}}) {
      SetScreen(int(screen.x), int(screen.y));
      canvas->Layout();
      Vec3 c[4];
      rt->GetWorldCorners(c);
      EXPECT_NEAR(c[0].x, expected.x, 1e-3f);
      EXPECT_NEAR(c[0].y, expected.y, 1e-3f);
      EXPECT_NEAR(c[2].x, expected.xMax(), 1e-3f);
      EXPECT_NEAR(c[2].y, expected.yMax(), 1e-3f);
      EXPECT_NEAR(rt->anchoredPosition().x, row.position.x, 1e-3f);
      EXPECT_NEAR(rt->anchoredPosition().y, row.position.y, 1e-3f);
    }
  }
}

TEST_F(RectTransformTest, ChildRectanglesFollowTheirParentAndItsScale) {
  Canvas* canvas = MakeCanvas();
  GameObject* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {400, 200});
  GameObject* fill = MakeRect(panel, "Fill", {0, 0}, {0, 0}, {0, 0}, {1, 1});
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  canvas->Layout();
  Vec3 c[4];
  fill->GetComponent<RectTransform>()->GetWorldCorners(c);
  EXPECT_FLOAT_EQ(c[0].x, -100);
  EXPECT_FLOAT_EQ(c[2].y, 50);
}

TEST_F(RectTransformTest, AMoveOfTheTransformBecomesTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  GameObject* o = MakeRect(canvas->gameObject(), "Box", {0, 0}, {100, 100}, {1, 1}, {1, 1});
  canvas->Layout();
  Vec3 before = o->transform().localPosition();
  o->transform().SetLocalPosition(before + Vec3{0, -50, 0});
  EXPECT_FLOAT_EQ(o->GetComponent<RectTransform>()->anchoredPosition().y, -50);
  // A taller screen keeps the new distance from the top-right anchor.
  SetScreen(1080, 2400);
  canvas->Layout();
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, 1200 - 50);
}

TEST_F(RectTransformTest, HiddenObjectsAreLaidOutTooSoTheyAreInPlaceWhenShown) {
  Canvas* canvas = MakeCanvas();
  GameObject* hidden = MakeRect(canvas->gameObject(), "Marker", {0, -100}, {50, 50}, {0.5f, 1}, {0.5f, 1});
  hidden->SetActive(false);
  SetScreen(1080, 2400);
  canvas->Layout();
  EXPECT_FLOAT_EQ(hidden->transform().position().y, 1200 - 100);
}

TEST_F(RectTransformTest, SafeAreaShrinksItsRectangleToTheSafePartOfTheScreen) {
  SetScreen(1080, 2400);
  Screen::SetSafeArea({0, 60, 1080, 2280});  // 60 px at the bottom, 60 px notch at the top
  Canvas* canvas = MakeCanvas();
  GameObject* area = MakeRect(canvas->gameObject(), "SafeArea", {0, 0}, {0, 0});
  area->AddComponent<SafeArea>();
  GameObject* top = MakeRect(area, "TopBar", {0, 0}, {0, 100}, {0, 1}, {1, 1}, {0.5f, 1});
  canvas->Layout();
  Vec3 c[4];
  area->GetComponent<RectTransform>()->GetWorldCorners(c);
  EXPECT_FLOAT_EQ(c[0].y, -1200 + 60);
  EXPECT_FLOAT_EQ(c[2].y, 1200 - 60);
  top->GetComponent<RectTransform>()->GetWorldCorners(c);
  EXPECT_FLOAT_EQ(c[2].y, 1200 - 60);  // the bar hangs from under the notch
  // Without a safe area the whole screen is safe.
  Screen::SetSafeArea({});
  canvas->Layout();
  top->GetComponent<RectTransform>()->GetWorldCorners(c);
  EXPECT_FLOAT_EQ(c[2].y, 1200);
}

// An expanding canvas shows the whole portrait reference on any screen:
// one side matches the screen and the other has room to spare.
TEST_F(RectTransformTest, AnExpandingCanvasKeepsTheWholeReferenceOnEveryScreen) {
  Canvas* canvas = MakeCanvas();
  canvas->expand = true;
  struct Row {
    int w, h;
    float scale;
  } rows[] = {{540, 960, 0.5f}, {1080, 2400, 1}, {1280, 720, 0.375f}, {1080, 1920, 1}};
  for (const Row& r : rows) {
    SetScreen(r.w, r.h);
    canvas->Layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), r.scale) << r.w << "x" << r.h;
    const Rect whole = canvas->rectTransform().rect();
    EXPECT_GE(whole.width + 1e-3f, 1080) << r.w << "x" << r.h;
    EXPECT_GE(whole.height + 1e-3f, 1920) << r.w << "x" << r.h;
  }
}

}  // namespace
}  // namespace engine::presentation_test
