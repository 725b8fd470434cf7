// The UI's share of a frame at 1080 × 1920, without drawing pixels: a tree
// shaped like a screen of the game (a safe area, 12 panels of 4 rows, each
// row a background, an icon, a label and a grouped button: 254 objects, 5
// deep).
//   UiLayoutPass   one layout pass of the canvas (the event system's, or the
//                  drawing's)
//   UiRecordStill  a frame's UI recorded as draw commands while nothing
//                  changes: the layout pass and every image and text placed
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/display.h"
#include "engine/render/draw_batch.h"
#include "engine/render/presentation_types.h"
#include "engine/render/recorded_frame.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"

namespace {

using namespace engine;

GameObject* Child(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 at) {
  GameObject* o = GameObject::Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(at);
  return o;
}

Canvas* BuildScreen() {
  GameObject* root = GameObject::Create("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  GameObject* safe = Child("Safe", root, {0, 0}, {1, 1}, {}, {});
  safe->AddComponent<SafeArea>();
  for (int p = 0; p < 12; ++p) {
    GameObject* panel = Child("Panel", safe, {0, 0.5f}, {1, 0.5f}, {-60, 140}, {0, float(p - 6) * 150});
    panel->AddComponent<Image>();
    for (int r = 0; r < 4; ++r) {
      GameObject* row = Child("Row", panel, {float(r) / 4, 0}, {float(r + 1) / 4, 1}, {-10, -10}, {});
      row->AddComponent<Image>()->color = {0.3f, 0.6f, 1, 0.9f};
      Child("Icon", row, {0, 0.5f}, {0, 0.5f}, {60, 60}, {40, 0})->AddComponent<Image>();
      auto* label = Child("Label", row, {0, 0}, {1, 1}, {-80, 0}, {40, 0})->AddComponent<Text>();
      label->text = "Level " + std::to_string(p * 4 + r);
      label->fontSize = 36;
      label->alignment = TextAnchor::MiddleCenter;
      GameObject* button = Child("Button", row, {1, 0}, {1, 0}, {50, 50}, {-30, 30});
      button->AddComponent<CanvasGroup>();
      button->AddComponent<Image>();
    }
  }
  return canvas;
}

struct Screen {
  std::unique_ptr<Display> display;
  Canvas* canvas = nullptr;
};

Screen Open(benchmark::State& state) {
  RegisterPresentationTypes(Reflection());
  World::Get().Reset();
  Screen s{Display::Open({.width = 1080, .height = 1920, .headless = true}), nullptr};
  if (!s.display) {
    state.SkipWithError("no offscreen display");
    return s;
  }
  s.canvas = BuildScreen();
  return s;
}

void BM_UiLayoutPass(benchmark::State& state) {
  Screen s = Open(state);
  if (!s.canvas) return;
  for (auto _ : state) s.canvas->Layout();
  World::Get().Reset();
}

void BM_UiRecordStill(benchmark::State& state) {
  Screen s = Open(state);
  if (!s.canvas) return;
  FrameRecorder recorder(s.display->device());
  for (auto _ : state) {
    recorder.Begin();
    DrawBatch batch(recorder);
    PaintCanvas(*s.canvas, batch);
    batch.Flush();
  }
  World::Get().Reset();
}

}  // namespace

BENCHMARK(BM_UiLayoutPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRecordStill)->Unit(benchmark::kMicrosecond);
