// The software device draws axis-aligned, evenly coloured textured quads as
// blits of scaled, tinted copies. Each quad here is drawn twice: once in the
// batch's quad order (a b c, a c d: blitted) and once as the same two
// triangles listed the other way round (a c d, a b c: left to the triangle
// drawing). The frames must match within the blend's rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/platform/display.h"
#include "engine/render/render_device.h"

namespace engine {
namespace {

constexpr Color kBackground{60 / 255.f, 90 / 255.f, 120 / 255.f, 1};
constexpr Rgba8 kWhite{255, 255, 255, 255};

struct Quad {
  float x0, y0, x1, y1;
  Rgba8 color = kWhite;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class SoftwareQuadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = Display::Open({.width = 200, .height = 200, .headless = true});
    ASSERT_TRUE(display);
    // Only the software renderer blits; anything else would compare the
    // triangle drawing with itself.
    ASSERT_EQ(device().name(), "software");
    // Columns 0-2 transparent, 3-7 translucent, 8-15 opaque, so a copy has
    // clear, blended and unblended parts.
    Bitmap image(16, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x)
        image.Set(x, y, {uint8_t(x * 16), uint8_t(y * 32), 90, uint8_t(x < 3 ? 0 : x < 8 ? 40 + x * 13 : 255)});
    texture = device().CreateTexture(image, true);
    ASSERT_NE(texture, 0u);
  }
  void TearDown() override {
    if (display) device().DestroyTexture(texture);
  }

  RenderDevice& device() { return display->device(); }

  // Clears the whole output, then draws the quad within `clip`.
  Bitmap Frame(const Quad& q, bool blitted, std::optional<PixelRect> clip = std::nullopt) {
    device().SetClip(std::nullopt);
    device().Clear(kBackground);
    device().SetClip(clip);
    const Vertex v[4] = {{{q.x0, q.y0}, q.color, {q.u0, q.v0}},
                         {{q.x1, q.y0}, q.color, {q.u1, q.v0}},
                         {{q.x1, q.y1}, q.color, {q.u1, q.v1}},
                         {{q.x0, q.y1}, q.color, {q.u0, q.v1}}};
    static constexpr int kQuadOrder[6] = {0, 1, 2, 0, 2, 3};
    static constexpr int kOtherOrder[6] = {0, 2, 3, 0, 1, 2};
    device().DrawTriangles(texture, v, blitted ? kQuadOrder : kOtherOrder);
    return device().ReadPixels();
  }

  // The largest channel difference between the two ways of drawing the quad.
  int Mismatch(const Quad& q, std::optional<PixelRect> clip = std::nullopt) {
    Bitmap blit = Frame(q, true, clip), triangles = Frame(q, false, clip);
    int worst = 0;
    for (int y = 0; y < blit.height(); ++y)
      for (int x = 0; x < blit.width(); ++x) {
        Rgba8 a = blit.At(x, y), b = triangles.At(x, y);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      }
    return worst;
  }

  std::unique_ptr<Display> display;
  TextureHandle texture = 0;
};

// Where a far edge's fraction is smaller than the near one's, SDL's own
// quads lose a pixel that the blit keeps (see the next test but one), so the
// fractional rows here keep to corners where the two agree.
TEST_F(SoftwareQuadTest, BlittedQuadsMatchTheTriangleDrawing) {
  struct Row {
    const char* what;
    Quad quad;
  } rows[] = {
      {"texel for pixel", {10, 10, 26, 18}},
      {"scaled up, fractional corners", {10.3f, 10.3f, 107.9f, 61.6f}},
      {"scaled down", {3.2f, 5.7f, 13.4f, 9.9f}},
      {"scaled up into an opaque core", {20, 20, 180, 180}},
      {"tinted, translucent", {20, 30, 150, 90, {200, 100, 50, 180}}},
      {"tinted, opaque", {20, 30, 150, 190, {90, 200, 160, 255}}},
      {"texture sub-rectangle", {20.5f, 30.5f, 60.5f, 70.5f, kWhite, 0.25f, 0.25f, 0.75f, 1}},
      {"negative corner", {-15.5f, -7.2f, 60, 40}},
      {"past the far edges", {150, 150, 260, 230, {255, 255, 255, 128}}},
  };
  for (const Row& row : rows) EXPECT_LE(Mismatch(row.quad), 2) << row.what;
}

// Textured triangles in a colour (a rotated glyph, a quad in the other
// order) leave no tint on their texture: a white text drawn after a blue one
// from the same glyph atlas is white.
TEST_F(SoftwareQuadTest, TintedTrianglesLeaveNoTintBehind) {
  device().UpdateTexture(texture, Bitmap(16, 8, {255, 255, 255, 255}));
  Frame({10, 10, 70, 40, {31, 102, 194, 255}}, false);
  EXPECT_EQ(Frame({100, 100, 116, 108}, true).At(108, 104), kWhite);
}

// The pieces of a sliced frame at a fractional scale share their edges: drawn
// side by side they cover the row without a gap (SDL's own copies, cutting
// each width to whole pixels, leave one).
TEST_F(SoftwareQuadTest, QuadsSharingAFractionalEdgeMeetWithoutAGap) {
  device().UpdateTexture(texture, Bitmap(16, 8, {255, 0, 0, 255}));
  for (float cut : {40.2f, 40.5f, 40.8f}) {
    const Quad left{10.4f, 10, cut, 30}, right{cut, 10, 90.6f, 30};
    for (int pass = 0; pass < 2; ++pass) {  // making the copies, then from them
      device().SetClip(std::nullopt);
      device().Clear(kBackground);
      for (const Quad& q : {left, right}) {
        const Vertex v[4] = {{{q.x0, q.y0}, q.color, {q.u0, q.v0}},
                             {{q.x1, q.y0}, q.color, {q.u1, q.v0}},
                             {{q.x1, q.y1}, q.color, {q.u1, q.v1}},
                             {{q.x0, q.y1}, q.color, {q.u0, q.v1}}};
        static constexpr int kQuadOrder[6] = {0, 1, 2, 0, 2, 3};
        device().DrawTriangles(texture, v, kQuadOrder);
      }
      Bitmap frame = device().ReadPixels();
      for (int x = 11; x <= 89; ++x) EXPECT_EQ(frame.At(x, 20), (Rgba8{255, 0, 0, 255})) << "cut " << cut << " x " << x;
    }
  }
}

TEST_F(SoftwareQuadTest, QuadsOfAOneColourPictureMatchTheTriangleDrawing) {
  device().UpdateTexture(texture, Bitmap(4, 4, {255, 255, 255, 255}));
  struct Row {
    const char* what;
    Quad quad;
  } rows[] = {
      {"opaque, tinted", {10, 10, 107, 61, {200, 100, 50, 255}}},
      {"translucent, tinted", {10, 10, 107, 61, {200, 100, 50, 120}}},
      {"translucent, the whole output", {0, 0, 200, 200, {20, 10, 40, 150}}},
      {"invisible", {20, 20, 80, 80, {255, 0, 0, 0}}},
      {"past the far edges", {150, 150, 260, 230, {255, 255, 255, 128}}},
  };
  for (const Row& row : rows) EXPECT_LE(Mismatch(row.quad), 2) << row.what;
  // The same copy at another tint, and a plain copy after a tinted one.
  EXPECT_EQ(Frame({0, 0, 200, 200, {0, 0, 255, 255}}, true).At(100, 100), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(Frame({0, 0, 200, 200}, true).At(100, 100), (Rgba8{255, 255, 255, 255}));
}

TEST_F(SoftwareQuadTest, AnUpdatedTextureIsSeenByTheNextDraw) {
  const Quad q{10, 10, 90, 50};
  Frame(q, true);  // caches the copy at this size
  device().UpdateTexture(texture, Bitmap(16, 8, {0, 255, 0, 255}));
  EXPECT_EQ(Frame(q, true).At(50, 30), (Rgba8{0, 255, 0, 255}));
  EXPECT_LE(Mismatch(q), 2);
  // A new size too.
  device().UpdateTexture(texture, Bitmap(4, 4, {255, 0, 0, 255}));
  EXPECT_EQ(Frame(q, true).At(50, 30), (Rgba8{255, 0, 0, 255}));
  EXPECT_LE(Mismatch(q), 2);
}

TEST_F(SoftwareQuadTest, BlitsKeepInsideTheClip) {
  device().UpdateTexture(texture, Bitmap(16, 8, {255, 0, 0, 255}));
  const PixelRect clip{0, 0, 40, 200};
  const Quad q{10, 10, 90, 50};
  Bitmap frame = Frame(q, true, clip);
  EXPECT_EQ(frame.At(39, 30), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(frame.At(40, 30), Rgba8::From(kBackground));
  EXPECT_LE(Mismatch(q, clip), 2);
  EXPECT_EQ(Frame(q, true).At(60, 30), (Rgba8{255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
