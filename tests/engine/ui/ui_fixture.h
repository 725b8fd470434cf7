#pragma once
// A clean world, the presentation types registered and a screen of a chosen
// size, plus small builders for UI trees. Shared by the UI and render tests.
#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/presentation_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::presentation_test {

class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPresentationTypes(Reflection());
    World::Get().Reset();
    Input::Reset();
    EventSystem::Reset();
    SetScreen(540, 960);
    Screen::SetSafeArea({});
  }
  void TearDown() override { World::Get().Reset(); }

  static void SetScreen(int w, int h) { Screen::SetSize(w, h); }

  static Canvas* MakeCanvas() {
    GameObject* o = GameObject::Create("Canvas");
    return o->AddComponent<Canvas>();
  }

  // A UI object with a rectangle (and an image when `color` is given).
  static GameObject* MakeRect(GameObject* parent, const char* name, Vec2 position, Vec2 size,
                              Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f},
                              Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return o;
  }

  static Image* AddImage(GameObject* o, Color color) {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
  }

  // The frame's step as the frame loop would publish it (the rest of the
  // frame's Time stays as it was).
  static void FrameStep(float dt) {
    Time t = CurrentTime();
    t.deltaTime = t.unscaledDeltaTime = dt;
    PublishCurrentTime(t);
  }

  // One frame of input: the mouse at a screen point with the left button
  // down or up, then the event system's pass.
  static void MouseFrame(Vec2 screen, bool down, float dt = 1.f / 60) {
    FrameStep(dt);
    Input::BeginFrame();
    Input::SetMousePosition(screen);
    Input::SetMouseButton(0, down);
    EventSystem::Process();
  }
};

}  // namespace engine::presentation_test
