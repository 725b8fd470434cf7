#include "engine/render/renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/display.h"
#include "engine/platform/presentation_backend.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_effect.h"
#include "engine/ui/ui_fixture.h"

namespace engine::presentation_test {
namespace {

// A 1 × 1 world-unit square of one colour at 100 pixels per unit.
std::shared_ptr<Sprite> Square(Rgba8 c) {
  return std::make_shared<Sprite>(std::make_shared<Texture>("square", Bitmap(100, 100, c)), 100);
}

class RendererTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    display = Display::Open({.width = 540, .height = 960, .headless = true});
    ASSERT_TRUE(display);
    GameObject* cam = GameObject::Create("Camera");
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;  // 100 pixels per unit on a 960-high screen
    camera->backgroundColor = {0, 0, 0, 1};
  }

  SpriteRenderer* AddSprite(const char* name, Vec3 position, Rgba8 c, int order = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition(position);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Square(c);
    r->sortingOrder = order;
    return r;
  }

  Bitmap Draw() {
    Renderer::RenderFrame(display->device());
    return display->device().ReadPixels();
  }

  std::unique_ptr<Display> display;
  Camera* camera = nullptr;
};

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

TEST_F(RendererTest, TheCameraMapsScreenAndWorldBothWays) {
  camera->transform().SetLocalPosition({1, 2, -10});
  struct Row {
    Vec3 screen, world;
  } rows[] = {
      {{270, 480, 0}, {1, 2, -10}},     // the screen centre is the camera's position
      {{0, 0, 0}, {-1.7f, -2.8f, -10}},  // bottom-left: half the view to each side
      {{370, 580, 0}, {2, 3, -10}},     // 100 pixels a unit
  };
  for (const Row& r : rows) {
    Vec3 w = camera->ScreenToWorldPoint(r.screen);
    EXPECT_NEAR(w.x, r.world.x, 1e-4f);
    EXPECT_NEAR(w.y, r.world.y, 1e-4f);
    Vec3 s = camera->WorldToScreenPoint(r.world);
    EXPECT_NEAR(s.x, r.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, r.screen.y, 1e-3f);
  }
}

TEST_F(RendererTest, SpritesDrawBySortingOrderThenFarthestFirst) {
  // Created in the opposite order of how they must stack.
  AddSprite("front", {0, 0, 0}, kRed, 2);
  AddSprite("middle near", {0.3f, 0, -1}, kGreen, 1);
  AddSprite("middle far", {0.6f, 0, 5}, kBlue, 1);
  Bitmap frame = Draw();
  EXPECT_EQ(frame.At(270, 480), kRed) << "highest sorting order on top";
  EXPECT_EQ(frame.At(330, 480), kGreen) << "same order: the nearer one over the farther";
  EXPECT_EQ(frame.At(370, 480), kBlue);
  EXPECT_EQ(frame.At(10, 10), kBlack) << "the camera's background";
}

TEST_F(RendererTest, SpriteColourTintsAndAlphaBlends) {
  AddSprite("base", {0, 0, 0}, kBlue, 0);
  SpriteRenderer* top = AddSprite("top", {0, 0, 0}, {255, 255, 255, 255}, 1);
  top->color = {1, 0, 0, 0.5f};
  Rgba8 p = Draw().At(270, 480);
  EXPECT_NEAR(p.r, 128, 2);
  EXPECT_EQ(p.g, 0);
  EXPECT_NEAR(p.b, 128, 2);
}

TEST_F(RendererTest, TheUiDrawsOverTheWorldInHierarchyOrderWithGroupsAndGreyOut) {
  AddSprite("world", {0, 0, 0}, kBlue, 100);
  Canvas* canvas = MakeCanvas();
  AddImage(MakeRect(canvas->gameObject(), "Under", {0, 0}, {100, 100}), {1, 0, 0, 1});
  AddImage(MakeRect(canvas->gameObject(), "Over", {60, 0}, {100, 100}), {0, 1, 0, 1});
  GameObject* faded = MakeRect(canvas->gameObject(), "Faded", {-300, 0}, {100, 100});
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  AddImage(MakeRect(faded, "Child", {0, 0}, {100, 100}), {1, 1, 1, 1});
  GameObject* grey = MakeRect(canvas->gameObject(), "Grey", {300, 0}, {100, 100});
  grey->AddComponent<UIEffect>();
  AddImage(grey, {1, 0, 0, 1});
  Bitmap frame = Draw();
  EXPECT_EQ(frame.At(262, 480), kRed) << "the UI covers a world sprite of any sorting order";
  EXPECT_EQ(frame.At(280, 480), kGreen) << "a later sibling covers an earlier one";
  Rgba8 f = frame.At(120, 480);
  EXPECT_NEAR(f.r, 128, 2) << "half-faded white over black";
  Rgba8 g = frame.At(420, 480);
  EXPECT_TRUE(g.r == g.g && g.g == g.b && g.r > 40) << "greyed red: " << int(g.r) << "," << int(g.g) << "," << int(g.b);
  grey->GetComponent<UIEffect>()->SetEnabled(false);
  EXPECT_EQ(Draw().At(420, 480), kRed) << "the effect switched off";
}

TEST_F(RendererTest, AFilledImageShowsItsFillAmountFromItsOrigin) {
  Canvas* canvas = MakeCanvas();
  Image* bar = AddImage(MakeRect(canvas->gameObject(), "Bar", {0, 0}, {400, 40}), {0, 1, 0, 1});
  bar->type = ImageType::Filled;
  bar->SetFillAmount(0.25f);
  // The bar spans pixels 170..370; a quarter is 170..220.
  Bitmap frame = Draw();
  EXPECT_EQ(frame.At(200, 480), kGreen);
  EXPECT_EQ(frame.At(240, 480), kBlack);
  bar->fillOrigin = 1;
  frame = Draw();
  EXPECT_EQ(frame.At(200, 480), kBlack);
  EXPECT_EQ(frame.At(360, 480), kGreen);
  bar->SetFillAmount(3);
  EXPECT_EQ(bar->fillAmount(), 1) << "clamped";
}

// An enveloping image covers a rectangle of another shape with the middle of
// its sprite: four stripes drawn into a tall rectangle show only the two
// middle ones, each as wide as it was, instead of all four squeezed.
TEST_F(RendererTest, AnEnvelopingImageCoversItsRectangleKeepingTheSpritesShape) {
  Bitmap stripes(100, 100);
  const Rgba8 colours[4] = {kRed, kGreen, kBlue, {255, 255, 0, 255}};
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) stripes.Set(x, y, colours[x / 25]);
  Canvas* canvas = MakeCanvas();
  canvas->referenceResolution = {540, 960};
  Image* image = AddImage(MakeRect(canvas->gameObject(), "Backdrop", {0, 0}, {100, 400}), {1, 1, 1, 1});
  image->sprite = std::make_shared<Sprite>(std::make_shared<Texture>("stripes", std::move(stripes)), 100);
  image->envelope = true;
  // The rectangle spans x 220..320; it shows sprite columns 37.5..62.5.
  Bitmap frame = Draw();
  EXPECT_EQ(frame.At(225, 480), kGreen);
  EXPECT_EQ(frame.At(315, 480), kBlue);
  EXPECT_EQ(frame.At(225, 300), kGreen) << "the whole height is covered";
  image->envelope = false;
  frame = Draw();
  EXPECT_EQ(frame.At(225, 480), kRed) << "stretched, all four stripes show";
}

// Pixels of a frame that differ from the black background.
int InkIn(const Bitmap& frame, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += frame.At(x, y) == kBlack ? 0 : 1;
  return n;
}

TEST_F(RendererTest, TextsDrawInTheirRectangleAndInTheWorld) {
  Canvas* canvas = MakeCanvas();
  GameObject* label = MakeRect(canvas->gameObject(), "Label", {0, 400}, {1000, 100});
  auto* text = label->AddComponent<Text>();
  text->text = "Hello, 世界";
  text->fontSize = 60;
  text->alignment = TextAnchor::MiddleCenter;
  GameObject* world = GameObject::Create("Counter");
  world->transform().SetLocalPosition({0, -2, 0});
  world->AddComponent<TextMesh>()->text = "12";
  Bitmap frame = Draw();
  // UI text: canvas y 400 ± 50 is screen rows 255..305; centred, so the left
  // tenth of the screen stays empty.
  EXPECT_GT(InkIn(frame, 100, 255, 440, 305), 200);
  EXPECT_EQ(InkIn(frame, 0, 255, 50, 305), 0);
  // World text mesh: two units below the centre, rows around 680.
  EXPECT_GT(InkIn(frame, 240, 660, 300, 700), 50);
}

// The glyph atlas grows while texts are laid out, with glyphs of earlier
// texts of the same frame (and of the same text) already placed at the old
// size: the presentation draws such a frame again, so even its first
// picture shows every glyph where it belongs.
TEST_F(PresentationTest, TextsLaidOutBeforeTheGlyphAtlasGrewAreDrawnRight) {
  GlyphAtlas::Get().Clear();
  Canvas* canvas = MakeCanvas();
  auto* small = MakeRect(canvas->gameObject(), "Small", {0, 800}, {1080, 200})->AddComponent<Text>();
  small->text = "Hi";
  auto* big = MakeRect(canvas->gameObject(), "Big", {0, -100}, {1080, 1400})->AddComponent<Text>();
  big->wrap = small->wrap = false;
  big->fontSize = 120;
  PresentationBackend backend({.width = 540, .height = 960, .headless = true});
  ASSERT_TRUE(backend.Init());
  const std::string file = ::testing::TempDir() + "/atlas_growth.png";
  auto picture = [&] {
    EXPECT_TRUE(backend.SaveScreenshot(file));
    return backend.device()->ReadPixels();
  };
  picture();  // the atlas is on the device at its first size
  const int firstSize = GlyphAtlas::Get().texture().width();
  big->text = "ABCDEFGHI\nJKLMNOPQR\nSTUVWXYZa\nbcdefghij\nklmnopqrs\ntuvwxyz01";
  const Bitmap first = picture();
  ASSERT_GT(GlyphAtlas::Get().texture().width(), firstSize) << "the atlas grew";
  const Bitmap settled = picture();
  int worst = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) {
      Rgba8 p = first.At(x, y), q = settled.At(x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  EXPECT_LE(worst, 2);
  backend.Shutdown();
  std::remove(file.c_str());
}

TEST_F(RendererTest, WrappedTextBreaksIntoLinesAtTheRectangleWidth) {
  TextLayout one = LayoutText("one two three four", {30, TextAnchor::UpperLeft, 0, 1});
  TextLayout wrapped = LayoutText("one two three four", {30, TextAnchor::UpperLeft, one.width / 2, 1});
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_GE(wrapped.lineCount, 2);
  EXPECT_LE(wrapped.width, one.width / 2);
  EXPECT_EQ(LayoutText("a\nb\n\nc", {30, TextAnchor::UpperLeft, 0, 1}).lineCount, 4) << "line breaks, empty lines kept";
  EXPECT_EQ(LayoutText("\xff\xfe ok", {30, TextAnchor::UpperLeft, 0, 1}).lineCount, 1) << "broken UTF-8 still lays out";
}

}  // namespace
}  // namespace engine::presentation_test
