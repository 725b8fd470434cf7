// A frame drawn only where it differs from the one on screen must look
// like the frame drawn whole: each row draws frame A whole on the software
// device, then frame B only inside DifferingArea(A, B), and compares every
// pixel with B drawn whole. They may differ by the blend's rounding: the
// device blits a size it has drawn before, and draws it as triangles the
// first time.
#include "engine/render/recorded_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/display.h"

namespace engine {
namespace {

constexpr Color kSky{0.2f, 0.3f, 0.5f, 1};

struct Square {
  float x, y, size;
  Rgba8 color;
  TextureHandle texture = 0;
};

class RecordedFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = Display::Open({.width = 120, .height = 90, .headless = true});
    ASSERT_TRUE(display);
    recorder = std::make_unique<FrameRecorder>(display->device());
    Bitmap stripes(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) stripes.Set(x, y, {uint8_t(x * 30), 200, uint8_t(y * 30), uint8_t(x < 4 ? 255 : 120)});
    texture = recorder->CreateTexture(stripes, false);
  }
  void TearDown() override {
    recorder.reset();
    display.reset();
  }

  // Records the squares (and an optional clip over the last one).
  RecordedFrame Record(const std::vector<Square>& squares, Color background = kSky,
                       std::optional<PixelRect> lastClip = std::nullopt) {
    recorder->Begin();
    recorder->Clear(background);
    for (size_t i = 0; i < squares.size(); ++i) {
      const Square& s = squares[i];
      if (i + 1 == squares.size()) recorder->SetClip(lastClip);
      const Vertex v[4] = {{{s.x, s.y}, s.color, {0, 0}},
                           {{s.x + s.size, s.y}, s.color, {1, 0}},
                           {{s.x + s.size, s.y + s.size}, s.color, {1, 1}},
                           {{s.x, s.y + s.size}, s.color, {0, 1}}};
      const int quad[6] = {0, 1, 2, 0, 2, 3};
      recorder->DrawTriangles(s.texture, v, quad);
    }
    recorder->SetClip(std::nullopt);
    return recorder->TakeFrame();
  }
  Bitmap Whole(const RecordedFrame& f) {
    Replay(f, display->device(), {0, 0, f.width, f.height});
    return display->device().ReadPixels();
  }

  std::unique_ptr<Display> display;
  std::unique_ptr<FrameRecorder> recorder;
  TextureHandle texture = 0;
};

const Rgba8 kRed{220, 40, 40, 255}, kGreen{40, 200, 60, 255}, kGhost{255, 255, 255, 90};

TEST_F(RecordedFrameTest, AFrameDrawnWhereItDiffersLooksLikeTheFrameDrawnWhole) {
  const Square ball{30.3f, 20.6f, 21.2f, kRed}, box{70, 40, 30, kGreen}, ghost{50, 30, 40, kGhost};
  struct Row {
    const char* what;
    std::vector<Square> before, after;
    std::optional<PixelRect> clipAfter = std::nullopt;
  } rows[] = {
      {"a square moves by a fraction of a pixel", {ball, box}, {{30.8f, 20.6f, 21.2f, kRed}, box}},
      {"a square moves under a translucent one", {ball, ghost}, {{40, 25, 21.2f, kRed}, ghost}},
      {"a square changes colour", {ball, box}, {ball, {70, 40, 30, kRed}}},
      {"a square comes", {ball}, {ball, box}},
      {"a square goes from under another", {box, ball, ghost}, {box, ghost}},
      {"a textured square moves", {{10, 10, 16, kGhost, 1}}, {{12, 11, 16, kGhost, 1}}},
      {"a clip narrows", {ball, box}, {ball, box}, PixelRect{70, 40, 12, 30}},
  };
  for (Row& row : rows) {
    for (auto* list : {&row.before, &row.after})
      for (Square& s : *list)
        if (s.texture) s.texture = texture;
    RecordedFrame before = Record(row.before);
    RecordedFrame after = Record(row.after, kSky, row.clipAfter);
    const Bitmap expected = Whole(after);
    Whole(before);
    std::optional<PixelRect> area = DifferingArea(before, after, recorder->updatedTextures());
    ASSERT_TRUE(area) << row.what;
    EXPECT_LT(area->width * area->height, 120 * 90) << row.what << ": only a part is drawn again";
    Replay(after, display->device(), *area);
    const Bitmap drawn = display->device().ReadPixels();
    int worst = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) {
        Rgba8 a = drawn.At(x, y), b = expected.At(x, y);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      }
    EXPECT_LE(worst, 2) << row.what;
  }
}

TEST_F(RecordedFrameTest, TheSamePictureDiffersNowhereAndAnUpdatedTextureOrBackgroundDoes) {
  const std::vector<Square> squares{{10, 10, 20, kRed}, {40, 10, 16, kGhost, texture}};
  RecordedFrame shown = Record(squares);
  RecordedFrame same = Record(squares);
  EXPECT_FALSE(DifferingArea(shown, same, recorder->updatedTextures()));

  recorder->Begin();
  recorder->UpdateTexture(texture, Bitmap(8, 8, {1, 2, 3, 255}));
  std::unordered_set<TextureHandle> updated = recorder->updatedTextures();
  std::optional<PixelRect> area = DifferingArea(shown, Record(squares), updated);
  ASSERT_TRUE(area);
  EXPECT_EQ(*area, (PixelRect{39, 9, 18, 18})) << "the textured square, a pixel wider each side";

  RecordedFrame dusk = Record(squares, Color{0.1f, 0.1f, 0.2f, 1});
  EXPECT_EQ(DifferingArea(shown, dusk, {}), (PixelRect{0, 0, 120, 90}));
}

}  // namespace
}  // namespace engine
