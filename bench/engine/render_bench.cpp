// One offscreen frame at 1080 × 1920: 1,100 world sprites and 200 UI
// elements (160 images, 40 texts), drawn and finished (a pixel is read back,
// so the time includes the rasterising, not only the submission).
//
// Two sprite mixes:
//   Board      the game's screen at its fullest: 660 ball-sized sprites
//              (94 px: a ball, its half-colour layer, an overlay) and 440
//              small ones (28 px: aim dots, particles)
//   AllLarge   every sprite ball-sized (94 px), a worst case of overdraw
// and two renderers: the accelerated offscreen one (Gpu: HEXPOP_RENDERER=gpu;
// on a machine without one, the software one again) and SDL's software
// renderer (Software), the headless default, which runs anywhere.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/platform/display.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/presentation_types.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kSprites = 1100, kUiImages = 160, kUiTexts = 40;

std::shared_ptr<Sprite> Disc(int size, Rgba8 colour, float pixelsPerUnit) {
  Bitmap img(size, size);
  float r = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      img.Set(x, y, dx * dx + dy * dy < r * r ? colour : Rgba8{});
    }
  return std::make_shared<Sprite>(std::make_shared<Texture>("disc", std::move(img)), pixelsPerUnit);
}

// The camera shows the 11.5-cell field across the width: 94 px a cell.
void BuildWorld(bool allLarge) {
  GameObject* cam = GameObject::Create("Camera");
  cam->AddComponent<Camera>()->orthographicSize = 1.7786666f * 4.945f;
  auto large = Disc(86, {230, 80, 60, 255}, 100);
  auto small = Disc(28, {255, 230, 120, 255}, 100 / 0.3f);
  for (int i = 0; i < kSprites; ++i) {
    bool big = allLarge || i < 660;
    GameObject* o = GameObject::Create("sprite");
    int cell = big ? i % 220 : i;
    float x = float(cell % 11 - 5) * 0.86f, y = float(cell / 11 % 20) * 0.745f - 6;
    if (!big) {
      x = float(i % 37) * 0.27f - 4.9f;
      y = float(i / 37) * 0.55f - 8;
    }
    o->transform().SetLocalPosition({x, y, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = big ? large : small;
    r->sortingOrder = big ? i / 220 : 3;
  }
}

void BuildUi() {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  auto panel = Disc(64, {255, 255, 255, 255}, 100);
  for (int i = 0; i < kUiImages + kUiTexts; ++i) {
    GameObject* o = GameObject::Create("ui", root);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = i % 4 == 0 ? Vec2{240, 110} : Vec2{90, 90};
    rt->SetAnchoredPosition({float(i % 10) * 100 - 450, float(i / 10) * 90 - 900});
    if (i < kUiImages) {
      auto* image = o->AddComponent<Image>();
      image->sprite = panel;
      image->color = {0.3f, 0.6f, 1, 0.9f};
    } else {
      rt->sizeDelta = {300, 60};
      auto* text = o->AddComponent<Text>();
      text->text = "Level " + std::to_string(i);
      text->fontSize = 40;
    }
  }
}

void Frame(benchmark::State& state, bool software, bool allLarge) {
  if (software)
    unsetenv("HEXPOP_RENDERER");
  else
    setenv("HEXPOP_RENDERER", "gpu", 1);
  RegisterPresentationTypes(Reflection());
  World::Get().Reset();
  auto display = Display::Open({.width = kWidth, .height = kHeight, .headless = true});
  if (!display) {
    state.SkipWithError("no offscreen display");
    return;
  }
  BuildWorld(allLarge);
  BuildUi();
  FrameStats stats;
  for (auto _ : state) {
    stats = Renderer::RenderFrame(display->device());
    benchmark::DoNotOptimize(display->device().ReadPixel(0, 0));
    display->Present();
  }
  state.SetLabel(display->device().name() + ", " + std::to_string(stats.drawCalls) + " draw calls");
  World::Get().Reset();
}

void BM_OffscreenFrame_Board_Gpu(benchmark::State& s) { Frame(s, false, false); }
void BM_OffscreenFrame_AllLarge_Gpu(benchmark::State& s) { Frame(s, false, true); }
void BM_OffscreenFrame_Board_Software(benchmark::State& s) { Frame(s, true, false); }
void BM_OffscreenFrame_AllLarge_Software(benchmark::State& s) { Frame(s, true, true); }

BENCHMARK(BM_OffscreenFrame_Board_Gpu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenFrame_AllLarge_Gpu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenFrame_Board_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenFrame_AllLarge_Software)->Unit(benchmark::kMillisecond);

}  // namespace
