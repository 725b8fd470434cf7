#pragma once
// Drawing on 32-bit pixels in memory: the software renderer's blits. A
// picture is drawn by its opacity runs (copied where opaque, blended where
// translucent, skipped where clear), so a ball's inside is a copy of rows
// and only its rim is blended; a rectangle of one colour is filled or
// blended. Each pixel has its alpha in the top byte (bits 24-31); the other
// three channels may come in any order, the same in every picture drawn
// together (the device keeps its textures in its output's order).
//
// The blends give SDL's own pixels: a picture's as SDL blends a surface,
// c' = ⌊c · a / 256⌋ + ⌊c_dst · (255 − a) / 256⌋, one colour's as SDL blends
// a colour-modulated one, c' = ⌊c · a / 255⌋ + ⌊c_dst · (255 − a) / 255⌋
// (the alpha channel's own c taken as 255).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

// Pixels in memory: `stride` pixels from one row to the next.
struct PixelView {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
};

// Each row's stretches of opaque and of translucent pixels, left to right;
// fully clear pixels belong to none. A texture's rows are found as they are
// first drawn (the glyph atlas changes often, and a frame draws a few of its
// rows); a scaled copy's all at once, when it is made.
class OpacityRuns {
 public:
  struct Run {
    uint16_t x = 0, length = 0;
    bool opaque = false;
  };

  OpacityRuns() = default;
  // Rows found as they are asked for.
  OpacityRuns(int width, int height);
  // Every row found now.
  OpacityRuns(const uint32_t* pixels, int width, int height, int stride);

  // Row y of the picture whose runs these are.
  std::span<const Run> Row(int y, const uint32_t* pixels, int stride);
  // The rows it has runs for: none for a picture wider than kMostRunWidth.
  int height() const { return int(rows_.size()); }
  int64_t bytes() const { return int64_t(runs_.size() * sizeof(Run) + rows_.size() * sizeof(RowRuns)); }

 private:
  struct RowRuns {
    uint32_t first = 0;
    int32_t count = -1;  // not found yet
  };
  int width_ = 0;
  std::vector<Run> runs_;
  std::vector<RowRuns> rows_;
};

// Pictures as wide as this, or wider, have no runs (a row's stretches are 16-bit).
constexpr int kMostRunWidth = 65535;

// The tint that leaves a picture as it is.
constexpr uint32_t kNoTint = 0xffffffffu;

// Draws the part `from` of a picture (with its runs, over the whole
// picture) with its top-left corner at (x, y) of `to`, only inside `clip`,
// each pixel tinted first (Modulate) as SDL's colour modulation does.
void DrawPicture(const PixelView& to, const PixelRect& clip, int x, int y, const uint32_t* pixels, int stride,
                 OpacityRuns& runs, const PixelRect& from, uint32_t tint = kNoTint);

// A rectangle (within `to`) set to one pixel, not blended.
void FillRect(const PixelView& to, const PixelRect& rect, uint32_t pixel);
// A rectangle (within `to`) in one colour: filled when it is opaque,
// blended when translucent, left alone when clear.
void DrawSolid(const PixelView& to, const PixelRect& rect, uint32_t pixel);

// Each channel of the pixel multiplied by the tint's (c · t / 255, rounded
// down), as SDL's colour and alpha modulation does.
uint32_t Modulate(uint32_t pixel, uint32_t tint);

// The part `shown` (within dstWidth × dstHeight) of the source rectangle
// `from` scaled to that size by the nearest texel, as SDL's stretch picks
// it, into `out` (shown.width × shown.height).
void Scale(const uint32_t* pixels, int stride, const PixelRect& from, int dstWidth, int dstHeight,
           const PixelRect& shown, std::span<uint32_t> out);

}  // namespace engine
