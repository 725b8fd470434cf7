// A frame drawn only where it differs from the one on screen must look
// like the frame drawn whole: each row draws frame A whole on the software
// device, then frame B only inside DifferingAreas(A, B), and compares every
// pixel with B drawn whole (within the blend's rounding: the device blits
// some quads that it would otherwise draw as triangles).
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

// Position is the top-left corner in pixels and may be fractional. A texture handle of 0 means
// plain colour.
struct Square {
  float x, y, size;
  Rgba8 color;
  TextureHandle texture = 0;
};

// Owns a small headless display and a recorder built on its device. Tests record squares into
// frames, then either compare two frames or replay them on the device and read the pixels back.
class RecordedFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = Display::Open({.width = 120, .height = 90, .headless = true});
    ASSERT_TRUE(display);
    recorder = std::make_unique<FrameRecorder>(display->device());
    Bitmap stripes(8, 8);
    // Red varies along x, blue along y, and the right half is translucent, so a wrongly placed or
    // wrongly blended texture changes pixels.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) stripes.Set(x, y, {uint8_t(x * 30), 200, uint8_t(y * 30), uint8_t(x < 4 ? 255 : 120)});
    texture = recorder->CreateTexture(stripes, false);
  }
  void TearDown() override {
    // The recorder was built on the display's device, so it goes first.
    recorder.reset();
    display.reset();
  }

  // Records the squares, each its own command or all in one (a batch of
  // quads), with an optional clip over the last one.
  RecordedFrame Record(const std::vector<Square>& squares, Color background = kSky,
                       std::optional<PixelRect> lastClip = std::nullopt, bool oneBatch = false) {
    recorder->Begin();
    recorder->Clear(background);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i < squares.size(); ++i) {
      const Square& s = squares[i];
      // The clip is set just before the last square is drawn. In one batch nothing has been drawn
      // by then, so it would cover the whole batch.
      if (i + 1 == squares.size()) recorder->SetClip(lastClip);
      const int base = int(vertices.size());
      vertices.insert(vertices.end(), {{{s.x, s.y}, s.color, {0, 0}},
                                       {{s.x + s.size, s.y}, s.color, {1, 0}},
                                       {{s.x + s.size, s.y + s.size}, s.color, {1, 1}},
                                       {{s.x, s.y + s.size}, s.color, {0, 1}}});
      // Two triangles for each square. The base shifts the indices past the vertices already
      // gathered in the same batch.
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
      // Without batching this flushes after each square; with it, once at the end, using the last
      // square's texture for the whole batch.
      if (!oneBatch || i + 1 == squares.size()) {
        recorder->DrawTriangles(s.texture, vertices, indices);
        vertices.clear(), indices.clear();
      }
    }
    recorder->SetClip(std::nullopt);
    return recorder->TakeFrame();
  }
  // Replays over the full frame and leaves that picture on the device, which the partial replay
  // relies on.
  Bitmap Whole(const RecordedFrame& f) {
    Replay(f, display->device(), {0, 0, f.width, f.height});
    return display->device().ReadPixels();
  }

  std::unique_ptr<Display> display;
  std::unique_ptr<FrameRecorder> recorder;
  TextureHandle texture = 0;
};

const Rgba8 kRed{220, 40, 40, 255}, kGreen{40, 200, 60, 255}, kGhost{255, 255, 255, 90};

// Each row goes from one list of squares to another, with fractional edges, translucent overlaps,
// a clip and batches among the cases.
TEST_F(RecordedFrameTest, AFrameDrawnWhereItDiffersLooksLikeTheFrameDrawnWhole) {
  const Square ball{30.3f, 20.6f, 21.2f, kRed}, box{70, 40, 30, kGreen}, ghost{50, 30, 40, kGhost};
  const Square corner{2, 2, 10, kGreen}, far{104, 76, 12, kRed};
  struct Row {
    const char* what;
    std::vector<Square> before, after;
    std::optional<PixelRect> clipAfter = std::nullopt;
    bool oneBatch = false;
  } rows[] = {
      {"a square moves by a fraction of a pixel", {ball, box}, {{30.8f, 20.6f, 21.2f, kRed}, box}},
      {"a square moves under a translucent one", {ball, ghost}, {{40, 25, 21.2f, kRed}, ghost}},
      {"a square changes colour", {ball, box}, {ball, {70, 40, 30, kRed}}},
      {"a square comes", {ball}, {ball, box}},
      {"a square goes from under another", {box, ball, ghost}, {box, ghost}},
      {"a textured square moves", {{10, 10, 16, kGhost, 1}}, {{12, 11, 16, kGhost, 1}}},
      {"a clip narrows", {ball, box}, {ball, box}, PixelRect{70, 40, 12, 30}},
      {"one square goes and a far one moves", {corner, ball, box, far}, {corner, box, {100, 75, 12, kGreen}}},
      {"squares come between shared ones", {corner, far}, {corner, ball, ghost, far}},
      {"in one batch, a square moves under later ones", {corner, ball, box, ghost, far},
       {corner, {40, 25, 21.2f, kRed}, box, ghost, far}, std::nullopt, true},
      {"in one batch, squares come and go", {corner, ball, box, far}, {ghost, corner, box, far, ball},
       std::nullopt, true},
  };
  for (Row& row : rows) {
    // The table is written with 1 as a mark for "textured"; the real handle, known only at run
    // time, replaces it here.
    for (auto* list : {&row.before, &row.after})
      for (Square& s : *list)
        if (s.texture) s.texture = texture;
    RecordedFrame before = Record(row.before, kSky, std::nullopt, row.oneBatch);
    RecordedFrame after = Record(row.after, kSky, row.clipAfter, row.oneBatch);
    // The expected picture must be read first: the next call puts the earlier frame back on the
    // device as the starting point for the partial redraw.
    const Bitmap expected = Whole(after);
    Whole(before);
    std::vector<PixelRect> areas = DifferingAreas(before, after, recorder->updatedTextures());
    ASSERT_FALSE(areas.empty()) << row.what;
    int drawnAgain = 0;
    for (const PixelRect& area : areas) {
      // Overlapping areas count twice here, so the sum is the drawing work done, not just the
      // pixels covered.
      drawnAgain += area.width * area.height;
      Replay(after, display->device(), area);
    }
    // The limit is 5400 of the 10800 pixels. Without it, returning the whole frame as one area
    // would pass the pixel comparison.
    EXPECT_LT(drawnAgain, 120 * 90 / 2) << row.what << ": only a part is drawn again";
    const Bitmap drawn = display->device().ReadPixels();
    int worst = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) {
        Rgba8 a = drawn.At(x, y), b = expected.At(x, y);
        // The largest difference over all channels and pixels is kept, so one wrong pixel is
        // enough to fail the row.
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      }
    EXPECT_LE(worst, 2) << row.what;
  }
}

TEST_F(RecordedFrameTest, TheSamePictureDiffersNowhereAndAnUpdatedTextureOrBackgroundDoes) {
  const std::vector<Square> squares{{10, 10, 20, kRed}, {40, 10, 16, kGhost, texture}};
  RecordedFrame shown = Record(squares);
  RecordedFrame same = Record(squares);
  EXPECT_TRUE(DifferingAreas(shown, same, recorder->updatedTextures()).empty());

  recorder->Begin();
  recorder->UpdateTexture(texture, Bitmap(8, 8, {1, 2, 3, 255}));
  // A copy, taken before Record begins another frame on the same recorder.
  std::unordered_set<TextureHandle> updated = recorder->updatedTextures();
  // The squares are identical in both frames, so only the set of updated textures can reveal the
  // change. The square at (40, 10) of size 16 becomes (39, 9) of size 18.
  EXPECT_EQ(DifferingAreas(shown, Record(squares), updated), (std::vector<PixelRect>{{39, 9, 18, 18}}))
      << "the textured square, a pixel wider each side";

  RecordedFrame dusk = Record(squares, Color{0.1f, 0.1f, 0.2f, 1});
  // The background shows anywhere, so a new colour gives the whole frame even though no square
  // changed.
  EXPECT_EQ(DifferingAreas(shown, dusk, {}), (std::vector<PixelRect>{{0, 0, 120, 90}}));
}

TEST_F(RecordedFrameTest, ChangesFarApartAreSeparateAreasAndNearOnesOne) {
  const Square a{2, 2, 8, kRed}, b{108, 78, 8, kRed}, c{14, 2, 8, kRed};
  RecordedFrame shown = Record({a, b, c});
  const Square a2{3, 2, 8, kGreen}, b2{108, 79, 8, kGreen}, c2{14, 3, 8, kGreen};
  std::vector<PixelRect> areas = DifferingAreas(shown, Record({a2, b2, c2}), {});
  ASSERT_EQ(areas.size(), 2u) << "the two near the top-left corner as one";
  // An area covers old and new places plus one pixel around. The first pair spans x 2 to 11 and
  // the other 14 to 22, both starting at y = 2 and reaching at most 11; joined and widened, that
  // is x 1 to 23 and y 1 to 12.
  EXPECT_EQ(areas[0], (PixelRect{1, 1, 22, 11}));
  EXPECT_EQ(areas[1], (PixelRect{107, 77, 10, 11}));

  // A command that went from the middle of a long list: only its pixels.
  std::vector<Square> many;
  // Ten squares to a row, 12 pixels apart. Index 15 is column 5 of row 1, at (60, 12), so its
  // widened area is (59, 11) of size 8.
  for (int i = 0; i < 40; ++i) many.push_back({float(i % 10) * 12, float(i / 10) * 12, 6, kRed});
  shown = Record(many);
  many.erase(many.begin() + 15);
  EXPECT_EQ(DifferingAreas(shown, Record(many), {}), (std::vector<PixelRect>{{59, 11, 8, 8}}));

  // The same in one batch of quads, and one of its quads moved.
  shown = Record(many, kSky, std::nullopt, true);
  // One square is already gone, so index 15 is now the former 16, at x = 72.
  many.erase(many.begin() + 15);
  EXPECT_EQ(DifferingAreas(shown, Record(many, kSky, std::nullopt, true), {}), (std::vector<PixelRect>{{71, 11, 8, 8}}));
  shown = Record(many, kSky, std::nullopt, true);
  many[30].x += 1;
  // Guards the fixed y of 35 expected below. After two removals index 30 is the former 32, moved
  // from x = 24 to 25; both places together are 7 wide, 9 when widened, starting at 23.
  ASSERT_EQ(many[30].y, 36);
  EXPECT_EQ(DifferingAreas(shown, Record(many, kSky, std::nullopt, true), {}),
            (std::vector<PixelRect>{{PixelRect{int(many[30].x) - 2, 35, 9, 8}}}));
}

}  // namespace
}  // namespace engine
