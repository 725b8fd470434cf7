/*
 * Drives the UI with simulated mouse and touch input and checks what is hit, clicked, scrolled or
 * chosen. Points are given in canvas units from the centre and turned into pixels by ScreenOf;
 * MouseFrame then feeds one frame of pointer input, so a click takes two calls, one down and one
 * up. EventSystemTest offers a bare panel to which tests add a component, while ScrollRectTest
 * builds a scrolling view with a button inside and also runs the world's update passes.
 */
#include "engine/ui/event_system.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace engine::presentation_test {
namespace {

// At 540 × 960 a canvas unit is half a pixel; the canvas centre is (270, 480).
Vec2 ScreenOf(Vec2 canvas) { return {270 + canvas.x / 2, 480 + canvas.y / 2}; }

class EventSystemTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    canvas = MakeCanvas();
    // Centred on the canvas, so the panel covers x from -200 to 200 and y from -100 to 100; the
    // points in the tests are picked against these limits.
    panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {400, 200});
    AddImage(panel, Color::White());
  }
  Canvas* canvas = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(EventSystemTest, APointerIsOverTheUiOnlyAboveARaycastTarget) {
  struct Row {
    const char* what;
    Vec2 canvasPoint;
    bool over;
  } rows[] = {
      {"inside the panel", {150, 50}, true},
      {"on its edge", {200, 100}, true},
      {"beside it, over the world", {260, 0}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Input::SetMousePosition(ScreenOf(row.canvasPoint));
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), row.over);
  }
  Input::SetMousePosition(ScreenOf({0, 0}));
  panel->GetComponent<Image>()->raycastTarget = false;
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "not a raycast target";
  // Each switch is put back before the next is tried, so that only one reason at a time can hide
  // the panel from the pointer.
  panel->GetComponent<Image>()->raycastTarget = true;
  panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "a group that lets pointers through";
  panel->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  panel->SetActive(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "an inactive object";
}

TEST_F(EventSystemTest, ATouchIsAskedAboutByItsFingerId) {
  Input::BeginFrame();
  Input::SetTouch(3, TouchPhase::Began, ScreenOf({0, 0}));
  // Finger 5 lies at x = 300, past the panel's right edge at 200, so two touches in the same frame
  // get different answers.
  Input::SetTouch(5, TouchPhase::Began, ScreenOf({300, 0}));
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(5));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(7)) << "no such finger";
}

TEST_F(EventSystemTest, AButtonClicksOnlyWhenPressedAndReleasedOverIt) {
  auto* button = panel->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&](const Value&) { ++clicks; });
  Vec2 on = ScreenOf({0, 0}), off = ScreenOf({300, 300});

  MouseFrame(on, true);
  EXPECT_EQ(button->state(), Button::State::Pressed);
  MouseFrame(on, false);
  EXPECT_EQ(clicks, 1);

  MouseFrame(on, true);
  // The button stays down while the pointer leaves, so the release falls outside and the press is
  // dropped.
  MouseFrame(off, true);
  MouseFrame(off, false);
  EXPECT_EQ(clicks, 1) << "released away from the button";

  MouseFrame(off, true);
  MouseFrame(on, false);
  EXPECT_EQ(clicks, 1) << "pressed away from the button";

  button->interactable = false;
  MouseFrame(on, true);
  MouseFrame(on, false);
  EXPECT_EQ(clicks, 1) << "not interactable";
  EXPECT_EQ(button->state(), Button::State::Disabled);
}

TEST_F(EventSystemTest, AHandlerMayDestroyItsObjectAtOnce) {
  GameObject* child = MakeRect(panel, "Close", {0, 0}, {100, 100});
  AddImage(child, Color::White());
  auto* button = child->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&](const Value&) {
    ++clicks;
    // This runs inside the button's own onClick, so whatever called it must not touch the button,
    // the event or the hit objects afterwards. The panel pointer dangles from here on and must not
    // be used again in the test.
    World::DestroyImmediate(panel);  // the button, its object and what was hit
  });
  // The second press and release find nothing to hit, so the count stays at 1.
  MouseFrame(ScreenOf({0, 0}), true);
  MouseFrame(ScreenOf({0, 0}), false);
  MouseFrame(ScreenOf({0, 0}), true);
  MouseFrame(ScreenOf({0, 0}), false);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ATouchTapClicksOnceAndLeavesTheButtonNormal) {
  auto* button = panel->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&](const Value&) { ++clicks; });
  auto touchFrame = [](TouchPhase phase, Vec2 at) {
    Input::BeginFrame();
    Input::SetTouch(0, phase, at);
    Input::SetMousePosition(at);  // the platform also reports the finger as a mouse
    Input::SetMouseButton(0, phase == TouchPhase::Began);
    EventSystem::Process();
  };
  touchFrame(TouchPhase::Began, ScreenOf({0, 0}));
  EXPECT_EQ(button->state(), Button::State::Pressed);
  // Leaving the button in between does not cancel the tap: what counts is that the finger went
  // down and came up over it.
  touchFrame(TouchPhase::Moved, ScreenOf({300, 300}));
  touchFrame(TouchPhase::Ended, ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 1) << "once, though the mouse saw the same press";
  EXPECT_EQ(button->state(), Button::State::Normal) << "the finger has left";
}

TEST_F(EventSystemTest, AnObjectAboveTheButtonTakesThePressAndATextOnTheButtonPassesItOn) {
  auto* button = panel->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&](const Value&) { ++clicks; });
  // Anchors from (0, 0) to (1, 1) with zero size stretch the label over the whole panel, so the
  // pointer meets the text before the panel's image.
  GameObject* label = MakeRect(panel, "Label", {0, 0}, {0, 0}, {0, 0}, {1, 1});
  label->AddComponent<Text>()->text = "Press";  // a raycast target without a handler
  MouseFrame(ScreenOf({0, 0}), true);
  MouseFrame(ScreenOf({0, 0}), false);
  EXPECT_EQ(clicks, 1) << "the click goes up from the text to the button";

  GameObject* cover = MakeRect(canvas->gameObject(), "Cover", {0, 0}, {1080, 1920});
  // A fully transparent image still takes the pointer. The cover has no handler, and the press
  // does not fall through to the button below.
  AddImage(cover, Color::Clear());
  MouseFrame(ScreenOf({0, 0}), true);
  MouseFrame(ScreenOf({0, 0}), false);
  EXPECT_EQ(clicks, 1) << "a later sibling is on top and swallows the press";
}

class ScrollRectTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    Canvas* canvas = MakeCanvas();
    // A 440-high view over 1100 of content: 660 units of travel.
    GameObject* view = MakeRect(canvas->gameObject(), "View", {0, 0}, {800, 440});
    AddImage(view, Color::Black());
    view->AddComponent<RectMask2D>();
    // Anchor and pivot at the top edge make an anchored y of 0 the start of the travel; scrolling
    // down raises y towards 660.
    GameObject* content = MakeRect(view, "Content", {0, 0}, {0, 1100}, {0, 1}, {1, 1}, {0.5f, 1});
    // The row lies 50 to 150 below the content's top, which at rest is canvas y 170 down to 70.
    // Drag starts at 150, inside it.
    button = AddImage(MakeRect(content, "Row", {0, -50}, {0, 100}, {0, 1}, {1, 1}, {0.5f, 1}), Color::White())
                 ->gameObject()
                 ->AddComponent<Button>();
    button->onClick.AddListener([this](const Value&) { ++clicks; });
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->onValueChanged.AddListener([this](const Value& v) { lastValue = v.ToFloat(); });
    canvas->Layout();
  }

  // A frame of the loop as far as scrolling goes: input, updates, late updates.
  static void Frame(Vec2 screen, bool down) {
    MouseFrame(screen, down);
    World::Get().RunUpdates();
    World::Get().RunLateUpdates();
  }

  // A drag of `canvasUnits` upwards in `steps` frames, starting on the first row.
  void Drag(float canvasUnits, int steps) {
    Vec2 start = ScreenOf({0, 150});
    Frame(start, true);
    // Canvas units are halved into pixels. Drag(330, 10) moves 165 pixels in steps of 16.5, and
    // the release repeats the last point so that it adds no movement.
    for (int i = 1; i <= steps; ++i) Frame(start + Vec2{0, canvasUnits / 2 * float(i) / float(steps)}, true);
    Frame(start + Vec2{0, canvasUnits / 2}, false);
  }

  ScrollRect* scroll = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  // Outside the 0 to 1 range of the normalized position, so a callback that never came cannot pass
  // for a real value.
  float lastValue = -1;
};

TEST_F(ScrollRectTest, ADragMovesTheContentAndSetsTheNormalizedPosition) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "content's top at the view's top";
  // With inertia the content would glide on after the release and miss the exact position.
  scroll->inertia = false;
  Drag(330, 10);
  // 330 of the 660 units of travel is half, counted down from 1 at the top.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
  EXPECT_NEAR(lastValue, 0.5f, 1e-4f);
  EXPECT_EQ(clicks, 0) << "a drag that starts on a button does not click it";
  Drag(5000, 10);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0) << "clamped at the bottom end";
  scroll->SetVerticalNormalizedPosition(0.25f);
  // The normalized position runs against the offset: 0.25 from the bottom is 0.75 of the travel,
  // 495 units.
  EXPECT_NEAR(scroll->content->anchoredPosition().y, 0.75f * 660, 1e-3f);
}

TEST_F(ScrollRectTest, AfterReleaseTheContentGlidesOnAndSlowsDown) {
  Drag(200, 4);
  float atRelease = scroll->verticalNormalizedPosition();
  ASSERT_GT(scroll->velocity(), 0);
  // Sets a 1/60 s step, which the late updates below reuse; they alone carry the glide.
  FrameStep(1.f / 60);
  float previous = atRelease;
  // The whole travel is 1, so the first step always passes the comparison.
  float previousStep = 1;
  // The limit of 240 steps, four seconds, keeps a glide that never stops from hanging the test;
  // the check for a velocity of exactly 0 then fails instead.
  for (int frame = 0; frame < 240 && scroll->velocity() > 0; ++frame) {
    World::Get().RunLateUpdates();
    float now = scroll->verticalNormalizedPosition();
    EXPECT_LE(now, previous);
    EXPECT_LE(previous - now, previousStep + 1e-6f) << "each step is no longer than the last";
    previousStep = previous - now;
    previous = now;
  }
  EXPECT_LT(previous, atRelease) << "it glided on";
  EXPECT_EQ(scroll->velocity(), 0) << "and came to rest";
}

TEST_F(EventSystemTest, ADropdownOpensItsListAndReportsTheChosenIndex) {
  auto* dropdown = panel->AddComponent<Dropdown>();
  dropdown->options = {"Easy", "Normal", "Hard"};
  dropdown->itemHeight = 100;
  std::vector<int> changes;
  dropdown->onValueChanged.AddListener([&](const Value& v) { changes.push_back(v.AsInt()); });
  MouseFrame(ScreenOf({0, 0}), true);
  MouseFrame(ScreenOf({0, 0}), false);
  ASSERT_TRUE(dropdown->isExpanded());
  // The list hangs below the drop-down (whose bottom is at y = -100): item 2 is at -350.
  MouseFrame(ScreenOf({0, -350}), true);
  // Items are 100 high from y = -100 down, so index 2 covers -300 to -400 and the click lands in
  // its middle.
  MouseFrame(ScreenOf({0, -350}), false);
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(changes, std::vector<int>{2});
  dropdown->SetValue(2);
  dropdown->SetValue(9);
  EXPECT_EQ(changes, std::vector<int>{2}) << "same index, and an out-of-range one clamped to it";

  // Near the bottom of the screen the list opens upwards.
  panel->GetComponent<RectTransform>()->SetAnchoredPosition({0, -850});
  dropdown->Show();
  // The drop-down's bottom is now at -950 and the screen ends at -960, so three items cannot fit
  // below. The layout has to run before the corners are read.
  canvas->Layout();
  GameObject* list = panel->Find("Dropdown List");
  ASSERT_TRUE(list);
  Vec3 c[4];
  list->GetComponent<RectTransform>()->GetWorldCorners(c);
  EXPECT_FLOAT_EQ(c[0].y, -850 + 100) << "its bottom on the drop-down's top";
}

}  // namespace
}  // namespace engine::presentation_test
